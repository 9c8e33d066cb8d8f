/*
 * Works out what the table draws from the server's amounts, bet texts and results; each function
 * depends on its arguments alone. ParseBetList cuts a text into items for ParseBetItem, ChipStack
 * splits an amount into chip values, and ChipFace finds the picture index of such a value.
 * SettlementPlan takes the paying doors from WinningDoors and returns the chip moves as an ordered
 * list, moving nothing itself.
 */
#include "xocdia/XocDiaRules.h"

#include <algorithm>
#include <charconv>

#include "core/AppUtils.h"

namespace xocdia {

std::vector<std::int64_t> ChipStack(std::int64_t amount, std::int64_t unit) {
    std::vector<std::int64_t> chips;
    if (unit <= 0 || amount <= 0) return chips;
    std::int64_t rest = amount;
    // Walking backwards gives the largest chip first, which relies on kChipMultipliers being
    // ascending. With a unit of 1000, 38500 becomes 20000, 10000, 5000 and three of 1000; the last
    // 500 gets no chip.
    for (auto multiple = kChipMultipliers.rbegin(); multiple != kChipMultipliers.rend(); ++multiple) {
        const std::int64_t value = *multiple * unit;
        // A stack never holds more chips of one kind than it has to: the
        // twenties repeat, every smaller chip shows at most the rest below
        // the next larger one (so 9u is 5u and four units).
        const std::int64_t count = rest / value;
        for (std::int64_t i = 0; i < count; ++i) chips.push_back(value);
        rest -= count * value;
    }
    return chips;
}

std::int32_t ChipFace(std::int64_t value, std::int64_t unit) {
    if (unit <= 0) return 0;
    // The loop tests faces 3, 2 and 1; face 0 needs no test because it is the fallback.
    for (std::size_t face = kChipMultipliers.size(); face-- > 1;) {
        if (value == kChipMultipliers[face] * unit) return static_cast<std::int32_t>(face);
    }
    return 0;
}

std::optional<DoorAmount> ParseBetItem(std::string_view text) {
    // The amount may itself carry a sign, so the door follows the last '-'.
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos || dash == 0) return std::nullopt;
    const std::optional<std::int64_t> amount = core::AppUtils::ParseWhole(text.substr(0, dash));
    const std::optional<std::int64_t> door = core::AppUtils::ParseWhole(text.substr(dash + 1));
    // The range is checked on the 64-bit value: narrowed first, 4294967297 would pass as door 1.
    if (!amount || !door || *door < 0 || *door >= kDoorCount) return std::nullopt;
    return DoorAmount{*amount, static_cast<std::int32_t>(*door)};
}

std::vector<DoorAmount> ParseBetList(std::string_view text, int* dropped) {
    std::vector<DoorAmount> items;
    std::size_t start = 0;
    // An empty piece is skipped without being counted, so a trailing ";" is harmless. After the
    // last item start becomes size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view item = text.substr(start, end - start);
        if (!item.empty()) {
            if (const std::optional<DoorAmount> parsed = ParseBetItem(item)) {
                // An item such as "0-1" is well formed, so it is left out without counting as
                // dropped.
                if (parsed->amount > 0) items.push_back(*parsed);
            } else if (dropped) {
                ++*dropped;
            }
        }
        start = end + 1;
    }
    return items;
}

std::array<std::int32_t, 2> CancelledBySale(std::int32_t sold_gate) {
    if (sold_gate == kEvenDoor) return {2, 3};
    // Every value but the even door lands here, kNoSale included, so the caller must know that a
    // door was sold.
    return {4, 5};
}

std::vector<std::int32_t> WinningDoors(std::int32_t win_gate, std::int32_t win_special) {
    std::vector<std::int32_t> doors;
    if (win_gate == kEvenDoor || win_gate == kOddDoor) doors.push_back(win_gate);
    // A special result of 0 or 1 means none; letting it through could list the even or odd door
    // twice.
    if (win_special > kOddDoor && IsDoor(win_special)) doors.push_back(win_special);
    return doors;
}

std::string GroupedMoney(std::int64_t amount) {
    if (amount < 0) {
        // Negating as unsigned also holds for the smallest int64, whose size does not fit in an
        // int64.
        const std::uint64_t size = 0 - static_cast<std::uint64_t>(amount);
        return "-" + core::AppUtils::GroupDigits(std::to_string(size));
    }
    return core::AppUtils::GroupDigits(std::to_string(amount));
}

std::string SideBetAmountText(std::int64_t table_bet, std::int64_t units) {
    return GroupedMoney(table_bet * units) + " Man";
}

std::int64_t SideBetUnits(std::int64_t slider_amount, std::int64_t table_bet) {
    if (table_bet <= 0) return 1;
    // The division rounds down: at a table bet of 1000, 7500 gives 7 units, and 400 is raised to
    // 1.
    return std::max<std::int64_t>(1, slider_amount / table_bet);
}

// Example: the even door is sold, bought and wins with special door 2, and chips lie on 0, 1 and
// 2. The plan is BuyerPays 0, BuyerSettles 0, DealerCollects 1, DealerPays 2, WinnersCollect 2.
std::vector<SettleAction> SettlementPlan(const SettleInput& input) {
    std::vector<SettleAction> plan;
    const auto has_chips = [&](std::int32_t door) {
        // IsDoor comes first because kNoSale, cast to an index, would lie far outside the array.
        return IsDoor(door) && input.doorHasChips[static_cast<std::size_t>(door)];
    };
    const bool sold = IsDoor(input.soldGate) && input.soldGate <= kOddDoor;
    if (sold && has_chips(input.soldGate)) {
        // An unbought sale gives the chips back whether the door won or lost.
        if (!input.gateBought) {
            plan.push_back({SettleStep::SaleReturned, {input.soldGate}});
        } else if (input.soldGate == input.winGate) {
            plan.push_back({SettleStep::BuyerPays, {input.soldGate}});
            plan.push_back({SettleStep::BuyerSettles, {input.soldGate}});
        } else {
            plan.push_back({SettleStep::BuyerCollects, {input.soldGate}});
        }
    }
    const std::vector<std::int32_t> winners = WinningDoors(input.winGate, input.winSpecial);
    std::vector<std::int32_t> losing;
    std::vector<std::int32_t> paid;
    for (std::int32_t door = 0; door < kDoorCount; ++door) {
        // The sold door is skipped even when nobody bought it, since its chips were already moved
        // by the steps above.
        if (!has_chips(door) || (sold && door == input.soldGate)) continue;
        if (std::find(winners.begin(), winners.end(), door) == winners.end()) losing.push_back(door);
    }
    for (std::int32_t door : winners) {
        if (has_chips(door) && !(sold && door == input.soldGate)) paid.push_back(door);
    }
    if (!losing.empty()) plan.push_back({SettleStep::DealerCollects, losing});
    if (!paid.empty()) {
        plan.push_back({SettleStep::DealerPays, paid});
        plan.push_back({SettleStep::WinnersCollect, paid});
    }
    return plan;
}

}  // namespace xocdia
