#include "core/PlayerProfile.h"

#include <utility>

namespace core {

OutgoingPacket PlayerProfile::Request(std::int64_t user_id) {
    OutgoingPacket packet("PLAYER_PROFILE");
    packet.WriteCommand();
    packet.WriteInt64(user_id);
    packet.WriteByte(15);
    packet.WriteString("");
    return packet;
}

PlayerProfile PlayerProfile::Read(IncomingPacket& reply) {
    PlayerProfile profile;
    profile.UserName = reply.ReadString();
    profile.DisplayName = reply.ReadUnicodeString();
    profile.Avatar = reply.ReadString();
    reply.ReadByte();
    reply.ReadString();
    reply.ReadUnicodeString();
    profile.Chip = reply.ReadInt64();
    profile.ManAmount = reply.ReadInt64();
    profile.PhoneNumber = reply.ReadString();
    return profile;
}

}  // namespace core
