#pragma once

// The chess table's messages read into records, and the table's board model
// that they change (pure; the table screen draws the model and animates
// what changed).
//
// Every square, count and code read from a frame is checked before the
// model is touched: a board block that names a square off the board, two
// pieces on one square or a code that is no piece, a MOVE from an empty
// square, a CHANGE_PIECE for a piece that is no pawn on the board or a code
// it cannot become, is refused with a reason for the log and the model
// stays as it was. The model changes at once when a push arrives; the
// screen's slides only show it.
//
// What MOVE does not say the model works out from its own board: the
// capture, the rook of a castling, the pawn taken en passant, the castlings
// lost and the en passant square of a double step (chess/ChessRules.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chess/ChessRules.h"
#include "chess/ReplayRecord.h"
#include "chess/XiangqiMessages.h"

namespace core {
class IncomingPacket;
}

namespace chess::vua {

using chess::Read;

// What the table shows: the position, the pieces each side lost (white's
// in the bottom row, black's in the top one) and the last move.
struct TableBoard {
    Position position;
    std::vector<Piece> whiteTaken;
    std::vector<Piece> blackTaken;
    std::int32_t lastFrom = -1;
    std::int32_t lastTo = -1;

    std::vector<Piece>& TakenOf(Side side) { return side == Side::Red ? whiteTaken : blackTaken; }
    const std::vector<Piece>& TakenOf(Side side) const { return side == Side::Red ? whiteTaken : blackTaken; }
    bool operator==(const TableBoard&) const = default;
};

struct BoardEntry {
    std::int32_t id = 0;      // the code it started with
    std::int32_t code = 0;    // what it shows
    std::int32_t square = 0;  // negative: taken
};

// The board section of the snapshot and of START_MATCH.
struct BoardBlock {
    std::vector<BoardEntry> entries;
    std::int32_t from = -1;
    std::int32_t to = -1;
};

struct MovePush {
    std::int32_t from = 0;
    std::int32_t to = 0;
};

// CHANGE_PIECE: the promoted pawn (found on the board) and its new code.
struct ChangePiece {
    std::int32_t square = 0;
    std::int32_t code = 0;
};

Read<BoardBlock> ReadBoardBlock(core::IncomingPacket& packet);
// Checks the move against `board`: both squares on it, a piece on `from`.
Read<MovePush> ReadMovePush(core::IncomingPacket& packet, const Board& board);
Read<std::int32_t> ReadHighlight(core::IncomingPacket& packet);
// Finds the pawn by its id (on the last move's square first), on its last
// rank, and checks that the new code is a piece of its side it may become.
Read<ChangePiece> ReadChangePiece(core::IncomingPacket& packet, const TableBoard& table);

// The castlings a seated player's table remembers for a running match.
struct CastlingRecord {
    Castling white;
    Castling black;
    bool operator==(const CastlingRecord&) const = default;
};
std::string CastlingText(const CastlingRecord& record);  // "KQkq", "-" for none
std::optional<CastlingRecord> ReadCastlingText(const std::string& text);

// The snapshot's block on an empty board. A castling is open only while
// its king and rook stand unmoved on their start squares by what the board
// shows, and, when the table remembers the match's castlings, while the
// record still has it. The en passant square follows from a last move that
// was a pawn's double step.
void ApplySnapshotBlock(TableBoard& table, const BoardBlock& block, const std::optional<CastlingRecord>& remembered);
// START_MATCH's block: a new match from its start, every castling open.
void ApplyStartMatchBlock(TableBoard& table, const BoardBlock& block);
// Applies a checked MOVE: the capture (into its side's row), the castling
// rook, en passant, the rights, the last move.
MoveEffects ApplyMove(TableBoard& table, const MovePush& move);
void ApplyChangePiece(TableBoard& table, const ChangePiece& change);

// The positions of a chess replay: Position(0) is the start, Position(k)
// the board after k moves, each made as the live table makes it (the
// castling rook, the pawn taken en passant, the promotion of the move's
// letter); each step keeps what it did, so stepping back undoes it.
class ChessReplayGame {
  public:
    struct Step {
        ReplayMove move;
        MoveEffects effects;
    };

    // An error names the first move that does not fit the board (no piece
    // on its square, or a piece of the other side than the line says).
    static Read<ChessReplayGame> Play(const ReplayRecord& record);

    std::int32_t MoveCount() const { return static_cast<std::int32_t>(steps_.size()); }
    const TableBoard& Position(std::int32_t moves_shown) const;
    const Step& StepAt(std::int32_t index) const { return steps_.at(static_cast<std::size_t>(index)); }

  private:
    std::vector<TableBoard> positions_;
    std::vector<Step> steps_;
};

}  // namespace chess::vua
