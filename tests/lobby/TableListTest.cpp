// The table list: reached from the lobby's game buttons, its bet levels, play
// now into a free table or a new one, the click lock and the way back.

#include "lobby/TableList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "engine/ui/Button.h"

namespace lobby {
namespace {

using test::Reply;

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
        for (int frame = 0; frame < 10 && t->ActiveSceneName() != "TableList"; ++frame) t.Step();
        EXPECT_EQ(t->ActiveSceneName(), "TableList");
        t.Step();
        return TableList::instance.Get();
    }
    void AnswerBetLevels() {
        Push(Reply("ENTER_CHILD_PLACE"));
        Push(Reply("ENTER_CHILD_PLACE"));
        // Eight levels, the last one switched off.
        test::Frame levels = Reply("LIST_BET_AMT");
        levels.Byte(8);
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
    // Each request only after the reply of the one before.
    EXPECT_EQ(SentNames({"ENTER_CHILD_PLACE", "LIST_BET_AMT"}),
              (std::vector<std::string>{"ENTER_CHILD_PLACE"}));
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
    EXPECT_TRUE(Interactable("Bet12"));
    EXPECT_FALSE(Interactable("Bet13"));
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
    Push(Reply("LIST_ZONE_TABLE")
             .Int32(3)
             .Int16(40).Unicode("full").Byte(0).Byte(6).Byte(4).Byte(0).Byte(0)
             .Int16(41).Unicode("locked").Byte(0).Byte(6).Byte(1).Byte(0).Byte(1)
             .Int16(42).Unicode("<b>free</b>").Byte(0).Byte(6).Byte(2).Byte(1).Byte(0));
    EXPECT_EQ(LastSentString("GET_TABLE_DATA"), "Lobby.1.1.42");
    core::SessionData::TableMaxBet = 300;
    Push(Reply("GET_TABLE_DATA")
             .String("")
             .Byte(0)
             .Byte(1).String("maxBet").Unicode("lots")  // not a number: kept
             .Byte(0).Byte(0));
    EXPECT_EQ(core::SessionData::TableMaxBet, 300);
    EXPECT_EQ(core::SessionData::TableId, "42");
    EXPECT_EQ(core::SessionData::TableBet, "100000");
    std::vector<core::IncomingPacket> enter = SentOf("ENTER_PLACE");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].ReadString(), "Lobby.1.1.42");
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
    TableList::instance->enterTable(2);  // the panel is up: ignored
    EXPECT_EQ(CountSent("ENTER_SIBLING_PLACE"), 1);
    EXPECT_EQ(LastSentString("ENTER_SIBLING_PLACE"), "0");
    Push(Reply("ENTER_SIBLING_PLACE"));
    Push(Reply("LIST_ZONE_TABLE").Int32(0));
    std::vector<core::IncomingPacket> create = SentOf("CREATE_RULE");
    ASSERT_EQ(create.size(), 1u);
    EXPECT_EQ(create[0].ReadByte(), 3);
    EXPECT_EQ(create[0].ReadByte(), 3);
    // An empty id leaves the player on the list.
    Push(Reply("CREATE_RULE").String(""));
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
    EXPECT_FALSE(t->HasPendingSceneLoad());
    t.StepSeconds(2.1);
    EXPECT_FALSE(t.IsActive("TableList/TransPanel"));
    EXPECT_TRUE(TableList::instance->CanClick());
    t.Click("TableList/TabList/Bets/Bet3");
    EXPECT_EQ(CountSent("ENTER_SIBLING_PLACE"), 2);
}

TEST_F(TableListTest, AGameWithoutItsTableYetStopsAtTheNotReadyMessage) {
    OpenFromLobby();
    AnswerBetLevels();
    core::SessionData::GameCode = "blackjack";
    t.Click("TableList/TabList/Bets/Bet0");
    Push(Reply("ENTER_SIBLING_PLACE"));
    Push(Reply("LIST_ZONE_TABLE").Int32(0));
    Push(Reply("CREATE_RULE").String("17"));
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
    Push(Reply("LIST_ZONE_TABLE").Int32(5000).Int16(1));
    EXPECT_EQ(CountSent("GET_TABLE_DATA") + CountSent("CREATE_RULE"), 0);
    EXPECT_TRUE(t.Logs().Contains("bad table count"));
    t.StepSeconds(2.1);  // the click lock covers the whole screen
    t.Click("TableList/Top/Back");
    EXPECT_EQ(CountSent("ENTER_PARENT_PLACE"), 2);
    for (int frame = 0; frame < 10 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_EQ(core::SessionData::PreviousScene, "TableList");
}

TEST_F(TableListTest, ATableLeftForLackOfMoneyOffersTheTopUpOnArrival) {
    core::SessionData::PendingNotEnoughMoney = "no money";
    OpenFromLobby();
    t.StepSeconds(0.5);
    EXPECT_TRUE(core::SessionData::PendingNotEnoughMoney.empty());
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message"),
              "Bạn không đủ Man để chơi. Vui lòng nạp thêm để chơi tiếp");
}

}  // namespace
}  // namespace lobby
