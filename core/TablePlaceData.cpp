/*
 * Reads the reply's fields in wire order into a fresh TablePlaceData. A read whose value is
 * dropped still has to happen, because it moves the reader on to the next field.
 */
#include "core/TablePlaceData.h"

#include "core/IncomingPacket.h"

namespace core {

TablePlaceData ReadTablePlaceData(IncomingPacket& reply) {
    TablePlaceData data;
    reply.ReadString();
    const std::int32_t players = reply.ReadByte();
    for (std::int32_t i = 0; i < players; ++i) {
        TablePlaceData::Player player;
        player.userId = reply.ReadInt64();
        player.name = reply.ReadString();
        player.avatar = reply.ReadString();
        player.avatarNumber = reply.ReadInt16();
        player.money = reply.ReadInt64();
        reply.ReadInt64();
        reply.ReadInt64();
        reply.ReadByte();
        data.players.push_back(std::move(player));
    }
    const std::int32_t attributes = reply.ReadByte();
    for (std::int32_t i = 0; i < attributes; ++i) {
        std::string key = reply.ReadString();
        std::string value = reply.ReadUnicodeString();
        data.attributes.emplace_back(std::move(key), std::move(value));
    }
    // The tail is optional: with fewer than two bytes left, betIndex keeps its -1 and nothing
    // throws. Of the two, the second is the index.
    if (reply.Remaining() >= 2) {
        reply.ReadByte();
        data.betIndex = reply.ReadByte();
    }
    return data;
}

}  // namespace core
