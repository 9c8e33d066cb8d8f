/*
 * Translates between Xi Dach packets and the records the table draws from, and holds the small
 * rules for banner words and stake displays. The readers take every field of an entry before
 * judging its slot, so a dropped entry never shifts the ones after it. The writers put out the
 * same field order and must change together with their readers.
 */
#include "tables/xidach/XiDachRules.h"

#include <algorithm>
#include <cstdlib>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "tables/TableReaders.h"

namespace tables::xidach {

std::optional<PointBanner> PointBannerOf(std::string_view icon, std::string_view content) {
    struct Row {
        std::string_view icon;
        const char* word;
        bool withPoints;
        XiDachFont font;
    };
    // The icon must match a row exactly. The content is added only where withPoints is true:
    // point5 with "18" gives "Ngũ linh - 18 điểm", while point10 ignores its content.
    constexpr Row kRows[] = {
        {"point0", "Đủ", true, XiDachFont::Done},          {"point-1", "Đủ", true, XiDachFont::Done},
        {"point-2", "Quắc", true, XiDachFont::Bust},       {"point-3", "Non", true, XiDachFont::Under},
        {"point5", "Ngũ linh", true, XiDachFont::FiveCards}, {"point10", " Xì lát ", false, XiDachFont::Blackjack},
        {"point20", " Xì bàng ", false, XiDachFont::Blackjack},
    };
    const auto row = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& r) { return r.icon == icon; });
    if (row == std::end(kRows)) return std::nullopt;
    if (!row->withPoints) return PointBanner{row->word, row->font};
    return PointBanner{std::string(row->word) + " - " + std::string(content) + " điểm", row->font};
}

XiDachBoard ReadXiDachBoard(core::IncomingPacket& packet, std::int32_t seat_count) {
    XiDachBoard board;
    const std::int32_t hands = packet.ReadByte();
    for (std::int32_t i = 0; i < hands; ++i) {
        SeatHand hand;
        hand.slot = packet.ReadByte();
        hand.ids = packet.ReadByteList();
        hand.pointIcon = packet.ReadString();
        hand.pointContent = packet.ReadString();
        hand.slotIcon = packet.ReadString();
        // All five fields are consumed before the entry can be dropped; skipping earlier would
        // leave its ids and strings to be read as the next hand.
        if (CheckedSlot(hand.slot, seat_count, "Xi Dach board data") < 0) continue;
        board.hands.push_back(std::move(hand));
    }
    const std::int32_t stakes = packet.ReadByte();
    for (std::int32_t i = 0; i < stakes; ++i) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t amount = packet.ReadInt32();
        if (CheckedSlot(slot, seat_count, "Xi Dach board data") < 0) continue;
        board.stakes.emplace_back(slot, amount);
    }
    return board;
}

void WriteXiDachBoard(core::OutgoingPacket& packet, const XiDachBoard& board) {
    packet.WriteByte(static_cast<std::int32_t>(board.hands.size()));
    for (const SeatHand& hand : board.hands) {
        packet.WriteByte(hand.slot);
        packet.WriteByteList(hand.ids);
        packet.WriteString(hand.pointIcon);
        packet.WriteString(hand.pointContent);
        packet.WriteString(hand.slotIcon);
    }
    packet.WriteByte(static_cast<std::int32_t>(board.stakes.size()));
    for (const auto& [slot, amount] : board.stakes) {
        packet.WriteByte(slot);
        packet.WriteInt32(amount);
    }
}

StakeDivide ReadStakeDivide(core::IncomingPacket& packet, std::int32_t seat_count) {
    StakeDivide divide;
    divide.centreSlot = CheckedSlot(packet.ReadByte(), seat_count, "DIVIDE_CHIP");
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t slot = packet.ReadByte();
        const std::int32_t amount = packet.ReadInt32();
        // Zero moves nothing and is dropped along with unknown slots, so collected holds only
        // negative amounts and paid starts its entries from positive ones.
        if (CheckedSlot(slot, seat_count, "DIVIDE_CHIP") < 0 || amount == 0) continue;
        if (amount < 0) {
            divide.collected.emplace_back(slot, amount);
            continue;
        }
        // A payment to a slot already listed is added in 64 bits to its entry: 300 to slot 2, 100
        // to slot 4 and 200 to slot 2 leave (2, 500) and (4, 100).
        const auto noted = std::find_if(divide.paid.begin(), divide.paid.end(),
                                        [slot](const auto& entry) { return entry.first == slot; });
        if (noted == divide.paid.end()) {
            divide.paid.emplace_back(slot, amount);
        } else {
            noted->second += amount;
        }
    }
    return divide;
}

void WriteStakeDivide(core::OutgoingPacket& packet, std::int32_t centre_slot,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& entries) {
    packet.WriteByte(centre_slot);
    packet.WriteByte(static_cast<std::int32_t>(entries.size()));
    for (const auto& [slot, amount] : entries) {
        packet.WriteByte(slot);
        packet.WriteInt32(amount);
    }
}

// With 300 shown, a transfer of -200 gives 500. A payment of 200 gives 400 whatever was shown, so
// it does not build on the old display.
std::int64_t StakeAfterTransfer(std::int64_t shown, std::int64_t amount) {
    if (amount < 0) return shown + (-amount);
    return 2 * amount;
}

}  // namespace tables::xidach
