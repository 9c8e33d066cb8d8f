// The shell's player info panel as the lobby opens it from the profile: what
// a showing asks for and shows, the recent history with its game choice,
// pages and search, the day entry, the password change, the avatars, and
// the hand-over when it closes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ShellHooks.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "lobby/ProfileController.h"
#include "shell/MatchHistory.h"
#include "shell/PlayerInfoControl.h"
#include "shell/RememberedLogin.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

constexpr const char* kInfoScreen = "Shell/Panels/PlayerInfoScreen";

std::string In(const std::string& child) {
    return std::string(kInfoScreen) + "/" + child;
}

// Names and codes pair up by position, so the third name belongs to "baucua". Its unclosed tag is
// there to show that labels appear without markup.
const std::string kNames = "Tất cả,Tài Xỉu,Bầu <b>Cua";
const std::string kCodes = "all,taixiu,baucua";

// Opens the panel the way a player does, through the lobby's profile, and reads back both the
// texts shown and the packets sent. Requests are counted from a mark set in Open(), so a test has
// to call Open() before it uses Since() or LastQuery().
class PlayerInfoScreenTest : public test::LobbyTest {
  protected:
    // The stored preferences outlive a fixture, so they are emptied on both sides of a test.
    // Otherwise a login remembered by one test could show up in the next.
    PlayerInfoScreenTest() { engine::Prefs::Default().DeleteAll(); }
    ~PlayerInfoScreenTest() override { engine::Prefs::Default().DeleteAll(); }

    // Signs in, opens the profile and from it the player info panel.
    shell::PlayerInfoControl* Open() {
        LobbyControl* lobby = StartSignedIn();
        lobby->OpenPlayerInfo(false);
        Push(ProfileReply("demo", 1250000, 0));
        // Marks the packets sent so far, after the profile's own requests and before the click
        // that shows the panel. What Since() finds is therefore the work of the panel and of what
        // follows it.
        signed_in_ = SentCount();
        t.Click("Lobby/ProfilePanels/ProfilePanel/Window/Details");
        EXPECT_TRUE(t.IsActive(kInfoScreen));
        EXPECT_FALSE(t.IsActive("Lobby/ProfilePanels/ProfilePanel"));
        return Panel();
    }
    shell::PlayerInfoControl* Panel() { return t.Get<shell::PlayerInfoControl>(kInfoScreen); }
    // Hides the panel and shows it again, as the shell does after the phone
    // verification, so that a showing's work runs once more.
    void ShowAgain() {
        t.Find(kInfoScreen)->SetActive(false);
        t.Find(kInfoScreen)->SetActive(true);
        t.Step();
    }
    std::vector<core::IncomingPacket> Since(const char* command) {
        return SentOf(command, signed_in_);
    }
    // The game, page, first day and last day of the newest history request, or an empty list when
    // none was sent. A test that reads one field by index needs a request to have gone out first.
    std::vector<std::string> LastQuery() {
        std::vector<core::IncomingPacket> sent = Since("MATCH.HISTORY");
        return sent.empty() ? std::vector<std::string>{} : HistoryQueryOf(sent.back());
    }
    // Reads the rows in list order and passes over hidden children, so nodes kept in the list but
    // not shown do not count as rows.
    std::vector<std::string> ShownIds() {
        std::vector<std::string> ids;
        engine::Node* list = t.Find(In("History/List/Viewport/Content"));
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            engine::Node* row = list->Child(i);
            if (row->ActiveSelf())
                ids.push_back(row->FindChild("Id")->GetComponent<engine::Text>()->GetText());
        }
        return ids;
    }
    std::string Message() { return Shell()->Slot(shell::ShellText::ErrorMessage)->GetText(); }
    // Empties the text before closing the dialog, so a later Message() cannot pass on the words of
    // an earlier error.
    void CloseMessage() {
        Shell()->Slot(shell::ShellText::ErrorMessage)->SetText("");
        t.StepSeconds(0.5);
        t.Click("Shell/Dialogs/ErrorDialog/Close");
        t.StepSeconds(0.5);
    }
    std::string Today() { return shell::HistoryDate::Today().Text(); }
    // The range counts back three days from today: on 10-03-2024 it starts at 07-03-2024.
    std::string ThreeDaysAgo() { return shell::HistoryDate::Today().DaysBefore(3).Text(); }

    // Index of the first packet that counts for the test, kept as a position in the list of sent
    // packets.
    std::size_t signed_in_ = 0;
};

TEST_F(PlayerInfoScreenTest, AShowingAsksForTheProfileAndTheLastThreeDaysAndSlidesIn) {
    Open();
    // One request, the panel's own: the profile asked for the same data before the mark.
    EXPECT_EQ(Since("PLAYER_PROFILE").size(), 1u);
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"all", "1", ThreeDaysAgo(), Today()}));
    EXPECT_EQ(t.GetText(In("Filters/From/Day")), ThreeDaysAgo());
    EXPECT_EQ(t.GetText(In("Filters/To/Day")), Today());
    EXPECT_EQ(t.GetText(In("Filters/Game/Name")), "Tất cả");
    // The slides are over after 0.4 seconds, so the positions compared are the resting places.
    t.StepSeconds(0.4);
    EXPECT_EQ(t.Find(In("Account"))->AnchoredPosition(), (engine::Vec2{12, 19}));
    EXPECT_EQ(t.Find(In("TopBar"))->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(t.Find(In("History"))->AnchoredPosition(), (engine::Vec2{1500, 19}))
        << "the history slides in with its rows";
    // The reply is what starts the history's slide from x 1500 to 190. Without it the list stays
    // outside the view, as the check before it shows.
    Push(HistoryReply({{5, "Tài Xỉu"}}, kNames, kCodes));
    t.StepSeconds(0.4);
    EXPECT_EQ(t.Find(In("History"))->AnchoredPosition(), (engine::Vec2{190, 19}));
}

// One row of the table below: the first three fields are the situation, the last four what the
// panel has to show for it.
struct ProfileCase {
    const char* method;
    bool review;
    const char* phone;
    const char* name_shown;
    bool verify_shown;
    bool phone_shown;
    bool own_password_shown;
};

TEST_F(PlayerInfoScreenTest, TheProfileReplyShowsWhatTheLoginAndThePhoneAllow) {
    Open();
    // The login method decides the name and the password button: "fb" shows all 15 characters, the
    // others cut to 12 and add dots, and only "log" offers a password change. A phone number
    // brings up its line and hides the verify button. Review mode hides that button even without a
    // number, as the fourth row shows.
    const std::vector<ProfileCase> cases = {
        {"log", false, "0901234567", "lan_anh_1990...", false, true, true},
        {"fb", false, "0901234567", "lan_anh_1990_vn", false, true, false},
        {"log", false, "", "lan_anh_1990...", true, false, true},
        {"log", true, "", "lan_anh_1990...", false, false, true},
        {"", false, "", "lan_anh_1990...", true, false, false},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.review ? " review " : " ") + c.phone);
        // Set before the panel is shown again, so that both the showing and the profile reply run
        // under the values of this row.
        core::SessionData::LoginMethod = c.method;
        core::SessionData::StoreReviewMode = c.review;
        ShowAgain();
        // Taken after the showing and before the reply, so the difference is what the reply alone
        // asked for: one request with a phone number, none without.
        const std::size_t vip_before = Since("CASH_OUT.GET_PLAYER_VIP_POINT").size();
        Push(ProfileReply("lan_anh_1990_vn", 1250000, 0, c.phone));
        EXPECT_EQ(t.GetText(In("Account/Name")), c.name_shown);
        EXPECT_EQ(t.GetText(In("Account/Gold")), "1,250,000");
        EXPECT_EQ(t.IsActive(In("Account/VerifyPhone")), c.verify_shown);
        EXPECT_EQ(t.IsActive(In("Account/Phone")), c.phone_shown);
        EXPECT_EQ(t.IsActive(In("BottomBar/OwnPassword")), c.own_password_shown);
        EXPECT_EQ(t.IsActive(In("BottomBar/ReviewHidden")), !c.review);
        EXPECT_EQ(Since("CASH_OUT.GET_PLAYER_VIP_POINT").size(),
                  vip_before + (c.phone_shown ? 1 : 0));
        if (c.phone_shown) {
            EXPECT_EQ(t.GetText(In("Account/Phone")), std::string("SĐT: ") + c.phone);
            EXPECT_TRUE(t.IsActive(In("Account/VipBlock")));
            // The reply carries two numbers, and the first of them, 77, is the one the block
            // shows.
            Push(test::Reply("CASH_OUT.GET_PLAYER_VIP_POINT").Unicode("x").Int32(77).Int32(100));
            EXPECT_EQ(t.GetText(In("Account/VipBlock/Points")), "77");
        }
    }
    // The flag is static and would otherwise carry the last row's value into later tests.
    core::SessionData::StoreReviewMode = false;
}

TEST_F(PlayerInfoScreenTest, AGameChoiceListsTheLastThreeDaysWhateverTheDayTextsSay) {
    Open();
    Push(HistoryReply({{1, "Tài Xỉu"}, {2, "Tài Xỉu"}}, kNames, kCodes));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"1", "2"}));
    // The cells of the chooser are named after the game codes, which is how the test finds and
    // clicks them.
    EXPECT_TRUE(t.Exists(In("GameChooser/Grid/baucua")));
    EXPECT_EQ(t.GetText(In("GameChooser/Grid/baucua/Label")), "Bầu Cua");

    Panel()->DoAction("openDateSelect");
    t.StepSeconds(0.4);
    // Single digits are accepted and padded when shown, so 5, 3 and 2024 become 05-03-2024.
    t.GetInputField(In("DateEntry/Day"))->SetText("5");
    t.GetInputField(In("DateEntry/Month"))->SetText("3");
    t.GetInputField(In("DateEntry/Year"))->SetText("2024");
    t.Click(In("DateEntry/Ok"));
    t.StepSeconds(0.4);
    EXPECT_EQ(t.GetText(In("Filters/From/Day")), "05-03-2024");
    EXPECT_FALSE(t.IsActive(In("DateEntry")));
    EXPECT_FALSE(t.IsActive(In("Backdrop")));

    t.Click(In("Filters/Game"));
    t.StepSeconds(0.4);
    t.Click(In("GameChooser/Grid/taixiu"));
    EXPECT_EQ(t.GetText(In("Filters/Game/Name")), "Tài Xỉu");
    // Choosing a game asks for the default range again, though the filter still shows the entered
    // day. Only the search below uses the days on screen.
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"taixiu", "1", ThreeDaysAgo(), Today()}));
    EXPECT_EQ(t.GetText(In("Filters/From/Day")), "05-03-2024") << "the entered day stays shown";
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(In("GameChooser")));

    // The search asks for the days shown and rebuilds only the rows.
    Panel()->DoAction("doSearch");
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"taixiu", "1", "05-03-2024", Today()}));
    // This reply lists a single game. A search reply replaces the rows but must not rebuild the
    // chooser, so the cell for "baucua" has to survive.
    Push(HistoryReply({{9, "Tài Xỉu"}}, "Tất cả", "all"));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"9"}));
    EXPECT_TRUE(t.Exists(In("GameChooser/Grid/baucua"))) << "the games stay";

    // Opening the chooser goes back to every game until one is chosen.
    t.Click(In("Filters/Game"));
    EXPECT_EQ(Panel()->gameFilter(), "all");
    EXPECT_EQ(t.GetText(In("Filters/Game/Name")), "Tất cả");
}

TEST_F(PlayerInfoScreenTest, APageWithoutRowsStepsBackAndKeepsTheRowsShown) {
    Open();
    Push(HistoryReply({{1, "Tài Xỉu"}, {2, "Tài Xỉu"}}, kNames, kCodes));
    // Page 1 is the lowest, so the click must not send a request for page 0.
    t.Click(In("BottomBar/PrePage"));
    EXPECT_EQ(Since("MATCH.HISTORY").size(), 1u) << "nothing before page 1";

    t.Click(In("BottomBar/NextPage"));
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"all", "2", ThreeDaysAgo(), Today()}));
    Push(HistoryReply({{3, "Tài Xỉu"}}, kNames, kCodes));
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"3"}));
    EXPECT_EQ(t.GetText(In("BottomBar/Page")), "2");

    t.Click(In("BottomBar/NextPage"));
    // The reply ends after the row count. Reading on for the game lists would run past its end, so
    // a count of 0 has to stop the reader first.
    Push(test::Reply("MATCH.HISTORY").Byte(0));  // an empty page: its game lists are not read
    EXPECT_EQ(ShownIds(), (std::vector<std::string>{"3"}));
    // Page 3 was asked for and came back empty, so the number falls back to 2, which matches the
    // rows still shown. The next step back then asks for page 1, not 2.
    EXPECT_EQ(Panel()->page(), 2);
    EXPECT_FALSE(t.GetButton(In("BottomBar/NextPage"))->Interactable());
    t.Click(In("BottomBar/PrePage"));
    EXPECT_EQ(LastQuery()[1], "1");
}

TEST_F(PlayerInfoScreenTest, ADayThatDoesNotExistIsRefusedAndNothingIsSent) {
    Open();
    const std::size_t sent = Since("MATCH.HISTORY").size();
    // The second selector is opened here, and the "To" text is checked at the end to see that no
    // refused day reached it.
    Panel()->DoAction("openDateSelect2");
    EXPECT_EQ(t.GetText(In("DateEntry/Hint")), "(Vui lòng chọn ngày / tháng / năm)");
    for (const auto& [day, month, year] :
         {std::tuple{"29", "2", "2023"}, std::tuple{"31", "4", "2024"},
          std::tuple{"1", "1", "999"}}) {
        t.GetInputField(In("DateEntry/Day"))->SetText(day);
        t.GetInputField(In("DateEntry/Month"))->SetText(month);
        t.GetInputField(In("DateEntry/Year"))->SetText(year);
        Panel()->DoAction("doDateSelect");
        EXPECT_EQ(Message(), "Sai định dạng") << day << "-" << month << "-" << year;
        CloseMessage();
    }
    EXPECT_EQ(t.GetText(In("Filters/To/Day")), Today());
    EXPECT_EQ(Since("MATCH.HISTORY").size(), sent);
    Panel()->DoAction("closeDateSelect");
    // Closing empties the inputs, so the refused digits do not wait there for the next opening.
    EXPECT_EQ(t.GetInputText(In("DateEntry/Day")), "");
}

TEST_F(PlayerInfoScreenTest, PasswordErrorsShowOnTheirLineAndAnAcceptedChangeIsRemembered) {
    Open();
    // Saved as "Demo" while the profile reply says "demo". The accepted change at the end still
    // has to reach this entry.
    shell::RememberedLoginStore::Save("Demo", "demo1234", true);
    Panel()->DoAction("openChangePass");
    t.StepSeconds(0.4);
    // Fills all three inputs and presses Ok, so no text from an earlier attempt can influence the
    // next one.
    auto type = [&](const char* old_password, const char* first, const char* second) {
        t.GetInputField(In("ChangePassword/OldPassword"))->SetText(old_password);
        t.GetInputField(In("ChangePassword/NewPassword"))->SetText(first);
        t.GetInputField(In("ChangePassword/RepeatPassword"))->SetText(second);
        t.Click(In("ChangePassword/Ok"));
    };
    // With everything empty only the first missing field is reported: the line for the old
    // password appears and the one for the new password stays hidden.
    type("", "", "");
    EXPECT_TRUE(t.IsActive(In("ChangePassword/OldError")));
    EXPECT_FALSE(t.IsActive(In("ChangePassword/NewError")));
    type("demo1234", "", "x");
    EXPECT_TRUE(t.IsActive(In("ChangePassword/NewError")));
    type("demo1234", "abcdef", "");
    EXPECT_TRUE(t.IsActive(In("ChangePassword/RepeatError")));
    // The error lines go away on their own, and the wait is a little over two seconds.
    t.StepSeconds(2.1);
    EXPECT_FALSE(t.IsActive(In("ChangePassword/OldError"))) << "faded and hidden";
    type("demo1234", "abcdef", "abcdeg");
    EXPECT_EQ(Message(), "Hai mật khẩu không khớp");
    CloseMessage();
    // Four attempts have failed by now, and none of them may have reached the server.
    EXPECT_TRUE(Since("CHANGE_PASSWORD").empty());

    type("demo1234", "new-pass-1", "new-pass-1");
    ASSERT_EQ(Since("CHANGE_PASSWORD").size(), 1u);
    // The inputs are emptied when the request goes out, so the new password has to be kept
    // elsewhere until the reply, when it is written to the remembered login.
    EXPECT_EQ(t.GetInputText(In("ChangePassword/NewPassword")), "");
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(In("ChangePassword"))) << "closed before the reply";
    Push(test::Reply("CHANGE_PASSWORD"));
    EXPECT_EQ(Message(), "Đổi mật khẩu thành công");
    EXPECT_EQ(shell::RememberedLoginStore::Read().password, "new-pass-1");
    // The password passed through a request, a reply and the login store, and none of these steps
    // may write it to the log.
    EXPECT_FALSE(t.Logs().Contains("new-pass-1"));
}

TEST_F(PlayerInfoScreenTest, TheAvatarChooserHoldsTheBuiltInAvatarsOnceAndAPickShowsEverywhere) {
    Open();
    // Opening repeatedly shows that the cells are built once. If each opening added 30 more, the
    // grid would hold 91 children instead of 31.
    for (int opening = 0; opening < 3; ++opening) {
        Panel()->DoAction("openChangeAva");
        t.StepSeconds(0.4);
        Panel()->DoAction("closeChangeAva");
        t.StepSeconds(0.4);
    }
    EXPECT_EQ(t.Find(In("AvatarChooser/Grid"))->ChildCount(), 31u) << "30 cells and the template";
    Panel()->DoAction("openChangeAva");
    t.StepSeconds(0.4);
    t.Click(In("AvatarChooser/Grid/Avatar7"));
    // The number in the cell's name is the number passed to BuiltInAvatar, so cell 7 has to give
    // this sprite to the session, the panel and the lobby's top bar.
    const std::string sprite = core::ShellHooks::Current().BuiltInAvatar(7);
    EXPECT_EQ(core::SessionData::AvatarSprite, sprite);
    EXPECT_EQ(t.GetImage(In("Account/AvatarFrame/Avatar"))->Sprite(), sprite);
    EXPECT_EQ(t.GetImage("Lobby/Top/TopBar/ProfileBox/AvatarFrame/Avatar")->Sprite(), sprite);
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(In("AvatarChooser")));

    // With this login method the command is ignored and the chooser stays closed.
    core::SessionData::LoginMethod = "fb";
    Panel()->DoAction("openChangeAva");
    EXPECT_FALSE(t.IsActive(In("AvatarChooser")));
    // An unknown command must open nothing, and the backdrop is checked because a dialog brings it
    // up.
    Panel()->DoAction("no such command");
    EXPECT_FALSE(t.IsActive(In("Backdrop")));
}

TEST_F(PlayerInfoScreenTest, ClosingHandsOverToTheProfileOrToTheTopUpScreen) {
    Open();
    t.Click(In("TopBar/Close"));
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(kInfoScreen));
    EXPECT_TRUE(t.IsActive("Lobby/ProfilePanels/ProfilePanel"));
    // A plain close returns to the profile and leaves this at 0. The top-up button sets it to 1,
    // and then the cashier opens instead of the profile.
    EXPECT_EQ(LobbyControl::instance->rechargeValue, 0);

    t.Click("Lobby/ProfilePanels/ProfilePanel/Window/Details");
    t.Click(In("BottomBar/ReviewHidden/TopUp"));
    t.StepSeconds(1.0);
    EXPECT_FALSE(t.IsActive(kInfoScreen));
    EXPECT_EQ(LobbyControl::instance->rechargeValue, 1);
    EXPECT_TRUE(t.IsActive("Shell/Panels/CashierPanels/TopUpPanel"));
    EXPECT_FALSE(t.IsActive("Lobby/ProfilePanels/ProfilePanel"));
}

TEST_F(PlayerInfoScreenTest, ThePhoneVerificationShowsTheScreenAgainWhenItsPageCloses) {
    Open();
    // An empty phone number is what brings up the verify button that the next step clicks.
    Push(ProfileReply("demo", 1250000, 0, ""));
    ASSERT_TRUE(t.IsActive(In("Account/VerifyPhone")));
    t.Click(In("Account/VerifyPhone"));
    Push(test::Reply("PHONE.ACTIVE").Unicode("https://verify.example/phone"));
    // Counted after the link has arrived and just before the page closes, so the two requests
    // expected below come from the closing.
    const std::size_t asked = Since("PLAYER_PROFILE").size();
    Panels()->CloseWebViewAuthen();
    t.StepSeconds(0.6);
    EXPECT_EQ(Since("PLAYER_PROFILE").size(), asked + 2) << "the screen's own and the shell's";
    // The new showing starts over with every game, page 1 and the default range.
    EXPECT_EQ(LastQuery(), (std::vector<std::string>{"all", "1", ThreeDaysAgo(), Today()}));
}

}  // namespace
}  // namespace lobby
