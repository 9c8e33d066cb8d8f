#pragma once

// The table list's fixed rules: the card games it serves (their rows of the
// game catalogue: seats per table, the table scene, the rule forms), how a bet button's number names a room and a bet level,
// which listed tables play-now may pick, the rules a new table is created
// with, and the small readers of the list's replies. Pure pieces; the screen
// (lobby/TableList.h) wires them to its nodes and requests.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameCatalogue.h"
#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"

namespace lobby {

// A card game the table list serves: its row of the game catalogue.
using TableGame = core::TableRules;

// The table rules of that code; null for a code that has no table list.
const TableGame* FindTableGame(std::string_view game_code);

// The maximum bets the create panel's slider chooses from, in slider order.
inline constexpr std::int32_t kMaxBetValues[6] = {10, 50, 100, 200, 500, 1000};
// The value at a slider position, clamped into the list.
std::int32_t MaxBetAt(int slider_position);

// Button n: room n / 10, position n % 10 within it; a room holds four levels.
inline int RoomOfButton(int button) { return button / 10; }
inline int BetIndexOfButton(int button) { return button % 10 + 4 * (button / 10); }

// A previous-scene tag of a table left by a kick ("PhomK", "TLMNK", ...).
bool IsKickedFromTable(std::string_view previous_scene);

// What the list asks for first, by the scene the player came from.
enum class BetListStart { FromLobby, EnterRoomZero, ListAtOnce, Nothing };
BetListStart BetListStartFor(std::string_view previous_scene);

// One bet level of LIST_BET_AMT.
struct BetLevel {
    std::int32_t amount = 0;
    bool enabled = false;
};
// Byte n, n amounts, n flags. Nothing for a short frame.
std::optional<std::vector<BetLevel>> ReadBetLevels(core::IncomingPacket& reply);

// One table of LIST_ZONE_TABLE.
struct ListedTable {
    std::int32_t table_id = 0;
    std::string table_name;  // the player's text: shown as plain text only
    std::int32_t table_type = 0;
    std::int32_t bet_index = 0;
    std::int32_t slot_count = 0;
    bool waiting = false;
    bool locked = false;
};
// Int32 n, then n records. Nothing for a negative count or a short frame.
std::optional<std::vector<ListedTable>> ReadZoneTables(core::IncomingPacket& reply);

// The tables play-now may enter: unlocked, a seat free, of the chosen level.
std::vector<ListedTable> PickableTables(const std::vector<ListedTable>& tables, int capacity,
                                        int bet_index);

// Writes CREATE_RULE's body after the command: the bet index, then the rules
// of a play-now table of that game (max_bet for the games that carry one).
// A game without rules sends the bet index alone.
void WritePlayNowRules(core::OutgoingPacket& packet, std::string_view game_code, int bet_index,
                       std::int32_t max_bet);

// The create panel of a game: the bet it suggests for the player's chip
// balance and which of its optional rows show.
using core::CreateRow;
struct CreatePanelLook {
    std::int64_t suggested_bet = 0;
    CreateRow four_players = CreateRow::Unchanged;
    bool max_bet = false;  // the maximum-bet row, set to its top when shown
};
CreatePanelLook CreatePanelLookOf(std::string_view game_code, std::int64_t chip);

// The highest bet index whose amount lies below `suggested`; 0 when none does.
int SuggestedBetIndex(const std::vector<std::int32_t>& amounts, std::int64_t suggested);

// Writes CREATE_RULE's body for a table opened from the create panel: as
// play-now, except that Tien Len seats four or two players as the player
// chose, and Chan or a game without rules sends the bet index alone.
void WriteCreatePanelRules(core::OutgoingPacket& packet, std::string_view game_code, int bet_index,
                           std::int32_t max_bet, bool four_players);

// The "maxBet" attribute of GET_TABLE_DATA as a number; previous when the
// text is not a whole 32-bit number.
std::int64_t MaxBetOrPrevious(std::string_view text, std::int64_t previous);

// The dotted place path of a table: "Lobby.<game>.<room>.<table>".
std::string TablePath(std::string_view game_code, int room, std::string_view table_id);

}  // namespace lobby
