#pragma once

// Readers of the table framework's messages: the table-data and match-point
// sections of the table snapshot, the seat, turn and kick pushes and the bet
// levels, the reveal of a hand and game over. Each reader reads its whole message or section first and returns
// a plain record, so a message cut short throws core::PacketError before a
// table has changed anything. Values used as indexes are checked here
// against the table's seat count: a slot outside 0 to count - 1 is logged
// and dropped (a negative own slot means the player watches).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {
class IncomingPacket;
}

namespace tables {

// The seat count of the four-seat tables (Tien Len, Phom, Chan).
inline constexpr std::int32_t kFourSeats = 4;

// A slot of a table of `seat_count` seats.
constexpr bool IsSlot(std::int32_t slot, std::int32_t seat_count) {
    return slot >= 0 && slot < seat_count;
}

// One player as the table data and SLOT_IN_TABLE_CHANGED carry it.
struct PlayerEntry {
    std::int32_t slot = -1;
    std::int64_t userId = 0;
    std::string nick;
    std::int32_t avatarNumber = 0;
    std::string avatar;
    bool statusFlag = false;
    bool owner = false;
    std::int64_t chip = 0;
    std::int64_t man = 0;
    std::int64_t thirdAmount = 0;
    std::int32_t extraByte = 0;
};

// The turn fields of the table data and of SET_TURN.
struct TurnFields {
    static constexpr std::int32_t kCountdownSlot = -2;
    std::int32_t slot = -1;
    std::int32_t duration = 0;
    std::int32_t elapsed = 0;
};

struct TableData {
    std::int32_t mySlot = -1;  // -1 while watching
    bool playing = false;
    // Every entry in wire order, including those with a slot outside the
    // table (their owner byte still names the owner).
    std::vector<PlayerEntry> players;
    TurnFields turn;
    std::int32_t stateId = 0;
};

// The table-data section of a table of `seat_count` seats. `third_amount`:
// the entries carry the third amount (the Man and Chan tables).
TableData ReadTableData(core::IncomingPacket& packet, std::int32_t seat_count, bool third_amount);

// The match-point section: int8 count, then (int8 slot, int32 points).
std::vector<std::pair<std::int32_t, std::int32_t>> ReadMatchPoints(core::IncomingPacket& packet);

// SLOT_IN_TABLE_CHANGED: an empty nick means the slot was vacated.
PlayerEntry ReadSlotChange(core::IncomingPacket& packet);

// SET_TURN. `elapsed_on_countdown` false: the elapsed field is not read
// for the countdown slot (the Man board).
TurnFields ReadSetTurn(core::IncomingPacket& packet, bool elapsed_on_countdown = true);

struct KickNotice {
    std::int32_t status = 0;
    std::string content;
};
KickNotice ReadKick(core::IncomingPacket& packet);

// LIST_BET_AMT (core::BetLevels): the amount of bet level `index`; null
// when the reply has no such level.
std::optional<std::int32_t> ReadBetLevel(core::IncomingPacket& packet, std::int32_t index);

// The PLAYER_PROFILE reply a seat tap asks for (core::PlayerCardRecord):
// only its friend flag (1: the two players are friends) is used; false when
// the reply ends before it.
bool ReadProfileFriendFlag(core::IncomingPacket& packet);

// The board-data section, the last section of the snapshot and of
// START_MATCH: for each slot its card lines (a line's kind, then either
// the number of its face-down cards or its card ids).
inline constexpr std::int32_t kCentreSlot = -1;

struct BoardGroup {
    std::int32_t kind = 0;
    bool faceDown = true;
    std::int32_t count = 0;
    std::vector<std::int32_t> ids;
};

struct BoardEntry {
    std::int32_t slot = 0;  // a slot of the table, or kCentreSlot
    std::vector<BoardGroup> groups;
};

// What a table keeps of the card ids of a list (`what` names the message
// for the log line): the 52-card tables drop ids that are no card
// (ValidCardIds); a table with a deck of its own passes its own check.
using CardIdFilter = std::vector<std::int32_t> (*)(const std::vector<std::int32_t>& ids,
                                                   std::string_view what);

// One slot's card lines, a count first; the ids go through `filter` (null:
// as the server sent them, for a table that checks them itself).
std::vector<BoardGroup> ReadBoardGroups(core::IncomingPacket& packet, CardIdFilter filter);

// `has_centre`: the table has a centre (slot -1) with cards of its own;
// otherwise, like any slot beyond the table's `seat_count`, an entry for it
// is logged and dropped. The ids of each line go through `filter` (by
// default, ids that are no card are dropped).
std::vector<BoardEntry> ReadBoardData(core::IncomingPacket& packet, std::int32_t seat_count,
                                      bool has_centre, CardIdFilter filter = nullptr);

// MOVE at the tables whose cards pass between numbered lines (Phom, Chan),
// in wire order: the ids, the source slot (-1: the deck) and line, the
// target slot and line, and the target index. The ids go through `filter`
// (by default, ids that are no card are dropped); the slots are the
// table's to check.
struct LineMove {
    std::vector<std::int32_t> ids;
    std::int32_t sourceSlot = -1;
    std::int32_t sourceLine = 0;
    std::int32_t targetSlot = 0;
    std::int32_t targetLine = 0;
    std::int32_t targetIndex = 0;
};
LineMove ReadLineMove(core::IncomingPacket& packet, CardIdFilter filter = nullptr);

// SHOW_PLAYER_CARD: the slot, then the ids of the hand it reveals. A slot
// outside the table comes back as -1; the ids go through `filter` (by
// default, ids that are no card are dropped).
struct ShownHand {
    std::int32_t slot = -1;
    std::vector<std::int32_t> ids;
};
ShownHand ReadShowPlayerCard(core::IncomingPacket& packet, std::int32_t seat_count,
                             CardIdFilter filter = nullptr);

struct Result {
    std::int32_t slot = 0;
    std::int32_t rank = 0;
    std::int64_t amount = 0;
};
// GAMEOVER: int8 count, then (int8 slot, int8 rank, int64 amount); entries
// whose slot is no slot are dropped.
std::vector<Result> ReadGameover(core::IncomingPacket& packet, std::int32_t seat_count);

// A slot read from a push, checked: one outside the table's `seat_count`
// slots is logged and comes back as -1.
std::int32_t CheckedSlot(std::int32_t slot, std::int32_t seat_count, const char* what);

// The own slot as the server sent it, checked: a negative value is -1 (the
// player watches), a value beyond the last slot is logged and read as -1.
std::int32_t CheckedOwnSlot(std::int32_t slot, std::int32_t seat_count, const char* what);

// SET_PLAYER_ATTR: slot, icon, content (an amount or points at Xi Dach;
// most tables leave it empty), action.
struct PlayerAttr {
    std::int32_t slot = -1;
    std::string icon;
    std::string content = {};
    std::int32_t action = 0;
};
PlayerAttr ReadPlayerAttr(core::IncomingPacket& packet);

// A game-over amount as the seats show it: "+1,000", "-1,000", "+0".
std::string AmountText(std::int64_t amount);

}  // namespace tables
