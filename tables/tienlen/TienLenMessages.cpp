/*
 * Turns a raw MOVE message into a Move record and maps two server values, an icon name and a final
 * rank, to the words the table shows.
 */
#include "tables/tienlen/TienLenMessages.h"

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/Cards.h"
#include "tables/TableReaders.h"

namespace tables::tienlen {

Move ReadMove(core::IncomingPacket& packet, std::int32_t seat_count) {
    Move move;
    move.ids = ValidCardIds(packet.ReadByteList(), "MOVE");
    move.slot = packet.ReadByte();
    for (int i = 0; i < 4; ++i) packet.ReadByte();
    // The slot is checked only after the four unused bytes are read, so a message cut short throws
    // before its slot can be logged as one outside the table.
    move.slot = CheckedSlot(move.slot, seat_count, "MOVE");
    return move;
}

std::string playerAttrText(std::string_view icon) {
    if (icon == "freeze") return "CÓNG";
    if (icon == "3_sequence_pair") return "3 đôi thông";
    if (icon == "4_sequence_pair") return "4 đôi thông";
    if (icon == "finish_by_3_of_spade_fail") return "Chặn kết 3 bích";
    if (icon == "finish_by_3_of_spade_success") return "Kết 3 bích";
    if (icon == "quad_pair") return "Tứ quý";
    if (icon == "white_win") return "THẮNG TRẮNG";
    return {};
}

std::string rankText(std::int32_t rank) {
    if (rank == 1) return "NHẤT";
    if (rank == 4) return "BÉT";
    return "HÒA";
}


}  // namespace tables::tienlen
