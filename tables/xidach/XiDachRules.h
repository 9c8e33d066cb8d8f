#pragma once

// The Xi Dach table's own messages and small rules, beside the framework's
// readers: the point banner the server's icon names, the board block of the
// snapshot and of START_MATCH (each seat's cards with its point banner,
// then each seat's stake), the stake transfers of DIVIDE_CHIP, and what a
// bet display shows once a transfer arrives. The server decides every card,
// point and amount; these only say how the client shows them.
//
//   const std::optional<PointBanner> banner = PointBannerOf("point-2", "23");   // "Quắc - 23 điểm", font 0
//   const StakeDivide divide = ReadStakeDivide(packet, 6);                       // collected, then paid
//
// Every slot is checked against the table's seats: an entry for a slot the
// table does not have is logged and dropped. A reader that runs out of
// bytes throws core::PacketError, as every reader of a frame does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {
class IncomingPacket;
class OutgoingPacket;
}  // namespace core

namespace tables::xidach {

// The fonts of the seat labels and banners, by index.
enum class XiDachFont { Bust = 0, Done = 1, FiveCards = 2, Under = 3, Blackjack = 4 };

// The word of a seat that has finished its turn.
inline constexpr const char* kDoneWord = "XONG";
// The slot icon that marks a finished seat in the board block.
inline constexpr std::string_view kDoneIcon = "done";

struct PointBanner {
    std::string text;
    XiDachFont font = XiDachFont::Bust;
    bool operator==(const PointBanner&) const = default;
};
// The banner of a seat's point icon and content ("point0" .. "point20");
// null for an icon the table does not know (no banner is shown).
std::optional<PointBanner> PointBannerOf(std::string_view icon, std::string_view content);

// One seat of the board block: its cards and its point banner.
struct SeatHand {
    std::int32_t slot = -1;
    std::vector<std::int32_t> ids;
    std::string pointIcon;
    std::string pointContent;
    std::string slotIcon;
};
struct XiDachBoard {
    std::vector<SeatHand> hands;
    std::vector<std::pair<std::int32_t, std::int32_t>> stakes;  // (slot, amount)
};
XiDachBoard ReadXiDachBoard(core::IncomingPacket& packet, std::int32_t seat_count);
void WriteXiDachBoard(core::OutgoingPacket& packet, const XiDachBoard& board);

// DIVIDE_CHIP: the stakes that go to the centre slot (the owner) and what
// the centre then pays out. Losses go first, in message order; the seats
// paid follow, in the order they were first named, and two payments to
// one seat are one transfer of their sum.
struct StakeDivide {
    std::int32_t centreSlot = -1;
    std::vector<std::pair<std::int32_t, std::int32_t>> collected;  // (slot, amount < 0)
    std::vector<std::pair<std::int32_t, std::int64_t>> paid;       // (slot, amount > 0)
};
StakeDivide ReadStakeDivide(core::IncomingPacket& packet, std::int32_t seat_count);
// The push as the server writes it: the centre slot, then (slot, amount) entries.
void WriteStakeDivide(core::OutgoingPacket& packet, std::int32_t centre_slot,
                      const std::vector<std::pair<std::int32_t, std::int32_t>>& entries);

// What the target's bet display shows once a stack of `amount` arrives on
// a display that showed `shown`: a collected stake (negative) adds up; a
// payment (positive) shows the stake returned with its win, twice the amount.
std::int64_t StakeAfterTransfer(std::int64_t shown, std::int64_t amount);

}  // namespace tables::xidach
