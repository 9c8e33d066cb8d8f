/*
 * Turns bet amounts into slider units, packets and seat labels, and reads and writes the betting
 * messages. Nothing here keeps state: the caller passes in the round's highest bet and stores the
 * one RaiseLabel returns. Amounts are worked out in 64 bits and narrowed, with a clamp, only where
 * a slider or an outgoing bet needs it. Each Write function mirrors its Read function field by
 * field, so a change to one has to be made in the other.
 */
#include "tables/Betting.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/AppUtils.h"
#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/TableFrames.h"
#include "tables/TableReaders.h"

namespace tables {

namespace {

// The stake of Xi Dach goes out in 16 bits.
constexpr std::int64_t kLargestStake = std::numeric_limits<std::int16_t>::max();

// Whole units only, rounded down: 250 at a unit of 100 is 2. A zero or negative unit or amount
// gives 0, which also keeps the division from dividing by zero.
std::int32_t Units(std::int64_t amount, std::int64_t unit) {
    if (unit <= 0 || amount <= 0) return 0;
    return static_cast<std::int32_t>(std::min<std::int64_t>(amount / unit, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::optional<core::OutgoingPacket> BetActionPacket(std::string_view action, std::int32_t slider_value,
                                                    std::int64_t bet_unit) {
    struct Named {
        std::string_view action;
        const char* command;
    };
    constexpr Named kActions[] = {{"fold", "FOLD"}, {"call", "CALL"}, {"check", "CHECK"}, {"raise", "RAISE"},
                                  {"open", "OPEN"}, {"hit", "HIT"},   {"stay", "STAY"},   {"bet", "BET"}};
    // The match is exact and case-sensitive: "Raise" finds nothing and gives null.
    const auto named = std::find_if(std::begin(kActions), std::end(kActions),
                                    [&](const Named& entry) { return entry.action == action; });
    if (named == std::end(kActions)) return std::nullopt;
    core::OutgoingPacket packet(named->command);
    packet.WriteCommand();
    if (action == "raise") {
        // Negative inputs count as 0, and the product is formed in 64 bits before the cap to
        // Int32. Slider 5 at a unit of 100 sends 500.
        const std::int64_t amount = std::max<std::int64_t>(slider_value, 0) * std::max<std::int64_t>(bet_unit, 0);
        packet.WriteInt32(static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max())));
    } else if (action == "bet") {
        // A stake goes out as units, so bet_unit plays no part here: slider 5 sends 5.
        packet.WriteInt16(static_cast<std::int32_t>(std::clamp<std::int64_t>(slider_value, 0, kLargestStake)));
    }
    return packet;
}

SliderBounds RaiseBounds(BetVariant variant, const RaiseInput& input) {
    const std::int64_t unit = input.betUnit;
    SliderBounds bounds;
    switch (variant) {
        case BetVariant::Poker: {
            // With a unit of 100, no table multiple and a balance of 750, the cap falls from 1000
            // to 750 and the maximum is 7 units.
            std::int64_t cap = unit * input.maxMultiple;
            if (cap == 0) cap = unit * 10;
            cap = std::min(cap, input.balance);
            // std::clamp needs its upper bound at or above the lower one; the inner max keeps that
            // true when a negative balance pulls the cap below 0.
            const std::int64_t last = std::clamp<std::int64_t>(input.lastAmount, 0, std::max<std::int64_t>(cap, 0));
            bounds.maximum = Units(cap, unit);
            bounds.value = Units(last, unit);
            if (bounds.value == 0) bounds.value = 1;
            break;
        }
        case BetVariant::Stud:
            // With 900 left, a highest bet of 250 and a unit of 100, 650 remains and the maximum
            // is 6. When the highest bet is above what is left, Units turns the negative
            // difference into 0.
            bounds.maximum = Units(input.available - input.maxBet, unit);
            bounds.value = 1;
            break;
        case BetVariant::Stake: {
            const std::int64_t cap = input.maxAmount > 0 ? input.maxAmount : unit * 50;
            bounds.maximum = static_cast<std::int32_t>(
                std::min<std::int64_t>(Units(std::min(cap, input.balance), unit), kLargestStake));
            // Opens at the last stake, held between 1 and the maximum: a last stake of 4000 at a
            // unit of 100 opens at 32 when the maximum is 32. The inner max keeps the clamp's
            // bounds in order when the maximum is 0.
            bounds.value = std::clamp(Units(input.lastAmount, unit), 1, std::max(bounds.maximum, 1));
            break;
        }
    }
    return bounds;
}

std::int64_t SliderAmount(float value, std::int64_t bet_unit) {
    // Written as a negated test so that NaN also gives 0; the conversion to an integer below would
    // be undefined for it.
    if (!(value > 0)) return 0;
    return static_cast<std::int64_t>(std::floor(value)) * bet_unit;
}

std::optional<std::int64_t> BetUnitOf(std::string_view table_bet) {
    try {
        const std::int64_t unit = core::AppUtils::ParseGrouped(table_bet);
        // A unit of zero or less falls through to the same warning as text that fails to parse, so
        // callers get either a positive unit or null.
        if (unit > 0) return unit;
    } catch (const std::exception&) {
    }
    engine::Log::Warning("Betting: the table bet \"" + std::string(table_bet) + "\" is no amount; no raise is offered");
    return std::nullopt;
}

RaisePush ReadRaise(core::IncomingPacket& packet) {
    RaisePush raise;
    raise.slot = packet.ReadByte();
    raise.type = packet.ReadString();
    raise.betAmount = packet.ReadInt32();
    raise.potAmount = packet.ReadInt32();
    return raise;
}

void WriteRaise(core::OutgoingPacket& packet, const RaisePush& raise) {
    packet.WriteByte(raise.slot);
    packet.WriteString(raise.type);
    packet.WriteInt32(raise.betAmount);
    packet.WriteInt32(raise.potAmount);
}

RaiseOutcome RaiseLabel(BetVariant variant, const RaisePush& raise, std::int64_t max_bet, std::int64_t base_bet) {
    RaiseOutcome outcome;
    outcome.maxBet = max_bet;
    // Widened before the subtraction, so two Int32 values cannot overflow it. A bet of 500 with
    // 200 already in the pot shows 300.
    outcome.seatBet = static_cast<std::int64_t>(raise.betAmount) - raise.potAmount;
    const bool higher = raise.betAmount > max_bet;
    // Returns before the highest bet is touched: at a base bet of 100, a push of 100 gives no
    // label and hands max_bet back unchanged, though seatBet is already set.
    if (variant == BetVariant::Stud && raise.betAmount <= base_bet) return outcome;
    if (higher) outcome.maxBet = raise.betAmount;
    // Strictly higher is a raise: against a highest bet of 200, 300 reads as a raise and 200 as a
    // call.
    ActionLabel label = higher ? ActionLabel{kRaiseWord, ActionStyle::Raise, true}
                               : ActionLabel{kCallWord, ActionStyle::Call, true};
    // At the poker table only a call or a raise shows its word.
    if (variant == BetVariant::Poker) label.shown = raise.type == "call" || raise.type == "raise";
    outcome.label = label;
    return outcome;
}

ActionLabel FoldLabel() {
    return {kFoldWord, ActionStyle::Fold, true};
}

ActionLabel CheckLabel() {
    return {kCheckWord, ActionStyle::Check, true};
}

DivideChip ReadDivideChip(core::IncomingPacket& packet, std::int32_t seat_count) {
    DivideChip divide;
    const std::int32_t count = packet.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) {
        PayoutEntry entry;
        entry.slot = packet.ReadByte();
        entry.betAmount = packet.ReadInt32();
        entry.earnAmount = packet.ReadInt32();
        // The check comes after all three fields are read, so a dropped entry does not shift the
        // ones behind it.
        if (CheckedSlot(entry.slot, seat_count, "DIVIDE_CHIP") < 0) continue;
        divide.entries.push_back(entry);
    }
    divide.pot = packet.ReadInt32();
    return divide;
}

void WriteDivideChip(core::OutgoingPacket& packet, const DivideChip& divide) {
    packet.WriteByte(static_cast<std::int32_t>(divide.entries.size()));
    for (const PayoutEntry& entry : divide.entries) {
        packet.WriteByte(entry.slot);
        packet.WriteInt32(entry.betAmount);
        packet.WriteInt32(entry.earnAmount);
    }
    packet.WriteInt32(divide.pot);
}

BetBoard ReadBetBoard(core::IncomingPacket& packet, const BetBoardLayout& layout) {
    BetBoard board;
    board.amount = packet.ReadInt32();
    const std::int32_t entries = packet.ReadByte();
    for (std::int32_t e = 0; e < entries; ++e) {
        BetBoardEntry entry;
        entry.slot = packet.ReadByte();
        entry.groups = ReadBoardGroups(packet, nullptr);
        // The amounts are on the wire only under this condition. WriteBetBoard tests the same one;
        // if the two differed, every later field would be read from the wrong place.
        if (entry.slot >= 0 || layout.centreHasAmounts) {
            entry.available = packet.ReadInt32();
            entry.bet = packet.ReadInt32();
            entry.potShare = packet.ReadInt32();
        }
        board.entries.push_back(std::move(entry));
    }
    // The number of markers is not sent; it comes from the layout, so reader and writer must use
    // the same one.
    for (std::size_t m = 0; m < layout.markerCount; ++m) board.markers.push_back(packet.ReadByte());
    return board;
}

void WriteBetBoard(core::OutgoingPacket& packet, const BetBoard& board, const BetBoardLayout& layout) {
    packet.WriteInt32(board.amount);
    packet.WriteByte(static_cast<std::int32_t>(board.entries.size()));
    for (const BetBoardEntry& entry : board.entries) {
        packet.WriteByte(entry.slot);
        WriteBoardGroups(packet, entry.groups);
        if (entry.slot >= 0 || layout.centreHasAmounts) {
            packet.WriteInt32(entry.available);
            packet.WriteInt32(entry.bet);
            packet.WriteInt32(entry.potShare);
        }
    }
    for (std::size_t m = 0; m < layout.markerCount; ++m) {
        packet.WriteByte(m < board.markers.size() ? board.markers[m] : -1);
    }
}

std::optional<std::int32_t> PotWinner(const DivideChip& divide) {
    std::optional<std::int32_t> winner;
    for (const PayoutEntry& entry : divide.entries) {
        // A later earner replaces an earlier one: earnings of 0, 500 and 200 give the third
        // entry's slot.
        if (entry.earnAmount >= 1) winner = entry.slot;
    }
    return winner;
}

}  // namespace tables
