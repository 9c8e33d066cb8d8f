#pragma once

// The Bau Cua window's rules that can be wrong on their own: the six faces
// by their wire number, name and button code; what a confirmation sends for
// the stakes on the table; and the result and prize texts of the server,
// read and checked. Pure functions; the window (FeastControl) wires them to
// its nodes.
//
// Faces are numbered 1 to 6 on the wire (gourd, shrimp, crab, fish,
// rooster, deer); every array here is indexed by wire number − 1.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace minigames {

inline constexpr int kFaceCount = 6;
using FaceStakes = std::array<std::int64_t, kFaceCount>;

// The most a confirmation may stake in all: its total goes on the wire as a
// 32-bit number.
inline constexpr std::int64_t kMostBauCuaStake = 2147483647;

// The wire number of a face by its Vietnamese name ("Bầu" .. "Hươu") or by
// its button code ("B", "T", "C", "CA", "G", "H"); nothing for any other text.
std::optional<int> FaceOfName(std::string_view name);
std::optional<int> FaceOfCode(std::string_view code);

// Adds a chip to a face's stake; false (nothing added) when the chip is not
// positive or the stakes together would pass kMostBauCuaStake.
bool AddChip(FaceStakes& own, int face, std::int64_t chip);

// What a confirmation does with the stakes on the table (`own`, confirmed
// and not) and those the server has accepted this round.
struct BauCuaConfirmation {
    enum class Kind { Nothing, NotEnoughMoney, Send };
    Kind kind = Kind::Nothing;
    std::int64_t total = 0;  // Send: the new stakes together
    std::string stakes;      // Send: the six new stakes, "0-5000-0-0-0-1000"
};
BauCuaConfirmation ConfirmStakes(const FaceStakes& own, const FaceStakes& confirmed,
                                 std::int64_t balance);

// "1-4-4": the three faces of a result; nothing unless there are three
// parts, each a face from 1 to 6.
std::optional<std::array<int, 3>> ParseResult(std::string_view text);
// A past result of the opening reply, "Bầu-Cua-Cá": its faces; a part that
// names no face is nothing.
std::array<std::optional<int>, 3> ParsePastResult(std::string_view text);

// "1-20000;4-40000;": the prize of each paid face. A piece whose face is
// not 1 to 6 or whose amount is not a positive number is skipped.
struct FacePrize {
    int face = 0;
    std::int64_t amount = 0;
};
std::vector<FacePrize> ParsePrizes(std::string_view text);

}  // namespace minigames
