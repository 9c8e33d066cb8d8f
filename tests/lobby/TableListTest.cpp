// The table list: reached from the lobby's game buttons, its bet levels, play
// now into a free table or a new one, the click lock and the way back.

#include "lobby/TableList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyHooks.h"

namespace lobby {
namespace {

using test::Reply;

// Drives the real scene through clicks and frames, with the test playing the server: SentOf shows
// what the client sent and Push delivers the answer. The session data is static, so a test can
// change it at any point, even after the list has opened.
class TableListTest : public test::LobbyTest {
  protected:
    // Signed in, the Tien Len button pressed, the list shown.
    TableList* OpenFromLobby() {
        StartConnected();
        core::SessionData::LoggedIn = true;
        core::SessionData::UserName = "hoangnguyenvan";
        core::SessionData::ManAmount = 1234567;
        core::SessionData::Chip = -5;
        t.Click("Lobby/Center/Games/TLMN");
        // The scene change takes some frames. The limit of ten makes a load that never happens
        // fail at the check below instead of hanging the test.
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "TableList"; ++frame) t.Step();
        EXPECT_EQ(t->ActiveSceneName(), "TableList");
        t.Step();
        return TableList::instance.Get();
    }
    void AnswerBetLevels() {
        // The first reply answers the entry into the zone and the second the entry into room zero.
        // Both must come before the levels, because the list is requested only after the second.
        Push(Reply("ENTER_CHILD_PLACE"));
        Push(Reply("ENTER_CHILD_PLACE"));
        // Eight levels, the last one switched off.
        test::Frame levels = Reply("LIST_BET_AMT");
        levels.Byte(8);
        // The position in this list is the bet index used throughout the tests: 0 is 100, 3 is
        // 5,000, 5 is 50,000 and 6 is 100,000. The flags follow after the last amount, so index 7
        // is the one switched off.
        for (std::int32_t amount : {100, 500, 1000, 5000, 10000, 50000, 100000, 500000}) {
            levels.Int32(amount);
        }
        for (int i = 0; i < 8; ++i) levels.Int32(i < 7 ? 1 : 0);
        Push(levels);
    }
    bool Interactable(const std::string& bet) {
        return t.Find("TableList/TabList/Bets/" + bet)->GetComponent<engine::Button>()->IsInteractable();
    }
    std::string LastSentString(const char* command) {
        std::vector<core::IncomingPacket> sent = SentOf(command);
        // The marker keeps a command that was never sent apart from one sent with an empty string.
        if (sent.empty()) return "<none>";
        return sent.back().ReadString();
    }
};

TEST_F(TableListTest, FromTheLobbyItEntersTheZoneThenRoomZeroThenListsTheLevels) {
    OpenFromLobby();
    EXPECT_EQ(t.GetText("TableList/Top/Title"), "TIẾN LÊN MIỀN NAM");
    EXPECT_EQ(t.GetText("TableList/Top/Man"), "1,234,567");
    EXPECT_EQ(t.GetText("TableList/Top/Chip"), "0");  // a negative balance shows 0
    EXPECT_TRUE(t.IsActive("TableList/TabList"));
    // Until the levels come (and for good when the zone is refused) every
    // bet button is off.
    for (const char* bet : {"Bet0", "Bet3", "Bet10", "Bet13"}) EXPECT_FALSE(Interactable(bet)) << bet;
    // Each request only after the reply of the one before.
    EXPECT_EQ(SentNames({"ENTER_CHILD_PLACE", "LIST_BET_AMT"}),
              (std::vector<std::string>{"ENTER_CHILD_PLACE"}));
    // The first entry names the zone, which is "1" for Tien Len; the entry after its reply names
    // the room, "0".
    EXPECT_EQ(LastSentString("ENTER_CHILD_PLACE"), "1");
    Push(Reply("ENTER_CHILD_PLACE"));
    EXPECT_EQ(LastSentString("ENTER_CHILD_PLACE"), "0");
    EXPECT_EQ(CountSent("LIST_BET_AMT"), 0);
    Push(Reply("ENTER_CHILD_PLACE"));
    EXPECT_EQ(CountSent("LIST_BET_AMT"), 1);
    test::Frame levels = Reply("LIST_BET_AMT");
    Push(levels.Byte(8)
             .Int32(100).Int32(500).Int32(1000).Int32(5000).Int32(10000).Int32(50000)
             .Int32(100000).Int32(500000)
             .Int32(1).Int32(1).Int32(1).Int32(1).Int32(1).Int32(1).Int32(1).Int32(0));
    EXPECT_EQ(TableList::instance->BetAmounts().size(), 8u);
    EXPECT_NE(t.GetText("TableList/TabList/Bets/Bet0/Label"), "");
    // Button 12 is bet index 6 and button 13 is index 7, the level whose flag is 0.
    EXPECT_TRUE(Interactable("Bet12"));
    EXPECT_FALSE(Interactable("Bet13"));
}

TEST_F(TableListTest, ThePlayersNameFromTheServerIsShownAsPlainText) {
    core::SessionData::DisplayName = "<b>a</b>";
    OpenFromLobby();
    EXPECT_EQ(t.GetText("TableList/Top/Name"), "a");
    // The name is static and would outlive this test. The checks above are not fatal, so this line
    // is reached even when one of them fails.
    core::SessionData::DisplayName.clear();
}

TEST_F(TableListTest, PlayNowEntersAFreeTableOfTheLevelAndLoadsTheTienLenTable) {
    OpenFromLobby();
    AnswerBetLevels();
    t.Click("TableList/TabList/Bets/Bet12");  // room 1, bet index 6
    EXPECT_EQ(LastSentString("ENTER_SIBLING_PLACE"), "1");
    EXPECT_EQ(core::SessionData::RoomIndex, 1);
    Push(Reply("ENTER_SIBLING_PLACE"));
    EXPECT_EQ(core::SessionData::BetLevelIndex, 6);
    ASSERT_EQ(CountSent("LIST_ZONE_TABLE"), 1);
    // Table 40 has all four seats taken and table 41 is locked, which leaves 42 with two seated.
    // The path expected next is built from zone 1, room 1 and that table id.
    Push(Reply("LIST_ZONE_TABLE")
             .Int32(3)
             .Int16(40).Unicode("full").Byte(0).Byte(6).Byte(4).Byte(0).Byte(0)
             .Int16(41).Unicode("locked").Byte(0).Byte(6).Byte(1).Byte(0).Byte(1)
             .Int16(42).Unicode("<b>free</b>").Byte(0).Byte(6).Byte(2).Byte(1).Byte(0));
    EXPECT_EQ(LastSentString("GET_TABLE_DATA"), "Lobby.1.1.42");
    // Set beforehand so that a value that cannot be read as a number can be told from one that was
    // stored: "lots" must leave 300 in place.
    core::SessionData::TableMaxBet = 300;
    Push(Reply("GET_TABLE_DATA")
             .String("")
             .Byte(0)
             .Byte(1).String("maxBet").Unicode("lots")  // not a number: kept
             .Byte(0).Byte(0));
    EXPECT_EQ(core::SessionData::TableMaxBet, 300);
    EXPECT_EQ(core::SessionData::TableId, "42");

    // The bet is kept as plain digits, without the grouping commas shown on screen. It is the
    // amount at bet index 6.
    EXPECT_EQ(core::SessionData::TableBet, "100000");
    std::vector<core::IncomingPacket> enter = SentOf("ENTER_PLACE");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].ReadString(), "Lobby.1.1.42");
    // Play now joins without a password, so the field is sent empty; an accepted invitation fills
    // the same field.
    EXPECT_EQ(enter[0].ReadUnicodeString(), "");
    EXPECT_EQ(enter[0].ReadByte(), 1);
    EXPECT_EQ(core::SessionData::RequestedClientMode, 1);
    Push(Reply("ENTER_PLACE"));
    EXPECT_EQ(core::SessionData::PreviousScene, "TableList");
    t.Step(2);
    // The table scene is not registered in the lobby's tests: its load is what is seen.
    EXPECT_TRUE(t.Logs().Contains("TLMN"));
}

TEST_F(TableListTest, WithNoFreeTablePlayNowCreatesOneAndASecondPressWithinTwoSecondsIsIgnored) {
    OpenFromLobby();
    AnswerBetLevels();
    t.Click("TableList/TabList/Bets/Bet3");
    EXPECT_TRUE(t.IsActive("TableList/TransPanel"));
    // Calling the method directly goes round the covering panel, which would stop a click, so this
    // tests the lock inside the method itself.
    TableList::instance->enterTable(2);  // the panel is up: ignored
    EXPECT_EQ(CountSent("ENTER_SIBLING_PLACE"), 1);
    EXPECT_EQ(LastSentString("ENTER_SIBLING_PLACE"), "0");
    Push(Reply("ENTER_SIBLING_PLACE"));
    Push(Reply("LIST_ZONE_TABLE").Int32(0));
    std::vector<core::IncomingPacket> create = SentOf("CREATE_RULE");
    ASSERT_EQ(create.size(), 1u);
    // The two equal bytes mean different things: the first is bet index 3, the second the number
    // of rules, which is also 3 for Tien Len.
    EXPECT_EQ(create[0].ReadByte(), 3);
    EXPECT_EQ(create[0].ReadByte(), 3);
    // An empty id leaves the player on the list.
    Push(Reply("CREATE_RULE").String(""));
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
    EXPECT_FALSE(t->HasPendingSceneLoad());
    // Just over the two seconds of the click lock. The panel must go away by itself even though no
    // table was entered, or the list would stay blocked.
    t.StepSeconds(2.1);
    EXPECT_FALSE(t.IsActive("TableList/TransPanel"));
    EXPECT_TRUE(TableList::instance->CanClick());
    t.Click("TableList/TabList/Bets/Bet3");
    EXPECT_EQ(CountSent("ENTER_SIBLING_PLACE"), 2);
}

TEST_F(TableListTest, ATableWithoutAMaximumBetHasNone) {
    OpenFromLobby();
    AnswerBetLevels();
    // The code is changed after the list has opened, so the same levels serve a game whose tables
    // have no maximum bet.
    core::SessionData::GameCode = "blackjack";
    core::SessionData::TableMaxBet = 300;  // what an earlier table left
    t.Click("TableList/TabList/Bets/Bet12");
    Push(Reply("ENTER_SIBLING_PLACE"));
    Push(Reply("LIST_ZONE_TABLE").Int32(1).Int16(42).Unicode("free").Byte(0).Byte(6).Byte(2).Byte(1).Byte(0));
    // No rule pairs come with this table, so the old 300 must be cleared to 0. That differs from a
    // maximum bet that is present but unreadable, which keeps the earlier value.
    Push(Reply("GET_TABLE_DATA").String("").Byte(0).Byte(0).Byte(0).Byte(0));
    EXPECT_EQ(core::SessionData::TableId, "42");
    EXPECT_EQ(core::SessionData::TableMaxBet, 0);
}

TEST_F(TableListTest, AGameWithoutItsTableYetStopsAtTheNotReadyMessage) {
    OpenFromLobby();
    AnswerBetLevels();
    core::SessionData::GameCode = "chan";
    t.Click("TableList/TabList/Bets/Bet0");
    Push(Reply("ENTER_SIBLING_PLACE"));
    Push(Reply("LIST_ZONE_TABLE").Int32(0));
    Push(Reply("CREATE_RULE").String("17"));
    // The table id and the bet are stored before the game is found to have no scene, so they are
    // set even though no load follows.
    EXPECT_EQ(core::SessionData::TableId, "17");
    EXPECT_EQ(core::SessionData::TableBet, "100");
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Tính năng đang phát triển.");
    EXPECT_FALSE(t->HasPendingSceneLoad());
}

TEST_F(TableListTest, ABrokenTableCountIsDroppedAndBackLeavesRoomAndZone) {
    OpenFromLobby();
    AnswerBetLevels();
    t.Click("TableList/TabList/Bets/Bet1");
    Push(Reply("ENTER_SIBLING_PLACE"));
    // The packet claims 5000 tables but ends after a single id. The sum below covers both ways on
    // from here, joining a table and creating one, and neither may start from a broken list.
    Push(Reply("LIST_ZONE_TABLE").Int32(5000).Int16(1));
    EXPECT_EQ(CountSent("GET_TABLE_DATA") + CountSent("CREATE_RULE"), 0);
    EXPECT_TRUE(t.Logs().Contains("bad table count"));
    t.StepSeconds(2.1);  // the click lock covers the whole screen
    t.Click("TableList/Top/Back");
    // One request leaves the room and one the zone, undoing the two entries made on arrival. Both
    // are sent without a reply in between.
    EXPECT_EQ(CountSent("ENTER_PARENT_PLACE"), 2);
    for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_EQ(core::SessionData::PreviousScene, "TableList");
}

TEST_F(TableListTest, ATableLeftForLackOfMoneyOffersTheTopUpOnArrival) {
    // Must be set before the list opens, as it is looked at on arrival. The text only triggers the
    // offer and is not shown itself, and it is cleared so that the next visit does not ask again.
    core::SessionData::PendingNotEnoughMoney = "no money";
    OpenFromLobby();
    t.StepSeconds(0.5);
    EXPECT_TRUE(core::SessionData::PendingNotEnoughMoney.empty());
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message"),
              "Bạn không đủ Man để chơi. Vui lòng nạp thêm để chơi tiếp");
}

// The rules of a sent CREATE_RULE after its bet index, as texts.
std::vector<std::string> RuleTexts(core::IncomingPacket& sent) {
    // The caller must have read the bet index byte already, or it would be taken for the rule
    // count. The packet is passed by reference and is used up by this call.
    std::vector<std::string> fields;
    if (sent.Remaining() == 0) return fields;
    fields.push_back(std::to_string(sent.ReadByte()));
    while (sent.Remaining() > 0) {
        fields.push_back(sent.ReadString());
        fields.push_back(sent.ReadUnicodeString());
    }
    return fields;
}

constexpr const char* kPanel = "TableList/TableCreatePanel";
constexpr const char* kFrame = "TableList/TableCreatePanel/Frame";

TEST_F(TableListTest, TheCreatePanelSuggestsALevelAndCreatesTienLenForTwo) {
    OpenFromLobby();
    AnswerBetLevels();
    core::SessionData::Chip = 80000;  // a share of 10,000: 5,000 is the highest level below
    t.Click("TableList/TabList/Create");
    EXPECT_TRUE(t.IsActive(kPanel));
    EXPECT_EQ(t.GetText(std::string(kFrame) + "/BetRow/Slider/Handle/Bubble/Label"), "5,000");
    EXPECT_TRUE(t.IsActive(std::string(kFrame) + "/FourPlayersRow"));
    EXPECT_FALSE(t.IsActive(std::string(kFrame) + "/MaxBetRow"));
    // The frame starts 1000 units off its place and slides in, reaching 0 within 0.6 seconds. The
    // clicks below wait for that.
    EXPECT_EQ(t.Find(kFrame)->AnchoredPosition().y, 1000.0f);
    t.StepSeconds(0.6);
    EXPECT_EQ(t.Find(kFrame)->AnchoredPosition().y, 0.0f);

    // Two steps up from index 3 go from 5,000 over 10,000 to 50,000, which is index 5.
    t.Click(std::string(kFrame) + "/BetRow/Up");
    t.Click(std::string(kFrame) + "/BetRow/Up");
    EXPECT_EQ(t.GetText(std::string(kFrame) + "/BetRow/Slider/Handle/Bubble/Label"), "50,000");
    // The choice starts at four players, so one press switches it off and the table is later
    // created with "maxNumberOfSlot" 2.
    t.Click(std::string(kFrame) + "/FourPlayersRow/Toggle");
    t.Click(std::string(kFrame) + "/Create");
    EXPECT_TRUE(t.IsActive("TableList/TransPanel"));
    EXPECT_EQ(LastSentString("ENTER_SIBLING_PLACE"), "1");  // bet index 5 lies in room 1
    EXPECT_EQ(core::SessionData::RoomIndex, 1);
    // The rules may go out only after the server has confirmed the room, so nothing is sent until
    // the reply below.
    EXPECT_EQ(CountSent("CREATE_RULE"), 0);
    TableList::instance->CreateFromPanel(5, 0, true);  // within the click lock: ignored
    EXPECT_EQ(CountSent("ENTER_SIBLING_PLACE"), 1);
    Push(Reply("ENTER_SIBLING_PLACE"));
    std::vector<core::IncomingPacket> create = SentOf("CREATE_RULE");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].ReadByte(), 5);
    EXPECT_EQ(RuleTexts(create[0]), (std::vector<std::string>{"3", "formattedName", "", "password", "",
                                                              "maxNumberOfSlot", "2"}));
    Push(Reply("CREATE_RULE").String("21"));
    EXPECT_EQ(core::SessionData::TableId, "21");
    EXPECT_EQ(core::SessionData::TableBet, "50000");
    EXPECT_EQ(core::SessionData::PreviousScene, "TableList");
}

TEST_F(TableListTest, EachGameOpensTheCreatePanelWithItsOwnRows) {
    struct Case {
        const char* code;
        bool max_bet_row;
        std::vector<std::string> rules;  // after the bet index
    };
    const std::vector<Case> cases = {
        {"poker", true, {"3", "formattedName", "", "maxBet", "1000", "password", ""}},
        {"chan", false, {}},
    };
    OpenFromLobby();
    AnswerBetLevels();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        core::SessionData::GameCode = c.code;
        core::SessionData::TableMaxBet = 0;
        // With no balance there is no level below the share, so the suggestion falls back to the
        // first one, 100.
        core::SessionData::Chip = 0;
        t.Click("TableList/TabList/Create");
        t.StepSeconds(0.6);
        EXPECT_EQ(t.IsActive(std::string(kFrame) + "/MaxBetRow"), c.max_bet_row);
        EXPECT_EQ(t.GetText(std::string(kFrame) + "/BetRow/Slider/Handle/Bubble/Label"), "100");
        if (c.max_bet_row) {
            EXPECT_EQ(t.GetText(std::string(kFrame) + "/MaxBetRow/Slider/Handle/Bubble/Label"), "1,000");
            EXPECT_EQ(t.Find(std::string(kFrame) + "/MaxBetRow/Slider/Handle/Bubble")->LocalScale().x, 1.0f);
        }
        // Sent packets add up over the loop, so the second game would also find the first one's
        // request. Comparing with the count before the click isolates this pass.
        const std::size_t before = SentOf("CREATE_RULE").size();
        t.Click(std::string(kFrame) + "/Create");
        Push(Reply("ENTER_SIBLING_PLACE"));
        std::vector<core::IncomingPacket> create = SentOf("CREATE_RULE");
        ASSERT_EQ(create.size(), before + 1);
        EXPECT_EQ(create.back().ReadByte(), 0);
        EXPECT_EQ(RuleTexts(create.back()), c.rules);
        // Poker's chosen maximum is remembered when the table is created. The other game sends
        // none and leaves the 0 set above.
        EXPECT_EQ(core::SessionData::TableMaxBet, c.max_bet_row ? 1000 : 0);
        // A refused creation keeps the panel open.
        Push(test::Frame("CREATE_RULE").Byte(1).Unicode("Không tạo được bàn"));
        EXPECT_TRUE(t.IsActive(kPanel));
        t.StepSeconds(2.1);  // the click lock lies over the panel too
        t.Click(std::string(kFrame) + "/Close");
        t.StepSeconds(0.6);
        EXPECT_FALSE(t.IsActive(kPanel));
    }
}

TEST_F(TableListTest, AnInvitationAsksAndEntersTheInvitedTableWithItsPassword) {
    OpenFromLobby();
    AnswerBetLevels();
    core::SessionData::PreviousScene = "Lobby";
    // Dropped: a level the server never listed, the open create panel, the click lock.
    EXPECT_EQ(LobbyHooks::TableInvitation.Call(8, 2, 33, "pw"), 1);
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/ConfirmDialog/Box"));
    EXPECT_TRUE(t.Logs().Contains("names no listed level"));
    t.Click("TableList/TabList/Create");
    LobbyHooks::TableInvitation.Call(6, 2, 33, "pw");
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/ConfirmDialog/Box"));
    // Hiding the panel directly skips its closing slide, so the next drop is due to the click lock
    // alone.
    t.Find(kPanel)->SetActive(false);
    t.Click("TableList/TabList/Bets/Bet0");
    LobbyHooks::TableInvitation.Call(6, 2, 33, "pw");
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/ConfirmDialog/Box"));
    t.StepSeconds(2.1);

    // The same call as the two dropped ones, now with the panel closed and the lock run out. Index
    // 6 supplies the 100,000 in the question.
    LobbyHooks::TableInvitation.Call(6, 2, 33, "pw");
    t.StepSeconds(1.0);
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message"),
              "Bạn nhận được một lời mời chơi với mức cược 100,000 Man. Bạn có muốn tham gia không?");
    const std::size_t asked = SentOf("GET_TABLE_DATA").size();
    t.Click("Shell/Dialogs/ConfirmDialog/Box/Ok");
    // The room comes from the invitation and not from the level: index 6 belongs to room 1 on the
    // buttons, yet room 2 is stored and used in the path.
    EXPECT_EQ(core::SessionData::RoomIndex, 2);
    // The table's data is asked for as soon as the player agrees, with no reply needed first. The
    // password is held until that data arrives and then goes out with the entry.
    EXPECT_EQ(SentOf("GET_TABLE_DATA").size(), asked + 1);
    EXPECT_EQ(LastSentString("GET_TABLE_DATA"), "Lobby.1.2.33");
    Push(Reply("GET_TABLE_DATA").String("").Byte(0).Byte(0).Byte(0).Byte(0));
    std::vector<core::IncomingPacket> enter = SentOf("ENTER_PLACE");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].ReadString(), "Lobby.1.2.33");
    EXPECT_EQ(enter[0].ReadUnicodeString(), "pw");
    EXPECT_EQ(core::SessionData::TableBet, "100000");
}

}  // namespace
}  // namespace lobby
