/*
 * Turns jackpot data into the shapes the lobby shows. A pot list is read from its packet into flat
 * entries, and a game code with a bet level gives the slot an entry belongs to. The guest
 * counters' step and the ticker's lines are worked out here too. The functions keep no changing
 * state, so they can be called in any order.
 */
#include "lobby/LobbyTables.h"

#include <algorithm>

#include "core/GameCatalogue.h"
#include "core/IncomingPacket.h"

namespace lobby {
namespace {

// A level's position is its offset within a game's slots, so reordering these arrays moves pots to
// other slots.
constexpr std::array<std::int32_t, 4> kFourLevels = {100, 500, 1000, 10000};
constexpr std::array<std::int32_t, 3> kThreeLevels = {100, 1000, 10000};

}  // namespace

std::optional<int> PotSlotOf(std::string_view game_code, std::int32_t bet_level) {
    const std::optional<int> game = core::JackpotIndexOf(game_code);
    if (!game) return std::nullopt;
    // Games 0 to 2 fill slots 0 to 11: game 2 at level 1000 gives 2 * 4 + 2 = 10.
    if (*game < 3) {
        const auto* level = std::find(kFourLevels.begin(), kFourLevels.end(), bet_level);
        if (level == kFourLevels.end()) return std::nullopt;
        return *game * 4 + static_cast<int>(level - kFourLevels.begin());
    }
    const auto* level = std::find(kThreeLevels.begin(), kThreeLevels.end(), bet_level);
    if (level == kThreeLevels.end()) return std::nullopt;
    // Game 4 at level 10000 gives 12 + 1 * 3 + 2 = 17.
    return 12 + (*game - 3) * 3 + static_cast<int>(level - kThreeLevels.begin());
}

std::vector<PotEntry> ReadPotList(core::IncomingPacket& packet) {
    std::vector<PotEntry> entries;
    const std::int32_t games = packet.ReadByte();
    for (std::int32_t game = 0; game < games; ++game) {
        const std::string code = packet.ReadUnicodeString();
        const std::int32_t pairs = packet.ReadByte();
        for (std::int32_t pair = 0; pair < pairs; ++pair) {
            PotEntry entry;
            entry.game_code = code;
            entry.bet_level = packet.ReadInt32();
            entry.pot = packet.ReadInt32();
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

std::int32_t GuestCounterStep(int top_pot_tab) {
    switch (top_pot_tab) {
        case 0:
            return 10;
        case 1:
            return 100;
        case 2:
            return 1000;
        default:
            return 50;
    }
}

std::vector<std::string> BuildTickerLines(const std::vector<std::string>& honour_lines,
                                          const std::vector<std::string>& headlines) {
    static const std::string kTenTabs(10, '\t');
    std::string text;
    for (const std::string& line : headlines) text += line + kTenTabs;
    std::vector<std::string> lines;
    lines.reserve(honour_lines.size() + 1);
    // One line is always added here, so the result is never empty. Headlines A and B with honour
    // lines x and y give three lines: A and B joined, then y, then x.
    lines.push_back(text.empty() ? std::string(kWelcomeHeadline) : text);
    lines.insert(lines.end(), honour_lines.rbegin(), honour_lines.rend());
    return lines;
}

}  // namespace lobby
