// The chess table's messages read against its board: the board section of
// the snapshot (castlings by what the board shows and what the table
// remembers, en passant from the last move), MOVE and CHANGE_PIECE checked
// before the model changes.

#include <gtest/gtest.h>

#include "chess/ChessMessages.h"
#include "core/IncomingPacket.h"
#include "tests/core/WireFields.h"

namespace chess::vua {
namespace {

using core::test::Fields;

// The board section of `position`, with its last move.
Fields BlockOf(const Position& position, std::int32_t from = -1, std::int32_t to = -1) {
    Fields f;
    f.Byte(position.board.PieceCount());
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const Piece* p = position.board.At(square)) f.Byte(p->id).Byte(p->code).Byte(square).Byte(0);
    }
    return f.Byte(from).Byte(to);
}

TableBoard SnapshotOf(const Fields& block, const std::optional<CastlingRecord>& remembered = std::nullopt) {
    core::IncomingPacket packet = block.Reader();
    const Read<BoardBlock> read = ReadBoardBlock(packet);
    EXPECT_TRUE(read) << read.error;
    TableBoard table;
    if (read) ApplySnapshotBlock(table, *read.value, remembered);
    return table;
}

TEST(ChessMessages, SnapshotCastlingsFollowTheBoardAndTheRememberedRecord) {
    Position position = StartPosition();
    EXPECT_EQ(SnapshotOf(BlockOf(position)).position, position);
    // A rook off its corner, and a rook that is a promoted pawn on the other.
    position.board.Take(0);
    position.board.Put(8, Piece{24, 24});
    position.board.Take(63);
    position.board.Put(63, Piece{-50, -24});
    TableBoard table = SnapshotOf(BlockOf(position));
    EXPECT_EQ(table.position.white, (Castling{true, false}));
    EXPECT_EQ(table.position.black, (Castling{false, true}));
    // The record of the match takes away what the board cannot show (a king that went and came back).
    const CastlingRecord remembered{{false, false}, {true, true}};
    table = SnapshotOf(BlockOf(position), remembered);
    EXPECT_EQ(table.position.white, (Castling{false, false}));
    EXPECT_EQ(table.position.black, (Castling{false, true}));
    EXPECT_EQ(ReadCastlingText(CastlingText(remembered)), remembered);
    EXPECT_EQ(CastlingText({{false, false}, {false, false}}), "-");
    EXPECT_FALSE(ReadCastlingText("KX"));
}

TEST(ChessMessages, SnapshotEnPassantFromALastDoubleStep) {
    Position position = StartPosition();
    PlayMove(position, 12, 28);
    PlayMove(position, 55, 47);
    PlayMove(position, 28, 36);
    PlayMove(position, 51, 35);
    TableBoard table = SnapshotOf(BlockOf(position, 51, 35));
    EXPECT_EQ(table.position.enPassant, 43);
    EXPECT_EQ(table.position.enPassantBy, Side::Red);
    const MoveEffects effects = ApplyMove(table, {36, 43});
    ASSERT_TRUE(effects.captured);
    EXPECT_EQ(effects.capturedSquare, 35);
    EXPECT_EQ(table.blackTaken.size(), 1u);
    EXPECT_EQ(SnapshotOf(BlockOf(position, 59, 51)).position.enPassant, -1) << "no double step last";
}

TEST(ChessMessages, BadFramesAreRefusedWithAReason) {
    const Position start = StartPosition();
    struct Case {
        const char* what;
        Fields block;
    };
    const std::vector<Case> cases = {
        {"square off the board", Fields().Byte(1).Byte(8).Byte(8).Byte(64).Byte(0).Byte(-1).Byte(-1)},
        {"two on a square", Fields().Byte(2).Byte(8).Byte(8).Byte(4).Byte(0).Byte(-8).Byte(-8).Byte(4).Byte(0)
                                .Byte(-1).Byte(-1)},
        {"no piece id", Fields().Byte(1).Byte(9).Byte(9).Byte(4).Byte(0).Byte(-1).Byte(-1)},
        {"too many pieces", Fields().Byte(40)},
        {"ends early", Fields().Byte(2).Byte(8).Byte(8).Byte(4).Byte(0)},
    };
    for (const Case& c : cases) {
        core::IncomingPacket packet = c.block.Reader();
        const Read<BoardBlock> read = ReadBoardBlock(packet);
        EXPECT_FALSE(read) << c.what;
        EXPECT_FALSE(read.error.empty()) << c.what;
    }
    for (const Fields& move : {Fields().Byte(20).Byte(28), Fields().Byte(12).Byte(64), Fields().Byte(12).Byte(12),
                               Fields().Byte(12)}) {
        core::IncomingPacket packet = move.Reader();
        EXPECT_FALSE(ReadMovePush(packet, start.board));
    }
}

TEST(ChessMessages, ChangePieceFindsThePawnAndChecksItsNewCode) {
    TableBoard table;
    table.position = StartPosition();
    table.position.board.Take(60);
    table.position.board.Take(52);
    ApplyMove(table, {12, 60});
    struct Case {
        std::int32_t id, code;
        bool accepted;
    };
    for (const Case& c : std::vector<Case>{{52, 16, true},
                                           {52, 33, true},
                                           {52, 8, false},
                                           {52, 48, false},
                                           {52, -16, false},
                                           {24, 16, false},
                                           {53, 16, false},
                                           {-52, -16, false}}) {
        core::IncomingPacket packet = Fields().Byte(c.id).Byte(c.code).Reader();
        const Read<ChangePiece> change = ReadChangePiece(packet, table);
        EXPECT_EQ(static_cast<bool>(change), c.accepted) << c.id << " to " << c.code;
        if (change && c.id == 52) {
            EXPECT_EQ(change.value->square, 60);
        }
    }
    ApplyChangePiece(table, {60, 16});
    EXPECT_EQ(table.position.board.At(60)->code, 16);
    EXPECT_EQ(table.position.board.At(60)->id, 52);
}

}  // namespace
}  // namespace chess::vua
