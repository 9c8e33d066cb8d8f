#pragma once

// FRIEND.LIST, the search for players by name, written and read in this one
// place: the mailbox's receiver search (lobby/InboxControl), the money
// transfer's receiver search (cashier/MoneyTransferControl), the tests'
// frames and the peer's scenarios. Beside it the friend requests, written
// once for the shell's player card and the board tables' player popup:
//
//   FRIEND.CREATE / FRIEND.DELETE: Int64 the player's user id, String the
//   player's nick; the reply is read for its status only.
//
//   request: Byte 0, Unicode the name (or part of it), Int16 the page (1 is
//            the first).
//   reply:   a Byte-counted list of players, each Int64 user id, String nick,
//            Byte (unused), Int16 avatar number, String avatar, Int64, Int64
//            (unused), Byte online (1); then Int16 previous and Int16 next
//            page (below 1: none).
//
// The reply is outside input: a negative count or a reply cut short throws
// PacketError from the reader, before anything is shown. The reply writer is
// the server's side of the same layout, for the tests and the peer.

#include <cstdint>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace core {

struct SearchedPlayer {
    std::int64_t user_id = 0;
    std::string name;
    std::int32_t avatar = 0;
    std::string avatar_text;
    bool online = false;
};

struct PlayerSearchPage {
    std::vector<SearchedPlayer> players;  // every entry of the reply, in order
    std::int32_t previous_page = 0;       // below 1: none
    std::int32_t next_page = 0;           // below 1: none
};

OutgoingPacket PlayerSearchRequest(const std::string& name, std::int32_t page);
// FRIEND.CREATE (add) or FRIEND.DELETE for the player.
OutgoingPacket FriendRequest(bool add, std::int64_t user_id, const std::string& nick);
// Reads the whole reply body (after the status byte).
PlayerSearchPage ReadPlayerSearch(IncomingPacket& reply);
// The server's reply, status byte included.
std::vector<std::uint8_t> PlayerSearchReply(const PlayerSearchPage& page);

}  // namespace core
