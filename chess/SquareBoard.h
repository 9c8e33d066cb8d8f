#pragma once

// SquareBoard: the squares of a board game and the pieces on them, for the
// xiangqi board (90 squares) and the chess board (64). A square is occupied
// when its piece has an id (0: none); a square off the board holds nothing
// and takes nothing.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace chess {

template <typename PieceT, std::int32_t N>
class SquareBoard {
  public:
    const PieceT* At(std::int32_t square) const {
        if (square < 0 || square >= N) return nullptr;
        const PieceT& piece = squares_[static_cast<std::size_t>(square)];
        return piece.id != 0 ? &piece : nullptr;
    }
    bool Occupied(std::int32_t square) const { return At(square) != nullptr; }
    void Put(std::int32_t square, PieceT piece) {
        if (square >= 0 && square < N) squares_[static_cast<std::size_t>(square)] = piece;
    }
    std::optional<PieceT> Take(std::int32_t square) {
        const PieceT* piece = At(square);
        if (!piece) return std::nullopt;
        PieceT taken = *piece;
        squares_[static_cast<std::size_t>(square)] = PieceT{};
        return taken;
    }
    // The square of the piece with this id, if it stands on the board.
    std::optional<std::int32_t> SquareOfId(std::int32_t id) const {
        for (std::int32_t square = 0; square < N; ++square) {
            if (id != 0 && squares_[static_cast<std::size_t>(square)].id == id) return square;
        }
        return std::nullopt;
    }
    std::int32_t PieceCount() const {
        return static_cast<std::int32_t>(
            std::count_if(squares_.begin(), squares_.end(), [](const PieceT& p) { return p.id != 0; }));
    }
    void Clear() { squares_ = {}; }

    bool operator==(const SquareBoard&) const = default;

  private:
    std::array<PieceT, static_cast<std::size_t>(N)> squares_{};
};

}  // namespace chess
