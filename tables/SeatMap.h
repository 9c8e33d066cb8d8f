#pragma once

// Who sits where at a card or board table of any seat count.
//
// A slot is the server's number of a place (0 to count - 1); a seat is a
// view on the screen (0 to count - 1, seat 0 at the bottom). Which seat a
// slot gets is the table's seat order:
//
//   - AroundPlayer: while the player sits (own slot 0 or more) the own slot
//     is seat 0 and the others follow round the table; while the player
//     watches, seat equals slot (the card tables);
//   - Fixed: seat equals slot, whoever sits (the two seats of a board table);
//   - DealerFirst: as AroundPlayer, but the dealer (the owner slot) takes
//     the dealer's seat unless it is the player, and a player whose seat is
//     the dealer's or taken takes the first free one (the betting tables).
//
//   SeatMap seats(9, SeatOrder::AroundPlayer);
//   seats.mySlot = 2;
//   seats.SeatRule(3);                          // 1
//   seats.Place(record);                        // false when the seat is taken
//   seats.SeatOfSlot(3, UnknownSlot::NoSeat);   // the seat of the record of slot 3
//
// Every slot passes IsSlot before it becomes a seat: an out-of-range slot
// has no seat.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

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

// Where a seat sits round the table: the cards of a left or right seat
// run upwards, those of a top or bottom seat sideways.
enum class SeatSide { Bottom, Right, Top, Left };

// How slots are laid on seats (see the header comment).
enum class SeatOrder { AroundPlayer, Fixed, DealerFirst };

class SeatMap {
  public:
    SeatMap(std::int32_t seat_count, SeatOrder order, std::int32_t dealer_seat = 0);

    std::int32_t mySlot = -1;
    std::int32_t ownerSlot = -1;
    bool isPlaying = false;
    std::map<std::int32_t, TablePlayerInfo> players;  // by seat
    std::vector<bool> seatOccupied;                   // by seat

    std::int32_t Count() const { return count_; }
    bool IsSeated() const { return mySlot >= 0; }
    bool IsSeat(std::int32_t seat) const { return seat >= 0 && seat < count_; }

    // The seat a new record of `slot` gets; null for a slot outside the table.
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
    // The record of the player whose slot is `slot`; null when nobody sits there.
    const TablePlayerInfo* OfSlot(std::int32_t slot) const;

  private:
    std::int32_t AroundPlayer(std::int32_t slot) const;
    std::int32_t count_;
    SeatOrder order_;
    std::int32_t dealer_seat_;
};

}  // namespace tables
