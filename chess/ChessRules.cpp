/*
 * Holds the chess rules as functions over a Position that the caller owns; no state is kept here
 * between calls. A piece code's sign gives its side, positive for Side::Red, which plays white.
 * HintTargets lists where a piece may go by its way of moving, without looking at check, and
 * leaves the position alone. PlayMove changes the position and reports what happened, without
 * asking whether the move is among the hints.
 */
#include "chess/ChessRules.h"

#include <cstdlib>

namespace chess::vua {

namespace {

// Squares count from a1 = 0 to h8 = 63 as rank * 8 + file, so these are e1 and e8.
constexpr std::int32_t kWhiteKingSquare = 4;
constexpr std::int32_t kBlackKingSquare = 60;

std::int32_t KingStart(Side side) { return side == Side::Red ? kWhiteKingSquare : kBlackKingSquare; }
std::int32_t BackRank(Side side) { return side == Side::Red ? 0 : 7; }
std::int32_t Forward(Side side) { return side == Side::Red ? 8 : -8; }

// The square one step of (file, rank) from `square`, or -1 off the board.
std::int32_t Step(std::int32_t square, std::int32_t files, std::int32_t ranks) {
    // File and rank are tested apart because plain addition would wrap: one file right of h1 (7)
    // would be 8, which is a2.
    const std::int32_t file = FileOf(square) + files, rank = RankOf(square) + ranks;
    if (file < 0 || file > 7 || rank < 0 || rank > 7) return -1;
    return rank * 8 + file;
}

// Gathers target squares for one side. Target, Empty and Capture ignore negative squares, so a
// result of Step can go in unchecked. The position is held by reference and has to outlive the
// object.
class Hints {
  public:
    Hints(const Position& position, Side side) : position_(position), side_(side) {}

    // A target the piece reaches by stepping: empty, or a piece to take.
    void Target(std::int32_t square) {
        if (square < 0) return;
        const Piece* piece = position_.board.At(square);
        if (!piece || piece->side() != side_) out.push_back(square);
    }
    void Empty(std::int32_t square) {
        if (square >= 0 && !position_.board.Occupied(square)) out.push_back(square);
    }
    void Capture(std::int32_t square) {
        if (square < 0) return;
        const Piece* piece = position_.board.At(square);
        if (piece && piece->side() != side_) out.push_back(square);
    }
    // Slides until the edge or the first piece, whose square counts only if it is the enemy's.
    // From a1 upwards with an own pawn on a3, just square 8 is added.
    void Line(std::int32_t from, std::int32_t files, std::int32_t ranks) {
        for (std::int32_t square = Step(from, files, ranks); square >= 0; square = Step(square, files, ranks)) {
            const Piece* piece = position_.board.At(square);
            if (piece) {
                if (piece->side() != side_) out.push_back(square);
                return;
            }
            out.push_back(square);
        }
    }

    std::vector<std::int32_t> out;

  private:
    const Position& position_;
    Side side_;
};

constexpr std::int32_t kKnightJumps[8][2] = {{1, 2}, {-1, 2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}, {1, -2}, {-1, -2}};
constexpr std::int32_t kStraight[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
constexpr std::int32_t kDiagonal[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};

// An open castling flag does not prove that a rook is there: ApplyStartMatchBlock opens every
// castling whatever pieces its block holds.
bool RookOnCorner(const Board& board, Side side, std::int32_t corner) {
    const Piece* rook = board.At(corner);
    return rook && rook->side() == side && rook->kind() == Kind::Rook;
}

void CastlingHints(const Position& position, std::int32_t square, Side side, Hints& hints) {
    if (square != KingStart(side)) return;
    const Castling& rights = position.CastlingOf(side);
    const Board& board = position.board;
    // The queen side needs three empty squares, as the rook crosses base + 1 too. Both targets lie
    // two files from the king, the step by which PlayMove knows to bring the rook.
    const std::int32_t base = BackRank(side) * 8;
    if (rights.queenSide && !board.Occupied(base + 1) && !board.Occupied(base + 2) && !board.Occupied(base + 3) &&
        RookOnCorner(board, side, base)) {
        hints.out.push_back(base + 2);
    }
    if (rights.kingSide && !board.Occupied(base + 5) && !board.Occupied(base + 6) &&
        RookOnCorner(board, side, base + 7)) {
        hints.out.push_back(base + 6);
    }
}

// A rook leaving (or taken on) its corner ends that side's castling there.
void LoseCornerRights(Position& position, std::int32_t square) {
    // Both sides are tested for each square, since a rook from a1 taking on a8 ends white's queen
    // side through 0 and black's through 56.
    for (Side side : {Side::Red, Side::Black}) {
        const std::int32_t base = BackRank(side) * 8;
        if (square == base) position.CastlingOf(side).queenSide = false;
        if (square == base + 7) position.CastlingOf(side).kingSide = false;
    }
}

}  // namespace

Kind KindOfCode(std::int32_t code) {
    switch (std::abs(code)) {
        case 8: return Kind::King;
        case 16: return Kind::Queen;
        case 24: case 25: return Kind::Rook;
        case 32: case 33: return Kind::Bishop;
        case 40: case 41: return Kind::Knight;
        case 48: case 49: case 50: case 51: case 52: case 53: case 54: case 55: return Kind::Pawn;
        default: return Kind::None;
    }
}

std::string_view NameWord(std::int32_t code) {
    const bool white = code > 0;
    switch (KindOfCode(code)) {
        case Kind::King: return white ? "kingred" : "kingblack";
        case Kind::Queen: return white ? "haured" : "haublack";
        case Kind::Rook: return white ? "xered" : "xeblack";
        case Kind::Bishop: return white ? "tuongred" : "tuongblack";
        case Kind::Knight: return white ? "mared" : "mablack";
        case Kind::Pawn: return white ? "totred" : "totblack";
        case Kind::None: break;
    }
    return {};
}

std::optional<std::int32_t> FaceOf(std::int32_t code) {
    std::int32_t face = 0;
    switch (KindOfCode(code)) {
        case Kind::Queen: face = 0; break;
        case Kind::King: face = 1; break;
        case Kind::Knight: face = 2; break;
        case Kind::Pawn: face = 3; break;
        case Kind::Bishop: face = 4; break;
        case Kind::Rook: face = 5; break;
        case Kind::None: return std::nullopt;
    }
    // Black's faces are 0 to 5 and white's 6 to 11, so rook -24 gives 5 and rook 24 gives 11.
    return code > 0 ? face + 6 : face;
}

std::optional<std::int32_t> PromotionCode(char letter, Side side) {
    std::int32_t code = 0;
    switch (letter) {
        case 'q': code = 16; break;
        case 'r': code = 24; break;
        case 'b': code = 33; break;
        case 'n': code = 40; break;
        default: return std::nullopt;
    }
    return side == Side::Red ? code : -code;
}

bool IsPromotionCode(std::int32_t code, Side side) {
    const Kind kind = KindOfCode(code);
    return SideOfCode(code) == side && kind != Kind::None && kind != Kind::King && kind != Kind::Pawn;
}

// Gives 0 for squares that start empty and for those off the board. Black's codes are white's
// negated on the same file: square 12 starts with 52 and square 52 with -52.
std::int32_t StartCodeAt(std::int32_t square) {
    if (!IsSquare(square)) return 0;
    constexpr std::int32_t kBackRank[8] = {24, 40, 32, 16, 8, 33, 41, 25};
    const std::int32_t rank = RankOf(square), file = FileOf(square);
    switch (rank) {
        case 0: return kBackRank[file];
        case 1: return 48 + file;
        case 6: return -(48 + file);
        case 7: return -kBackRank[file];
        default: return 0;
    }
}

Position StartPosition() {
    Position position;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const std::int32_t code = StartCodeAt(square)) position.board.Put(square, Piece{code, code});
    }
    return position;
}

std::vector<std::int32_t> HintTargets(const Position& position, std::int32_t square) {
    const Piece* piece = position.board.At(square);
    if (!piece) return {};
    const Side side = piece->side();
    Hints hints(position, side);
    switch (piece->kind()) {
        case Kind::Pawn: {
            // A pawn already on its last rank, still waiting for its new piece, has no square
            // ahead and gets no hints at all, captures included.
            const std::int32_t ahead = RankOf(square) == (side == Side::Red ? 7 : 0) ? -1 : square + Forward(side);
            if (ahead < 0) break;
            if (!position.board.Occupied(ahead)) {
                hints.out.push_back(ahead);
                const std::int32_t start_rank = side == Side::Red ? 1 : 6;
                // Nested under the empty square ahead, so a pawn cannot jump over a piece: from 12
                // it is offered 20, then 28 if that is empty too.
                if (RankOf(square) == start_rank) hints.Empty(ahead + Forward(side));
            }
            const std::int32_t ranks = side == Side::Red ? 1 : -1;
            for (std::int32_t files : {-1, 1}) {
                const std::int32_t target = Step(square, files, ranks);
                if (target < 0) continue;
                // The en passant square is empty, so Capture would skip it. enPassantBy keeps it
                // from being offered to the side that made the double step.
                if (target == position.enPassant && position.enPassantBy == side &&
                    !position.board.Occupied(target)) {
                    hints.out.push_back(target);
                } else {
                    hints.Capture(target);
                }
            }
            break;
        }
        case Kind::Knight:
            for (const auto& jump : kKnightJumps) hints.Target(Step(square, jump[0], jump[1]));
            break;
        case Kind::Bishop:
            for (const auto& d : kDiagonal) hints.Line(square, d[0], d[1]);
            break;
        case Kind::Rook:
            for (const auto& d : kStraight) hints.Line(square, d[0], d[1]);
            break;
        case Kind::Queen:
            for (const auto& d : kStraight) hints.Line(square, d[0], d[1]);
            for (const auto& d : kDiagonal) hints.Line(square, d[0], d[1]);
            break;
        case Kind::King:
            for (const auto& d : kStraight) hints.Target(Step(square, d[0], d[1]));
            for (const auto& d : kDiagonal) hints.Target(Step(square, d[0], d[1]));
            CastlingHints(position, square, side, hints);
            break;
        case Kind::None: break;
    }
    return hints.out;
}

bool IsPromotion(const Position& position, std::int32_t from, std::int32_t to) {
    const Piece* piece = position.board.At(from);
    if (!piece || piece->kind() != Kind::Pawn || !IsSquare(to)) return false;
    return RankOf(to) == (piece->side() == Side::Red ? 7 : 0);
}

MoveEffects PlayMove(Position& position, std::int32_t from, std::int32_t to, std::int32_t promotion) {
    MoveEffects effects;
    Board& board = position.board;
    const std::optional<Piece> taken_mover = board.Take(from);
    if (!taken_mover || !IsSquare(to)) {
        // Puts the lifted piece back, so a target off the board leaves the position as it was.
        if (taken_mover) board.Put(from, *taken_mover);
        return effects;
    }
    Piece mover = *taken_mover;
    // Kept as it was before any promotion; the later tests for the castling rights and the double
    // step read this copy, since mover may show a new code by then.
    effects.mover = mover;
    const Side side = mover.side();
    const std::int32_t files = FileOf(to) - FileOf(from);

    if (board.Occupied(to)) {
        effects.captured = board.Take(to);
        effects.capturedSquare = to;
    } else if (mover.kind() == Kind::Pawn && files != 0) {
        // A pawn moving diagonally onto an empty square takes the pawn it passed.
        const std::int32_t behind = to - Forward(side);
        const Piece* passed = board.At(behind);
        // A white pawn going from 36 to 43 has passed square 35, so capturedSquare is 35 and not
        // the target.
        if (passed && passed->side() != side && passed->kind() == Kind::Pawn) {
            effects.captured = board.Take(behind);
            effects.capturedSquare = behind;
        }
    }
    if (mover.kind() == Kind::King && from == KingStart(side) && std::abs(files) == 2) {
        const std::int32_t base = BackRank(side) * 8;
        // Black's king going from 60 to 58 has files = -2, so its rook goes from 56 to 59. With no
        // piece on the corner both rook squares return to -1 and just the king moves.
        effects.rookFrom = files > 0 ? base + 7 : base;
        effects.rookTo = files > 0 ? base + 5 : base + 3;
        if (const std::optional<Piece> rook = board.Take(effects.rookFrom)) {
            board.Put(effects.rookTo, *rook);
        } else {
            effects.rookFrom = effects.rookTo = -1;
        }
    }
    // A promotion code that does not fit the side or the rank is ignored, and the move is still
    // played. The id stays the pawn's.
    if (mover.kind() == Kind::Pawn && promotion != 0 && IsPromotionCode(promotion, side) &&
        RankOf(to) == (side == Side::Red ? 7 : 0)) {
        mover.code = promotion;
        effects.promoted = true;
    }
    board.Put(to, mover);

    if (effects.mover.kind() == Kind::King) position.CastlingOf(side) = Castling{false, false};
    LoseCornerRights(position, from);
    LoseCornerRights(position, to);
    // An en passant chance lasts one move, so it is cleared before this move may set its own:
    // black's pawn from 52 to 36 sets 44 for white.
    position.enPassant = -1;
    if (effects.mover.kind() == Kind::Pawn && std::abs(to - from) == 16) {
        position.enPassant = (from + to) / 2;
        position.enPassantBy = side == Side::Red ? Side::Black : Side::Red;
    }
    return effects;
}

std::optional<std::int32_t> SquareOfName(std::string_view name) {
    // The length is tested first, so both characters can be read. Capital file letters are
    // refused; "e4" passes and gives 3 * 8 + 4 = 28.
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8') return std::nullopt;
    return (name[1] - '1') * 8 + (name[0] - 'a');
}

}  // namespace chess::vua
