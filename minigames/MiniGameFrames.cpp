#include "minigames/MiniGameFrames.h"

namespace minigames {

core::OutgoingPacket MiniGameRequest(const char* command) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    return packet;
}

std::vector<std::uint8_t> MiniGameFrame(const char* command,
                                        const std::function<void(core::OutgoingPacket&)>& write) {
    core::OutgoingPacket packet = MiniGameRequest(command);
    packet.WriteByte(0);
    if (write) write(packet);
    return packet.ToBytes();
}

}  // namespace minigames
