#pragma once

// The xiangqi board model and the move hints of its pieces, for the table
// and the replay. Pure: no nodes, no server.
//
// Squares are 0 to 89, row x 9 + column; row 0 is red's back rank, row 9
// black's; rows 0-4 are red's half. A piece has two signed codes: its id
// (which piece it is, for the whole match) and its kind code (what it shows
// and how it moves); positive is red, negative black. The magnitudes:
// 8 king, 17-18 advisors, 25-26 elephants, 33-34 chariots, 41-42 cannons,
// 49-50 horses, 57-61 soldiers. In the standard game the kind code equals
// the id; in the face-down game a face-down piece moves by the kind of its
// start square until the server reveals what it is.
//
// The hints are the client's convenience: the moves a piece's kind allows
// on the current board, with captures of the other colour. Whose turn it
// is, a king left in check and the facing kings are the server's to judge
// (LegalityFilter in the tests adds them to count positions).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chess/SquareBoard.h"

namespace chess {

inline constexpr std::int32_t kSquareCount = 90;
inline constexpr std::int32_t kColumns = 9;
inline constexpr std::int32_t kRows = 10;

enum class Side { Red, Black };
enum class PieceKind { None, King, Advisor, Elephant, Chariot, Cannon, Horse, Soldier };

// Which rules the hints follow: the standard game ("xiangqi"), the
// face-down one ("mystery_xiangqi"), or neither (elephants and advisors
// then get no hints).
enum class GameRules { Standard, FaceDown, Neither };

inline bool IsSquare(std::int32_t square) { return square >= 0 && square < kSquareCount; }
inline std::int32_t RowOf(std::int32_t square) { return square / kColumns; }
inline std::int32_t ColumnOf(std::int32_t square) { return square % kColumns; }

// The kind of a piece code; None for a value that is no piece code.
PieceKind KindOfCode(std::int32_t code);
inline bool IsPieceCode(std::int32_t code) { return KindOfCode(code) != PieceKind::None; }
inline Side SideOfCode(std::int32_t code) { return code > 0 ? Side::Red : Side::Black; }
// The kind word of a code as piece names carry it ("mared.", "kingblack.");
// empty for a value that is no piece code.
std::string_view KindWord(std::int32_t code);
// The face picture of a code (0-15 of the board's faces); nullopt for no piece.
std::optional<std::int32_t> FaceIndex(std::int32_t code);
// The face of a face-down piece of that side.
inline std::int32_t BackFace(Side side) { return side == Side::Red ? 14 : 6; }

// The rules of a game code (the current game or the replayed one).
GameRules RulesOfGame(std::string_view game_code, std::string_view replay_game_code = {});

struct Piece {
    std::int32_t id = 0;    // 0: no piece
    std::int32_t kind = 0;  // the kind code it moves and shows as
    bool faceUp = true;
    Side side() const { return SideOfCode(kind); }
    bool operator==(const Piece&) const = default;
};

// The 90 squares; a square is occupied when its piece has an id.
using XiangqiBoard = SquareBoard<Piece, kSquareCount>;

// The 32 pieces on their start squares (ids as kind codes); with
// `face_down`, every piece but the two kings face down.
XiangqiBoard StartPosition(bool face_down = false);

// The squares the piece on `square` may move to, in the order they are
// offered (captures included); empty for an empty square.
std::vector<std::int32_t> HintTargets(const XiangqiBoard& board, std::int32_t square, GameRules rules);

// The object name of a piece at a live table: id + kind word + id, and
// "open" when face up (49mared.49open); empty for a kind that is no piece.
std::string PieceName(std::int32_t id, std::int32_t kind, bool face_up);
// The first run of decimal digits in a name (a square object's index).
std::optional<std::int32_t> FirstNumberIn(std::string_view text);

}  // namespace chess
