// Each frame writer of the framework, read back by its reader: the record
// read is the record written, and nothing is left over.

#include <gtest/gtest.h>

#include <functional>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "tables/TableFrames.h"

namespace tables {
namespace {

// The body `write` appends, as a handler reads it.
core::IncomingPacket Written(const std::function<void(core::OutgoingPacket&)>& write) {
    // The command must go in before the body: the writers only append, and the packet handed back
    // is built from the command and body together. The readers below take their first field
    // straight from it, so anything written ahead of the command would shift each field after it.
    core::OutgoingPacket packet("PING");
    packet.WriteCommand();
    write(packet);
    return core::IncomingPacket(packet.ToBytes());
}

// The numbers all differ, so two numeric fields swapped between writer and reader show up as a
// mismatch. The chip count is too large for 16 bits, which also catches a field written too
// narrow, and the non-zero third amount gives the `third` switch something to drop.
PlayerEntry Lan() {
    PlayerEntry entry;
    entry.slot = 7;
    entry.userId = 99;
    entry.nick = "lan";
    entry.avatarNumber = 3;
    entry.avatar = "a3";
    entry.statusFlag = true;
    entry.owner = true;
    entry.chip = 1250000;
    entry.man = 40;
    entry.thirdAmount = 5;
    entry.extraByte = 2;
    return entry;
}

// `third` says whether the frame carried the third amount. Without it the reader has nothing to
// read and must leave 0, even though the entry written held 5.
void ExpectSameEntry(const PlayerEntry& read, const PlayerEntry& written, bool third) {
    EXPECT_EQ(read.slot, written.slot);
    EXPECT_EQ(read.userId, written.userId);
    EXPECT_EQ(read.nick, written.nick);
    EXPECT_EQ(read.avatarNumber, written.avatarNumber);
    EXPECT_EQ(read.avatar, written.avatar);
    EXPECT_EQ(read.statusFlag, written.statusFlag);
    EXPECT_EQ(read.owner, written.owner);
    EXPECT_EQ(read.chip, written.chip);
    EXPECT_EQ(read.man, written.man);
    EXPECT_EQ(read.thirdAmount, third ? written.thirdAmount : 0);
    EXPECT_EQ(read.extraByte, written.extraByte);
}

// Each block builds its own packet, because reading moves through it and cannot be repeated. Where
// Remaining() is compared with 0, a reader that takes fewer bytes than the writer put in fails
// even if all the fields it did read are right.
TEST(TableFramesTest, EveryWriterIsReadBackByItsReader) {
    for (bool third : {false, true}) {
        TableData data;
        data.mySlot = 7;
        data.playing = true;
        data.players = {Lan()};
        // Slot, duration and elapsed time, in that order.
        data.turn = {7, 20, 5};
        data.stateId = 9;
        core::IncomingPacket packet = Written([&](core::OutgoingPacket& p) { WriteTableData(p, data, third); });
        // The frame is read with the same `third` it was written with, since the length of an
        // entry depends on it. The seat count of 9 leaves room for slot 7; an own slot beyond the
        // table would come back as -1.
        const TableData read = ReadTableData(packet, 9, third);
        EXPECT_EQ(packet.Remaining(), 0u) << third;
        EXPECT_EQ(read.mySlot, 7);
        EXPECT_TRUE(read.playing);
        ASSERT_EQ(read.players.size(), 1u);
        ExpectSameEntry(read.players[0], data.players[0], third);
        EXPECT_EQ(read.turn.elapsed, 5);
        EXPECT_EQ(read.stateId, 9);
    }
    {
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WriteSlotChange(p, Lan()); });
        // A slot change takes no `third` switch on either side: the third amount is part of this
        // frame, so the 5 has to come back.
        ExpectSameEntry(ReadSlotChange(packet), Lan(), true);
        EXPECT_EQ(packet.Remaining(), 0u);
    }
    {
        // The negative points check that the sign survives the trip.
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WriteMatchPoints(p, {{1, 30}, {8, -4}}); });
        EXPECT_EQ(ReadMatchPoints(packet), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 30}, {8, -4}}));
    }
    // The second turn has kCountdownSlot where a player's slot would stand. ReadSetTurn is called
    // with its default, which reads the elapsed time too, so the empty remainder shows that it was
    // taken off the packet.
    for (const TurnFields& turn : {TurnFields{3, 20, 5}, TurnFields{TurnFields::kCountdownSlot, 7, 0}}) {
        core::IncomingPacket packet = Written([&](core::OutgoingPacket& p) { WriteSetTurn(p, turn); });
        const TurnFields read = ReadSetTurn(packet);
        EXPECT_EQ(read.slot, turn.slot);
        EXPECT_EQ(read.duration, turn.duration);
        EXPECT_EQ(packet.Remaining(), 0u);
    }
    {
        // The accented letters would come back changed if the two sides disagreed on the text
        // encoding or counted its length differently.
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WriteKick(p, {2, "Bạn bị mời ra"}); });
        const KickNotice kick = ReadKick(packet);
        EXPECT_EQ(kick.status, 2);
        EXPECT_EQ(kick.content, "Bạn bị mời ra");
    }
    {
        core::IncomingPacket packet =
            Written([](core::OutgoingPacket& p) { WriteGameover(p, {{0, 1, 3000}, {8, 4, -3000}}); });
        // Slot 8 is the last one a table of nine has, so the second result sits right at the limit
        // passed to the reader.
        const std::vector<Result> results = ReadGameover(packet, 9);
        ASSERT_EQ(results.size(), 2u);
        EXPECT_EQ(results[1].slot, 8);
        EXPECT_EQ(results[1].amount, -3000);
    }
    {
        // Ids 0 and 51 are the two ends of the card range, and slot 4 is the last below the limit
        // of 5.
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WriteShownHand(p, {4, {0, 13, 51}}); });
        const ShownHand shown = ReadShowPlayerCard(packet, 5);
        EXPECT_EQ(shown.slot, 4);
        EXPECT_EQ(shown.ids, (std::vector<std::int32_t>{0, 13, 51}));
    }
    {
        // Two kinds of group are mixed here: one lists its card ids, the other has the flag set
        // and gives only a count, such as 13 cards with no ids. Slot 5 holds both kinds, so the
        // second group is read correctly only if the first ended where it should.
        std::vector<BoardEntry> board(2);
        board[0].slot = kCentreSlot;
        board[0].groups = {{0, false, 0, {5, 6}}};
        board[1].slot = 5;
        board[1].groups = {{1, true, 13, {}}, {2, false, 0, {7}}};
        core::IncomingPacket packet = Written([&](core::OutgoingPacket& p) { WriteBoardData(p, board); });
        // The reader is told that a centre entry is present, which matches the one placed first in
        // `board`. The start-match frame further down has none and passes false.
        const std::vector<BoardEntry> read = ReadBoardData(packet, 6, /*has_centre=*/true);
        ASSERT_EQ(read.size(), 2u);
        EXPECT_EQ(read[0].groups[0].ids, (std::vector<std::int32_t>{5, 6}));
        EXPECT_EQ(read[1].groups[0].count, 13);
        EXPECT_EQ(read[1].groups[1].ids, (std::vector<std::int32_t>{7}));
        EXPECT_EQ(packet.Remaining(), 0u);
    }
    {
        // The last two values are the target line and the index in it. They differ, so a swap
        // would be noticed.
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WriteLineMove(p, {{9, 10}, -1, 0, 2, 4, 1}); });
        const LineMove move = ReadLineMove(packet);
        EXPECT_EQ(move.ids, (std::vector<std::int32_t>{9, 10}));
        EXPECT_EQ(move.targetLine, 4);
        EXPECT_EQ(move.targetIndex, 1);
    }
    {
        TableState turn;
        turn.id = 5;
        turn.name = "turn";
        // Each button sets a different flag, so a writer or reader that mixed up flagA and flagB
        // fails below.
        turn.buttons = {{.group = 3, .command = "FIRE", .label = "Đánh", .flagA = true},
                        {.group = 1, .command = "PASS", .label = "Bỏ", .flagB = true}};
        TableState wait;
        wait.id = 6;
        wait.name = "wait";
        wait.kind = 1;
        core::IncomingPacket packet = Written([&](core::OutgoingPacket& p) { WriteStates(p, {turn, wait}, 6); });
        TableStates states;
        states.Read(packet);
        EXPECT_EQ(packet.Remaining(), 0u);
        EXPECT_EQ(states.ServerStateId(), 6);
        ASSERT_NE(states.ByName("turn"), nullptr);
        const std::vector<StateButton>& buttons = states.ByName("turn")->buttons;
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0].label, "Đánh");
        EXPECT_TRUE(buttons[0].flagA);
        EXPECT_FALSE(buttons[1].flagA);
        EXPECT_TRUE(buttons[1].flagB);
        EXPECT_EQ(states.ById(6)->kind, 1);
    }
    {
        std::vector<BoardEntry> board(1);
        board[0].slot = 1;
        board[0].groups = {{1, true, 13, {}}};
        // One frame holds two records, the match points and then the board. The points have to be
        // read first, because the board starts where they end.
        core::IncomingPacket packet = Written([&](core::OutgoingPacket& p) { WriteStartMatch(p, {{1, 4}}, board); });
        EXPECT_EQ(ReadMatchPoints(packet), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 4}}));
        EXPECT_EQ(ReadBoardData(packet, 4, /*has_centre=*/false).at(0).groups.at(0).count, 13);
        EXPECT_EQ(packet.Remaining(), 0u);
    }
    {
        // The content is text, so "3,000" keeps its comma and is not turned into a number.
        core::IncomingPacket packet = Written([](core::OutgoingPacket& p) { WritePlayerAttr(p, {2, "bet", "3,000", 1}); });
        const PlayerAttr attr = ReadPlayerAttr(packet);
        EXPECT_EQ(attr.slot, 2);
        EXPECT_EQ(attr.icon, "bet");
        EXPECT_EQ(attr.content, "3,000");
        EXPECT_EQ(attr.action, 1);
        EXPECT_EQ(packet.Remaining(), 0u);
    }
}

}  // namespace
}  // namespace tables
