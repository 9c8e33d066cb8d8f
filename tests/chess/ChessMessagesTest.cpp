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
    // The bytes are the piece count, four bytes a piece (id, code, square, a zero), then the two
    // ends of the last move. The start position makes 1 + 32 * 4 + 2 = 131 bytes. Both ends
    // default to -1, which stands for no last move.
    Fields f;
    f.Byte(position.board.PieceCount());
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const Piece* p = position.board.At(square)) f.Byte(p->id).Byte(p->code).Byte(square).Byte(0);
    }
    return f.Byte(from).Byte(to);
}

// Applies the block to a fresh table, so nothing of an earlier snapshot can colour the result.
// EXPECT is used because ASSERT needs a function that returns void; after a failed read the table
// comes back as it was constructed.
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
    // The block has no field for castlings or en passant, so equality here means the rights were
    // worked out from the pieces' places.
    EXPECT_EQ(SnapshotOf(BlockOf(position)).position, position);
    // A rook off its corner, and a rook that is a promoted pawn on the other.
    position.board.Take(0);
    // Piece takes the id first, then the code. Rook 24 now stands on a2 instead of a1, which costs
    // white the queen side.
    position.board.Put(8, Piece{24, 24});
    position.board.Take(63);
    // Code -24 makes it a rook, but id -50 is a pawn's: the king side needs the original rook, not
    // just any rook on h8.
    position.board.Put(63, Piece{-50, -24});
    TableBoard table = SnapshotOf(BlockOf(position));
    EXPECT_EQ(table.position.white, (Castling{true, false}));
    EXPECT_EQ(table.position.black, (Castling{false, true}));
    // The record of the match takes away what the board cannot show (a king that went and came back).
    const CastlingRecord remembered{{false, false}, {true, true}};
    // A right holds when board and record both grant it. White loses the king side the board still
    // showed; black's king side stays lost although the record says true.
    table = SnapshotOf(BlockOf(position), remembered);
    EXPECT_EQ(table.position.white, (Castling{false, false}));
    EXPECT_EQ(table.position.black, (Castling{false, true}));
    EXPECT_EQ(ReadCastlingText(CastlingText(remembered)), remembered);
    EXPECT_EQ(CastlingText({{false, false}, {false, false}}), "-");
    // One unknown letter spoils the whole text, even after a valid K.
    EXPECT_FALSE(ReadCastlingText("KX"));
}

TEST(ChessMessages, SnapshotEnPassantFromALastDoubleStep) {
    Position position = StartPosition();
    // e2-e4, h7-h6, e4-e5, d7-d5: the last step passes the white pawn on e5.
    PlayMove(position, 12, 28);
    PlayMove(position, 55, 47);
    PlayMove(position, 28, 36);
    PlayMove(position, 51, 35);
    // The pair 51, 35 is what tells the reader of the double step. The square passed over is the
    // middle one, (51 + 35) / 2 = 43, and the right belongs to the side that may take, here white
    // (Red).
    TableBoard table = SnapshotOf(BlockOf(position, 51, 35));
    EXPECT_EQ(table.position.enPassant, 43);
    EXPECT_EQ(table.position.enPassantBy, Side::Red);
    const MoveEffects effects = ApplyMove(table, {36, 43});
    ASSERT_TRUE(effects.captured);
    // The captured pawn stood on d5, not on d6 where the capturing pawn lands.
    EXPECT_EQ(effects.capturedSquare, 35);
    EXPECT_EQ(table.blackTaken.size(), 1u);
    // Same pieces, but the last move now spans a single rank, so the black pawn on d5 offers
    // nothing.
    EXPECT_EQ(SnapshotOf(BlockOf(position, 59, 51)).position.enPassant, -1) << "no double step last";
}

TEST(ChessMessages, BadFramesAreRefusedWithAReason) {
    const Position start = StartPosition();
    struct Case {
        const char* what;
        Fields block;
    };
    // In order: a square past 63, two kings on square 4, an id that no piece has, a count of 40,
    // and a count of 2 with the bytes ending after the first piece.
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
    // The four moves start from the empty e3, end off the board, go nowhere, and lack their second
    // byte. The board is passed in because the first can't be told from the bytes alone.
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
    // With e8 and e7 cleared the pawn goes from e2 to e8 in one move. No code comes with it, so id
    // 52 stands on the last rank still as a pawn.
    ApplyMove(table, {12, 60});
    struct Case {
        std::int32_t id, code;
        bool accepted;
    };
    // Pawn 52 may become a queen or a bishop, but not a king, a pawn or a black piece. The other
    // rows name a rook, a pawn still at home and a black pawn, none of which may change.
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
    // The new code replaces the pawn's, while the id stays 52, so the piece can still be followed
    // by its id.
    ApplyChangePiece(table, {60, 16});
    EXPECT_EQ(table.position.board.At(60)->code, 16);
    EXPECT_EQ(table.position.board.At(60)->id, 52);
}

// The record's lines after the players: who;key;value.
Read<ReplayRecord> RecordOf(const std::vector<std::string>& lines) {
    Fields f;
    // The count has to match the strings written after it.
    f.Int32(5000).Byte(0).Int16(static_cast<std::int32_t>(lines.size()));
    for (const std::string& line : lines) f.Unicode(line);
    core::IncomingPacket packet = f.Reader();
    return ReadReplayRecord(packet, "chess");
}

TEST(ChessReplay, PositionsCarryTheLiveTablesSideEffects) {
    const Read<ReplayRecord> record = RecordOf({"demo;obtainColor;w", "w;m;e2e4", "b;m;g8f6", "w;m;e4e5",
                                                "b;m;d7d5", "w;m;e5d6", "b;m;e7d6", "w;m;g1f3", "b;m;f8e7",
                                                "w;m;f1c4", "b;m;e8g8", "w;m;a2a4", "b;m;d6d5", "w;", "x;y;z"});
    ASSERT_TRUE(record) << record.error;
    EXPECT_NE(record.value->detail.find("Cầm quân trắng: demo"), std::string::npos);
    const Read<ChessReplayGame> game = ChessReplayGame::Play(*record.value);
    ASSERT_TRUE(game) << game.error;
    ASSERT_EQ(game.value->MoveCount(), 12);
    EXPECT_EQ(game.value->Position(5).position.board.At(35), nullptr) << "e5 took d6 en passant";
    // StepAt counts from 0 and Position from the start board: step 4 is the fifth move, e5d6, and
    // Position(5) the board after it.
    EXPECT_EQ(game.value->StepAt(4).effects.capturedSquare, 35);
    const TableBoard& castled = game.value->Position(10);
    EXPECT_EQ(castled.position.board.At(61)->id, -25);
    EXPECT_EQ(castled.position.board.At(62)->id, -8);
    EXPECT_EQ(game.value->Position(9).position.board.At(63)->id, -25) << "the position before is kept";

    // The pawn from a2 captures its way to b7, then takes on a8, where the trailing n asks for a
    // knight. Code 40 with id 48 shows it is the same piece; one position earlier it is still a
    // pawn on b7.
    const Read<ReplayRecord> promotion = RecordOf({"w;m;a2a4", "b;m;b7b5", "w;m;a4b5", "b;m;a7a6", "w;m;b5a6",
                                                   "b;m;c8b7", "w;m;a6b7", "b;m;b8c6", "w;m;b7a8n"});
    ASSERT_TRUE(promotion) << promotion.error;
    const Read<ChessReplayGame> promoted = ChessReplayGame::Play(*promotion.value);
    ASSERT_TRUE(promoted) << promoted.error;
    const Piece* knight = promoted.value->Position(9).position.board.At(56);
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(knight->code, 40);
    EXPECT_EQ(knight->id, 48);
    EXPECT_EQ(promoted.value->Position(8).position.board.At(49)->code, 48);
}

TEST(ChessReplay, MalformedMovesStopTheReplay) {
    // Each of these fails on its text alone, so the record is refused before a board is set up.
    for (const char* line : {"w;m;e2", "w;m;E2E4", "w;m;e2e9", "w;m;e2e2", "w;m;e7e8k", "w;m;e2e4e5"}) {
        EXPECT_FALSE(RecordOf({line})) << line;
    }
    EXPECT_FALSE(RecordOf({";start;2026x"}));
    // Well formed, so the record reads; that e3 is empty shows once the game is played out. The
    // same goes for white moving a black pawn below.
    const Read<ReplayRecord> empty_square = RecordOf({"w;m;e3e4"});
    ASSERT_TRUE(empty_square);
    EXPECT_FALSE(ChessReplayGame::Play(*empty_square.value));
    const Read<ReplayRecord> wrong_side = RecordOf({"w;m;e7e5"});
    ASSERT_TRUE(wrong_side);
    EXPECT_FALSE(ChessReplayGame::Play(*wrong_side.value));
}

}  // namespace
}  // namespace chess::vua
