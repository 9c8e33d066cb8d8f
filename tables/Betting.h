#pragma once

// The betting of the tables with bets (Poker, Xi To, Xi Dach; Xoc Dia
// later) as pure rules, and its messages: the actions the player sends, the
// RAISE and DIVIDE_CHIP pushes and the betting board with their readers and
// writers, the seat's
// action label for each push, the raise slider's bounds, the seat's bet and
// the pot's winner. The table draws what these say (chips, labels, pot);
// every amount is the server's.
//
//   const SliderBounds bounds = RaiseBounds(BetVariant::Poker, {.betUnit = 100, .balance = 5000});
//   slider->SetMaximum(bounds.maximum);                  // 10 (ten times the bet unit)
//   core::OutgoingPacket raise = *BetActionPacket("raise", bounds.value, 100);  // RAISE 100
//
// The slider counts bet units at every table: its maximum is the table's
// cap (or the balance, when lower) in whole units, its amount is value x
// unit, and the stake of Xi Dach goes out as the unit count in 16 bits,
// clamped to what 16 bits hold.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OutgoingPacket.h"
#include "tables/TableReaders.h"

namespace core {
class IncomingPacket;
}

namespace tables {

// Which table's betting rules apply.
enum class BetVariant {
    Poker,  // the nine-seat table: a cap of a bet multiple, the last raise remembered
    Stud,   // Xi To: what the player has left above the highest bet; labels above the base bet
    Stake,  // Xi Dach: one stake before the deal, up to the table maximum
};

// The action label's words and their styles (the label fonts by index).
inline constexpr const char* kFoldWord = "ÚP";
inline constexpr const char* kRaiseWord = "TỐ";
inline constexpr const char* kCheckWord = "Xem";
inline constexpr const char* kCallWord = "THEO";
enum class ActionStyle { Fold = 0, Raise = 1, Check = 2, Call = 3 };

struct ActionLabel {
    std::string text;
    ActionStyle style = ActionStyle::Call;
    bool shown = true;
    bool operator==(const ActionLabel&) const = default;
};

// ---- the player's actions ----

// The request of a bet action ("fold", "call", "check", "raise", "open";
// Xi Dach: "hit", "stay", "bet"): RAISE carries the amount value x unit as
// Int32, BET the unit count as Int16. Null for any other action. The table
// sends it with core::Request and no reply handler: the answer is the push.
std::optional<core::OutgoingPacket> BetActionPacket(std::string_view action, std::int32_t slider_value,
                                                    std::int64_t bet_unit);

// ---- the raise slider ----

struct RaiseInput {
    std::int64_t betUnit = 0;      // the table bet
    std::int64_t maxMultiple = 0;  // Poker: the table's maximum bet in units (0: ten units)
    std::int64_t maxAmount = 0;    // Xi Dach: the table's maximum stake (0: fifty units)
    std::int64_t balance = 0;      // the balance of the table's currency
    std::int64_t available = 0;    // Xi To: what the player has left to bet
    std::int64_t maxBet = 0;       // Xi To: the highest bet of the round
    std::int64_t lastAmount = 0;   // Poker: the last raise; Xi Dach: the last stake (amounts)
};
struct SliderBounds {
    std::int32_t maximum = 0;  // in bet units
    std::int32_t value = 0;    // where the slider opens, in bet units
    bool operator==(const SliderBounds&) const = default;
};
SliderBounds RaiseBounds(BetVariant variant, const RaiseInput& input);
// The amount of a slider value: its whole part times the unit.
std::int64_t SliderAmount(float value, std::int64_t bet_unit);
// The bet unit of the table bet text ("1,000" or "1000"); null when it is no amount.
std::optional<std::int64_t> BetUnitOf(std::string_view table_bet);

// ---- the pushes ----

// RAISE: slot, the action's type ("call", "raise", ...), the seat's bet and
// the part of it already in the pot.
struct RaisePush {
    std::int32_t slot = -1;
    std::string type;
    std::int32_t betAmount = 0;
    std::int32_t potAmount = 0;
};
RaisePush ReadRaise(core::IncomingPacket& packet);
void WriteRaise(core::OutgoingPacket& packet, const RaisePush& raise);

// The label a RAISE gives the seat, and the round's new highest bet;
// `base_bet` is Xi To's first bet of the board (a raise at or below it
// leaves the label as it was: null).
struct RaiseOutcome {
    std::optional<ActionLabel> label;
    std::int64_t maxBet = 0;
    // What the seat's bet chip shows: the bet not yet in the pot.
    std::int64_t seatBet = 0;
};
RaiseOutcome RaiseLabel(BetVariant variant, const RaisePush& raise, std::int64_t max_bet, std::int64_t base_bet);
// The labels of FOLD and CHECK.
ActionLabel FoldLabel();
ActionLabel CheckLabel();

// DIVIDE_CHIP: each seat's bet and what it earned, then the pot.
struct PayoutEntry {
    std::int32_t slot = -1;
    std::int32_t betAmount = 0;
    std::int32_t earnAmount = 0;
};
struct DivideChip {
    std::vector<PayoutEntry> entries;
    std::int32_t pot = 0;
};
// Entries of slots outside the table's `seat_count` are logged and dropped.
DivideChip ReadDivideChip(core::IncomingPacket& packet, std::int32_t seat_count);
void WriteDivideChip(core::OutgoingPacket& packet, const DivideChip& divide);
// The board data of Poker and Xi To (the snapshot's last section while a
// match runs, and START_MATCH's after its match points): first an amount
// (Poker: the pot as the server counts it; Xi To: the board's first bet),
// then one entry per slot with its card groups (as the card tables' board
// data: a face-down count, or face-up ids) and, for a seat, what it has
// left, its bet of the round and its share already in the pot. Poker's
// board is the centre slot (-1), which carries no amounts, and the board
// closes with the slots of its three markers (dealer, small and big blind).
// Slots and ids come as the server sent them: the table checks each
// against its seats and cards.
struct BetBoardEntry {
    std::int32_t slot = -1;
    std::vector<BoardGroup> groups;
    std::int32_t available = 0;
    std::int32_t bet = 0;
    std::int32_t potShare = 0;
};
struct BetBoard {
    std::int32_t amount = 0;
    std::vector<BetBoardEntry> entries;
    std::vector<std::int32_t> markers;  // Poker's dealer, small and big blind slots
};
// Where the two tables' boards differ.
struct BetBoardLayout {
    bool centreHasAmounts = true;   // a negative slot carries the three amounts too
    std::size_t markerCount = 0;    // marker slots after the entries
};
inline constexpr BetBoardLayout kPokerBoard{.centreHasAmounts = false, .markerCount = 3};
inline constexpr BetBoardLayout kXiToBoard{.centreHasAmounts = true, .markerCount = 0};
BetBoard ReadBetBoard(core::IncomingPacket& packet, const BetBoardLayout& layout);
// Writes `board` in `layout`; a board with fewer markers than the layout's
// is closed with empty ones (-1).
void WriteBetBoard(core::OutgoingPacket& packet, const BetBoard& board, const BetBoardLayout& layout);

// The slot the pot goes to: the last entry with a positive earning; null
// when nobody earned (the pot then stays where it is).
std::optional<std::int32_t> PotWinner(const DivideChip& divide);

}  // namespace tables
