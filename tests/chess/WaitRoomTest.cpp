// The chess waiting room over the fake link: the zone entered in two steps,
// rows kept by table number through the room's push, the join popup's
// password used for its own attempt only, quick play without one, and the
// room's push given up on the way out.

#include <gtest/gtest.h>

#include "chess/ChessTable.h"
#include "chess/ChessWaitRoom.h"
#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/Node.h"
#include "engine/ui/InputField.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;

std::vector<std::uint8_t> Tables() {
    return Fields().Int32(2).Int16(7).Unicode("").Byte(0).Byte(3).Byte(1).Byte(0).Byte(1)
        .Int16(12).Unicode("").Byte(0).Byte(2).Byte(2).Byte(0).Byte(0).Reply("LIST_ZONE_TABLE");
}

std::vector<std::uint8_t> Change(int table, int players, int locked) {
    return Fields().Int16(table).Unicode("").Byte(0).Byte(1).Byte(players).Byte(0).Byte(locked).Byte(0)
        .Push("TABLE_IN_ROOM_CHANGED");
}

std::vector<std::uint8_t> Rules() {
    return Fields().String("").Byte(0).Byte(2).String("matchDuration").Unicode("10").String("turnDuration")
        .Unicode("30").Byte(0).Byte(3).Reply("GET_TABLE_DATA");
}

class WaitRoomTest : public tables::test::TableTest {
  protected:
    WaitRoomTest() { RegisterChessComponents(engine::ComponentRegistry::Global()); }

    ChessControll* Room() { return ChessControll::instance.Get(); }

    // The room opened from the lobby, its zone and first room entered, its tables listed.
    void OpenRoom() {
        core::SessionData::GameCode = "xiangqi";
        core::SessionData::GameTitle = "Cờ Tướng";
        core::SessionData::Chip = 1'000'000;
        OpenTable("WaitChessScene", "0");
        Reply(Fields().Byte(4).Int32(100).Int32(500).Int32(1000).Int32(5000).Reply("LIST_BET_AMT"));
        Reply(Fields().Reply("ENTER_CHILD_PLACE"));
        Reply(Fields().Reply("ENTER_CHILD_PLACE"));
        Reply(Fields().Byte(1).Byte(0).Unicode("Sơ cấp").Int16(3).Int16(0).Int16(10).Reply("LIST_ZONE_ROOM"));
        Reply(Fields().Reply("ENTER_SIBLING_PLACE"));
        Reply(Tables());
    }

    std::vector<std::string> SentTexts(const std::string& command) {
        std::vector<std::string> texts;
        for (const auto& frame : Sent()) {
            if (frame.command == command) texts.push_back(frame.Text());
        }
        return texts;
    }

    bool Subscribed() {
        core::OutgoingPacket packet("TABLE_IN_ROOM_CHANGED");
        packet.WriteCommand();
        return core::AppUtils::Connection->GetSocket().HasPushHandler(packet.ToBytes());
    }
};

TEST_F(WaitRoomTest, EntersTheZoneThenTheRoomFromItsReply) {
    core::SessionData::GameCode = "xiangqi";
    OpenTable("WaitChessScene", "0");
    EXPECT_EQ(SentTexts("ENTER_CHILD_PLACE"), std::vector<std::string>{"ENTER_CHILD_PLACE \"xiangqi\" u\"\" 0"});
    Reply(Fields().Reply("ENTER_CHILD_PLACE"));
    EXPECT_EQ(SentTexts("ENTER_CHILD_PLACE").size(), 2u);
    EXPECT_TRUE(SentTexts("LIST_ZONE_ROOM").empty());
    Reply(Fields().Reply("ENTER_CHILD_PLACE"));
    EXPECT_EQ(SentTexts("LIST_ZONE_ROOM").size(), 1u);
}

TEST_F(WaitRoomTest, RowsAreKeptByTableNumber) {
    OpenRoom();
    ASSERT_EQ(Room()->rows.size(), 2u);
    EXPECT_EQ(t.GetText("WaitChess/Tables/Table7/Bet"), "5,000 Gold");
    Push(Change(7, 0, 1));
    EXPECT_FALSE(t.Exists("WaitChess/Tables/Table7"));
    // The table opens again, now unlocked: its row comes back.
    Push(Change(7, 1, 0));
    ASSERT_TRUE(t.Exists("WaitChess/Tables/Table7"));
    EXPECT_FALSE(t.IsActive("WaitChess/Tables/Table7/Lock"));
    // A bet index outside the list shows "?".
    Push(Fields().Int16(12).Unicode("").Byte(0).Byte(40).Byte(1).Byte(0).Byte(0).Byte(0).Push("TABLE_IN_ROOM_CHANGED"));
    EXPECT_EQ(t.GetText("WaitChess/Tables/Table12/Bet"), "?");
    EXPECT_EQ(Room()->rows.size(), 2u);
}

TEST_F(WaitRoomTest, APasswordBelongsToOneAttemptAndQuickPlaySendsNone) {
    OpenRoom();
    ClearSent();
    Room()->chessGetTableData(7);
    t.Step();
    Reply(Rules());
    ASSERT_TRUE(t.IsActive("WaitChess/JoinPopup/Password"));
    t.Find("WaitChess/JoinPopup/Password")->GetComponent<engine::InputField>()->SetText("1234");
    Room()->chessJoinRoom(1);
    t.Step();
    EXPECT_EQ(SentTexts("ENTER_PLACE"), std::vector<std::string>{"ENTER_PLACE \"Lobby.xiangqi.0.7\" u\"1234\" 1"});
    Reply(Fields().Unicode("Sai mật khẩu").Reply("ENTER_PLACE", 1));
    EXPECT_EQ(t.Find("WaitChess/JoinPopup/Password")->GetComponent<engine::InputField>()->GetText(), "");
    ClearSent();
    Room()->chessQuickPlay();
    t.Step();
    Reply(Fields().String("Lobby.xiangqi.0.12").Unicode("").Byte(0).Byte(0).Byte(0).Reply("QUICK_PLAY"));
    Reply(Rules());
    EXPECT_EQ(SentTexts("ENTER_PLACE"), std::vector<std::string>{"ENTER_PLACE \"Lobby.xiangqi.0.12\" u\"\" 1"});
}

TEST_F(WaitRoomTest, LeavingGivesUpTheRoomsPush) {
    OpenRoom();
    EXPECT_TRUE(Subscribed());
    Room()->chessBackLobby();
    t.Step(3);
    EXPECT_FALSE(Subscribed());
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
}

}  // namespace
}  // namespace chess
