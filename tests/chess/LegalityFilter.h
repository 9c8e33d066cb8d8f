#pragma once

// The rules the hints leave to the server, for counting positions, and the
// count itself: perft, the number of legal move sequences of a given depth,
// one driver for both games.
//
// Xiangqi: the side to move, a king left attacked, and the two kings facing
// on an open column. Chess: the side to move, a king left attacked, castling
// out of, through or into check, and a pawn reaching the last rank becoming
// any of four pieces. A move is legal when it is one of the piece's hints
// and none of those hold after it.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "chess/ChessRules.h"
#include "chess/XiangqiRules.h"

namespace chess::test {

// The legal move sequences of `depth` from `state`: Game::LegalMoves(state)
// lists the moves of the side to move, Game::After(state, move) the state
// that follows.
template <typename Game>
std::uint64_t CountSequences(const typename Game::State& state, int depth) {
    if (depth == 0) return 1;
    const auto moves = Game::LegalMoves(state);
    if (depth == 1) return moves.size();
    std::uint64_t count = 0;
    for (const auto& move : moves) count += CountSequences<Game>(Game::After(state, move), depth - 1);
    return count;
}

// A position written as rows from black's back rank down, red in capitals
// (k king, a advisor, e elephant, r chariot, c cannon, h horse, p soldier),
// digits for empty squares, then "w" (red to move) or "b". Each piece gets
// the id of its kind's first start code; the face-down flag turns every
// piece but the kings face down.
struct Position {
    XiangqiBoard board;
    Side toMove = Side::Red;
};
std::optional<Position> ReadPosition(std::string_view text, bool face_down = false);

// `king`, when given, is where `side`'s king is thought to stand; the board is
// searched when it does not stand there.
std::optional<std::int32_t> KingSquare(const XiangqiBoard& board, Side side, std::optional<std::int32_t> king = {});
bool KingAttacked(const XiangqiBoard& board, Side side, GameRules rules, std::optional<std::int32_t> king = {});
bool LegalAfter(const XiangqiBoard& board, std::int32_t from, std::int32_t to, GameRules rules,
                std::optional<std::int32_t> king = {});
std::uint64_t Perft(XiangqiBoard& board, Side to_move, int depth, GameRules rules);

inline constexpr const char* kStartPosition =
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

inline std::optional<Position> ReadPosition(std::string_view text, bool face_down) {
    Position position;
    std::int32_t row = kRows - 1, column = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != ' '; ++i) {
        const char c = text[i];
        if (c == '/') {
            if (column != kColumns) return std::nullopt;
            --row;
            column = 0;
            continue;
        }
        if (c >= '1' && c <= '9') {
            column += c - '0';
            continue;
        }
        std::int32_t code = 0;
        switch (c | 0x20) {
            case 'k': code = 8; break;
            case 'a': code = 17; break;
            case 'e': code = 25; break;
            case 'r': code = 33; break;
            case 'c': code = 41; break;
            case 'h': code = 49; break;
            case 'p': code = 57; break;
            default: return std::nullopt;
        }
        if (c >= 'a') code = -code;
        if (row < 0 || column >= kColumns) return std::nullopt;
        const bool up = !face_down || code == 8 || code == -8;
        position.board.Put(row * kColumns + column, Piece{code, code, up});
        ++column;
    }
    if (row != 0 || column != kColumns) return std::nullopt;
    position.toMove = text.substr(i).find('b') != std::string_view::npos ? Side::Black : Side::Red;
    return position;
}

inline std::optional<std::int32_t> KingSquare(const XiangqiBoard& board, Side side, std::optional<std::int32_t> king) {
    auto is_king = [&](std::int32_t square) {
        const Piece* piece = board.At(square);
        return piece && piece->side() == side && KindOfCode(piece->kind) == PieceKind::King;
    };
    if (king && is_king(*king)) return king;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (is_king(square)) return square;
    }
    return std::nullopt;
}

// Looks out from the king's square for what could reach it, instead of
// asking every enemy piece for its hints: the counts of depth 4 stay quick.
inline bool KingAttacked(const XiangqiBoard& board, Side side, GameRules rules, std::optional<std::int32_t> where) {
    const std::optional<std::int32_t> king = KingSquare(board, side, where);
    if (!king) return true;
    const std::int32_t row = RowOf(*king), column = ColumnOf(*king);
    auto at = [&](std::int32_t r, std::int32_t c) -> const Piece* {
        if (r < 0 || r >= kRows || c < 0 || c >= kColumns) return nullptr;
        return board.At(r * kColumns + c);
    };
    auto enemy = [&](const Piece* piece, PieceKind kind) {
        return piece && piece->side() != side && KindOfCode(piece->kind) == kind;
    };
    constexpr std::int32_t kLines[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& line : kLines) {
        int seen = 0;
        for (std::int32_t r = row + line[0], c = column + line[1]; r >= 0 && r < kRows && c >= 0 && c < kColumns;
             r += line[0], c += line[1]) {
            const Piece* piece = at(r, c);
            if (!piece) continue;
            ++seen;
            if (seen == 1 && (enemy(piece, PieceKind::Chariot) || (line[1] == 0 && enemy(piece, PieceKind::King)))) {
                return true;
            }
            if (seen == 2) {
                if (enemy(piece, PieceKind::Cannon)) return true;
                break;
            }
        }
    }
    constexpr std::int32_t kJumps[8][2] = {{2, 1}, {2, -1}, {-2, 1}, {-2, -1}, {1, 2}, {-1, 2}, {1, -2}, {-1, -2}};
    for (const auto& jump : kJumps) {
        // A horse standing `jump` away from the king jumps back onto it over its leg.
        const std::int32_t hr = row + jump[0], hc = column + jump[1];
        if (!enemy(at(hr, hc), PieceKind::Horse)) continue;
        const std::int32_t leg_r = std::abs(jump[0]) == 2 ? hr - jump[0] / 2 : hr;
        const std::int32_t leg_c = std::abs(jump[1]) == 2 ? hc - jump[1] / 2 : hc;
        if (!at(leg_r, leg_c)) return true;
    }
    const std::int32_t behind = side == Side::Red ? 1 : -1;  // where an enemy soldier comes from
    if (enemy(at(row + behind, column), PieceKind::Soldier)) return true;
    for (std::int32_t c : {column - 1, column + 1}) {
        const Piece* piece = at(row, c);
        if (enemy(piece, PieceKind::Soldier) && (piece->side() == Side::Red ? row >= 5 : row <= 4)) return true;
    }
    // Advisors and elephants reach a king only in the face-down game; ask their hints.
    constexpr std::int32_t kDiagonals[8][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {2, 2}, {2, -2}, {-2, 2}, {-2, -2}};
    for (const auto& diagonal : kDiagonals) {
        const Piece* piece = at(row + diagonal[0], column + diagonal[1]);
        if (!piece || piece->side() == side) continue;
        const PieceKind kind = KindOfCode(piece->kind);
        if (kind != PieceKind::Advisor && kind != PieceKind::Elephant) continue;
        const std::int32_t square = (row + diagonal[0]) * kColumns + column + diagonal[1];
        for (std::int32_t target : HintTargets(board, square, rules)) {
            if (target == *king) return true;
        }
    }
    return false;
}

inline bool LegalAfter(const XiangqiBoard& board, std::int32_t from, std::int32_t to, GameRules rules,
                       std::optional<std::int32_t> king) {
    XiangqiBoard after = board;
    const std::optional<Piece> mover = after.Take(from);
    if (!mover) return false;
    after.Take(to);
    after.Put(to, *mover);
    if (king == from) king = to;
    return !KingAttacked(after, mover->side(), rules, king);
}

struct XiangqiGame {
    // The kings' squares go along, so that each move's check for a king
    // left attacked does not search the board for it.
    struct State {
        XiangqiBoard board;
        Side toMove;
        GameRules rules;
        std::optional<std::int32_t> redKing, blackKing;
        std::optional<std::int32_t>& KingOf(Side side) { return side == Side::Red ? redKing : blackKing; }
    };
    struct Move {
        std::int32_t from, to;
    };
    static std::vector<Move> LegalMoves(const State& state) {
        const std::optional<std::int32_t> king = state.toMove == Side::Red ? state.redKing : state.blackKing;
        std::vector<Move> moves;
        for (std::int32_t from = 0; from < kSquareCount; ++from) {
            const Piece* piece = state.board.At(from);
            if (!piece || piece->side() != state.toMove) continue;
            for (std::int32_t to : HintTargets(state.board, from, state.rules)) {
                if (LegalAfter(state.board, from, to, state.rules, king)) moves.push_back({from, to});
            }
        }
        return moves;
    }
    static State After(const State& state, const Move& move) {
        State next = state;
        const Piece mover = *next.board.Take(move.from);
        next.board.Take(move.to);
        next.board.Put(move.to, mover);
        if (next.KingOf(state.toMove) == move.from) next.KingOf(state.toMove) = move.to;
        next.toMove = state.toMove == Side::Red ? Side::Black : Side::Red;
        return next;
    }
};

inline std::uint64_t Perft(XiangqiBoard& board, Side to_move, int depth, GameRules rules) {
    return CountSequences<XiangqiGame>(
        XiangqiGame::State{board, to_move, rules, KingSquare(board, Side::Red), KingSquare(board, Side::Black)},
        depth);
}

}  // namespace chess::test

namespace chess::test::vua {

namespace cv = chess::vua;

// A piece of `by` reaches `square` (a pawn by its capture, a king by its step).
inline bool Attacked(const cv::Board& board, std::int32_t square, Side by) {
    const std::int32_t file = cv::FileOf(square), rank = cv::RankOf(square);
    auto at = [&](std::int32_t f, std::int32_t r) -> const cv::Piece* {
        if (f < 0 || f > 7 || r < 0 || r > 7) return nullptr;
        const cv::Piece* piece = board.At(r * 8 + f);
        return piece && piece->side() == by ? piece : nullptr;
    };
    auto is = [](const cv::Piece* piece, cv::Kind kind) { return piece && piece->kind() == kind; };
    const std::int32_t pawn_rank = by == Side::Red ? rank - 1 : rank + 1;
    if (is(at(file - 1, pawn_rank), cv::Kind::Pawn) || is(at(file + 1, pawn_rank), cv::Kind::Pawn)) return true;
    constexpr std::int32_t kJumps[8][2] = {{1, 2}, {-1, 2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}, {1, -2}, {-1, -2}};
    for (const auto& j : kJumps) {
        if (is(at(file + j[0], rank + j[1]), cv::Kind::Knight)) return true;
    }
    constexpr std::int32_t kLines[8][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int d = 0; d < 8; ++d) {
        const bool straight = d < 4;
        for (std::int32_t f = file + kLines[d][0], r = rank + kLines[d][1], steps = 1; f >= 0 && f <= 7 && r >= 0 && r <= 7;
             f += kLines[d][0], r += kLines[d][1], ++steps) {
            const cv::Piece* piece = board.At(r * 8 + f);
            if (!piece) continue;
            if (piece->side() == by) {
                const cv::Kind kind = piece->kind();
                if (kind == cv::Kind::Queen || (straight ? kind == cv::Kind::Rook : kind == cv::Kind::Bishop) ||
                    (steps == 1 && kind == cv::Kind::King)) {
                    return true;
                }
            }
            break;
        }
    }
    return false;
}

inline bool KingAttacked(const cv::Board& board, Side side) {
    for (std::int32_t square = 0; square < cv::kSquareCount; ++square) {
        const cv::Piece* piece = board.At(square);
        if (piece && piece->side() == side && piece->kind() == cv::Kind::King) {
            return Attacked(board, square, side == Side::Red ? Side::Black : Side::Red);
        }
    }
    return true;
}

inline bool LegalAfter(const cv::Position& position, std::int32_t from, std::int32_t to, std::int32_t promotion = 0) {
    const cv::Piece* mover = position.board.At(from);
    if (!mover) return false;
    const Side side = mover->side();
    const Side other = side == Side::Red ? Side::Black : Side::Red;
    if (mover->kind() == cv::Kind::King && std::abs(cv::FileOf(to) - cv::FileOf(from)) == 2) {
        // A castling king may not start in check nor cross an attacked square.
        if (Attacked(position.board, from, other) || Attacked(position.board, (from + to) / 2, other)) return false;
    }
    cv::Position after = position;
    cv::PlayMove(after, from, to, promotion);
    return !KingAttacked(after.board, side);
}

struct ChessGame {
    struct State {
        cv::Position position;
        Side toMove;
    };
    struct Move {
        std::int32_t from, to, promotion;
    };
    static std::vector<Move> LegalMoves(const State& state) {
        std::vector<Move> moves;
        for (std::int32_t from = 0; from < cv::kSquareCount; ++from) {
            const cv::Piece* piece = state.position.board.At(from);
            if (!piece || piece->side() != state.toMove) continue;
            for (std::int32_t to : cv::HintTargets(state.position, from)) {
                if (!cv::IsPromotion(state.position, from, to)) {
                    if (LegalAfter(state.position, from, to)) moves.push_back({from, to, 0});
                    continue;
                }
                for (char letter : {'q', 'r', 'b', 'n'}) {
                    const std::int32_t code = *cv::PromotionCode(letter, state.toMove);
                    if (LegalAfter(state.position, from, to, code)) moves.push_back({from, to, code});
                }
            }
        }
        return moves;
    }
    static State After(const State& state, const Move& move) {
        State next = state;
        cv::PlayMove(next.position, move.from, move.to, move.promotion);
        next.toMove = state.toMove == Side::Red ? Side::Black : Side::Red;
        return next;
    }
};

inline std::uint64_t Perft(const cv::Position& position, Side to_move, int depth) {
    return CountSequences<ChessGame>(ChessGame::State{position, to_move}, depth);
}

}  // namespace chess::test::vua
