// The lobby's profile panel and its match history: what each showing asks
// for, what the replies show, the password change, the Gold count-up, and
// the history's pages, game filter, day and search wait.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/ProfileController.h"
#include "lobby/ProfileHistoryController.h"
#include "shell/MatchHistory.h"
#include "shell/RememberedLogin.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

constexpr const char* kProfile = "Lobby/ProfilePanels/ProfilePanel";
constexpr const char* kWindow = "Lobby/ProfilePanels/ProfilePanel/Window";
constexpr const char* kPasswordPanel = "Lobby/ProfilePanels/ProfilePanel/Window/ChangePassPanel";
constexpr const char* kHistory = "Lobby/ProfilePanels/HistoryPanel";
constexpr const char* kHistoryWindow = "Lobby/ProfilePanels/HistoryPanel/Window";
constexpr const char* kHistoryRows = "Lobby/ProfilePanels/HistoryPanel/Window/List/Viewport/Content";
constexpr const char* kPicker = "Lobby/ProfilePanels/HistoryPanel/Window/DatePicker";

std::string In(const char* parent, const std::string& child) {
    return std::string(parent) + "/" + child;
}

// Name and code share a position: the third name belongs to the third code, "baucua". The "all"
// entry comes first and stands for no filter.
const std::string kFourNames = "Tất cả,Mini Poker,Bầu Cua,Tài Xỉu";
const std::string kFourCodes = "all,minipoker,baucua,taixiu";

// Drives the profile and the history through clicks and pushed replies, then reads the texts and
// the packets. Counts start from the mark in SignedInLobby(), which OpenProfile() and
// OpenHistory() reach by themselves.
class ProfilePanelsTest : public test::LobbyTest {
  protected:
    ProfilePanelsTest() {
        engine::Prefs::Default().DeleteAll();
        // The game lists are static and outlive the controller, as the filter test relies on. They
        // are reset before and after a test, so that one test's longer list does not become the
        // next one's starting point.
        ProfileHistoryController::ResetGameLists();
    }
    ~ProfilePanelsTest() override {
        engine::Prefs::Default().DeleteAll();
        ProfileHistoryController::ResetGameLists();
    }

    LobbyControl* SignedInLobby() {
        LobbyControl* lobby = StartSignedIn();
        // The requests of the sign-in fall before this mark and do not count in Since() or
        // NamesSince().
        signed_in_ = SentCount();
        return lobby;
    }
    std::vector<core::IncomingPacket> Since(const char* command) {
        return SentOf(command, signed_in_);
    }
    int CountSince(const char* command) { return static_cast<int>(Since(command).size()); }
    // Lists the wanted commands in the order they were sent and leaves out everything else, so a
    // test can check order without naming unrelated traffic.
    std::vector<std::string> NamesSince(const std::vector<std::string>& of) {
        std::vector<std::string> names;
        const auto& sent = Socket()->Sent();
        for (std::size_t i = signed_in_; i < sent.size(); ++i) {
            core::IncomingPacket packet(sent[i]);
            for (const std::string& name : of) {
                if (packet.CommandId() == test::IdOf(name.c_str())) names.push_back(name);
            }
        }
        return names;
    }
    // Opens the profile from the lobby's avatar; with `answer` the server
    // answers its profile request.
    ProfileController* OpenProfile(bool answer = true) {
        SignedInLobby();
        t.Click("Lobby/Top/TopBar/ProfileBox/AvatarFrame");
        EXPECT_TRUE(t.IsActive(kProfile));
        if (answer) Push(ProfileReply("demo", 1250000, 0));
        // Read after the click, once the panel has been shown.
        return ProfileController::instance.Get();
    }
    // Opens the history from an answered profile. Its own first request, for page 1 of today, is
    // left unanswered, so a test decides which rows and games arrive.
    ProfileHistoryController* OpenHistory() {
        OpenProfile();
        t.Click(In(kWindow, "History"));
        EXPECT_TRUE(t.IsActive(kHistory));
        return ProfileHistoryController::instance.Get();
    }
    std::string Message() { return Shell()->Slot(shell::ShellText::ErrorMessage)->GetText(); }
    void CloseMessage() {
        // The old words go first, so that the next check of Message() can only pass on a new
        // message.
        Shell()->Slot(shell::ShellText::ErrorMessage)->SetText("");
        t.StepSeconds(0.5);
        t.Click("Shell/Dialogs/ErrorDialog/Close");
        t.StepSeconds(0.5);
    }
    void TypePasswords(const std::string& old_password, const std::string& first,
                       const std::string& second) {
        for (const auto& [name, text] :
             {std::pair{"OldPassword", old_password}, std::pair{"NewPassword", first},
              std::pair{"RepeatPassword", second}}) {
            t.GetInputField(In(kPasswordPanel, name))->SetText(text);
        }
    }
    // The fields of the last MATCH.HISTORY sent: game, page, first day, last day.
    std::vector<std::string> LastQuery() {
        std::vector<core::IncomingPacket> sent = Since("MATCH.HISTORY");
        return sent.empty() ? std::vector<std::string>{} : HistoryQueryOf(sent.back());
    }
    // Counts active children only, because the list also holds a node that is not a row: the first
    // row is found at index 1.
    int RowCount() {
        int rows = 0;
        engine::Node* list = t.Find(kHistoryRows);
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            rows += list->Child(i)->ActiveSelf() ? 1 : 0;
        }
        return rows;
    }
    std::string Today() { return shell::HistoryDate::Today().Text(); }

    std::size_t signed_in_ = 0;
};

TEST_F(ProfilePanelsTest, ShowingAsksForTheProfileTheButtonAndThePointsAndShowsThem) {
    OpenProfile(/*answer=*/false);
    EXPECT_EQ(NamesSince({"PLAYER_PROFILE", "ACTIVE_BUTTON.SHOW", "CASH_OUT.GET_PLAYER_VIP_POINT"}),
              (std::vector<std::string>{"PLAYER_PROFILE", "ACTIVE_BUTTON.SHOW",
                                        "CASH_OUT.GET_PLAYER_VIP_POINT"}));
    // The points are asked for before the profile reply arrives, so the name in this request comes
    // from the sign-in.
    core::IncomingPacket vip = Since("CASH_OUT.GET_PLAYER_VIP_POINT").back();
    EXPECT_EQ(vip.ReadUnicodeString(), "demo");

    Push(ProfileReply("demo<b>", 1250000, 3400));
    EXPECT_EQ(CountSince("CASH_OUT.GET_PLAYER_VIP_POINT"), 2) << "asked again after the profile";
    EXPECT_EQ(t.GetText(In(kWindow, "Username")), "demo") << "shown as plain text, without tags";
    EXPECT_EQ(t.GetText(In(kWindow, "Money")), "1,250,000");
    EXPECT_EQ(t.GetText(In(kWindow, "Phone")), "0900000000");
    EXPECT_EQ(core::SessionData::PhoneNumber, "0900000000");
    EXPECT_TRUE(t.IsActive(In(kWindow, "ChangePass")));

    // The first number is the one shown, and without separators: 1520 here, where the money above
    // is written as 1,250,000.
    Push(test::Reply("CASH_OUT.GET_PLAYER_VIP_POINT").Unicode("demo").Int32(1520).Int32(5000));
    EXPECT_EQ(t.GetText(In(kWindow, "VipPoints")), "1520");

    // Shown again: the texts start empty until the new replies come.
    t.Click(In(kWindow, "Close"));
    EXPECT_FALSE(t.IsActive(kProfile));
    // Showing the panel again asks for the profile a second time and clears the old texts at once,
    // so outdated values are not shown while the reply is on its way.
    LobbyControl::instance->OpenPlayerInfo(false);
    EXPECT_EQ(t.GetText(In(kWindow, "Username")), "");
    EXPECT_EQ(t.GetText(In(kWindow, "VipPoints")), "");
    EXPECT_EQ(CountSince("PLAYER_PROFILE"), 2);
}

TEST_F(ProfilePanelsTest, ThePhoneButtonShowsOnlyWhenTheServerAsksForIt) {
    OpenProfile();
    // Any flag other than 0 shows the button, including the negative one. The label is written in
    // all three cases, even when the button stays hidden.
    for (const std::int32_t flag : {2, 0, -1}) {
        LobbyControl::instance->OpenPlayerInfo(false);
        Push(test::Reply("ACTIVE_BUTTON.SHOW").Int32(flag).Unicode("Xác thực ngay"));
        EXPECT_EQ(t.IsActive(In(kWindow, "ConfirmNumber")), flag != 0) << flag;
        EXPECT_EQ(t.GetText(In(kWindow, "ConfirmNumber/Label")), "Xác thực ngay");
    }
}

// Three inputs and the message they must lead to.
struct RefusedChange {
    const char* old_password;
    const char* first;
    const char* second;
    const char* message;
};

TEST_F(ProfilePanelsTest, APasswordChangeThatFailsItsChecksSendsNothing) {
    OpenProfile();
    t.Click(In(kWindow, "ChangePass"));
    EXPECT_TRUE(t.IsActive(kPasswordPanel));
    // Each row has one thing to show. An empty repeat gets the message for an empty new password.
    // The trailing space in "abcdef " makes the two differ, so inputs are not trimmed. "abc"
    // matches but has 3 of the 6 characters needed, and "mậtkhẩu" is long enough with 7 but has
    // accented letters.
    const std::vector<RefusedChange> cases = {
        {"", "", "", "Mật khẩu cũ không được để trống"},
        {"demo1234", "", "abcdef", "Mật khẩu mới không được để trống"},
        {"demo1234", "abcdef", "", "Mật khẩu mới không được để trống"},
        {"demo1234", "abcdef ", "abcdef", "Hai mật khẩu không khớp"},
        {"demo1234", "abc", "abc", "Mật khẩu phải dài tối thiểu 6 ký tự"},
        {"demo1234", "mậtkhẩu", "mậtkhẩu",
         "Mật khẩu chỉ được dùng chữ cái, chữ số và ký hiệu không dấu"},
    };
    for (const RefusedChange& c : cases) {
        SCOPED_TRACE(c.message);
        TypePasswords(c.old_password, c.first, c.second);
        t.Click(In(kPasswordPanel, "Ok"));
        EXPECT_EQ(Message(), c.message);
        CloseMessage();
        // A refused attempt leaves the panel open, which the next row depends on because it types
        // into the same inputs.
        EXPECT_TRUE(t.IsActive(kPasswordPanel));
    }
    EXPECT_EQ(CountSince("CHANGE_PASSWORD"), 0);
}

TEST_F(ProfilePanelsTest, AnAcceptedChangeReplacesTheRememberedPasswordAndEmptiesTheInputs) {
    OpenProfile();
    for (const bool remembered : {true, false}) {
        SCOPED_TRACE(remembered ? "remembered" : "not remembered");
        // The last argument decides whether the password is kept. In the second round nothing is
        // remembered, and an accepted change must not start remembering it.
        shell::RememberedLoginStore::Save("demo", "demo1234", remembered);
        LobbyControl::instance->OpenPlayerInfo(false);
        Push(ProfileReply("demo", 1250000, 0));
        t.Click(In(kWindow, "ChangePass"));
        EXPECT_TRUE(t.GetInputField(In(kPasswordPanel, "NewPassword"))->GetContentType() ==
                    engine::ContentType::Password);
        // Spaces are allowed inside a password, unlike the accented letters refused above.
        TypePasswords("demo1234", "new pass 1", "new pass 1");
        t.Click(In(kPasswordPanel, "Ok"));
        // The newest request is taken, so the second round reads its own packet and not the one
        // from the first. The old password comes first in it, then the new one.
        core::IncomingPacket sent = Since("CHANGE_PASSWORD").back();
        EXPECT_EQ(sent.ReadUnicodeString(), "demo1234");
        EXPECT_EQ(sent.ReadUnicodeString(), "new pass 1");
        for (const char* input : {"OldPassword", "NewPassword", "RepeatPassword"}) {
            EXPECT_EQ(t.GetInputText(In(kPasswordPanel, input)), "") << input;
        }

        Push(test::Reply("CHANGE_PASSWORD"));
        EXPECT_EQ(Message(), "Đổi mật khẩu thành công");
        EXPECT_FALSE(t.IsActive(kPasswordPanel));
        // Only an entry that already held a password receives the new one. For the other the
        // stored password stays empty.
        EXPECT_EQ(shell::RememberedLoginStore::Read().password, remembered ? "new pass 1" : "");
        CloseMessage();
    }
    EXPECT_FALSE(t.Logs().Contains("new pass 1"));
    EXPECT_FALSE(t.Logs().Contains("demo1234"));
}

TEST_F(ProfilePanelsTest, ARefusedChangeKeepsTheSubPanelWithEmptyInputs) {
    OpenProfile();
    t.Click(In(kWindow, "ChangePass"));
    TypePasswords("wrong-pass", "new-pass-1", "new-pass-1");
    t.Click(In(kPasswordPanel, "Ok"));
    // Status 1 followed by a text is a refusal, and the server's own words are what the player
    // sees. The inputs were emptied when the request was sent, so the player types all three
    // again.
    Push(test::Frame("CHANGE_PASSWORD").Byte(1).Unicode("Mật khẩu cũ không đúng"));
    EXPECT_EQ(Message(), "Mật khẩu cũ không đúng");
    EXPECT_TRUE(t.IsActive(kPasswordPanel));
    EXPECT_EQ(t.GetInputText(In(kPasswordPanel, "OldPassword")), "");
}

TEST_F(ProfilePanelsTest, TheGoldCountsUpOnlyWhileShownAndEndsOnTheLastBalance) {
    ProfileController* profile = OpenProfile();
    t.Click(In(kWindow, "Close"));
    // A balance that arrives while the panel is hidden starts no count-up and is not kept for
    // later: the text still shows the reply's amount.
    LobbyHooks::ProfileBalanceChanged.Call(9000, 0);
    t.StepSeconds(4);
    EXPECT_EQ(t.GetText(In(kWindow, "Money")), "1,250,000") << "hidden: nothing changes";
    EXPECT_EQ(profile->shownMoney(), 0);

    LobbyControl::instance->OpenPlayerInfo(false);
    LobbyHooks::ProfileBalanceChanged.Call(7, 0);
    t.StepSeconds(4);
    // A single digit is padded to two, so 7 reads "07", while the counter itself holds 7.
    EXPECT_EQ(t.GetText(In(kWindow, "Money")), "07");
    EXPECT_EQ(profile->shownMoney(), 7);

    // Two balances close together: one count-up at a time, ending on the last.
    LobbyHooks::ProfileBalanceChanged.Call(500000, 0);
    t.StepSeconds(0.2);
    // Arrives 0.2 seconds into the first count-up and has to take over from it. If both went on,
    // the text could end on 500000.
    LobbyHooks::ProfileBalanceChanged.Call(-20, 0);
    t.StepSeconds(8);
    // A negative balance is shown as 0, though the counter keeps the real value of -20.
    EXPECT_EQ(t.GetText(In(kWindow, "Money")), "0");
    EXPECT_EQ(profile->shownMoney(), -20);
}

TEST_F(ProfilePanelsTest, TheHistoryAsksForTodayAndWidensItsGamesButNeverNarrowsThem) {
    OpenHistory();
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"all", "1", Today(), Today()}));
    EXPECT_EQ(t.GetInputText(In(kHistoryWindow, "Date")), Today());
    EXPECT_EQ(t.GetText(In(kHistoryWindow, "PageValue")), "1");

    // Two games more than the base list of four, which makes the six options checked below. The
    // row's unclosed tag has to vanish from its text.
    Push(HistoryReply({{880100, "Tài <b>Xỉu"}, {880101, "Phỏm"}}, kFourNames + ",Tiến Lên,Phỏm",
                      kFourCodes + ",tlmn,phom"));
    EXPECT_EQ(RowCount(), 2);
    // Index 1 holds the first row of the reply, since the node at index 0 is not one of the rows.
    engine::Node* first = t.Find(kHistoryRows)->Child(1);
    EXPECT_EQ(first->FindChild("Id")->GetComponent<engine::Text>()->GetText(), "880100");
    EXPECT_EQ(first->FindChild("Game")->GetComponent<engine::Text>()->GetText(), "Tài Xỉu");
    auto* games = t.Get<engine::Dropdown>(In(kHistoryWindow, "Game"));
    EXPECT_EQ(games->Options().size(), 6u);

    // Two steps from "all" pass "minipoker" and stop at "baucua", which is index 2.
    t.Click(In(kHistoryWindow, "NextGame"));
    t.Click(In(kHistoryWindow, "NextGame"));
    EXPECT_EQ(ProfileHistoryController::instance->gameFilter(), "baucua");
    // A reply to a filtered request may name fewer games. Taking over this list of two would drop
    // the other choices, and index 2 would no longer exist.
    Push(HistoryReply({{1, "Bầu Cua"}}, "Tất cả,Bầu Cua", "all,baucua"));
    EXPECT_EQ(games->Options().size(), 6u) << "a shorter list does not narrow the filter";
    EXPECT_EQ(games->Value(), 2) << "the choice stays where it was";
    EXPECT_EQ(ProfileHistoryController::GameCodes.back(), "phom");

    // The filter outlives the panel: the next showing asks for it.
    t.Click(In(kHistoryWindow, "Close"));
    EXPECT_FALSE(t.IsActive(kHistory));
    t.Click(In(kWindow, "History"));
    // The filter is kept, but the page and the day start again at 1 and today.
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"baucua", "1", Today(), Today()}));
}

TEST_F(ProfilePanelsTest, PagingPastTheLastPageStepsBackAndKeepsTheNumberAskedFor) {
    OpenHistory();
    t.Click(In(kHistoryWindow, "PrePage"));
    EXPECT_EQ(CountSince("MATCH.HISTORY"), 1) << "nothing before page 1";
    Push(HistoryReply({{1, "Tài Xỉu"}, {2, "Tài Xỉu"}}, kFourNames, kFourCodes));

    t.Click(In(kHistoryWindow, "NextPage"));
    EXPECT_EQ(LastQuery()[1], "2");
    EXPECT_EQ(t.GetText(In(kHistoryWindow, "PageValue")), "2") << "shown before the reply";
    Push(HistoryReply({}, kFourNames, kFourCodes));
    // An empty page clears the rows here, while the number asked for stays on screen.
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(t.GetText(In(kHistoryWindow, "PageValue")), "2");
    EXPECT_FALSE(t.GetButton(In(kHistoryWindow, "NextPage"))->Interactable());
    // The page kept inside has already gone back to 1 although the text says 2. That is why the
    // next click on PrePage sends nothing and the count stays at 2.
    EXPECT_EQ(ProfileHistoryController::instance->page(), 1);

    t.Click(In(kHistoryWindow, "PrePage"));
    EXPECT_EQ(CountSince("MATCH.HISTORY"), 2) << "back on page 1 already";

    // A broken reply leaves the rows that are shown.
    t.Click(In(kHistoryWindow, "Search"));
    Push(HistoryReply({{7, "Tài Xỉu"}}, kFourNames, kFourCodes));
    ASSERT_EQ(RowCount(), 1);
    // Searches closer together than five seconds are ignored, so without this wait the second
    // click would send nothing.
    t.StepSeconds(5.1);
    t.Click(In(kHistoryWindow, "Search"));
    // A negative row count cannot be read as a list. The reply is dropped with a log entry that
    // names the command, and the row from the search before it stays.
    Push(test::Reply("MATCH.HISTORY").Byte(-3));
    EXPECT_EQ(RowCount(), 1);
    EXPECT_TRUE(t.Logs().Contains("MATCH.HISTORY"));
}

TEST_F(ProfilePanelsTest, TheDatePickerSetsTheDayOfTheNextSearchAndSearchesWaitFiveSeconds) {
    OpenHistory();
    t.Click(In(kHistoryWindow, "PickDate"));
    EXPECT_TRUE(t.IsActive(kPicker));
    // The picker opens on today's date, and the day is written without a leading zero.
    EXPECT_EQ(t.GetInputText(In(kPicker, "Day")), std::to_string(shell::HistoryDate::Today().day));

    t.GetInputField(In(kPicker, "Day"))->SetText("31");
    t.GetInputField(In(kPicker, "Month"))->SetText("4");
    t.GetInputField(In(kPicker, "Year"))->SetText("2024");
    t.Click(In(kPicker, "Ok"));
    EXPECT_EQ(Message(), "Sai định dạng");
    // 31 April is refused, and the picker stays open with the typed values, which the arrow
    // buttons below continue from.
    EXPECT_TRUE(t.IsActive(kPicker));
    CloseMessage();

    t.Click(In(kPicker, "DayDown"));  // 30 April: the last day of the month typed past
    t.Click(In(kPicker, "MonthUp"));  // 30 May
    t.Click(In(kPicker, "Ok"));
    EXPECT_FALSE(t.IsActive(kPicker));
    // The arrows moved 31-04 to 30-04 and then to 30-05, a day that exists, so Ok accepts it. The
    // picker only fills the date; the request goes out with the search.
    EXPECT_EQ(t.GetInputText(In(kHistoryWindow, "Date")), "30-05-2024");

    // Taken as a base because opening the history has already sent a request.
    const int before = CountSince("MATCH.HISTORY");
    t.Click(In(kHistoryWindow, "Search"));
    t.Click(In(kHistoryWindow, "Search"));
    EXPECT_EQ(CountSince("MATCH.HISTORY"), before + 1);
    // The history asks for a single day, so the picked date is sent both as the first and as the
    // last day.
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"all", "1", "30-05-2024", "30-05-2024"}));
    t.StepSeconds(5.1);
    t.Click(In(kHistoryWindow, "Search"));
    EXPECT_EQ(CountSince("MATCH.HISTORY"), before + 2);
}

}  // namespace
}  // namespace lobby
