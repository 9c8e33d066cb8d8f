/*
 * Builds the search and friend requests, and converts a page of found players to and from the
 * FRIEND.LIST layout. ReadPlayerSearch and PlayerSearchReply follow the same field order and must
 * change together; only the writer handles the status byte, since the reader starts after it.
 */
#include "core/PlayerSearch.h"

#include "core/CountedRows.h"

namespace core {

OutgoingPacket PlayerSearchRequest(const std::string& name, std::int32_t page) {
    OutgoingPacket packet("FRIEND.LIST");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteUnicodeString(name);
    packet.WriteInt16(page);
    return packet;
}

OutgoingPacket FriendRequest(bool add, std::int64_t user_id, const std::string& nick) {
    OutgoingPacket packet(add ? "FRIEND.CREATE" : "FRIEND.DELETE");
    packet.WriteCommand();
    packet.WriteInt64(user_id);
    // The nick goes out as an ASCII String, unlike the search name, which is Unicode.
    packet.WriteString(nick);
    return packet;
}

PlayerSearchPage ReadPlayerSearch(IncomingPacket& reply) {
    PlayerSearchPage page;
    // The list gets its full size first and is then filled in place. If a later read throws, the
    // local page is discarded, so the caller never receives half a list.
    page.players.resize(static_cast<std::size_t>(ReadByteCount(reply, "FRIEND.LIST's players")));
    for (SearchedPlayer& player : page.players) {
        player.user_id = reply.ReadInt64();
        player.name = reply.ReadString();
        (void)reply.ReadByte();
        player.avatar = reply.ReadInt16();
        player.avatar_text = reply.ReadString();
        (void)reply.ReadInt64();
        (void)reply.ReadInt64();
        player.online = reply.ReadByte() == 1;
    }
    page.previous_page = reply.ReadInt16();
    page.next_page = reply.ReadInt16();
    return page;
}

std::vector<std::uint8_t> PlayerSearchReply(const PlayerSearchPage& page) {
    OutgoingPacket packet("FRIEND.LIST");
    packet.WriteCommand();
    packet.WriteByte(0);
    packet.WriteByte(static_cast<std::int32_t>(page.players.size()));
    for (const SearchedPlayer& player : page.players) {
        packet.WriteInt64(player.user_id);
        packet.WriteString(player.name);
        // Zeros hold the places of the fields the reader skips, with the same widths.
        packet.WriteByte(0);
        packet.WriteInt16(player.avatar);
        packet.WriteString(player.avatar_text);
        packet.WriteInt64(0);
        packet.WriteInt64(0);
        packet.WriteByte(player.online ? 1 : 0);
    }
    packet.WriteInt16(page.previous_page);
    packet.WriteInt16(page.next_page);
    return packet.ToBytes();
}

}  // namespace core
