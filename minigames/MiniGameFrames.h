#pragma once

// What every mini game's codec shares: a request that begins with its
// command id, and, for the tests and the local peer, a whole server frame
// (the id, the status byte of a reply or the leading byte of a push, both 0
// when all is well, then the fields).

#include <cstdint>
#include <functional>
#include <vector>

#include "core/OutgoingPacket.h"

namespace minigames {

core::OutgoingPacket MiniGameRequest(const char* command);
std::vector<std::uint8_t> MiniGameFrame(const char* command,
                                        const std::function<void(core::OutgoingPacket&)>& write);

}  // namespace minigames
