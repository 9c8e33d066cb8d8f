#pragma once

// The Mau Binh table's own messages, beside the framework's readers
// (tables/TableReaders.h): SUBMIT, the player's three rows; the special hand
// that closes SHOW_PLAYER_CARD; DROP, the row-by-row comparisons; and the
// texts of a special hand and a place. Each writer is the one the other
// side uses (the client writes SUBMIT, the local peer the pushes), so both
// speak one codec.
//
//   SUBMIT: int8 3 (the number of rows), then each row, back to front, as a
//   byte list (16-bit count, one byte per card id).
//   SHOW_PLAYER_CARD, after the framework's slot and ids: ASCII special-hand
//   code ("" when the hand is not special), int16 not used.
//   DROP: int8 groups; each group int8 entries; each entry int8 slot, ASCII
//   title, ASCII sub, int8 point, int8 rows, each row int8 number (1 to 3),
//   UTF-16 name, int8 points.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/TableReaders.h"
#include "tables/maubinh/MauBinhRows.h"

namespace core {
class IncomingPacket;
class OutgoingPacket;
}  // namespace core

namespace tables::maubinh {

inline constexpr std::int32_t kMauBinhSeats = 4;

void WriteSubmit(core::OutgoingPacket& packet, const MauBinhRowCards& rows);
// Null for a count other than 3 (a short frame throws, as every read does).
std::optional<MauBinhRowCards> ReadSubmit(core::IncomingPacket& packet);

// The own rows in the board data: the lines of `mySlot` that carry cards,
// line 1 the back row to line 3 the front row. Rows the data does not carry
// stay empty; a line number outside 1..3 is logged and dropped. Nothing for
// a watcher (`mySlot` < 0).
MauBinhRowCards OwnRows(const std::vector<BoardEntry>& entries, std::int32_t mySlot);

// A card-id filter for the framework's readers that keeps every id in its
// place: the shown hand is read by position (row by row), so an id that is
// no card is logged and kept, and its card shows the back.
std::vector<std::int32_t> KeepCardPlaces(const std::vector<std::int32_t>& ids, std::string_view what);

void WriteSpecialHand(core::OutgoingPacket& packet, std::string_view code);
// The special-hand code read after the framework's SHOW_PLAYER_CARD fields.
std::string ReadSpecialHand(core::IncomingPacket& packet);
// The banner label of a special-hand code; an unknown code wins outright as
// "THẮNG TRẮNG".
std::string_view specialHandLabel(std::string_view code);

// GAMEOVER's place: "NHẤT", "NHÌ", "BA", "BÉT" for 1 to 4, "" otherwise.
std::string_view placeText(std::int32_t place);

struct MauBinhRowResult {
    std::int32_t row = 0;  // 0 the back row .. 2 the front row
    std::string name;
    std::int32_t points = 0;
    std::int32_t slot = -1;
    bool operator==(const MauBinhRowResult&) const = default;
};

struct MauBinhSlotTitle {
    std::int32_t slot = -1;
    std::string sub;
    std::string title;
    std::int32_t total = 0;
    bool operator==(const MauBinhSlotTitle&) const = default;
};

// One player's side of one comparison. `slot` is -1 for a slot outside the
// table (logged): the reveal shows that side nowhere.
struct MauBinhSlotResult {
    std::int32_t slot = -1;
    MauBinhSlotTitle titleRecord;
    std::vector<MauBinhRowResult> rows;
    std::int32_t total = 0;  // the entry's point plus the points of its rows
    std::string title;
    bool operator==(const MauBinhSlotResult&) const = default;
};

// Comparison i is first[i] against second[i]. Within a group entries at
// even positions are first sides, at odd positions second sides; a group
// with an odd number of entries leaves its last one unmatched, and it is
// logged and dropped.
struct DropResults {
    std::vector<MauBinhSlotResult> first;
    std::vector<MauBinhSlotResult> second;
};

// The wire fields of one DROP entry, for the writer.
struct DropEntry {
    std::int32_t slot = 0;
    std::string title;
    std::string sub;
    std::int32_t point = 0;
    struct Row {
        std::int32_t number = 1;  // 1 the back row .. 3 the front row
        std::string name;
        std::int32_t points = 0;
    };
    std::vector<Row> rows;
};

void WriteDrop(core::OutgoingPacket& packet, const std::vector<std::vector<DropEntry>>& groups);
DropResults ReadDrop(core::IncomingPacket& packet);

}  // namespace tables::maubinh
