/*
 * Writes the command id ahead of both fields, so the returned packet is ready to send.
 */
#include "core/PlaceRequests.h"

namespace core {

OutgoingPacket EnterParentPlaceRequest(std::int32_t client_mode) {
    OutgoingPacket packet("ENTER_PARENT_PLACE");
    packet.WriteCommand();
    packet.WriteUnicodeString("");
    packet.WriteByte(client_mode);
    return packet;
}

}  // namespace core
