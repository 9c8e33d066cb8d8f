// The betting rules of the tables with bets as tables of cases: the raise
// slider's bounds, the labels of each push, the pot's winner, the actions'
// requests; the pushes read back from their writers; a bet action sent from
// the fixture's probe table.

#include <gtest/gtest.h>

#include "core/IncomingPacket.h"
#include "engine/Log.h"
#include "tables/Betting.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using test::ProbeTable;

// RaiseBounds answers in bet units, not money: the money that limits the raise is divided by the
// unit and the remainder dropped, so a balance of 1550 at 100 a unit gives 15. Inputs a row leaves
// out keep their defaults, which is how a table without a maximum is written.
TEST(BettingTest, TheRaiseSliderCountsBetUnitsWithinEachTablesBounds) {
    struct Case {
        const char* what;
        BetVariant variant;
        RaiseInput input;
        // The most units that can be bet, then the units taken from the last amount. The second is
        // 350 / 50 = 7 in one row, and is held to the first in another, where 2000 / 100 = 20
        // becomes 15. Without a last amount it is 1, even when the maximum is 0.
        SliderBounds bounds;
    };
    // The cap depends on the variant. Poker falls back to ten units, Stake to fifty, and a smaller
    // balance lowers either: 12500 / 1000 gives 12 although the table would allow 200. Stud first
    // takes the highest bet off what is available, so 25000 - 5000 leaves 20 units, and 4000 -
    // 5000 counts as 0 rather than as a negative. A unit of 0 has to give 0 without a division.
    const std::vector<Case> cases = {
        {"poker: ten units without a table maximum", BetVariant::Poker, {.betUnit = 100, .balance = 5000}, {10, 1}},
        {"poker: the balance bounds the cap", BetVariant::Poker,
         {.betUnit = 100, .maxMultiple = 20, .balance = 1550, .lastAmount = 2000}, {15, 15}},
        {"poker: the last raise", BetVariant::Poker, {.betUnit = 50, .balance = 5000, .lastAmount = 350}, {10, 7}},
        {"poker: no bet unit", BetVariant::Poker, {.betUnit = 0, .balance = 5000}, {0, 1}},
        {"xi to: what is left above the highest bet", BetVariant::Stud,
         {.betUnit = 1000, .available = 25000, .maxBet = 5000}, {20, 1}},
        {"xi to: nothing left", BetVariant::Stud, {.betUnit = 1000, .available = 4000, .maxBet = 5000}, {0, 1}},
        {"xi dach: fifty units without a table maximum", BetVariant::Stake,
         {.betUnit = 1000, .balance = 1000000, .lastAmount = 3000}, {50, 3}},
        {"xi dach: the balance bounds the stake", BetVariant::Stake,
         {.betUnit = 1000, .maxAmount = 200000, .balance = 12500, .lastAmount = 30000}, {12, 12}},
        {"xi dach: 16 bits on the wire", BetVariant::Stake,
         {.betUnit = 1, .maxAmount = 1000000, .balance = 1000000}, {32767, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(RaiseBounds(c.variant, c.input), c.bounds) << c.what;
    // The slider's fraction is dropped before multiplying: 7.6 becomes 7, and 7 * 50 is 350.
    // Rounding would bet 400.
    EXPECT_EQ(SliderAmount(7.6f, 50), 350);
    // The table's bet is display text, so its thousands comma has to be skipped. Text that gives
    // no usable unit yields nullopt instead of a number.
    EXPECT_EQ(BetUnitOf("1,000"), 1000);
    engine::LogCapture log;
    EXPECT_EQ(BetUnitOf("-3"), std::nullopt) << "a bet level, not an amount";
    EXPECT_EQ(BetUnitOf("abc"), std::nullopt);
}

TEST(BettingTest, EachPushGivesTheSeatItsLabel) {
    struct Case {
        const char* what;
        BetVariant variant;
        RaisePush raise;
        // The highest bet before the push; the outcome hands back the one that the next push is
        // compared with.
        std::int64_t max_bet;
        std::int64_t base_bet;
        // No label means the seat keeps the one it has. That differs from a label whose last field
        // is false, which changes the word without showing it.
        std::optional<ActionLabel> label;
        std::int64_t new_max;
    };
    const ActionLabel raised{kRaiseWord, ActionStyle::Raise, true};
    const ActionLabel called{kCallWord, ActionStyle::Call, true};
    // Poker looks at the type as well as the amount: a "check" push of 400 over 200 takes the
    // raise word and lifts the maximum, but stays unshown. Stud goes by amounts alone, hence the
    // meaningless "x": 300 over 100 raises, and 300 against 300 calls.
    const std::vector<Case> cases = {
        {"poker: a higher bet raises", BetVariant::Poker, {1, "raise", 200, 0}, 0, 0, raised, 200},
        {"poker: the same bet calls", BetVariant::Poker, {2, "call", 200, 0}, 200, 0, called, 200},
        {"poker: another type changes the word, unshown", BetVariant::Poker, {2, "check", 400, 0}, 200, 0,
         ActionLabel{kRaiseWord, ActionStyle::Raise, false}, 400},
        {"xi to: at the base bet the label stays", BetVariant::Stud, {1, "", 100, 0}, 100, 100, std::nullopt, 100},
        {"xi to: above it a raise shows whatever the type", BetVariant::Stud, {1, "x", 300, 0}, 100, 100, raised, 300},
        {"xi to: the same amount again calls", BetVariant::Stud, {2, "x", 300, 0}, 300, 100, called, 300},
    };
    for (const Case& c : cases) {
        const RaiseOutcome outcome = RaiseLabel(c.variant, c.raise, c.max_bet, c.base_bet);
        EXPECT_EQ(outcome.label, c.label) << c.what;
        EXPECT_EQ(outcome.maxBet, c.new_max) << c.what;
    }
    // The push carries the whole bet and the part already in the pot, so the seat shows 500 - 200
    // = 300.
    EXPECT_EQ(RaiseLabel(BetVariant::Poker, {1, "raise", 500, 200}, 0, 0).seatBet, 300) << "the bet not in the pot";
    EXPECT_EQ(FoldLabel(), (ActionLabel{kFoldWord, ActionStyle::Fold, true}));
    EXPECT_EQ(CheckLabel(), (ActionLabel{kCheckWord, ActionStyle::Check, true}));
}

TEST(BettingTest, ThePushesAreReadBackAndThePotGoesToTheLastEarner) {
    core::OutgoingPacket raise("RAISE");
    // The command id has to precede the body, because the reading side expects it there.
    raise.WriteCommand();
    WriteRaise(raise, {3, "raise", 900, 100});
    core::IncomingPacket read_raise(raise.ToBytes());
    const RaisePush pushed = ReadRaise(read_raise);
    EXPECT_EQ(pushed.type, "raise");
    EXPECT_EQ(pushed.potAmount, 100);
    // Nothing may be left over: a field written but not read would show up here even if the values
    // above matched.
    EXPECT_EQ(read_raise.Remaining(), 0u);

    engine::LogCapture log;
    core::OutgoingPacket divide("DIVIDE_CHIP");
    divide.WriteCommand();
    // The bad slot stands in the middle on purpose. Its fields must still be consumed, or slot 4
    // and the pot after it would be read from the wrong bytes.
    WriteDivideChip(divide, {{{0, 500, 0}, {2, 500, 900}, {9, 1, 1}, {4, 500, 400}}, 1400});
    core::IncomingPacket read_divide(divide.ToBytes());
    const DivideChip paid = ReadDivideChip(read_divide, 5);
    EXPECT_EQ(paid.entries.size(), 3u) << "slot 9 is no slot of a five-seat table";
    EXPECT_TRUE(log.Contains("slot 9"));
    EXPECT_EQ(paid.pot, 1400);
    // Position decides, not size: slot 2 earned 900 and slot 4 only 400, yet slot 4 comes later.
    EXPECT_EQ(PotWinner(paid), 4) << "the last entry with a positive earning";
    EXPECT_EQ(PotWinner({{{0, 500, 0}, {1, 500, -500}}, 0}), std::nullopt) << "nobody earned: the pot stays";
}

// Poker's board: the centre has no amounts and three markers close it; Xi
// To's centre has its amounts and nothing follows the entries.
TEST(BettingTest, TheBettingBoardIsReadBackInEachTablesLayout) {
    // Slot -1 is the centre and carries cards only. A face-up group lists its ids, while a
    // face-down one has just a count, since its cards are not known.
    const BetBoard written{.amount = 950,
                           .entries = {{.slot = -1, .groups = {{.kind = 2, .faceDown = false, .count = 0, .ids = {26, 9}}}},
                                       {.slot = 0,
                                        .groups = {{.kind = 1, .faceDown = false, .count = 0, .ids = {0, 13}},
                                                   {.kind = 2, .faceDown = true, .count = 2, .ids = {}}},
                                        .available = 9000,
                                        .bet = 300,
                                        .potShare = 50}},
                           .markers = {0, 1, 2}};
    for (const BetBoardLayout& layout : {kPokerBoard, kXiToBoard}) {
        SCOPED_TRACE(layout.markerCount);
        core::OutgoingPacket packet("START_MATCH");
        packet.WriteCommand();
        WriteBetBoard(packet, written, layout);
        core::IncomingPacket read(packet.ToBytes());
        const BetBoard board = ReadBetBoard(read, layout);
        EXPECT_EQ(read.Remaining(), 0u);
        EXPECT_EQ(board.amount, 950);
        ASSERT_EQ(board.entries.size(), 2u);
        EXPECT_EQ(board.entries[0].groups.at(0).ids, (std::vector<std::int32_t>{26, 9}));
        EXPECT_TRUE(board.entries[1].groups.at(1).faceDown);
        EXPECT_EQ(board.entries[1].groups.at(1).count, 2);
        EXPECT_EQ(board.entries[1].available, 9000);
        EXPECT_EQ(board.entries[1].bet, 300);
        EXPECT_EQ(board.entries[1].potShare, 50);
        // The same three markers are given to both layouts; the layout alone decides whether they
        // are written and read.
        EXPECT_EQ(board.markers.size(), layout.markerCount);
    }
    // The Poker centre's twelve bytes of amounts are not on the wire.
    core::OutgoingPacket poker("START_MATCH");
    core::OutgoingPacket xito("START_MATCH");
    WriteBetBoard(poker, written, kPokerBoard);
    WriteBetBoard(xito, written, kXiToBoard);
    // Xi To's packet is longer by the centre's amounts and shorter by Poker's three markers of one
    // byte each, a difference of 9.
    EXPECT_EQ(xito.ToBytes().size() - poker.ToBytes().size(), 12u - 3u);
}

TEST(BettingTest, EachActionHasItsRequest) {
    struct Case {
        std::string action;
        std::string bytes;  // after the command id, as hex
    };
    // With 7 units of 50, a raise sends the money as four bytes, 7 * 50 = 350 = 0x15E, while a bet
    // sends the bare unit count as two. The others have no body.
    const std::vector<Case> cases = {
        {"fold", ""}, {"check", ""}, {"raise", "00 00 01 5E"}, {"bet", "00 07"}, {"hit", ""},
    };
    for (const Case& c : cases) {
        const std::optional<core::OutgoingPacket> packet = BetActionPacket(c.action, 7, 50);
        ASSERT_TRUE(packet) << c.action;
        std::vector<std::uint8_t> bytes = packet->ToBytes();
        std::string hex;
        // The first two bytes are the command id, which the cases leave out.
        for (std::size_t i = 2; i < bytes.size(); ++i) {
            static const char* kDigits = "0123456789ABCDEF";
            if (!hex.empty()) hex += ' ';
            hex += kDigits[bytes[i] >> 4];
            hex += kDigits[bytes[i] & 15];
        }
        EXPECT_EQ(hex, c.bytes) << c.action;
    }
    EXPECT_FALSE(BetActionPacket("allin", 1, 1));
    // 32767 is 7F FF. Unclamped, 100000 is 0x186A0 and would end in A0, so the last byte is enough
    // to tell them apart.
    const std::optional<core::OutgoingPacket> huge = BetActionPacket("bet", 100000, 1);
    EXPECT_EQ(huge->ToBytes().back(), 0xFF) << "the stake is clamped to 32767";
}

class BetActionTableTest : public test::TableTest {};

TEST_F(BetActionTableTest, ABetActionGoesOutWithoutAWaitAndAnUnknownOneNot) {
    BettingSession("50", 20, "poker");
    ProbeTable* table = OpenProbe<ProbeTable>(TienLenPolicy(), core::SessionData::TableBet);
    // Whatever opening the table sent must go, as the count at the end covers the bet actions
    // alone.
    ClearSent();
    const std::optional<std::int64_t> unit = BetUnitOf(core::SessionData::TableBet);
    ASSERT_EQ(unit, 50);
    // The balance would allow 5000 / 50 = 100 units, so the 20 comes from the session's table
    // maximum.
    const SliderBounds bounds =
        RaiseBounds(BetVariant::Poker, {.betUnit = *unit, .maxMultiple = core::SessionData::TableMaxBet, .balance = 5000});
    EXPECT_EQ(bounds.maximum, 20);
    // The fold follows with no reply to the raise in between; it would be refused if a bet action
    // waited for its answer.
    EXPECT_TRUE(table->SendBetAction("raise", 7, *unit));
    EXPECT_TRUE(table->SendBetAction("fold"));
    engine::LogCapture log;
    EXPECT_FALSE(table->SendBetAction("allin"));
    EXPECT_TRUE(log.Contains("\"allin\" is no bet action"));
    EXPECT_EQ(SentTexts("RAISE"), (std::vector<std::string>{"RAISE 350"}));
    EXPECT_EQ(SentTexts("FOLD"), (std::vector<std::string>{"FOLD"}));
    // The refused action must leave no packet behind, under any command name.
    EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace
}  // namespace tables
