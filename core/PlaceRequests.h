#pragma once

// ENTER_PARENT_PLACE, the step up from a place (a table, a room's table list,
// the chess waiting room) to the place above it, written in this one place:
//
//   request: Unicode the password (always empty going up), Byte the client
//            mode the player leaves with (0: back to the lobby).

#include <cstdint>

#include "core/OutgoingPacket.h"

namespace core {

OutgoingPacket EnterParentPlaceRequest(std::int32_t client_mode);

}  // namespace core
