#pragma once

// The turn clock's rules as data: which seats' rings run for a turn and how
// a ring ends. The table reads them from its policy (TablePolicy::turnClock):
//
//   - the turn seat's ring alone, which stays, empty, until the next turn
//     (the Tien Len, Phom and Chan tables, Xi To) or hides once less than a
//     second is left (Poker);
//   - rings centred on the owner (Xi Dach): a turn of the everyone slot runs
//     a ring on every taken seat but the owner's, any other turn the owner's;
//   - everyone's timer (Mau Binh): a turn of the everyone slot runs a ring on
//     every taken seat.
//
// A board table runs a match clock beside the ring (GameTable's
// StartMatchClock).

#include <cstdint>
#include <optional>
#include <vector>

namespace tables {

enum class RingEnd {
    Stays,               // the ring stays, empty, until the next turn hides it
    HidesUnderOneSecond  // the ring stops and hides once less than a second is left
};

enum class TurnRings {
    TurnSeat,              // the ring of the seat whose turn it is
    OwnerOrEveryoneElse,   // the everyone slot: every taken seat but the owner's; else the owner's
    Everyone,              // the everyone slot: every taken seat; else the turn seat's
};

struct TurnClockRules {
    RingEnd end = RingEnd::Stays;
    TurnRings rings = TurnRings::TurnSeat;
};

// The slot of a turn in which every player acts at once.
inline constexpr std::int32_t kEveryoneSlot = -1;

// The seats whose rings run for a turn pushed for `slot`: `slot_seat` is
// that slot's seat (null when nobody sits there), `owner_seat` the owner's,
// `taken` one flag per seat.
std::vector<std::int32_t> RingSeats(const TurnClockRules& rules, std::int32_t slot,
                                    std::optional<std::int32_t> slot_seat,
                                    std::optional<std::int32_t> owner_seat, const std::vector<bool>& taken);

// A ring's fill `elapsed` seconds into a turn of `duration` seconds (1 full,
// 0 empty); null once the rules hide it. A turn without time has no ring.
std::optional<float> RingFill(const TurnClockRules& rules, float duration, float elapsed);

}  // namespace tables
