#pragma once

// Who sits where at a four-seat card table.
//
// A slot is the server's number of a place (0 to 3); a seat is a view on the
// screen (0 to 3, seat 0 at the bottom). While the player sits (own slot 0
// or more) the own slot is seat 0 and the others follow round the table;
// while the player watches, seat equals slot.
//
//   SeatMap seats;
//   seats.mySlot = 2;
//   seats.SeatRule(3);                          // 1
//   seats.Place(record);                        // false when the seat is taken
//   seats.SeatOfSlot(3, UnknownSlot::NoSeat);   // the seat of the record of slot 3
//
// Every slot passes IsSlot before it becomes a seat: an out-of-range slot
// has no seat.

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "tables/TableReaders.h"

namespace tables {

struct TablePlayerInfo : PlayerEntry {
    std::int32_t seat = 0;
};

// What SeatOfSlot answers for a slot with no player.
enum class UnknownSlot {
    SeatRule,  // the seat the seat rule gives (the Man board)
    NoSeat,    // none
};

class SeatMap {
  public:
    std::int32_t mySlot = -1;
    std::int32_t ownerSlot = -1;
    bool isPlaying = false;
    std::map<std::int32_t, TablePlayerInfo> players;  // by seat
    std::array<bool, kSeatCount> seatOccupied{};

    bool IsSeated() const { return mySlot >= 0; }

    // The seat a new record of `slot` gets; null for a slot outside 0 to 3.
    std::optional<std::int32_t> SeatRule(std::int32_t slot) const;
    // The seat of the record whose slot is `slot`, else what `unknown` says.
    std::optional<std::int32_t> SeatOfSlot(std::int32_t slot, UnknownSlot unknown) const;

    // A record of the entry on its seat by the seat rule; null for a bad slot.
    std::optional<TablePlayerInfo> MakeRecord(const PlayerEntry& entry) const;

    // Stores the record on its seat unless one is there. Returns whether it was stored.
    bool Place(const TablePlayerInfo& record);
    // Stores the record on its seat, replacing one there.
    void Replace(const TablePlayerInfo& record);
    // Removes the record of `seat`; returns it.
    std::optional<TablePlayerInfo> Remove(std::int32_t seat);
    // Empties the map and every occupied flag.
    void Clear();
    // Gives every record the seat the seat rule now gives it (after the own
    // slot changed). Records whose new seats collide keep the later slot.
    void Reseat();

    const TablePlayerInfo* AtSeat(std::int32_t seat) const;
    TablePlayerInfo* AtSeat(std::int32_t seat);
};

}  // namespace tables
