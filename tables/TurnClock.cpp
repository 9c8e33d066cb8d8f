/*
 * Works out which seats' rings run for a turn and how full a ring is, from the arguments alone and
 * without keeping state.
 */
#include "tables/TurnClock.h"

#include <algorithm>

namespace tables {

std::vector<std::int32_t> RingSeats(const TurnClockRules& rules, std::int32_t slot,
                                    std::optional<std::int32_t> slot_seat,
                                    std::optional<std::int32_t> owner_seat, const std::vector<bool>& taken) {
    std::vector<std::int32_t> seats;
    const bool everyone = slot == kEveryoneSlot;
    auto every_taken_seat_but = [&](std::optional<std::int32_t> left_out) {
        for (std::size_t seat = 0; seat < taken.size(); ++seat) {
            const auto s = static_cast<std::int32_t>(seat);
            // An empty left_out equals no seat number, so passing nullopt leaves nobody out.
            if (taken[seat] && s != left_out) seats.push_back(s);
        }
    };
    switch (rules.rings) {
        case TurnRings::TurnSeat:
            // Negative slots, such as the everyone slot or the countdown slot, get no ring under
            // this rule.
            if (slot >= 0 && slot_seat) seats.push_back(*slot_seat);
            break;
        case TurnRings::OwnerOrEveryoneElse:
            if (everyone) {
                every_taken_seat_but(owner_seat);
            } else if (slot >= 0 && owner_seat) {
                seats.push_back(*owner_seat);
            }
            break;
        case TurnRings::Everyone:
            if (everyone) {
                every_taken_seat_but(std::nullopt);
            } else if (slot >= 0 && slot_seat) {
                seats.push_back(*slot_seat);
            }
            break;
    }
    return seats;
}

std::optional<float> RingFill(const TurnClockRules& rules, float duration, float elapsed) {
    if (duration <= 0) return std::nullopt;
    const float left = duration - elapsed;
    // At 19.5 of 20 seconds, half a second is left: this rule hides the ring, while Stays gives a
    // fill of 0.025.
    if (rules.end == RingEnd::HidesUnderOneSecond && left < 1.0f) return std::nullopt;
    // The clamp keeps a late clock, such as 25 of 20 seconds, at 0 and a negative elapsed time at
    // 1.
    return std::clamp(left / duration, 0.0f, 1.0f);
}

}  // namespace tables
