#pragma once

// The rules the hints leave to the server, for counting positions: the side
// to move, a king left attacked, and the two kings facing on an open column.
// A move is legal when it is one of the piece's hints and none of those
// hold after it. Perft counts the legal move sequences of a given depth.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "chess/XiangqiRules.h"

namespace chess::test {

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

bool KingAttacked(const XiangqiBoard& board, Side side, GameRules rules);
bool LegalAfter(const XiangqiBoard& board, std::int32_t from, std::int32_t to, GameRules rules);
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

// Looks out from the king's square for what could reach it, instead of
// asking every enemy piece for its hints: the counts of depth 4 stay quick.
inline bool KingAttacked(const XiangqiBoard& board, Side side, GameRules rules) {
    std::optional<std::int32_t> king;
    for (std::int32_t square = 0; square < kSquareCount && !king; ++square) {
        const Piece* piece = board.At(square);
        if (piece && piece->side() == side && KindOfCode(piece->kind) == PieceKind::King) king = square;
    }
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

inline bool LegalAfter(const XiangqiBoard& board, std::int32_t from, std::int32_t to, GameRules rules) {
    XiangqiBoard after = board;
    const std::optional<Piece> mover = after.Take(from);
    if (!mover) return false;
    after.Take(to);
    after.Put(to, *mover);
    return !KingAttacked(after, mover->side(), rules);
}

inline std::uint64_t Perft(XiangqiBoard& board, Side to_move, int depth, GameRules rules) {
    if (depth == 0) return 1;
    std::uint64_t count = 0;
    const Side next = to_move == Side::Red ? Side::Black : Side::Red;
    for (std::int32_t from = 0; from < kSquareCount; ++from) {
        const Piece* piece = board.At(from);
        if (!piece || piece->side() != to_move) continue;
        for (std::int32_t to : HintTargets(board, from, rules)) {
            if (!LegalAfter(board, from, to, rules)) continue;
            if (depth == 1) {
                ++count;
                continue;
            }
            const Piece mover = *board.Take(from);
            const std::optional<Piece> captured = board.Take(to);
            board.Put(to, mover);
            count += Perft(board, next, depth - 1, rules);
            board.Take(to);
            board.Put(from, mover);
            if (captured) board.Put(to, *captured);
        }
    }
    return count;
}

}  // namespace chess::test
