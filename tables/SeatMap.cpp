/*
 * Maps table slots to seats on screen and keeps the player record of each taken seat. A seat is
 * computed from the slot, the player's own slot and the seat order; under DealerFirst it also
 * depends on who already sits where, so the order of placing matters. The records and the occupied
 * flags are changed together.
 */
#include "tables/SeatMap.h"

#include <algorithm>

namespace tables {

// A negative count is treated as 0, which gives a table without seats.
SeatMap::SeatMap(std::int32_t seat_count, SeatOrder order, std::int32_t dealer_seat)
    : seatOccupied(static_cast<std::size_t>(std::max(seat_count, 0)), false),
      count_(std::max(seat_count, 0)),
      order_(order),
      dealer_seat_(dealer_seat) {}

// Turns the table so that the player's own slot becomes seat 0. With 5 seats and mySlot 2, slot 4
// gets seat 2 and slot 1 gets -1 + 5 = 4. While mySlot is negative, slots are kept as they are.
std::int32_t SeatMap::AroundPlayer(std::int32_t slot) const {
    if (mySlot < 0) return slot;
    const std::int32_t d = slot - mySlot;
    return d >= 0 ? d : d + count_;
}

std::optional<std::int32_t> SeatMap::SeatRule(std::int32_t slot) const {
    if (!IsSlot(slot, count_)) return std::nullopt;
    switch (order_) {
        case SeatOrder::Fixed:
            return slot;
        case SeatOrder::AroundPlayer:
            return AroundPlayer(slot);
        case SeatOrder::DealerFirst:
            break;
    }
    const std::int32_t around = AroundPlayer(slot);
    // The owner takes the dealer seat, unless the owner is the player. With 5 seats, dealer seat
    // 3, mySlot 0 and ownerSlot 1, slot 1 goes to seat 3. Slot 3 would land there too, so it takes
    // the first free seat of the scan below, leaving out seat 0 if IsSeated() holds.
    if (slot == ownerSlot && mySlot != ownerSlot && IsSeat(dealer_seat_)) return dealer_seat_;
    const auto taken = [&](std::int32_t seat) {
        const TablePlayerInfo* record = AtSeat(seat);
        // A slot's own record does not block it, so a player who is already seated can keep the
        // seat.
        return record && record->slot != slot;
    };
    if (around != dealer_seat_ && !taken(around)) return around;
    for (std::int32_t seat = 0; seat < count_; ++seat) {
        if (seat == dealer_seat_ || (seat == 0 && IsSeated())) continue;
        if (!taken(seat)) return seat;
    }
    return around;
}

std::optional<std::int32_t> SeatMap::SeatOfSlot(std::int32_t slot, UnknownSlot unknown) const {
    if (const TablePlayerInfo* record = OfSlot(slot)) return record->seat;
    if (unknown == UnknownSlot::SeatRule) return SeatRule(slot);
    return std::nullopt;
}

std::optional<TablePlayerInfo> SeatMap::MakeRecord(const PlayerEntry& entry) const {
    const std::optional<std::int32_t> seat = SeatRule(entry.slot);
    if (!seat) return std::nullopt;
    TablePlayerInfo record;
    // Copies just the PlayerEntry part; the seat is filled in separately. The record is not stored
    // until Place or Replace is called.
    static_cast<PlayerEntry&>(record) = entry;
    record.seat = *seat;
    return record;
}

bool SeatMap::Place(const TablePlayerInfo& record) {
    if (players.contains(record.seat)) return false;
    Replace(record);
    return true;
}

void SeatMap::Replace(const TablePlayerInfo& record) {
    if (!IsSeat(record.seat)) return;
    players[record.seat] = record;
    seatOccupied[static_cast<std::size_t>(record.seat)] = true;
}

std::optional<TablePlayerInfo> SeatMap::Remove(std::int32_t seat) {
    auto found = players.find(seat);
    if (IsSeat(seat)) seatOccupied[static_cast<std::size_t>(seat)] = false;
    if (found == players.end()) return std::nullopt;
    // Copied before the erase, which destroys the stored record.
    TablePlayerInfo record = found->second;
    players.erase(found);
    return record;
}

void SeatMap::Clear() {
    players.clear();
    std::fill(seatOccupied.begin(), seatOccupied.end(), false);
}

// Works on copies, since Clear empties the map. Each record is stored before the next seat is
// computed, because SeatRule looks at the seats taken so far. A record whose slot gets no seat is
// dropped.
void SeatMap::Reseat() {
    std::vector<TablePlayerInfo> records;
    for (const auto& [seat, record] : players) records.push_back(record);
    Clear();
    for (TablePlayerInfo& record : records) {
        if (const auto seat = SeatRule(record.slot)) {
            record.seat = *seat;
            Replace(record);
        }
    }
}

// The pointer leads into the map, so it must not be kept past a Remove, Clear or Reseat.
const TablePlayerInfo* SeatMap::AtSeat(std::int32_t seat) const {
    auto found = players.find(seat);
    return found == players.end() ? nullptr : &found->second;
}

TablePlayerInfo* SeatMap::AtSeat(std::int32_t seat) {
    auto found = players.find(seat);
    return found == players.end() ? nullptr : &found->second;
}

const TablePlayerInfo* SeatMap::OfSlot(std::int32_t slot) const {
    for (const auto& [seat, record] : players) {
        if (record.slot == slot) return &record;
    }
    return nullptr;
}

}  // namespace tables
