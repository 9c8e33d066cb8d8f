// Reading the Phom table's MOVE push: every field in wire order, card ids
// and slots checked, and the drawn card's place kept inside the hand; the
// board data as the Phom table reads it (no centre) and SET_CARDS.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/PacketError.h"
#include "engine/Log.h"
#include "tables/TableReaders.h"
#include "tables/phom/PhomMessages.h"
#include "tests/tables/WireFrames.h"

namespace tables::phom {
namespace {

using test::Fields;

// Builds payloads field by field with Fields, turns them into an IncomingPacket through Reader(),
// and compares what the Phom readers return. Three outcomes are kept apart: a bad card id is
// dropped while the rest of the frame stands, a MOVE that names a bad seat yields nullopt, and a
// frame that ends early throws PacketError. Where a log message is checked, LogCapture is created
// before the read so that it sees what the read writes.
Fields MoveFrame(std::vector<std::int32_t> ids, std::int32_t from_slot, std::int32_t from_line,
                 std::int32_t to_slot, std::int32_t to_line, std::int32_t index) {
    Fields f;
    f.Cards(ids).Byte(from_slot).Byte(from_line).Byte(to_slot).Byte(to_line).Byte(index);
    return f;
}

TEST(PhomMoveReaderTest, ReadsEveryFieldAndDropsIdsThatAreNoCard) {
    engine::LogCapture log;
    // 0 and 51 are the lowest and highest card ids; 52 and -3 are dropped, and the others keep
    // their order.
    core::IncomingPacket packet = MoveFrame({0, 52, 51, -3}, kDeckSlot, 1, 2, 1, 4).Reader();
    const std::optional<MoveFields> move = ReadMove(packet, kFourSeats);
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->ids, (std::vector<std::int32_t>{0, 51}));
    EXPECT_EQ(move->sourceSlot, kDeckSlot);
    EXPECT_EQ(move->sourceLine, 1);
    EXPECT_EQ(move->targetSlot, 2);
    EXPECT_EQ(move->targetLine, 1);
    EXPECT_EQ(move->targetIndex, 4);
    EXPECT_TRUE(log.Contains("card id 52"));
    EXPECT_EQ(ClassifyMove(*move, 2), MoveKind::kOwnTake);
}

TEST(PhomMoveReaderTest, AMoveBetweenSlotsThatNameNoSeatIsRefused) {
    struct Case {
        std::int32_t from;
        std::int32_t to;
    };
    // Seats run from 0 to 3. kDeckSlot is refused here as a target, though the test above accepts
    // it as a source.
    for (const Case& c : std::vector<Case>{{4, 0}, {-2, 0}, {0, 4}, {0, kDeckSlot}, {1, -128}}) {
        engine::LogCapture log;
        core::IncomingPacket packet = MoveFrame({7}, c.from, 4, c.to, 4, 0).Reader();
        EXPECT_EQ(ReadMove(packet, kFourSeats), std::nullopt) << c.from << " -> " << c.to;
        EXPECT_TRUE(log.Contains("names no seat")) << c.from << " -> " << c.to;
    }
}

TEST(PhomMoveReaderTest, AMoveCutShortThrows) {
    Fields cut;
    // Only three of the five bytes after the cards are present; the target line and index are
    // missing.
    cut.Cards({3}).Byte(0).Byte(1).Byte(0);
    core::IncomingPacket packet = cut.Reader();
    EXPECT_THROW(ReadMove(packet, kFourSeats), core::PacketError);
}

TEST(PhomMoveReaderTest, TheDrawnCardsPlaceIsKeptInsideTheHand) {
    struct Case {
        std::int32_t index, hand, place;
    };
    // The upper limit is the hand size itself, not the last index, so a card can go behind the
    // last one: 9 of 9 stays 9, and 10 becomes 9.
    for (const Case& c : std::vector<Case>{{0, 9, 0}, {4, 9, 4}, {9, 9, 9}, {10, 9, 9},
                                           {127, 9, 9}, {-1, 9, 0}, {-128, 3, 0}, {2, 0, 0}}) {
        EXPECT_EQ(TakeIndexInHand(c.index, c.hand), c.place) << c.index << " in " << c.hand;
    }
}

TEST(PhomBoardReaderTest, LinesOfEachSeatAndNoCentre) {
    engine::LogCapture log;
    Fields board;
    board.Byte(3);
    board.Byte(1).Byte(3).Byte(1).Byte(-1).Cards({0, 12, 60});  // own hand, one bad id
    board.Byte(2).Byte(4);                                     //   bands: a count only
    board.Byte(4).Byte(-1).Cards({5, 6});                      //   discards
    // This entry is dropped, but its bytes must still be read, or the seat after it would start at
    // the wrong place.
    board.Byte(-1).Byte(1).Byte(4).Byte(-1).Cards({7});        // the Phom table has no centre
    board.Byte(0).Byte(0);                                     // a seat with no lines
    core::IncomingPacket packet = board.Reader();
    const std::vector<BoardEntry> entries = ReadBoardData(packet, kFourSeats, /*has_centre=*/false);
    EXPECT_EQ(packet.Remaining(), 0u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].slot, 1);
    ASSERT_EQ(entries[0].groups.size(), 3u);
    EXPECT_EQ(entries[0].groups[0].ids, (std::vector<std::int32_t>{0, 12}));
    EXPECT_TRUE(entries[0].groups[1].faceDown);
    EXPECT_EQ(entries[0].groups[1].count, 4);
    EXPECT_EQ(entries[0].groups[2].kind, 4);
    EXPECT_EQ(entries[1].slot, 0);
    EXPECT_TRUE(entries[1].groups.empty());
    EXPECT_TRUE(log.Contains("slot -1"));
}

TEST(PhomSetCardsReaderTest, ANewHandOnlyWithACardList) {
    Fields hand;
    hand.Byte(2).Byte(1).Byte(-1).Cards({3, 99, 4});
    core::IncomingPacket with_list = hand.Reader();
    EXPECT_EQ(ReadSetCards(with_list), (std::vector<std::int32_t>{3, 4}));

    Fields count;
    // A count in place of -1 gives nullopt, not an empty hand, and the frame is still read to its
    // end.
    count.Byte(2).Byte(1).Byte(9);
    core::IncomingPacket without = count.Reader();
    EXPECT_EQ(ReadSetCards(without), std::nullopt);
    EXPECT_EQ(without.Remaining(), 0u);

    Fields cut;
    cut.Byte(2).Byte(1);
    core::IncomingPacket short_frame = cut.Reader();
    EXPECT_THROW(ReadSetCards(short_frame), core::PacketError);
}

}  // namespace
}  // namespace tables::phom
