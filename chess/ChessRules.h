#pragma once

// The chess board model and the move hints of its pieces, for the chess
// table and its replay. Pure: no nodes, no server.
//
// Squares are 0 to 63, rank x 8 + file: a1 = 0, h1 = 7, a8 = 56, h8 = 63.
// White is "red" on the wire and in the table's words. A piece has two
// signed codes: its id (which piece it is for the whole match, the code it
// started with) and its code (what it shows and how it moves); positive is
// white, negative black. The magnitudes: 8 king, 16 queen, 24-25 rooks,
// 32-33 bishops, 40-41 knights, 48-55 pawns. A promoted pawn keeps its
// pawn id and takes the code of its new piece.
//
// Beside the squares a position keeps what the squares do not show: which
// castlings each side still has (king side and queen side apart, lost when
// the king or that rook moves, or the rook is taken on its corner) and the
// square a pawn may take en passant on this move (any pawn beside the one
// that made the double step).
//
// The hints are the client's convenience: the moves a piece's kind allows
// on the current board, castling and en passant included. Whose turn it is,
// a king left in check and castling through an attacked square are the
// server's to judge (LegalityFilter in the tests adds them to count
// positions).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/SquareBoard.h"
#include "chess/XiangqiRules.h"

namespace chess::vua {

using chess::Side;

inline constexpr std::int32_t kSquareCount = 64;

enum class Kind { None, Pawn, Knight, Bishop, Rook, Queen, King };

inline bool IsSquare(std::int32_t square) { return square >= 0 && square < kSquareCount; }
inline std::int32_t RankOf(std::int32_t square) { return square / 8; }
inline std::int32_t FileOf(std::int32_t square) { return square % 8; }

// The kind of a piece code; None for a value that is no piece code.
Kind KindOfCode(std::int32_t code);
inline bool IsPieceCode(std::int32_t code) { return KindOfCode(code) != Kind::None; }
inline Side SideOfCode(std::int32_t code) { return code > 0 ? Side::Red : Side::Black; }
// The piece's name word at the table ("kingred", "totblack"); empty for no piece.
std::string_view NameWord(std::int32_t code);
// The face picture of a code, 0-11 in the board's face order (0 black
// queen, 1 black king, 2 black knight, 3 black pawn, 4 black bishop, 5
// black rook, then 6-11 the same for white); nullopt for no piece.
std::optional<std::int32_t> FaceOf(std::int32_t code);
// The code a promotion letter of the record gives ("q" 16, "r" 24, "b" 33,
// "n" 40, negative for black); nullopt for another letter.
std::optional<std::int32_t> PromotionCode(char letter, Side side);
// A code a pawn may become (queen, rook, bishop or knight of that side).
bool IsPromotionCode(std::int32_t code, Side side);

struct Piece {
    std::int32_t id = 0;    // 0: no piece
    std::int32_t code = 0;  // what it moves and shows as
    Side side() const { return SideOfCode(code); }
    Kind kind() const { return KindOfCode(code); }
    bool promoted() const { return code != id; }
    bool operator==(const Piece&) const = default;
};

using Board = SquareBoard<Piece, kSquareCount>;

// The castlings a side may still be offered.
struct Castling {
    bool kingSide = true;
    bool queenSide = true;
    bool operator==(const Castling&) const = default;
};

struct Position {
    Board board;
    Castling white;
    Castling black;
    // The square a pawn of `enPassantBy` may move to, taking the pawn that
    // passed it; -1 for none.
    std::int32_t enPassant = -1;
    Side enPassantBy = Side::Red;

    Castling& CastlingOf(Side side) { return side == Side::Red ? white : black; }
    const Castling& CastlingOf(Side side) const { return side == Side::Red ? white : black; }
    bool operator==(const Position&) const = default;
};

// The 32 pieces on their start squares, every castling open.
Position StartPosition();
// The code of the piece that starts on `square`; 0 for a square empty at the start.
std::int32_t StartCodeAt(std::int32_t square);

// The squares the piece on `square` may move to, in the order they are
// offered (captures, castling and en passant included); empty for an empty square.
std::vector<std::int32_t> HintTargets(const Position& position, std::int32_t square);
// The piece on `from` is a pawn and `to` is on its last rank.
bool IsPromotion(const Position& position, std::int32_t from, std::int32_t to);

// What a move did, for the table to animate and the replay to undo.
struct MoveEffects {
    Piece mover;                        // as it stood before the move
    std::optional<Piece> captured;
    std::int32_t capturedSquare = -1;   // behind the destination for en passant
    std::int32_t rookFrom = -1;         // the rook's move of a castling
    std::int32_t rookTo = -1;
    bool promoted = false;              // the mover took `promotion`'s code
};

// Plays a move the server made: the capture on `to`, or behind it when a
// pawn moves diagonally onto an empty square; the rook of a castling (the
// king two files from its start square); the castlings lost; the en passant
// square of a double step; and, with a promotion code of the mover's side,
// the pawn's new code. `from` must hold a piece.
MoveEffects PlayMove(Position& position, std::int32_t from, std::int32_t to, std::int32_t promotion = 0);

// "e2" -> 12; nullopt for anything but a file letter a-h and a rank digit 1-8.
std::optional<std::int32_t> SquareOfName(std::string_view name);

}  // namespace chess::vua
