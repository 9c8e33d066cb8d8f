#pragma once

// The GET_TABLE_DATA reply, read once for every screen that asks for a
// table before entering it (the card table list, the chess waiting room):
// the players at the table, its attributes (its rules, its "maxBet") and,
// when the reply carries it, the table's bet index.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace core {

class IncomingPacket;

struct TablePlaceData {
    struct Player {
        std::int64_t userId = 0;
        std::string name;
        std::string avatar;
        std::int32_t avatarNumber = 0;
        std::int64_t money = 0;
    };
    std::vector<Player> players;
    std::vector<std::pair<std::string, std::string>> attributes;  // key (ASCII), value (UTF-16)
    std::int32_t betIndex = -1;  // -1 when the reply ends before it
};

// Throws PacketError when the reply ends inside the players or attributes.
TablePlaceData ReadTablePlaceData(IncomingPacket& reply);

}  // namespace core
