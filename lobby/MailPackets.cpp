#include "lobby/MailPackets.h"

#include <ctime>

#include "core/CountedRows.h"
#include "core/PacketError.h"
#include "engine/Log.h"

namespace lobby {
core::OutgoingPacket PlayerSearchRequest(const std::string& name) {
    core::OutgoingPacket packet("FRIEND.LIST");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteUnicodeString(name);
    packet.WriteInt16(1);
    return packet;
}

std::optional<std::vector<FoundPlayer>> ReadFoundPlayers(core::IncomingPacket& reply,
                                                         std::size_t keep) {
    auto players = core::ReadByteCountedRows<FoundPlayer>(
        reply, "FRIEND.LIST", [](core::IncomingPacket& frame) {
            FoundPlayer player;
            player.user_id = frame.ReadInt64();
            player.name = frame.ReadString();
            (void)frame.ReadByte();
            player.avatar = frame.ReadInt16();
            player.avatar_text = frame.ReadString();
            (void)frame.ReadInt64();
            (void)frame.ReadInt64();
            player.online = frame.ReadByte() == 1;
            return player;
        });
    if (players && players->size() > keep) players->resize(keep);
    return players;
}

std::string FormatMailTime(std::int64_t milliseconds) {
    // Whole seconds towards minus infinity, so a time before 1970 shows the
    // second it lies in.
    std::int64_t seconds = milliseconds / 1000;
    if (milliseconds % 1000 < 0) --seconds;
    const auto when = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&when, &local)) return "";
    char text[32];
    if (std::strftime(text, sizeof text, "%d-%m-%Y\n %H:%M:%S", &local) == 0) return "";
    return text;
}

}  // namespace lobby
