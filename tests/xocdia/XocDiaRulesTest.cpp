// The Xoc Dia rules without a screen: the chips that show an amount, the bet
// texts of the wire, the seats a table's players take, the order of the
// settlement, the side-bet amount, and the messages read back as written.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/PacketError.h"
#include "tables/SeatMap.h"
#include "tables/TableFrames.h"
#include "xocdia/XocDiaControler.h"
#include "xocdia/XocDiaMessages.h"
#include "xocdia/XocDiaRules.h"

namespace xocdia {
namespace {

using V = std::vector<std::int64_t>;

// ChipStack works greedily: it takes the largest chip of 20, 10, 5 or 1 table bets that still
// fits, then goes on with the rest. Sixteen units give 10 + 5 + 1. The comparison covers the order
// too, so the chips must come from the largest down.
TEST(XocDiaRulesTest, AChipStackShowsTheAmountWithTheFewestChips) {
    constexpr std::int64_t u = 1000;
    struct Case {
        std::int64_t amount;
        V chips;
    };
    const std::vector<Case> cases = {
        {u, {u}},
        {5 * u, {5 * u}},
        {10 * u, {10 * u}},
        {20 * u, {20 * u}},
        {11 * u, {10 * u, u}},
        {15 * u, {10 * u, 5 * u}},
        {16 * u, {10 * u, 5 * u, u}},
        {9 * u, {5 * u, u, u, u, u}},
        {3 * u, {u, u, u}},
        // A doubled or repeated bet above twenty units: twenties first.
        {45 * u, {20 * u, 20 * u, 5 * u}},
        {40 * u, {20 * u, 20 * u}},
        // What is left below a unit shows no chip; the totals carry it.
        {1500, {u}},
        {999, {}},
        {0, {}},
        {-5 * u, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChipStack(c.amount, u), c.chips) << c.amount;
    // A table bet of 0 gives an empty stack rather than a division by zero.
    EXPECT_EQ(ChipStack(5000, 0), V{}) << "no table bet yet";
    // A table bet beyond 32-bit floats keeps its chips exact.
    constexpr std::int64_t big = 16'777'217;
    // 16,777,217 is 2^24 + 1, the first whole number a 32-bit float cannot hold. Arithmetic in
    // float would miss the exact five-unit chip of 83,886,085.
    EXPECT_EQ(ChipStack(5 * big, big), V{5 * big});
    EXPECT_EQ(ChipFace(5 * big, big), 1);
}

// The face is an index from 0 to 3 for chips of 1, 5, 10 and 20 table bets. An amount that is no
// chip, such as 2000 at a bet of 1000, falls back to face 0, and so does a table bet of 0.
TEST(XocDiaRulesTest, AChipFaceFollowsItsValueInTableBets) {
    EXPECT_EQ(ChipFace(1000, 1000), 0);
    EXPECT_EQ(ChipFace(5000, 1000), 1);
    EXPECT_EQ(ChipFace(10000, 1000), 2);
    EXPECT_EQ(ChipFace(20000, 1000), 3);
    EXPECT_EQ(ChipFace(2000, 1000), 0);
    EXPECT_EQ(ChipFace(2000, 0), 0);
}

TEST(XocDiaRulesTest, BetTextsKeepOnlyWholeAmountsOnDoors) {
    int dropped = 0;
    // The item 0-1 is left out of the result but not counted as dropped: it is well formed and has
    // nothing to lay.
    EXPECT_EQ(ParseBetList("2000-0;0-1;5000-3", &dropped), (std::vector<DoorAmount>{{2000, 0}, {5000, 3}}));
    EXPECT_EQ(dropped, 0);
    dropped = 0;
    // The five drops are abc, 100-9 with a door that does not exist, 1e3-1 with an exponent, and
    // 7- and -2, which each lack one of the two numbers. The empty item between the semicolons is
    // not counted.
    EXPECT_EQ(ParseBetList("abc;100-9;1e3-1;7-;-2;;300-5;-100-2", &dropped), (std::vector<DoorAmount>{{300, 5}}));
    EXPECT_EQ(dropped, 5) << "the negative amount is a well-formed item, skipped like 0";
    EXPECT_EQ(ParseBetList(""), std::vector<DoorAmount>{});
    EXPECT_EQ(ParseBetItem("1500-1"), (DoorAmount{1500, 1}));
    // Twenty nines do not fit in 64 bits, and the item is refused instead of wrapping round to
    // some other amount.
    EXPECT_EQ(ParseBetItem("99999999999999999999-1"), std::nullopt);
    // The first dash is the amount's sign and the second one separates the door, so splitting at
    // the first dash would break this item. ParseBetItem hands the negative amount back;
    // ParseBetList is what leaves it out.
    EXPECT_EQ(ParseBetItem("-1-2"), (DoorAmount{-1, 2}));
    EXPECT_EQ(ParseBetItem(" 1-2"), std::nullopt);
}

// The seats the players of a snapshot take, in wire order, as the table reads them.
TEST(XocDiaRulesTest, TheDealerSitsAtTheTopAndThePlayerAtTheBottom) {
    struct Entry {
        std::int32_t slot;
        bool dealer = false;
    };
    struct Case {
        const char* what;
        std::int32_t my_slot;
        std::vector<Entry> entries;
        std::map<std::int32_t, std::int32_t> seats;  // slot -> seat
    };
    // The player gets seat 0 and another dealer seat 3. Anyone else aims for the seat as far on as
    // their slot is from the player's, or takes the first free one if that is 3 or taken. In the
    // fifth case slot 3 is sent to seat 1, so slot 1 finds it taken and gets seat 2.
    const std::vector<Case> cases = {
        {"a watcher, the dealer in slot 0", -1, {{0, true}, {1}, {2}}, {{0, 3}, {1, 1}, {2, 2}}},
        {"seated in slot 4, the dealer in slot 0", 4, {{0, true}, {4}, {5}}, {{0, 3}, {4, 0}, {5, 1}}},
        {"a relative 3 takes the first free seat", 2, {{2}, {5}}, {{2, 0}, {5, 1}}},
        {"the player who deals keeps seat 0", 2, {{2, true}, {3}, {5}}, {{2, 0}, {3, 1}, {5, 2}}},
        {"the dealer named after the others", 0, {{3}, {1}, {6, true}}, {{3, 1}, {1, 2}, {6, 3}}},
        {"a full table", 0, {{0}, {1}, {2}, {3, true}, {4}, {5}, {6}},
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}},
    };
    const tables::TablePolicy& policy = XocDiaPolicy();
    for (const Case& c : cases) {
        tables::SeatMap seats(policy.seatCount, policy.seatOrder, policy.dealerSeat);
        seats.mySlot = c.my_slot;
        // The dealer's slot is set before the first Place, because the dealer may come last on the
        // wire and seat 3 has to be kept free until then.
        for (const Entry& entry : c.entries) {
            if (entry.dealer) seats.ownerSlot = entry.slot;
        }
        for (const Entry& entry : c.entries) {
            tables::PlayerEntry wire;
            wire.slot = entry.slot;
            wire.owner = entry.dealer;
            // Players are placed in wire order, which decides who gets a free seat first. A failed
            // Place ends the test, as it would also shift the seats of those who follow.
            ASSERT_TRUE(seats.Place(*seats.MakeRecord(wire))) << c.what << ": slot " << entry.slot;
        }
        for (const auto& [slot, seat] : c.seats) {
            EXPECT_EQ(seats.SeatOfSlot(slot, tables::UnknownSlot::NoSeat), seat) << c.what << ": slot " << slot;
        }
        for (std::int32_t slot = 0; slot < kSeatCount; ++slot) {
            if (!c.seats.contains(slot)) {
                EXPECT_EQ(seats.SeatOfSlot(slot, tables::UnknownSlot::NoSeat), std::nullopt)
                    << c.what << ": slot " << slot << " has nobody and no seat";
            }
        }
    }
}

TEST(XocDiaRulesTest, TheSettlementRunsTheSoldDoorFirstThenTheDealer) {
    using S = SettleStep;
    using Plan = std::vector<SettleAction>;
    // The braces start every door at false, so just the listed doors hold chips.
    const auto chips = [](std::initializer_list<std::int32_t> doors) {
        std::array<bool, kDoorCount> has{};
        for (std::int32_t door : doors) has[static_cast<std::size_t>(door)] = true;
        return has;
    };
    struct Case {
        const char* what;
        SettleInput input;
        Plan plan;
    };
    // Doors without chips appear in no step, and a step without doors is left out. In the second
    // case doors 1 and 5 win and 4 loses: the dealer collects 4, then pays 1 and 5, then the
    // winners collect. A sold door stays out of the dealer's steps, and if nobody bought it, its
    // chips go back whatever the result. Fields a case omits keep defaults that mean no sale and
    // no chips.
    const std::vector<Case> cases = {
        {"odd wins, no special door", {.winGate = 1, .winSpecial = 0, .doorHasChips = chips({0, 1, 2, 3, 4, 5})},
         {{S::DealerCollects, {0, 2, 3, 4, 5}}, {S::DealerPays, {1}}, {S::WinnersCollect, {1}}}},
        {"odd and door 5 win, in that order", {.winGate = 1, .winSpecial = 5, .doorHasChips = chips({1, 4, 5})},
         {{S::DealerCollects, {4}}, {S::DealerPays, {1, 5}}, {S::WinnersCollect, {1, 5}}}},
        {"no chips, no sale", {.winGate = 0, .winSpecial = 2}, {}},
        {"the even door sold, bought and won",
         {.soldGate = 0, .gateBought = true, .winGate = 0, .doorHasChips = chips({0, 1})},
         {{S::BuyerPays, {0}}, {S::BuyerSettles, {0}}, {S::DealerCollects, {1}}}},
        {"the even door sold and bought, odd wins",
         {.soldGate = 0, .gateBought = true, .winGate = 1, .doorHasChips = chips({0, 1})},
         {{S::BuyerCollects, {0}}, {S::DealerPays, {1}}, {S::WinnersCollect, {1}}}},
        {"the odd door sold and not bought",
         {.soldGate = 1, .gateBought = false, .winGate = 0, .doorHasChips = chips({0, 1})},
         {{S::SaleReturned, {1}}, {S::DealerPays, {0}}, {S::WinnersCollect, {0}}}},
        {"a sold door without chips", {.soldGate = 1, .gateBought = true, .winGate = 1, .doorHasChips = chips({0})},
         {{S::DealerCollects, {0}}}},
        {"a winning door without chips pays nothing", {.winGate = 0, .winSpecial = 3, .doorHasChips = chips({0, 1})},
         {{S::DealerCollects, {1}}, {S::DealerPays, {0}}, {S::WinnersCollect, {0}}}},
        {"a winning door the server cannot have", {.winGate = 7, .winSpecial = 9, .doorHasChips = chips({0})},
         {{S::DealerCollects, {0}}}},
    };
    for (const Case& c : cases) EXPECT_EQ(SettlementPlan(c.input), c.plan) << c.what;
}

TEST(XocDiaRulesTest, SaleAndResultDoors) {
    EXPECT_EQ(CancelledBySale(0), (std::array<std::int32_t, 2>{2, 3}));
    EXPECT_EQ(CancelledBySale(1), (std::array<std::int32_t, 2>{4, 5}));
    EXPECT_EQ(WinningDoors(1, 0), std::vector<std::int32_t>{1});
    EXPECT_EQ(WinningDoors(0, 3), (std::vector<std::int32_t>{0, 3}));
    // A special result of 1 adds nothing, because 0 and 1 are the even and odd doors themselves
    // and only one of them can win.
    EXPECT_EQ(WinningDoors(0, 1), std::vector<std::int32_t>{0});
}

TEST(XocDiaRulesTest, SideBetAmountsAreWholeMoney) {
    EXPECT_EQ(SideBetAmountText(1000, 3), "3,000 Man");
    EXPECT_EQ(SideBetAmountText(1'500'000, 10), "15,000,000 Man") << "never an exponent";
    // Units are rounded down, so 5600 at 1000 gives 5, but never below 1, so 500 still gives 1.
    EXPECT_EQ(SideBetUnits(5600, 1000), 5);
    EXPECT_EQ(SideBetUnits(500, 1000), 1);
    EXPECT_EQ(GroupedMoney(-1500), "-1,500");
}

// The frame is called DIVIDE_CHIP whatever record it carries, so the read functions passed in
// cannot depend on its name. The command still has to be written before the record's own fields.
template <typename Record, typename Write, typename Read>
Record RoundTrip(const Record& record, Write write, Read read) {
    core::OutgoingPacket packet("DIVIDE_CHIP");
    packet.WriteCommand();
    write(packet, record);
    core::IncomingPacket reader(packet.ToBytes());
    return read(reader);
}

TEST(XocDiaRulesTest, MessagesReadBackAsWrittenAndDropSlotsTheTableLacks) {
    // Slot 9 is written like the others and left out on reading, so the check on slots belongs to
    // the reader.
    const DivideChip divide{.faceCount = 3, .winGate = 1, .winSpecial = 4, .results = {{0, 2000}, {3, -1000}, {9, 5}}};
    const DivideChip read = RoundTrip(divide, WriteDivideChip, ReadDivideChip);
    EXPECT_EQ(read.results, (std::vector<RoundResult>{{0, 2000}, {3, -1000}}));
    EXPECT_EQ(read.winSpecial, 4);

    const XocDiaBoard board{.entries = {{1, "1000-0", true}, {12, "5000-1", false}}, .history = {0, 1, 3}};
    const XocDiaBoard board_read = RoundTrip(board, WriteXocDiaBoard, ReadXocDiaBoard);
    EXPECT_EQ(board_read.entries, (std::vector<BoardBets>{{1, "1000-0", true}}));
    // The written 3 comes back as 1, since 3 is odd (3 & 1 = 1).
    EXPECT_EQ(board_read.history, (std::vector<std::int32_t>{0, 1, 1})) << "a result is its lowest bit";

    const SideBet bet{.type = 1, .slotID = 2, .betId = 5, .gateId = 0};
    EXPECT_EQ(RoundTrip(bet, WriteSideBet, ReadSideBet), bet);
    const tables::PlayerAttr attribute =
        RoundTrip(tables::PlayerAttr{.slot = 4, .icon = "bet", .content = "2000-1", .action = 0},
                  tables::WritePlayerAttr, tables::ReadPlayerAttr);
    EXPECT_EQ(attribute.content, "2000-1");

    // A frame cut short is refused whole.
    core::OutgoingPacket cut("DIVIDE_CHIP");
    cut.WriteCommand();
    cut.WriteByte(2);
    cut.WriteByte(0);
    cut.WriteByte(0);
    cut.WriteByte(3);
    cut.WriteByte(1);
    core::IncomingPacket reader(cut.ToBytes());
    // The exception is the only outcome, so a caller gets no record holding just the results that
    // arrived.
    EXPECT_THROW(ReadDivideChip(reader), core::PacketError);
}

}  // namespace
}  // namespace xocdia
