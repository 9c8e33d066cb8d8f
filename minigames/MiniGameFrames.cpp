/*
 * Builds the mini games' packets on one common beginning and checks the counts read from frames.
 */
#include "minigames/MiniGameFrames.h"

#include <string>

#include "core/PacketError.h"

namespace minigames {

core::OutgoingPacket MiniGameRequest(const char* command) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    return packet;
}

int CheckedCount(std::int32_t count, std::size_t entry_bytes, const core::IncomingPacket& frame,
                 const char* command, const char* what) {
    // The sign is tested first, because a negative count cast to size_t would become huge. Five
    // entries of 8 bytes need 40 bytes left; with 39 this throws.
    if (count < 0 || static_cast<std::size_t>(count) * entry_bytes > frame.Remaining()) {
        throw core::PacketError(std::string(command) + ": " + std::to_string(count) + " " + what +
                                " do not fit the frame");
    }
    return count;
}

std::vector<std::uint8_t> MiniGameFrame(const char* command,
                                        const std::function<void(core::OutgoingPacket&)>& write) {
    core::OutgoingPacket packet = MiniGameRequest(command);
    packet.WriteByte(0);
    if (write) write(packet);
    return packet.ToBytes();
}

}  // namespace minigames
