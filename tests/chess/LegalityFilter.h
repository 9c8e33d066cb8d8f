#pragma once

// The rules the hints leave to the server, for counting positions: the side
// to move, a king left attacked, and the two kings facing on an open column.
// A move is legal when it is one of the piece's hints and none of those
// hold after it. Perft counts the legal move sequences of a given depth.

#include <cstdint>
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

inline bool KingAttacked(const XiangqiBoard& board, Side side, GameRules rules) {
    std::optional<std::int32_t> king, other_king;
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = board.At(square);
        if (piece && KindOfCode(piece->kind) == PieceKind::King) (piece->side() == side ? king : other_king) = square;
    }
    if (!king) return true;
    if (other_king && ColumnOf(*king) == ColumnOf(*other_king)) {
        const std::int32_t low = std::min(*king, *other_king), high = std::max(*king, *other_king);
        bool open = true;
        for (std::int32_t at = low + kColumns; at < high; at += kColumns) open = open && !board.Occupied(at);
        if (open) return true;
    }
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        const Piece* piece = board.At(square);
        if (!piece || piece->side() == side) continue;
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
