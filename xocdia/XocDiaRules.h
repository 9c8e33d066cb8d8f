#pragma once

// The rules of the Xoc Dia table that hold without a screen: the doors, the
// chips that show an amount, the bet texts of the wire, the side-bet text and
// the order in which a round's chips are settled. The table
// (XocDiaControler) draws what these say; every amount is the server's and
// every amount is money in Int64 (the table bet is the unit).
//
//   ChipStack(16000, 1000);                        // {10000, 5000, 1000}
//   ParseBetList("2000-0;0-1;5000-3");             // {{2000, 0}, {5000, 3}}
//   SettlementPlan({.soldGate = 0, .gateBought = true, .winGate = 0, ...});
//
// A door, amount or slot read from the server passes the checks here before
// it selects anything: a door outside 0 to 5 or an amount that is not a
// whole decimal number drops its item (logged by the reader that asked).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xocdia {

// The six doors: 0 even ("CHẴN"), 1 odd ("LẺ"), 2 and 3 the special doors
// of the even side, 4 and 5 those of the odd side.
inline constexpr std::int32_t kDoorCount = 6;
inline constexpr std::int32_t kEvenDoor = 0;
inline constexpr std::int32_t kOddDoor = 1;
// The seats round the table, and the dealer's seat when the dealer is
// another player (the player who deals keeps seat 0).
inline constexpr std::int32_t kSeatCount = 7;
inline constexpr std::int32_t kDealerSeat = 3;
// The chips of the chip choice, in table bets.
inline constexpr std::array<std::int64_t, 4> kChipMultipliers{1, 5, 10, 20};
// The door a dealer sells when selling nothing.
inline constexpr std::int32_t kNoSale = -1;

constexpr bool IsDoor(std::int32_t door) { return door >= 0 && door < kDoorCount; }

// The chip values that show `amount` on a door, largest first: above twenty
// units as many twenty-unit chips as fit, then ten, five and one unit as
// the rest needs. Whatever is left below one unit shows no chip (the door
// totals move by the amount itself; the chips only show it). A unit of 0
// or less shows nothing.
std::vector<std::int64_t> ChipStack(std::int64_t amount, std::int64_t unit);

// The face of a chip of `value` (0: one unit, 1: five, 2: ten, 3: twenty);
// any other value shows the one-unit face.
std::int32_t ChipFace(std::int64_t value, std::int64_t unit);

// One amount on one door, as the bet texts carry it ("2000-3").
struct DoorAmount {
    std::int64_t amount = 0;
    std::int32_t door = 0;
    bool operator==(const DoorAmount&) const = default;
};

// "amount-door": null when a part is missing or no number, or the door is no door.
std::optional<DoorAmount> ParseBetItem(std::string_view text);
// Items joined by ";": those with an amount above 0 on a door, in order.
// `dropped` (when given) counts the items that were malformed.
std::vector<DoorAmount> ParseBetList(std::string_view text, int* dropped = nullptr);

// The special doors a sale cancels: 2 and 3 when the even door is sold,
// 4 and 5 when the odd one is.
std::array<std::int32_t, 2> CancelledBySale(std::int32_t sold_gate);

// The doors a result pays: `winGate`, then `winSpecial` when it is a special door.
std::vector<std::int32_t> WinningDoors(std::int32_t win_gate, std::int32_t win_special);

// Money as the table writes it: digit groups joined by "," ("-1,500").
std::string GroupedMoney(std::int64_t amount);
// The amount of a side bet: the table bet times the units, then " Man".
std::string SideBetAmountText(std::int64_t table_bet, std::int64_t units);
// The units a side-bet slider's value stands for: at least one.
std::int64_t SideBetUnits(std::int64_t slider_amount, std::int64_t table_bet);

// The steps of the settlement after the bowl opened, each after the one
// before: the sold door first, then the dealer's collection and payment,
// then the winners collect.
enum class SettleStep {
    BuyerPays,         // the buyer pays one chip per chip on the sold door, which won
    BuyerSettles,      // the sold door's chips and the buyer's payment go to their owners
    BuyerCollects,     // the sold door lost: its chips go to the buyer
    SaleReturned,      // nobody bought: the sold door's chips go back to their owners
    DealerCollects,    // the chips of every losing door go to the dealer
    DealerPays,        // the dealer pays one chip per chip on each winning door
    WinnersCollect,    // the winning doors' chips and the dealer's payment go to their owners
};

struct SettleInput {
    std::int32_t soldGate = kNoSale;
    bool gateBought = false;
    std::int32_t winGate = 0;
    std::int32_t winSpecial = 0;
    // The doors with chips on them when the settlement starts.
    std::array<bool, kDoorCount> doorHasChips{};
};

struct SettleAction {
    SettleStep step = SettleStep::DealerCollects;
    // The doors the step moves chips of.
    std::vector<std::int32_t> doors;
    bool operator==(const SettleAction&) const = default;
};

// The settlement of a round, in order. The sold door takes no part in the
// dealer's steps; a step with nothing to move is left out. No chips on
// any door: no step at all.
std::vector<SettleAction> SettlementPlan(const SettleInput& input);

}  // namespace xocdia
