/*
 * Packs and unpacks the table's own packets and supplies the texts that go with them. Reader and
 * writer must name the same fields in the same order, since the bytes carry no field names.
 * Numbers from the wire are checked before they serve as an index: rows and places count from 1
 * there and from 0 here. A DROP is split into two parallel lists, which the reveal then walks by
 * index.
 */
#include "tables/maubinh/MauBinhMessages.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/Log.h"
#include "tables/Cards.h"

namespace tables::maubinh {

void WriteSubmit(core::OutgoingPacket& packet, const MauBinhRowCards& rows) {
    packet.WriteByte(static_cast<std::int32_t>(rows.size()));
    for (const std::vector<std::int32_t>& row : rows) packet.WriteByteList(row);
}

std::optional<MauBinhRowCards> ReadSubmit(core::IncomingPacket& packet) {
    // On another count the row lists are left unread, so the packet cannot be read further after a
    // null result.
    if (packet.ReadByte() != static_cast<std::int32_t>(kRowCount)) return std::nullopt;
    MauBinhRowCards rows;
    for (std::vector<std::int32_t>& row : rows) row = packet.ReadByteList();
    return rows;
}

MauBinhRowCards OwnRows(const std::vector<BoardEntry>& entries, std::int32_t mySlot) {
    MauBinhRowCards rows;
    if (mySlot < 0) return rows;
    for (const BoardEntry& entry : entries) {
        if (entry.slot != mySlot) continue;
        for (const BoardGroup& group : entry.groups) {
            // Tested before the kind, so a face-down group is passed over without a warning
            // whatever its number.
            if (group.faceDown) continue;
            if (group.kind < 1 || group.kind > static_cast<std::int32_t>(kRowCount)) {
                engine::Log::Warning("Board data: row " + std::to_string(group.kind) +
                                     " is no row of the hand; its cards are dropped");
                continue;
            }
            // Assigned, not appended: if two groups name the same row, the later one replaces the
            // earlier.
            rows[static_cast<std::size_t>(group.kind - 1)] = group.ids;
        }
    }
    return rows;
}

// Returns the list unchanged; its only effect is the log. Removing an id would move every later
// card one place forward, and some into another row.
std::vector<std::int32_t> KeepCardPlaces(const std::vector<std::int32_t>& ids, std::string_view what) {
    for (std::int32_t id : ids) {
        if (!IsCardId(id)) {
            engine::Log::Warning(std::string(what) + ": card id " + std::to_string(id) +
                                 " is no card; its card shows the back");
        }
    }
    return ids;
}

void WriteSpecialHand(core::OutgoingPacket& packet, std::string_view code) {
    packet.WriteString(code);
    packet.WriteInt16(0);
}

std::string ReadSpecialHand(core::IncomingPacket& packet) {
    std::string code = packet.ReadString();
    // Read only to move past the field that WriteSpecialHand fills with 0.
    packet.ReadInt16();
    return code;
}

std::string_view specialHandLabel(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kLabels{{
        {"FullStraight", "SẢNH RỒNG"},
        {"FullStraightFlush", "SẢNH RỒNG ĐỒNG HOA"},
        {"SixPair", "LỤC PHÉ BÔN"},
        {"FivePairAndATriple", "5 ĐÔI & 1 SÁM CÔ"},
        {"AllFlush", "3 CÁI THÙNG"},
        {"AllStraight", "3 CÁI SẢNH"},
    }};
    // Both the labels and the fallback are string literals, so the returned view stays valid.
    for (const auto& [known, label] : kLabels) {
        if (known == code) return label;
    }
    return "THẮNG TRẮNG";
}

std::string_view placeText(std::int32_t place) {
    static constexpr std::array<std::string_view, 4> kPlaces{"NHẤT", "NHÌ", "BA", "BÉT"};
    // Must come before the cast below: a place of 0 would become a huge index once 1 is taken off
    // and the result made unsigned.
    if (place < 1 || place > static_cast<std::int32_t>(kPlaces.size())) return "";
    return kPlaces[static_cast<std::size_t>(place - 1)];
}

void WriteDrop(core::OutgoingPacket& packet, const std::vector<std::vector<DropEntry>>& groups) {
    packet.WriteByte(static_cast<std::int32_t>(groups.size()));
    for (const std::vector<DropEntry>& group : groups) {
        packet.WriteByte(static_cast<std::int32_t>(group.size()));
        for (const DropEntry& entry : group) {
            packet.WriteByte(entry.slot);
            packet.WriteString(entry.title);
            packet.WriteString(entry.sub);
            packet.WriteByte(entry.point);
            packet.WriteByte(static_cast<std::int32_t>(entry.rows.size()));
            for (const DropEntry::Row& row : entry.rows) {
                packet.WriteByte(row.number);
                packet.WriteUnicodeString(row.name);
                packet.WriteByte(row.points);
            }
        }
    }
}

namespace {

MauBinhSlotResult ReadDropEntry(core::IncomingPacket& packet) {
    MauBinhSlotResult result;
    result.slot = CheckedSlot(packet.ReadByte(), kMauBinhSeats, "DROP");
    const std::string title = packet.ReadString();
    const std::string sub = packet.ReadString();
    // The starting value of the sum: a point of 2 with rows of 1, -1 and 3 gives a total of 5.
    result.total = packet.ReadByte();
    const std::int32_t rowCount = packet.ReadByte();
    for (std::int32_t r = 0; r < rowCount; ++r) {
        MauBinhRowResult row;
        row.row = packet.ReadByte() - 1;
        row.name = packet.ReadUnicodeString();
        row.points = packet.ReadByte();
        row.slot = result.slot;
        result.total += row.points;
        // Checked only after all three fields are read, so the next row starts at the right byte.
        // The points were added above, so a row dropped here still counts in the total.
        if (row.row < 0 || row.row >= static_cast<std::int32_t>(kRowCount)) {
            engine::Log::Warning("DROP: row " + std::to_string(row.row + 1) + " is no row of a hand; dropped");
            continue;
        }
        result.rows.push_back(std::move(row));
    }
    result.title = title;
    // Built after the loop because it copies the finished total.
    result.titleRecord = MauBinhSlotTitle{result.slot, sub, title, result.total};
    return result;
}

}  // namespace

DropResults ReadDrop(core::IncomingPacket& packet) {
    // Read whole before anything is kept, so a frame cut short changes nothing.
    std::vector<std::vector<MauBinhSlotResult>> groups(static_cast<std::size_t>(std::max(0, packet.ReadByte())));
    for (std::vector<MauBinhSlotResult>& group : groups) {
        const std::int32_t entries = packet.ReadByte();
        for (std::int32_t e = 0; e < entries; ++e) group.push_back(ReadDropEntry(packet));
    }
    DropResults results;
    for (std::vector<MauBinhSlotResult>& group : groups) {
        // Evening out each group keeps the two lists equally long, so partners share an index
        // across groups. Groups A B C and D E give first A, D and second B, E, with C dropped.
        if (group.size() % 2 != 0) {
            engine::Log::Warning("DROP: a group of " + std::to_string(group.size()) +
                                 " entries leaves its last one without an opponent; dropped");
            group.pop_back();
        }
        for (std::size_t i = 0; i < group.size(); ++i) {
            (i % 2 == 0 ? results.first : results.second).push_back(std::move(group[i]));
        }
    }
    return results;
}

}  // namespace tables::maubinh
