#pragma once

// The messages of a Tien Len match, read into plain records. Every reader
// reads its whole message before it returns (a message cut short throws
// core::PacketError and nothing is applied); card ids and slots that name
// nothing are logged and dropped here, so the table only ever sees cards
// 0 to 51 and slots of the table (or -1, the table centre, in the board data).
// The board data, the reveal and game over are read by the shared table
// readers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tables/TableReaders.h"

namespace core {
class IncomingPacket;
}

namespace tables::tienlen {

inline constexpr std::int32_t kHandKind = 1;

struct Move {
    std::vector<std::int32_t> ids;
    std::int32_t slot = -1;
};
// MOVE: the ids, the source slot, four bytes not used. A slot outside the
// table's `seat_count` slots comes back as -1.
Move ReadMove(core::IncomingPacket& packet, std::int32_t seat_count);

using tables::PlayerAttr;
using tables::ReadPlayerAttr;

// The banner text of a special hand's icon ("" for an icon without one).
std::string playerAttrText(std::string_view icon);
// The rank word of game over: "NHẤT" for 1, "BÉT" for 4, "HÒA" otherwise.
std::string rankText(std::int32_t rank);
using tables::AmountText;

}  // namespace tables::tienlen
