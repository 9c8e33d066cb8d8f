// The table framework's pure parts: card faces, the state section, the seat
// rule, the table-data and push readers, and the four tables' policies.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/PacketError.h"
#include "engine/Log.h"
#include "tables/Cards.h"
#include "tables/SeatMap.h"
#include "tables/TablePolicy.h"
#include "tables/TableReaders.h"
#include "tables/TableStates.h"
#include "tests/tables/WireFrames.h"

namespace tables {
namespace {

using test::Button;
using test::Fields;
using test::Snapshot;

// Indices count from 0 and face names from 1, so index 0 is "1" and index 51 is "52". Index 52 is
// the card back, and whatever lies outside 0 to 52 has an empty name. CardNumberOfFace returns the
// number in the name, not the index.
TEST(CardFacesTest, FaceNamesAndNumbersGoBothWays) {
    struct Case {
        std::int32_t index;
        std::string name;
    };
    for (const Case& c : std::vector<Case>{{0, "1"}, {12, "13"}, {51, "52"}, {52, "card_back"},
                                           {53, ""}, {-1, ""}}) {
        EXPECT_EQ(FaceName(c.index), c.name) << c.index;
    }
    EXPECT_EQ(CardNumberOfFace("1"), 1);
    EXPECT_EQ(CardNumberOfFace("52"), 52);
    // Parsing is strict: besides numbers outside 1 to 52, it refuses a leading zero, a sign and
    // trailing letters. The card back has a face name but no number.
    for (const char* bad : {"0", "53", "card_back", "", "01", "5a", "-3", "100"}) {
        EXPECT_EQ(CardNumberOfFace(bad), std::nullopt) << bad;
    }
    engine::LogCapture log;
    // Bad ids are dropped and the rest keep their order. Index 52 is refused here although
    // FaceName knows it, since a back is not a card; the "MOVE" label tells the log which frame
    // the id came from.
    EXPECT_EQ(ValidCardIds({3, 52, -1, 51, 127}, "MOVE"), (std::vector<std::int32_t>{3, 51}));
    EXPECT_TRUE(log.Contains("MOVE: card id 52 is not a card"));
}

TEST(TableStatesTest, ServerStatesComeWithTheClientsTwoAndGroupedButtons) {
    Snapshot snap;
    // The two numbers that end each button are its flag bytes. PASS sends 2 for the first and 1
    // for the second, which separates a test for exactly 1 from a test for non-zero.
    snap.State(5, "turn", 0,
               {Button{3, "FIRE", "Đánh", 1, 0}, Button{1, "PASS", "Bỏ", 2, 1},
                Button{3, "SORT", "Xếp", 0, 1}})
        .State(6, "wait", 1)
        .ServerState(6);
    TableStates states;
    core::IncomingPacket packet = snap.StateSection().Reader();
    states.Read(packet);
    EXPECT_EQ(packet.Remaining(), 0u);
    // Two states from the server plus the two the client adds itself, waitStart and viewTable.
    EXPECT_EQ(states.Size(), 4u);
    EXPECT_EQ(states.ServerStateId(), 6);

    const TableState* turn = states.ById(5);
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->name, "turn");
    // Groups stand in the order in which their number first appears, not sorted: FIRE opens group
    // 3, PASS opens group 1, and SORT then joins group 3 as its second button. The flat `buttons`
    // list keeps the order sent.
    ASSERT_EQ(turn->groups.size(), 2u);
    EXPECT_EQ(turn->groups[0].first, 3);
    EXPECT_EQ(turn->groups[0].second.size(), 2u);
    EXPECT_EQ(turn->groups[0].second[1].command, "SORT");
    EXPECT_EQ(turn->groups[1].first, 1);
    EXPECT_TRUE(turn->buttons[0].flagA);
    EXPECT_FALSE(turn->buttons[1].flagA) << "only the byte 1 sets a flag";
    EXPECT_TRUE(turn->buttons[1].flagB);
    EXPECT_TRUE(turn->buttons[0].fromServer);

    // The client's own states have the fixed ids 0 and 1 and are found by the same lookups as the
    // server's. fromServer tells their buttons apart.
    const TableState* wait_start = states.ByName("waitStart");
    ASSERT_NE(wait_start, nullptr);
    EXPECT_EQ(wait_start->id, 0);
    EXPECT_EQ(wait_start->kind, 1);
    ASSERT_EQ(wait_start->buttons.size(), 1u);
    EXPECT_EQ(wait_start->buttons[0].label, "Bắt đầu");
    EXPECT_FALSE(wait_start->buttons[0].fromServer);
    EXPECT_EQ(states.ById(1)->name, "viewTable");
    // An id that was not listed gives a null pointer, so callers have to check before they use the
    // result.
    EXPECT_EQ(states.ById(7), nullptr);
}

TEST(TableStatesTest, AnEmptySectionLeavesTheClientStatesAndAShortOneChangesNothing) {
    TableStates states;
    core::IncomingPacket empty = Snapshot().StateSection().Reader();
    states.Read(empty);
    EXPECT_EQ(states.Size(), 2u);
    EXPECT_NE(states.ById(0), nullptr);
    EXPECT_NE(states.ById(1), nullptr);

    Snapshot snap;
    snap.State(9, "turn", 0);
    // The section ends with the server state id, so removing the last byte leaves state 9 complete
    // and only that id too short.
    std::vector<std::uint8_t> body = snap.StateSection().Bytes();
    body.pop_back();  // no server state id
    // The reader begins after the first two bytes of a frame, so two bytes are put ahead of the
    // bare section.
    std::vector<std::uint8_t> frame{0, 0};
    frame.insert(frame.end(), body.begin(), body.end());
    core::IncomingPacket cut(frame);
    EXPECT_THROW(states.Read(cut), core::PacketError);
    // State 9 could be read in full before the exception, yet it must not appear. Read has to
    // finish the whole section before it replaces what it holds, or a cut frame would leave the
    // table with half its states.
    EXPECT_EQ(states.ById(9), nullptr);
    EXPECT_EQ(states.Size(), 2u);
}

TEST(TableStatesTest, AServerStateThatReusesAClientIdGivesWayToIt) {
    engine::LogCapture log;
    Snapshot snap;
    // The first state clashes with the client's viewTable by id, the second with its waitStart by
    // name. Either clash drops the server's state entirely: afterwards "turn" is not found by
    // name, nor 4 by id.
    snap.State(1, "turn", 0).State(4, "waitStart", 0);
    TableStates states;
    core::IncomingPacket packet = snap.StateSection().Reader();
    states.Read(packet);
    EXPECT_EQ(states.ById(1)->name, "viewTable");
    EXPECT_EQ(states.ByName("waitStart")->id, 0);
    EXPECT_EQ(states.ById(4), nullptr);
    EXPECT_EQ(states.ByName("turn"), nullptr);
    EXPECT_TRUE(log.Contains("listed twice"));
}

// Within the table the seat is (slot - own slot + 4) % 4, which puts the player at seat 0. Own
// slot 2 and slot 0 give (0 - 2 + 4) % 4 = 2. An own slot of -1 means watching and turns nothing;
// a slot outside 0 to 3 has no seat in either case.
TEST(SeatMapTest, TheSeatRuleTurnsTheTableAroundTheOwnSlot) {
    struct Case {
        std::int32_t my_slot;
        std::int32_t slot;
        std::optional<std::int32_t> seat;
    };
    const std::vector<Case> cases = {
        {2, 2, 0}, {2, 3, 1}, {2, 0, 2}, {2, 1, 3},  // own slot 2
        {-1, 3, 3}, {-1, 0, 0},                      // watching: seat = slot
        {0, 3, 3},  {3, 0, 1},
        {1, 4, std::nullopt}, {1, -1, std::nullopt}, {-1, 9, std::nullopt},  // no such slot
    };
    for (const Case& c : cases) {
        SeatMap seats(kFourSeats, SeatOrder::AroundPlayer);
        seats.mySlot = c.my_slot;
        EXPECT_EQ(seats.SeatRule(c.slot), c.seat) << "own " << c.my_slot << " slot " << c.slot;
    }
}

TEST(SeatMapTest, SeatOfSlotFindsTheRecordElseWhatThePolicySays) {
    SeatMap seats(kFourSeats, SeatOrder::AroundPlayer);
    seats.mySlot = 1;
    // With own slot 1, the entry at slot 3 lands on seat (3 - 1) % 4 = 2, the seat used in the
    // checks that follow.
    PlayerEntry entry;
    entry.slot = 3;
    entry.nick = "lan";
    seats.Place(*seats.MakeRecord(entry));
    EXPECT_EQ(seats.SeatOfSlot(3, UnknownSlot::NoSeat), 2);
    EXPECT_EQ(seats.SeatOfSlot(0, UnknownSlot::NoSeat), std::nullopt) << "no player, no seat";
    // The rule fills in only for a slot that exists: slot 0 gets (0 - 1 + 4) % 4 = 3, while slot 7
    // gets none even under SeatRule.
    EXPECT_EQ(seats.SeatOfSlot(0, UnknownSlot::SeatRule), 3);
    EXPECT_EQ(seats.SeatOfSlot(7, UnknownSlot::SeatRule), std::nullopt);

    // The copy has the same seat as the record already placed. Place reports false and changes
    // nothing, so a caller must look at the result to know whether the record went in.
    TablePlayerInfo again = *seats.MakeRecord(entry);
    again.nick = "other";
    EXPECT_FALSE(seats.Place(again)) << "a taken seat keeps its record";
    EXPECT_EQ(seats.AtSeat(2)->nick, "lan");
    EXPECT_TRUE(seats.seatOccupied[2]);

    // The player moves to slot 3: every record turns with the own seat.
    seats.mySlot = 3;
    // Records store their seat, so a change of mySlot has no effect on them until Reseat runs.
    // Slot 3 is now the own slot, so the record goes from seat 2 to seat 0, and seatOccupied has
    // to follow it.
    seats.Reseat();
    EXPECT_EQ(seats.AtSeat(0)->nick, "lan");
    EXPECT_FALSE(seats.seatOccupied[2]);
    EXPECT_TRUE(seats.seatOccupied[0]);
}

TEST(TableReadersTest, TableDataReadsEveryEntryWithOrWithoutTheThirdAmount) {
    for (bool third : {false, true}) {
        Snapshot snap;
        // Two players are needed here: the second entry comes out right only if the first was read
        // to its exact length, with or without the third amount.
        snap.Me(2).Playing().Player(2, "demo", 1234567, false, 77, third)
            .Player(3, "lan", 999, true, 78, third)
            .Turn(3, 20, 5)
            .Current(5);
        core::IncomingPacket packet = snap.TableSection().Reader();
        const TableData data = ReadTableData(packet, kFourSeats, third);
        EXPECT_EQ(packet.Remaining(), 0u) << third;
        EXPECT_EQ(data.mySlot, 2);
        EXPECT_TRUE(data.playing);
        ASSERT_EQ(data.players.size(), 2u);
        EXPECT_EQ(data.players[0].nick, "demo");
        EXPECT_EQ(data.players[0].chip, 1234567);
        EXPECT_EQ(data.players[0].userId, 77);
        EXPECT_TRUE(data.players[1].owner);
        EXPECT_EQ(data.turn.slot, 3);
        EXPECT_EQ(data.turn.duration, 20);
        EXPECT_EQ(data.turn.elapsed, 5);
        EXPECT_EQ(data.stateId, 5);
    }
}

// An impossible own slot is logged and read as -1, so the snapshot is still accepted and the seat
// rule never works with a slot the table lacks. Any negative slot, such as -5, also becomes -1,
// and 3 is the last valid slot of four.
TEST(TableReadersTest, AnOwnSlotBeyondTheTableIsReadAsWatching) {
    engine::LogCapture log;
    Snapshot snap;
    snap.Me(9);
    core::IncomingPacket packet = snap.TableSection().Reader();
    EXPECT_EQ(ReadTableData(packet, kFourSeats, false).mySlot, -1);
    EXPECT_TRUE(log.Contains("own slot 9"));
    EXPECT_EQ(CheckedOwnSlot(-5, kFourSeats, "x"), -1);
    EXPECT_EQ(CheckedOwnSlot(3, kFourSeats, "x"), 3);
}

TEST(TableReadersTest, PushesAndReplies) {
    Fields slot;
    // The frame does not follow the order of PlayerEntry's fields: the name comes first, then the
    // slot and the chip count, and the user id and `man` close it.
    slot.String("lan").Byte(2).Int64(5000).Int64(1).Byte(4).Int16(7).String("a").Byte(1).Byte(1)
        .Int64(99).Int64(60);
    core::IncomingPacket slot_packet = slot.Reader();
    const PlayerEntry entry = ReadSlotChange(slot_packet);
    EXPECT_EQ(entry.nick, "lan");
    EXPECT_EQ(entry.slot, 2);
    EXPECT_EQ(entry.chip, 5000);
    EXPECT_TRUE(entry.owner);
    EXPECT_TRUE(entry.statusFlag);
    EXPECT_EQ(entry.userId, 99);
    EXPECT_EQ(entry.man, 60);

    Fields countdown;
    // The body holds a slot and a duration but no elapsed time. Each call of Reader() starts again
    // at its beginning, so the same bytes serve for both forms of ReadSetTurn.
    countdown.Byte(-2).Int16(5);
    core::IncomingPacket man_turn = countdown.Reader();
    EXPECT_EQ(ReadSetTurn(man_turn, false).duration, 5) << "the Man board reads no elapsed here";
    core::IncomingPacket short_turn = countdown.Reader();
    // By default the elapsed time is required, so the same body is now too short and throws; the
    // default must not be used for a frame that leaves it out.
    EXPECT_THROW(ReadSetTurn(short_turn), core::PacketError);

    Fields kick;
    kick.Byte(2).Unicode("Bạn bị mời ra");
    core::IncomingPacket kick_packet = kick.Reader();
    const KickNotice notice = ReadKick(kick_packet);
    EXPECT_EQ(notice.status, 2);
    EXPECT_EQ(notice.content, "Bạn bị mời ra");
}

TEST(TableReadersTest, BetLevelsAreReadOnlyAsFarAsTheWantedLevel) {
    Fields levels;
    // The byte 3 is the number of levels. For index 2 the reader passes 1000 and 5000 and returns
    // 20000, which is the last data there is, so one step further would throw.
    levels.Byte(3).Int32(1000).Int32(5000).Int32(20000);  // no flags: never read
    struct Case {
        std::int32_t index;
        std::optional<std::int32_t> amount;
    };
    // Index 3 equals the count and is the first one past the end. It and -1 give no amount instead
    // of an exception.
    for (const Case& c : std::vector<Case>{{0, 1000}, {2, 20000}, {3, std::nullopt},
                                           {-1, std::nullopt}}) {
        core::IncomingPacket packet = levels.Reader();
        EXPECT_EQ(ReadBetLevel(packet, c.index), c.amount) << c.index;
    }
    Fields none;
    // With a count of zero even index 0 has no level, so callers must be ready for an empty
    // result.
    none.Byte(0);
    core::IncomingPacket packet = none.Reader();
    EXPECT_EQ(ReadBetLevel(packet, 0), std::nullopt);
}

// What differs between the four tables, one row per difference.
TEST(TablePolicyTest, TheFourTablesDifferOnlyInTheirRecords) {
    const TablePolicy& man = ManTablePolicy();
    const TablePolicy& tlmn = TienLenPolicy();
    const TablePolicy& phom = PhomPolicy();
    const TablePolicy& chan = ChanPolicy();
    struct Row {
        const char* topic;
        std::vector<std::string> values;  // Man, Tien Len, Phom, Chan
    };
    // Applies one accessor to the four policies and collects a row of strings. The order of this
    // pointer list has to match the columns of `expected`, since values are compared by position.
    auto all = [&](auto field) {
        std::vector<std::string> values;
        for (const TablePolicy* p : {&man, &tlmn, &phom, &chan}) values.push_back(field(*p));
        return values;
    };
    // The policy texts are string views, which cannot be joined with +, so they are copied into
    // strings first.
    auto text = [](std::string_view v) { return std::string(v); };
    auto yes = [](bool v) { return std::string(v ? "yes" : "no"); };
    const std::vector<Row> rows = {
        {"title", all([&](const TablePolicy& p) { return text(p.titlePrefix) + "|" + text(p.titleSuffix); })},
        {"beautiful hand", all([&](const TablePolicy& p) { return text(p.baiDepCommand); })},
        {"client mode step", all([&](const TablePolicy& p) { return yes(p.clientModeStep); })},
        {"seats", all([](const TablePolicy& p) { return std::to_string(p.seatCount); })},
        {"leave scene", all([&](const TablePolicy& p) { return text(p.leaveScene) + "|" + text(p.kickedLeaveScene); })},
        {"third amount", all([&](const TablePolicy& p) { return yes(p.thirdAmountInEntries); })},
        {"unknown slot by rule",
         all([&](const TablePolicy& p) { return yes(p.unknownSlot == UnknownSlot::SeatRule); })},
        {"owner kicks", all([&](const TablePolicy& p) { return yes(p.ownerMayKick); })},
        {"keeps states", all([&](const TablePolicy& p) { return yes(p.keepsStates); })},
        {"table points", all([](const TablePolicy& p) { return std::to_string(p.tablePoints.size()); })},
    };
    // Where two fields share a row, the bar separates them. "TLMN|" therefore means that
    // leaveScene is "TLMN" and kickedLeaveScene is empty.
    const std::vector<Row> expected = {
        {"title", {"TLMN - | Man", "TLMN - | Gold", "PHỎM - | Gold", "CHẮN - | Man"}},
        {"beautiful hand", {"", "TLMN.BAIDEP", "PHOM.BAIDEP", ""}},
        {"client mode step", {"yes", "no", "no", "no"}},
        {"seats", {"4", "4", "4", "4"}},
        {"leave scene", {"TLMN|TLMNK", "TLMN|", "Phom|PhomK", "Chan|"}},
        {"third amount", {"yes", "no", "no", "yes"}},
        {"unknown slot by rule", {"yes", "no", "no", "no"}},
        {"owner kicks", {"yes", "no", "no", "no"}},
        {"keeps states", {"no", "yes", "yes", "yes"}},
        {"table points", {"0", "4", "17", "0"}},
    };
    // The rows are paired by index, so a difference in length has to stop the test before the loop
    // reads past the shorter list. A new row must be added at the same place in both.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].values, expected[i].values) << rows[i].topic;
    }

    // The subscriptions, in order.
    EXPECT_EQ(tlmn.subscriptions,
              (std::vector<std::string_view>{"SLOT_IN_TABLE_CHANGED", "SET_TURN", "START_MATCH", "MOVE",
                                             "ENTER_STATE", "CLEAR_CARDS", "GAMEOVER",
                                             "SHOW_PLAYER_CARD", "SET_PLAYER_ATTR"}));
    EXPECT_EQ(man.subscriptions.front(), "KICK_PLAYER");
    EXPECT_EQ(man.subscriptions.size(), 13u);
    EXPECT_EQ(phom.subscriptions.size(), 10u);
    EXPECT_EQ(chan.subscriptions.front(), "SET_TURN");
    // The state buttons each state shows.
    EXPECT_EQ(tlmn.stateButtons.at("turn"), (std::vector<int>{0, 1, 2}));
    // `at` throws if the state is missing, so a renamed state fails the test and does not silently
    // compare with an empty list.
    EXPECT_EQ(phom.stateButtons.at("drop"), (std::vector<int>{3, 4, 5}));
    EXPECT_TRUE(chan.stateButtons.empty());
}

}  // namespace
}  // namespace tables
