#pragma once

// The lobby's fixed tables: the pot slots of the jackpot board's games (the
// games and their order are the game catalogue's), the guest demonstration
// values, and how the headline ticker's lines are put together.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {
class IncomingPacket;
}

namespace lobby {

// The jackpot board's games are the catalogue's (core::JackpotGameCodes).
inline constexpr int kPotSlotCount = 24;

// The pot slot of a (game, bet level) pair: the four levels 100, 500, 1000
// and 10000 of the first three games, then 100, 1000 and 10000 of the other
// four, 24 slots in all. Nothing for a code or level outside that table.
std::optional<int> PotSlotOf(std::string_view game_code, std::int32_t bet_level);

// One (game, bet level, pot) of a pot list.
struct PotEntry {
    std::string game_code;
    std::int32_t bet_level = 0;
    std::int32_t pot = 0;
};

// The pot list of MINIGAME.GET_POT_ALL and MINIGAME.POT_CHANGED: Byte n,
// then per game Unicode code, Byte m and m pairs (Int32 level, Int32 pot).
// Read whole before anything is shown, so a broken list changes nothing
// (a read past the end throws).
std::vector<PotEntry> ReadPotList(core::IncomingPacket& packet);

// Starting values of the 24 guest pot counters, in slot order.
inline constexpr std::array<std::int32_t, kPotSlotCount> kGuestPotCounterValues = {
    535051,  5578442,   9249616, 80071503,  550025,   4149930, 9810709,  98206844,
    777215,  4755536,   6377172, 117320110, 824931,   6207840, 93067324, 667659,
    8171007, 108177596, 965979,  8435642,   70763592, 987358,  5463971,  75903864};

// What a guest counter grows by each second, for the jackpot board's tab.
std::int32_t GuestCounterStep(int top_pot_tab);

// The welcome line the ticker shows when the server sends no headline.
inline constexpr std::string_view kWelcomeHeadline =
    "Chào mừng bạn đến với Velkora \t\t\t\t\t\tChúc bạn chơi game vui vẻ!";

// The ticker's lines of one post-login sequence: first the headlines joined
// into one text (each followed by ten tabs), or the welcome line when there
// are none; then the honour lines, last one first.
std::vector<std::string> BuildTickerLines(const std::vector<std::string>& honour_lines,
                                          const std::vector<std::string>& headlines);

}  // namespace lobby
