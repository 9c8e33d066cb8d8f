/*
 * Builds the player search, reads its reply and formats mail times, keeping no state between
 * calls. Failures come back as values: nothing for a refused reply, an empty text for a time that
 * cannot be shown.
 */
#include "lobby/MailPackets.h"

#include <ctime>

#include "core/PacketError.h"
#include "engine/Log.h"

namespace lobby {
core::OutgoingPacket PlayerSearchRequest(const std::string& name) {
    return core::PlayerSearchRequest(name, 1);
}

std::optional<std::vector<FoundPlayer>> ReadFoundPlayers(core::IncomingPacket& reply,
                                                         std::size_t keep) {
    try {
        std::vector<FoundPlayer> players = core::ReadPlayerSearch(reply).players;
        // Only shortens: a list already within the limit stays as it is.
        if (players.size() > keep) players.resize(keep);
        return players;
    } catch (const core::PacketError& error) {
        engine::Log::Warning(std::string("FRIEND.LIST: ") + error.what() + "; the search results stay as they were");
        return std::nullopt;
    }
}

std::string FormatMailTime(std::int64_t milliseconds) {
    // Whole seconds towards minus infinity, so a time before 1970 shows the
    // second it lies in.
    std::int64_t seconds = milliseconds / 1000;
    // Division cuts towards zero: -1500 gives -1 with remainder -500, so one is taken off to reach
    // -2.
    if (milliseconds % 1000 < 0) --seconds;
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%d-%m-%Y\n %H:%M:%S", &local) == 0) return "";
    return text;
}

}  // namespace lobby
