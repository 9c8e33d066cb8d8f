/*
 * Checks how messages about the board are read and applied to a TableBoard: whole blocks for a
 * snapshot or a new match, and single moves with their reveals. Blocks are written with
 * WriteBoardBlock, read with ReadBoardBlock and then applied, so reading and applying are tested
 * together. Reading does the checking and refuses what does not fit the board; moves are read
 * against the current board, so each must be applied before the next is read. ApplyMove changes
 * the table and reports what was revealed and marked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chess/XiangqiMessages.h"
#include "core/OutgoingPacket.h"
#include "tests/core/WireFields.h"

namespace chess {
namespace {

using core::test::Fields;

// The id names the piece throughout, negative for black, while the kind is what it stands for now.
// A square of -1 means captured, and a face of 1 means face up.
struct Entry {
    std::int32_t id, kind, square, face;
};

// The block as the server writes it (the peer's writer, which checks nothing).
Fields BlockOf(const std::vector<Entry>& entries, const std::vector<std::int32_t>& marked = {},
               std::int32_t from = -1, std::int32_t to = -1) {
    BoardBlock block{.entries = {}, .markedIds = marked, .from = from, .to = to};
    for (const Entry& e : entries) block.entries.push_back({e.id, e.kind, e.square, e.face == 1});
    return Fields().Written([&](core::OutgoingPacket& p) { WriteBoardBlock(p, block); });
}

// A failed read is reported and gives back an empty table, so the missing value is never
// dereferenced and the caller's checks still run.
TableBoard Snapshot(const Fields& block) {
    core::IncomingPacket reader = block.Reader();
    const Read<BoardBlock> read = ReadBoardBlock(reader);
    EXPECT_TRUE(read) << read.error;
    TableBoard table;
    if (read) ApplySnapshotBlock(table, *read.value);
    return table;
}

TEST(XiangqiBoardBlock, SnapshotPlacesPiecesRowsMarksAndTheLastMove) {
    // Two captured pieces with the same magnitude: only the marked id shows its mark.
    const TableBoard table =
        Snapshot(BlockOf({{8, 8, 4, 1}, {-8, -8, 85, 1}, {33, 49, 1, 0}, {17, 17, -1, 1}, {-17, -17, -1, 0}},
                         {-17}, 10, 1));
    // Five entries leave three pieces on the board, because the two on square -1 go to the
    // captured rows by the sign of their id.
    EXPECT_EQ(table.board.PieceCount(), 3);
    EXPECT_EQ(*table.board.At(1), (Piece{33, 49, false}));
    ASSERT_EQ(table.redCaptured.size(), 1u);
    ASSERT_EQ(table.blackCaptured.size(), 1u);
    EXPECT_FALSE(table.redCaptured[0].faceDownMark);
    EXPECT_TRUE(table.blackCaptured[0].faceDownMark);
    EXPECT_EQ(table.lastFrom, 10);
    EXPECT_EQ(table.lastTo, 1);
    // A block written without a last move carries -1, which must come through as no last move and
    // not as a square.
    EXPECT_EQ(Snapshot(BlockOf({{8, 8, 4, 1}})).lastTo, -1);
}

// Squares run from 0 to 89, so 90 is the first one outside. In the last case the count says two
// entries but the first is not even complete.
TEST(XiangqiBoardBlock, RefusesBlocksThatDoNotFitTheBoard) {
    const std::vector<std::pair<const char*, Fields>> cases = {
        {"square past the board", BlockOf({{8, 8, 90, 1}})},
        {"two pieces on a square", BlockOf({{8, 8, 4, 1}, {33, 33, 4, 1}})},
        {"an id that is no piece", BlockOf({{9, 9, 4, 1}})},
        {"last move off the board", BlockOf({{8, 8, 4, 1}}, {}, 95, 4)},
        {"cut short", Fields().Byte(2).Byte(8).Byte(8).Byte(4)},
    };
    for (const auto& [what, block] : cases) {
        core::IncomingPacket reader = block.Reader();
        const Read<BoardBlock> read = ReadBoardBlock(reader);
        EXPECT_FALSE(read) << what;
        EXPECT_FALSE(read.error.empty()) << what;
    }
}

// A move must start on an occupied square of the given board and end on a different square within
// it. The writer checks nothing, so bad squares such as -3 and 90 do reach the reader.
TEST(XiangqiMoves, ReadMoveChecksSquaresAgainstTheBoard) {
    const XiangqiBoard board = StartPosition();
    struct Case {
        const char* what;
        std::int32_t from, to;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{"a cannon's move", 19, 22, true},
                                           {"from off the board", -3, 22, false},
                                           {"to off the board", 19, 90, false},
                                           {"from an empty square", 40, 41, false},
                                           {"onto its own square", 19, 19, false}}) {
        core::IncomingPacket reader =
            Fields().Written([&](core::OutgoingPacket& p) { WriteMovePush(p, {c.from, c.to, {}}); }).Reader();
        EXPECT_EQ(static_cast<bool>(ReadMovePush(reader, board)), c.accepted) << c.what;
    }
    // Two reveal pairs are announced but only one number follows.
    core::IncomingPacket short_reveals = Fields().Byte(19).Byte(22).Byte(2).Byte(33).Reader();
    EXPECT_FALSE(ReadMovePush(short_reveals, board));
    core::IncomingPacket bad_king = Fields().Byte(120).Reader();
    EXPECT_FALSE(ReadHighlight(bad_king));
}

TEST(XiangqiMoves, CaptureGoesToItsColoursRowAndTheModelChangesAtOnce) {
    TableBoard table;
    table.board = StartPosition();
    // The red cannon on 19 takes the black horse on 82 over the black cannon on 64.
    ApplyMove(table, MovePush{19, 82, {}}, false, Side::Red);
    EXPECT_EQ(table.board.At(82)->id, 41);
    EXPECT_FALSE(table.board.Occupied(19));
    ASSERT_EQ(table.blackCaptured.size(), 1u);
    EXPECT_EQ(table.blackCaptured[0].piece.id, -49);
    EXPECT_EQ(table.lastFrom, 19);
    EXPECT_EQ(table.lastTo, 82);
    // A second move read right after sees the moved cannon.
    core::IncomingPacket next = Fields().Byte(82).Byte(81).Byte(0).Reader();
    // Reading accepts only an occupied starting square, so this passes only because ApplyMove has
    // already put the cannon on 82.
    EXPECT_TRUE(ReadMovePush(next, table.board));
}

// Each reveal is a pair of piece id and new kind. Without a capture, capturedKind is 0 and is not
// compared.
struct RevealCase {
    const char* what;
    bool capture;
    std::vector<std::pair<std::int32_t, std::int32_t>> reveals;
    bool moverRevealed, capturedRevealed;
    std::int32_t moverKind, capturedKind;
};

// A pair counts only if it names a piece of this move by id and gives a real kind. With two pairs
// both must fit: {49, 17} alone would reveal the mover, but next to {-26, -33}, which names no
// piece here, neither is applied and both keep their kinds, 49 and -25.
TEST(XiangqiMoves, FaceDownRevealsFollowThePairs) {
    // Face-down red piece 49 on 1 (a horse) goes to 20; a face-down black piece -25 may stand there.
    const std::vector<RevealCase> cases = {
        {"a move reveals the mover", false, {{49, 33}}, true, false, 33, 0},
        {"a pair of another id reveals nothing", false, {{50, 33}}, false, false, 49, 0},
        {"a pair that is no piece reveals nothing", false, {{49, 77}}, false, false, 49, 0},
        {"one pair for the captured piece", true, {{-25, -41}}, false, true, 49, -41},
        {"one pair for the mover at a capture", true, {{49, 57}}, true, false, 57, -25},
        {"two pairs: mover first, captured second", true, {{49, 17}, {-25, -33}}, true, true, 17, -33},
        {"two pairs not naming the captured piece", true, {{49, 17}, {-26, -33}}, false, false, 49, -25},
    };
    for (const RevealCase& c : cases) {
        TableBoard table;
        table.board.Put(1, Piece{49, 49, false});
        if (c.capture) table.board.Put(20, Piece{-25, -25, false});
        const MoveOutcome outcome = ApplyMove(table, MovePush{1, 20, c.reveals}, true, Side::Red);
        EXPECT_EQ(outcome.moverRevealed, c.moverRevealed) << c.what;
        EXPECT_EQ(outcome.capturedRevealed, c.capturedRevealed) << c.what;
        EXPECT_EQ(table.board.At(20)->kind, c.moverKind) << c.what;
        EXPECT_EQ(table.board.At(20)->faceUp, c.moverRevealed) << c.what;
        if (c.capture) {
            ASSERT_EQ(table.blackCaptured.size(), 1u) << c.what;
            EXPECT_EQ(table.blackCaptured[0].piece.kind, c.capturedKind) << c.what;
            // The mark says the piece was face down when taken, so it stays even if the same move
            // reveals what it was.
            EXPECT_TRUE(table.blackCaptured[0].faceDownMark) << c.what;
        }
    }
}

// The captured piece is a hidden black one. Red sees it marked, Black does not, as it was Black's
// own, and with no own side it is marked as well.
TEST(XiangqiMoves, FaceDownMarkOnlyForTheOtherSidesHiddenPieces) {
    for (const auto& [own, marked] : std::vector<std::pair<std::optional<Side>, bool>>{
             {Side::Red, true}, {Side::Black, false}, {std::nullopt, true}}) {
        TableBoard table;
        table.board.Put(1, Piece{49, 49, true});
        table.board.Put(20, Piece{-25, -25, false});
        EXPECT_EQ(ApplyMove(table, MovePush{1, 20, {}}, true, own).capturedMarked, marked);
    }
}

TEST(XiangqiBoardBlock, StartMatchBringsCapturedPiecesBackByTheirIds) {
    TableBoard table;
    table.board = StartPosition(true);
    // The capture also reveals the horse as -17, so the row now holds a piece whose kind differs
    // from the one it starts with.
    ApplyMove(table, MovePush{19, 82, {{-49, -17}}}, true, Side::Red);
    ASSERT_EQ(table.blackCaptured.size(), 1u);
    std::vector<Entry> entries;
    const XiangqiBoard start = StartPosition(true);
    // Scanning every square and skipping the empty ones gives a block with exactly the pieces of a
    // starting board.
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const Piece* p = start.At(square)) entries.push_back({p->id, p->kind, square, p->faceUp ? 1 : 0});
    }
    core::IncomingPacket reader = BlockOf(entries).Reader();
    const Read<BoardBlock> block = ReadBoardBlock(reader);
    ASSERT_TRUE(block) << block.error;
    ApplyStartMatchBlock(table, *block.value);
    EXPECT_TRUE(table.blackCaptured.empty());
    EXPECT_TRUE(table.redCaptured.empty());
    // The whole board is compared, so the returned piece must be back on its square, face down and
    // with its starting kind, not the revealed -17.
    EXPECT_EQ(table.board, start);
    // A new match has no last move, so the squares left from the capture, 19 and 82, must be
    // cleared.
    EXPECT_EQ(table.lastFrom, -1);
    EXPECT_EQ(table.lastTo, -1);
}

}  // namespace
}  // namespace chess
