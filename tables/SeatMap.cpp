#include "tables/SeatMap.h"

#include <vector>

namespace tables {

std::optional<std::int32_t> SeatMap::SeatRule(std::int32_t slot) const {
    if (!IsSlot(slot)) return std::nullopt;
    if (mySlot < 0) return slot;
    const std::int32_t d = slot - mySlot;
    return d >= 0 ? d : d + kSeatCount;
}

std::optional<std::int32_t> SeatMap::SeatOfSlot(std::int32_t slot, UnknownSlot unknown) const {
    for (const auto& [seat, record] : players) {
        if (record.slot == slot) return seat;
    }
    if (unknown == UnknownSlot::SeatRule) return SeatRule(slot);
    return std::nullopt;
}

std::optional<TablePlayerInfo> SeatMap::MakeRecord(const PlayerEntry& entry) const {
    const std::optional<std::int32_t> seat = SeatRule(entry.slot);
    if (!seat) return std::nullopt;
    TablePlayerInfo record;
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
    players[record.seat] = record;
    seatOccupied[static_cast<std::size_t>(record.seat)] = true;
}

std::optional<TablePlayerInfo> SeatMap::Remove(std::int32_t seat) {
    auto found = players.find(seat);
    if (seat >= 0 && seat < kSeatCount) seatOccupied[static_cast<std::size_t>(seat)] = false;
    if (found == players.end()) return std::nullopt;
    TablePlayerInfo record = found->second;
    players.erase(found);
    return record;
}

void SeatMap::Clear() {
    players.clear();
    seatOccupied.fill(false);
}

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

const TablePlayerInfo* SeatMap::AtSeat(std::int32_t seat) const {
    auto found = players.find(seat);
    return found == players.end() ? nullptr : &found->second;
}

TablePlayerInfo* SeatMap::AtSeat(std::int32_t seat) {
    auto found = players.find(seat);
    return found == players.end() ? nullptr : &found->second;
}

}  // namespace tables
