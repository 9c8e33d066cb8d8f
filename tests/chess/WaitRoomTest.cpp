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
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "shell/LoadingControl.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;

// Table 7 is locked and has bet index 3; table 12 is open and has bet index 2. The indices count
// from 0 in the bet list that OpenRoom supplies, so table 7 plays for 5,000.
std::vector<std::uint8_t> Tables() {
    return Fields().Int32(2).Int16(7).Unicode("").Byte(0).Byte(3).Byte(1).Byte(0).Byte(1)
        .Int16(12).Unicode("").Byte(0).Byte(2).Byte(2).Byte(0).Byte(0).Reply("LIST_ZONE_TABLE");
}

// The bet index is fixed at 1 and the final byte, the full flag, at 0, so a case varies only the
// table, the number of players and the lock.
std::vector<std::uint8_t> Change(int table, int players, int locked) {
    return Fields().Int16(table).Unicode("").Byte(0).Byte(1).Byte(players).Byte(0).Byte(locked).Byte(0)
        .Push("TABLE_IN_ROOM_CHANGED");
}

// The player count is 0 here, so no player entries follow and the two rules come next.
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
        // The game code has to be set before the scene opens, because the first request already
        // carries it.
        core::SessionData::GameCode = "xiangqi";
        core::SessionData::GameTitle = "Cờ Tướng";
        core::SessionData::Chip = 1'000'000;
        OpenTable("WaitChessScene", "0");
        Reply(Fields().Byte(4).Int32(100).Int32(500).Int32(1000).Int32(5000).Reply("LIST_BET_AMT"));
        // The replies follow the order in which the room asks: each step is requested only after
        // the one before it is answered. The first ENTER_CHILD_PLACE reply is for the zone and the
        // second leads to the room list.
        Reply(Fields().Reply("ENTER_CHILD_PLACE"));
        Reply(Fields().Reply("ENTER_CHILD_PLACE"));
        Reply(Fields().Byte(1).Byte(0).Unicode("Sơ cấp").Int16(3).Int16(0).Int16(10).Reply("LIST_ZONE_ROOM"));
        Reply(Fields().Reply("ENTER_SIBLING_PLACE"));
        Reply(Tables());
    }

    // Keeps the frames in the order Sent() gives them, so a test can compare both how many
    // requests went out and their exact contents.
    std::vector<std::string> SentTexts(const std::string& command) {
        std::vector<std::string> texts;
        for (const auto& frame : Sent()) {
            if (frame.command == command) texts.push_back(frame.Text());
        }
        return texts;
    }

    // Push handlers are looked up by the encoded command, so a packet holding nothing but the
    // command serves as the key.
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
    // The room list must not be asked for after the first reply alone; it waits until the second
    // step is answered too.
    EXPECT_TRUE(SentTexts("LIST_ZONE_ROOM").empty());
    Reply(Fields().Reply("ENTER_CHILD_PLACE"));
    EXPECT_EQ(SentTexts("LIST_ZONE_ROOM").size(), 1u);
}

TEST_F(WaitRoomTest, RowsAreKeptByTableNumber) {
    OpenRoom();
    ASSERT_EQ(Room()->rows.size(), 2u);
    EXPECT_EQ(t.GetText("WaitChess/Tables/Table7/Bet"), "5,000 Gold");
    // A push with no players removes the table's row.
    Push(Change(7, 0, 1));
    EXPECT_FALSE(t.Exists("WaitChess/Tables/Table7"));
    // The table opens again, now unlocked: its row comes back.
    Push(Change(7, 1, 0));
    ASSERT_TRUE(t.Exists("WaitChess/Tables/Table7"));
    EXPECT_FALSE(t.IsActive("WaitChess/Tables/Table7/Lock"));
    // A bet index outside the list shows "?".
    Push(Fields().Int16(12).Unicode("").Byte(0).Byte(40).Byte(1).Byte(0).Byte(0).Byte(0).Push("TABLE_IN_ROOM_CHANGED"));
    // The list has four bets, so index 40 has no amount to show. The row must survive with a
    // placeholder and not be read past the end of the list.
    EXPECT_EQ(t.GetText("WaitChess/Tables/Table12/Bet"), "?");
    // Still two rows: table 7 was removed and added once, and the push for table 12 updated its
    // row in place.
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
    // The path is built from the game code, the channel 0 and the table number 7.
    EXPECT_EQ(SentTexts("ENTER_PLACE"), std::vector<std::string>{"ENTER_PLACE \"Lobby.xiangqi.0.7\" u\"1234\" 1"});
    Reply(Fields().Unicode("Sai mật khẩu").Reply("ENTER_PLACE", 1));
    // A refused entry empties the field, so the wrong password cannot go along with the next
    // attempt.
    EXPECT_EQ(t.Find("WaitChess/JoinPopup/Password")->GetComponent<engine::InputField>()->GetText(), "");
    ClearSent();
    Room()->chessQuickPlay();
    t.Step();
    // Quick play gets a table's path from the server, asks for that table's rules and then enters.
    // The password sent must be empty although one was typed just before.
    Reply(Fields().String("Lobby.xiangqi.0.12").Unicode("").Byte(0).Byte(0).Byte(0).Reply("QUICK_PLAY"));
    Reply(Rules());
    EXPECT_EQ(SentTexts("ENTER_PLACE"), std::vector<std::string>{"ENTER_PLACE \"Lobby.xiangqi.0.12\" u\"\" 1"});
}

TEST_F(WaitRoomTest, LeavingGivesUpTheRoomsPush) {
    OpenRoom();
    EXPECT_TRUE(Subscribed());
    Room()->chessBackLobby();
    // The push is checked a few frames after the request to leave, not in the same one.
    t.Step(3);
    EXPECT_FALSE(Subscribed());
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
}

}  // namespace
}  // namespace chess

namespace chess {
namespace {

// The number of entries follows the count byte, so 0 gives a table with no players at all. The
// closing byte is bet index 2, which is 1,000 in OpenRoom's list.
std::vector<std::uint8_t> InvitedTable(int players) {
    Fields f;
    f.String("").Byte(players);
    for (int i = 0; i < players; ++i) f.Int64(20 + i).String("lan").String("").Int16(7).Int64(830000).Int64(0).Int64(0).Byte(0);
    return f.Byte(3).String("matchDuration").Unicode("15").String("turnDuration").Unicode("120")
        .String("blockSoftware").Unicode("2").Byte(0).Byte(2).Reply("GET_TABLE_DATA");
}

class WaitRoomEntryTest : public WaitRoomTest {
  protected:
    // The invitation is raised through LoadingControl's shared event, the same way for each test,
    // and one step lets the room act on it.
    void Invite(const std::string& inviter, int table, const std::string& password) {
        shell::LoadingControl::TableInvitationFrom.Call(inviter, 2, 0, table, password);
        t.Step();
    }
    // The flag is static and outlives the test, so it is reset here, where it also runs after a
    // failed ASSERT.
    void TearDown() override { shell::LoadingControl::bandInvitation = false; }
};

TEST_F(WaitRoomEntryTest, AnInvitationOpensItsPopupAndEntersWithItsOwnPassword) {
    OpenRoom();
    // The player is typing the password of another table when the invitation comes.
    Room()->chessGetTableData(7);
    t.Step();
    Reply(Rules());
    t.Find("WaitChess/JoinPopup/Password")->GetComponent<engine::InputField>()->SetText("1234");
    ClearSent();
    Invite("an_nguyen_van_a", 15, "s3cret");
    // The invitation closes the join popup at once and asks for the rules of its own table, 15.
    EXPECT_FALSE(t.IsActive("WaitChess/JoinPopup"));
    EXPECT_EQ(SentTexts("GET_TABLE_DATA"), std::vector<std::string>{"GET_TABLE_DATA \"Lobby.xiangqi.0.15\""});
    Reply(InvitedTable(1));
    // The popup does not open in the frame of the reply; it must be there after 0.35 seconds.
    EXPECT_FALSE(t.IsActive("WaitChess/InvitePopup"));
    t.StepSeconds(0.35);
    ASSERT_TRUE(t.IsActive("WaitChess/InvitePopup"));
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Inviter"), core::AppUtils::Ellipsize("an_nguyen_van_a", 10));
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Bet"), "1,000 Gold");
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Handicap"), "Liệt tốt 5");
    // Turn times are shown in minutes here: the 120 seconds from the rules become 2'.
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Rules"), "15'/ván  2'/nước");
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Players/Player0/Name"), "lan");
    EXPECT_EQ(t.GetText("WaitChess/InvitePopup/Players/Player0/Money"), "830,000");
    t.Click("WaitChess/InvitePopup/Accept");
    // Entering uses the invitation's password, not the "1234" typed for table 7.
    EXPECT_EQ(SentTexts("ENTER_PLACE"), std::vector<std::string>{"ENTER_PLACE \"Lobby.xiangqi.0.15\" u\"s3cret\" 1"});
    // An accepted invitation is used up, so it cannot be entered a second time.
    EXPECT_FALSE(Room()->HasInvitation());
    EXPECT_FALSE(t.Logs().Contains("s3cret")) << "the invitation's password is never logged";
}

TEST_F(WaitRoomEntryTest, RefusedDeclinedAndEmptyInvitationsEnterNothing) {
    OpenRoom();
    Room()->chessGetTableData(7);
    t.Step();
    Reply(Rules());
    ClearSent();
    // Refusing invitations: the push touches nothing, the join popup stays.
    shell::LoadingControl::bandInvitation = true;
    Invite("an", 15, "pw");
    EXPECT_TRUE(t.IsActive("WaitChess/JoinPopup"));
    EXPECT_TRUE(Sent().empty());
    shell::LoadingControl::bandInvitation = false;

    // A table without players opens no popup.
    Invite("an", 15, "pw");
    Reply(InvitedTable(0));
    // Half a second is longer than the 0.35 seconds after which the popup is open in the accepting
    // test, so a popup that was merely late would be caught.
    t.StepSeconds(0.5);
    EXPECT_FALSE(t.IsActive("WaitChess/InvitePopup"));
    EXPECT_FALSE(Room()->HasInvitation());

    // Declined: the popup closes and the invitation is forgotten.
    Invite("an", 15, "pw");
    Reply(InvitedTable(1));
    t.StepSeconds(0.5);
    t.Click("WaitChess/InvitePopup/Decline");
    EXPECT_FALSE(t.IsActive("WaitChess/InvitePopup"));
    // Joining is called directly, past the closed popup, to show that declining drops the
    // invitation itself and does not just hide it.
    Room()->chessJoinInvited(1);
    EXPECT_TRUE(SentTexts("ENTER_PLACE").empty());
}

// Turn index 5 stands for -1 and not for a longer time. An index past the end falls back to the
// first choice: turn 6 gives 30, extra 4 gives 0 and handicap 9 gives 0. Match indices do not
// simply grow: 5 gives 60, but 6 and 7 give 5 and 10.
TEST(NewTableRules, ListIndicesBecomeTheValuesSent) {
    struct Case {
        int match, turn, extra, handicap;
        std::int32_t minutes, seconds, extra_sent, handicap_sent;
    };
    for (const Case& c : {Case{0, 0, 0, 0, 5, 30, 0, 0}, Case{5, 4, 3, 3, 60, 300, 3, 3}, Case{6, 5, 1, 2, 5, -1, 1, 2},
                          Case{7, 1, 2, 1, 10, 60, 2, 1}, Case{8, 6, 4, 9, 5, 30, 0, 0}}) {
        NewTable table;
        table.ChooseMatch(c.match);
        table.ChooseTurn(c.turn);
        table.ChooseExtra(c.extra);
        table.ChooseHandicap(c.handicap);
        EXPECT_EQ(table.matchMinutes, c.minutes) << c.match;
        EXPECT_EQ(table.turnSeconds, c.seconds) << c.turn;
        EXPECT_EQ(table.extraTime, c.extra_sent) << c.extra;
        EXPECT_EQ(table.handicap, c.handicap_sent) << c.handicap;
    }
}

TEST_F(WaitRoomEntryTest, ANewTableIsCreatedWithItsRulesAndOpens) {
    OpenRoom();
    ClearSent();
    t.Click("WaitChess/Side/Create");
    EXPECT_EQ(t.GetText("WaitChess/CreatePopup/Bet2/Label"), "500");
    EXPECT_TRUE(t.IsActive("WaitChess/CreatePopup/Bet1/Mark"));
    t.Click("WaitChess/CreatePopup/Bet3");
    // The mark moves with the choice, so exactly one of these two bets is marked at a time.
    EXPECT_TRUE(t.IsActive("WaitChess/CreatePopup/Bet3/Mark"));
    EXPECT_FALSE(t.IsActive("WaitChess/CreatePopup/Bet1/Mark"));
    t.Find("WaitChess/CreatePopup/Name")->GetComponent<engine::InputField>()->SetText("Bàn vui");
    t.Find("WaitChess/CreatePopup/Password")->GetComponent<engine::InputField>()->SetText("77");
    t.Find("WaitChess/CreatePopup/Turn")->GetComponent<engine::Dropdown>()->SetValue(5);
    t.Click("WaitChess/CreatePopup/Create");
    ASSERT_EQ(Sent().size(), 1u);
    // The packet is read back field by field in the order it was written: the bet byte, the number
    // of rules, then that many key and text pairs. Reading out of order would misread everything
    // after it.
    core::IncomingPacket sent(socket_->Sent().back());
    EXPECT_EQ(sent.CommandId(), core::OutgoingPacket("CREATE_RULE").CommandId());
    EXPECT_EQ(sent.ReadByte(), 3);
    EXPECT_EQ(sent.ReadByte(), 6);
    std::vector<std::string> rules;
    for (int i = 0; i < 6; ++i) {
        const std::string key = sent.ReadString();
        rules.push_back(key + "=" + sent.ReadUnicodeString());
    }
    // The choices left alone go out with their first values, such as 5 minutes for the match,
    // while turn index 5 goes out as -1.
    EXPECT_EQ(rules, (std::vector<std::string>{"formattedName=Bàn vui", "password=77", "matchDuration=5",
                                                "turnDuration=-1", "accDuration=0", "blockSoftware=0"}));
    EXPECT_EQ(t.Find("WaitChess/CreatePopup/Password")->GetComponent<engine::InputField>()->GetText(), "");
    Reply(Fields().String("21").Reply("CREATE_RULE"));
    // The reply holds only the table number, so the room builds the full path from its game code
    // and channel.
    EXPECT_EQ(core::SessionData::ChessPlacePath, "Lobby.xiangqi.0.21");
    EXPECT_EQ(core::SessionData::TableBet, "5000");
    EXPECT_EQ(core::SessionData::ChessTurnSeconds, -1);
    t.Step(3);
    EXPECT_EQ(t->ActiveSceneName(), "TableChessTuongScene");
}

TEST_F(WaitRoomEntryTest, TheSecondChannelAndTheBalance) {
    OpenRoom();
    ClearSent();
    t.Click("WaitChess/Channels/Channel1");
    EXPECT_EQ(SentTexts("LIST_ZONE_TABLE"), std::vector<std::string>{"LIST_ZONE_TABLE 1 \"xiangqi\""});
    // Rows of the old channel go as soon as the request is sent, before any reply, so none can be
    // clicked under the new channel.
    EXPECT_TRUE(Room()->rows.empty()) << "the list is rebuilt from the channel's reply";
    core::SessionData::UpdateBalance("chip", 2'345'000);
    t.Step();
    EXPECT_EQ(t.GetText("WaitChess/Top/Chip"), "2,345,000");
}

TEST_F(WaitRoomEntryTest, TopUpIsHiddenWhileTheStoreReviews) {
    // The flag is set before the room opens, so the button is already hidden in the state checked
    // here.
    core::SessionData::StoreReviewMode = true;
    OpenRoom();
    EXPECT_FALSE(t.IsActive("WaitChess/Top/TopUp"));
    // The flag is static and would carry over into later tests. An EXPECT does not end the test,
    // so this line runs even if the check above fails.
    core::SessionData::StoreReviewMode = false;
}

}  // namespace
}  // namespace chess
