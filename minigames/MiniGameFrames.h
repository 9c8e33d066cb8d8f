#pragma once

// What every mini game's codec shares: a request that begins with its
// command id, and, for the tests and the local peer, a whole server frame
// (the id, the status byte of a reply or the leading byte of a push, both 0
// when all is well, then the fields).

#include <cstdint>
#include <functional>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace minigames {

core::OutgoingPacket MiniGameRequest(const char* command);
// A count read from `frame` for entries of at least `entry_bytes` each:
// negative or more than the bytes left hold throws core::PacketError naming
// the command and what was counted.
int CheckedCount(std::int32_t count, std::size_t entry_bytes, const core::IncomingPacket& frame,
                 const char* command, const char* what);
std::vector<std::uint8_t> MiniGameFrame(const char* command,
                                        const std::function<void(core::OutgoingPacket&)>& write);

}  // namespace minigames
