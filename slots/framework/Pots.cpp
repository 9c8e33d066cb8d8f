/*
 * Decodes a pot list and keeps the figures per bet level. TakePush runs the whole path:
 * ReadGamePots turns the packet into pairs, Store merges them into pots_, and Find answers from
 * that map. Reading is finished before storing begins, so a list that breaks off leaves the map
 * untouched.
 */
#include "slots/framework/Pots.h"

#include <set>
#include <string>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace slots::kit {

std::optional<std::int64_t> PotByLevel::TakePush(const std::optional<core::IncomingPacket>& push,
                                                std::string_view code, std::string_view what,
                                                std::int64_t current_bet) {
    if (!push) return std::nullopt;
    core::IncomingPacket list = *push;
    const std::optional<std::vector<PotPair>> pairs = ReadGamePots(list, code, what);
    // Levels other than current_bet are stored even when this returns nothing. An empty pair list
    // ends here too, as Store then reports false.
    if (!pairs || !Store(*pairs, current_bet)) return std::nullopt;
    return Find(current_bet);
}

std::optional<std::vector<PotPair>> ReadGamePots(core::IncomingPacket& list, std::string_view code,
                                                 std::string_view what) {
    try {
        const std::int32_t games = core::ReadByteCount(list, what);
        for (std::int32_t game = 0; game < games; ++game) {
            const std::string game_code = list.ReadUnicodeString();
            // Entries carry no byte length, so the pairs of other games must be read through to
            // reach the next game code.
            const std::int32_t pairs = core::ReadByteCount(list, what);
            std::vector<PotPair> read;
            for (std::int32_t i = 0; i < pairs; ++i) {
                const std::int64_t bet = list.ReadInt32();
                const std::int64_t pot = list.ReadInt32();
                read.push_back({bet, pot});
            }
            if (game_code == code) return read;
        }
        return std::vector<PotPair>{};
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string(what) + ": the pot list cannot be read (" + error.what() +
                             "); the pots stay as they were.");
        return std::nullopt;
    }
}

bool PotByLevel::Store(const std::vector<PotPair>& pairs, std::int64_t current_bet) {
    // A list that names a level twice: its first pair counts.
    std::set<std::int64_t> seen;
    bool current = false;
    for (const PotPair& pair : pairs) {
        if (!seen.insert(pair.bet).second) continue;
        // Overwrites the figure of an earlier list; within this one, (100, 5000) then (100, 7000)
        // leaves 5000. Levels not named keep theirs.
        pots_[pair.bet] = pair.pot;
        if (pair.bet == current_bet) current = true;
    }
    return current;
}

std::optional<std::int64_t> PotByLevel::Find(std::int64_t bet) const {
    const auto found = pots_.find(bet);
    if (found == pots_.end()) return std::nullopt;
    return found->second;
}

}  // namespace slots::kit
