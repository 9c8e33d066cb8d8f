#include "tables/maubinh/MauBinhMessages.h"

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace tables::maubinh {

void WriteSubmit(core::OutgoingPacket& packet, const MauBinhRowCards& rows) {
    packet.WriteByte(static_cast<std::int32_t>(rows.size()));
    for (const std::vector<std::int32_t>& row : rows) packet.WriteByteList(row);
}

std::optional<MauBinhRowCards> ReadSubmit(core::IncomingPacket& packet) {
    if (packet.ReadByte() != static_cast<std::int32_t>(kRowCount)) return std::nullopt;
    MauBinhRowCards rows;
    for (std::vector<std::int32_t>& row : rows) row = packet.ReadByteList();
    return rows;
}

}  // namespace tables::maubinh
