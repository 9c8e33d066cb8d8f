#pragma once

// The xiangqi table's messages read into records, and the table's board
// model that they change (pure; the table screen draws the model and
// animates what changed).
//
// Every square, count and id read from a frame is checked before the model
// is touched: a board block or MOVE that names a square off the board, a
// move whose source square is empty, or a piece id that is no piece code is
// refused whole with a reason for the log, and the model stays as it was.
// The model changes at once when a push arrives; the screen's slides only
// show it, so a second push during a slide reads the true board.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "chess/XiangqiRules.h"

namespace core {
class IncomingPacket;
class OutgoingPacket;
}

namespace chess {

// A captured piece in its row; `faceDownMark` shows that it was taken face down.
struct CapturedPiece {
    Piece piece;
    bool faceDownMark = false;
    bool operator==(const CapturedPiece&) const = default;
};

// What the table shows of the board: the squares, the two rows of captured
// pieces (red at the bottom, black at the top) and the last move.
struct TableBoard {
    XiangqiBoard board;
    std::vector<CapturedPiece> redCaptured;
    std::vector<CapturedPiece> blackCaptured;
    std::int32_t lastFrom = -1;
    std::int32_t lastTo = -1;

    std::vector<CapturedPiece>& RowOf(Side side) { return side == Side::Red ? redCaptured : blackCaptured; }
    bool operator==(const TableBoard&) const = default;
};

struct BoardEntry {
    std::int32_t id = 0;
    std::int32_t kind = 0;
    std::int32_t square = 0;  // negative: captured
    bool faceUp = false;
};

// The board block, the last section of the snapshot and of START_MATCH.
struct BoardBlock {
    std::vector<BoardEntry> entries;
    std::vector<std::int32_t> markedIds;
    std::int32_t from = -1;
    std::int32_t to = -1;
};

// A MOVE push: the squares and the reveal pairs (id, kind code).
struct MovePush {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> reveals;
};

// What a move did, for the screen to animate.
struct MoveOutcome {
    Piece mover;                     // as it stands now (revealed when it was)
    std::optional<Piece> captured;   // as it stands in its row now
    bool moverRevealed = false;
    bool capturedRevealed = false;
    bool capturedMarked = false;     // the captured piece shows the face-down mark
};

template <typename T>
struct Read {
    std::optional<T> value;
    std::string error;  // why it was refused, for the log
    explicit operator bool() const { return value.has_value(); }
};

Read<BoardBlock> ReadBoardBlock(core::IncomingPacket& packet);
// The block as ReadBoardBlock reads it (for the loopback peer and tests).
void WriteBoardBlock(core::OutgoingPacket& packet, const BoardBlock& block);
// Checks the move against `board`: both squares on it, a piece on `from`.
Read<MovePush> ReadMovePush(core::IncomingPacket& packet, const XiangqiBoard& board);
void WriteMovePush(core::OutgoingPacket& packet, const MovePush& move);
// The HIGHLIGHT push: the square of the king in check.
Read<std::int32_t> ReadHighlight(core::IncomingPacket& packet);

// The snapshot's block on an empty board: every entry on its square or in
// its row, the marks, the last move.
void ApplySnapshotBlock(TableBoard& table, const BoardBlock& block);
// START_MATCH's block: every piece found by its id (on the board or in a
// row) goes back to its entry's square, shown by its id again, face down
// unless the entry is face up; the rows empty of the pieces that went back.
// An entry whose piece is found nowhere moves nothing.
void ApplyStartMatchBlock(TableBoard& table, const BoardBlock& block);
// Applies a checked MOVE: the capture, the reveals and the last move.
// `mark_face_down_captures` is the face-down game's rule that a piece taken
// face down, not of `own_side` (any piece for a spectator), shows its mark.
MoveOutcome ApplyMove(TableBoard& table, const MovePush& move, bool mark_face_down_captures,
                      std::optional<Side> own_side);

}  // namespace chess
