#pragma once

// What the Chan table reads from the server, and where its cards go.
//
// The readers read a whole message before they return (a message cut short
// throws core::PacketError, so the table changes nothing). Card ids are kept
// as the server sent them: an id outside the deck is logged and later drawn
// face down (FaceIndexOf refuses it), so a move never loses a card.
//
// Every seat has three card lines on the screen:
//   the pair line: the first card of each pair in its upper row, the
//     second in its lower row (the eaten cards join the upper row);
//   the played line: the cards the seat played or drew, in order;
//   the stack: any other line of the board data, all on one spot, drawn in
//     the lower row's container.
// Card k of a line stands at (60 k, 0) from the line's origin, or at
// (-60 k, 0) in a line that grows to the left (then it is put first among
// its siblings): the pair lines of seats 0 and 1, the played lines of
// seats 1 and 2, the stack of seat 1.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "tables/TableReaders.h"

namespace core {
class IncomingPacket;
}

namespace tables::chan {

inline constexpr std::int32_t kDeckSlot = -1;
// The line numbers MOVE uses.
inline constexpr std::int32_t kWirePairLine = 2;
inline constexpr std::int32_t kWirePlayedLine = 3;
// The distance between two cards of a line.
inline constexpr float kCardStep = 60.0f;

// The ids of a list as the table keeps them: all of them, each one outside
// the deck logged (with `what` naming the message). A CardIdFilter.
std::vector<std::int32_t> KeptCardIds(const std::vector<std::int32_t>& ids, std::string_view what);

// MOVE (the shared line move, its ids kept by KeptCardIds). The target
// index is not used.
LineMove ReadMove(core::IncomingPacket& packet);

// What a MOVE is, by the first rule it meets.
enum class MoveKind {
    Played,  // into the played line, from the seat's own hand
    Drawn,   // into the played line, from the deck
    Eat,     // from one seat's played line into another seat's pair line
    Other,   // nothing is drawn
};
MoveKind KindOf(const LineMove& move);

// The board data of the snapshot: each slot's lines, in order; a line's
// position in its slot is its kind (LineOfBoardPosition). Entries of
// negative slots or slots beyond the table are logged and skipped.
std::vector<BoardEntry> ReadChanBoard(core::IncomingPacket& packet, std::int32_t seat_count);

// The end-of-match pushes are read whole and show nothing at this table.
void SkipSpread(core::IncomingPacket& packet);
void SkipShownHand(core::IncomingPacket& packet);
void SkipGameover(core::IncomingPacket& packet);

// ---- where a card goes ----

enum class Line { Pair, Played, Stack };

// The line of a board-data line at `position` in its slot entry.
constexpr Line LineOfBoardPosition(std::size_t position) {
    if (position == 1) return Line::Pair;
    if (position == 2) return Line::Played;
    return Line::Stack;
}

// The containers of a seat's lines.
enum class Row { PairUpper, Played, Lower };
inline constexpr std::size_t kRows = 3;

// Whether `line` of `seat` grows to the left.
constexpr bool GrowsLeft(Line line, std::int32_t seat) {
    switch (line) {
        case Line::Pair: return seat == 0 || seat == 1;
        case Line::Played: return seat == 1 || seat == 2;
        case Line::Stack: return seat == 1;
    }
    return false;
}

struct Placement {
    Row row = Row::Played;
    std::int32_t slot = 0;
    bool growsLeft = false;
};

// Card `i` of the new cards of `line` at `seat`, with `already` cards in
// the line before the first of them (for the pair line, in its upper row).
// A pair puts its first card above and its second below at the same slot.
constexpr Placement PlaceCard(Line line, std::int32_t seat, std::size_t i, std::size_t already) {
    const bool left = GrowsLeft(line, seat);
    const auto n = static_cast<std::int32_t>(already);
    const auto k = static_cast<std::int32_t>(i);
    switch (line) {
        case Line::Pair: return {k % 2 == 0 ? Row::PairUpper : Row::Lower, k / 2 + n, left};
        case Line::Played: return {Row::Played, k + n, left};
        case Line::Stack: return {Row::Lower, 0, left};
    }
    return {};
}

// The anchored position of a card in `slot` of its line.
constexpr engine::Vec2 SlotPosition(const Placement& place) {
    const float x = kCardStep * static_cast<float>(place.slot);
    return {place.growsLeft ? -x : x, 0};
}

}  // namespace tables::chan
