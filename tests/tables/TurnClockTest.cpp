// The turn clock's rules as tables of cases, then on the fixture's probe
// table: rings centred on the owner, a ring that hides under a second, the
// match clock and the countdown's steps.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tables/TurnClock.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using test::Fields;
using test::ProbeTable;
using test::Snapshot;

// Checks the turn clock at two levels. The first two tests call RingSeats and RingFill directly
// with tables of cases, so no table is opened. The later ones open a probe table under a policy
// built here, feed it a snapshot and then SET_TURN pushes, and step time between checks of the
// rings. The snapshot goes first because it says who sits where and who owns the table, which
// decides the seats a later turn lights.
TEST(TurnClockTest, WhichRingsRunForATurn) {
    const std::vector<bool> taken = {true, true, false, true, true, false};
    struct Case {
        const char* what;
        TurnRings rings;
        std::int32_t slot;
        std::optional<std::int32_t> slot_seat;
        std::optional<std::int32_t> owner_seat;
        std::vector<std::int32_t> seats;
    };
    const std::vector<Case> cases = {
        {"the turn seat", TurnRings::TurnSeat, 2, 4, 1, {4}},
        {"a slot where nobody sits", TurnRings::TurnSeat, 2, std::nullopt, 1, {}},
        {"the everyone slot at a one-ring table", TurnRings::TurnSeat, kEveryoneSlot, std::nullopt, 1, {}},
        {"everyone but the owner", TurnRings::OwnerOrEveryoneElse, kEveryoneSlot, std::nullopt, 1, {0, 3, 4}},
        {"the owner for any slot", TurnRings::OwnerOrEveryoneElse, 4, 3, 1, {1}},
        {"no owner", TurnRings::OwnerOrEveryoneElse, 4, 3, std::nullopt, {}},
        {"everyone", TurnRings::Everyone, kEveryoneSlot, std::nullopt, 1, {0, 1, 3, 4}},
        {"everyone's table, one turn", TurnRings::Everyone, 3, 0, 1, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RingSeats({RingEnd::Stays, c.rings}, c.slot, c.slot_seat, c.owner_seat, taken), c.seats) << c.what;
    }
}

// The fill is the share of time left, kept at zero once the turn overruns: 5 of 20 seconds gives
// 0.75, and 30 of 20 gives 0. No value means no ring at all, as for a zero duration, which leaves
// nothing to divide by.
TEST(TurnClockTest, HowARingEmptiesAndEnds) {
    struct Case {
        RingEnd end;
        float duration;
        float elapsed;
        std::optional<float> fill;
    };
    const std::vector<Case> cases = {
        {RingEnd::Stays, 20, 5, 0.75f},         {RingEnd::HidesUnderOneSecond, 20, 5, 0.75f},
        {RingEnd::Stays, 20, 19.5f, 0.025f},    {RingEnd::HidesUnderOneSecond, 20, 19.5f, std::nullopt},
        {RingEnd::Stays, 20, 30, 0.0f},         {RingEnd::Stays, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> fill = RingFill({c.end, TurnRings::TurnSeat}, c.duration, c.elapsed);
        // Must be an ASSERT: it ends the test on a mismatch, so the expected value below is never
        // dereferenced while empty.
        ASSERT_EQ(fill.has_value(), c.fill.has_value()) << c.duration << " " << c.elapsed;
        if (fill) {
            EXPECT_NEAR(*fill, *c.fill, 1e-4) << c.duration << " " << c.elapsed;
        }
    }
}

const TablePolicy& OwnerRingTable() {
    // Static, so the returned reference outlives the call and every caller gets the same policy.
    static const TablePolicy policy = [] {
        TablePolicy p = TienLenPolicy();
        p.controller = "OwnerRings";
        p.seatCount = 6;
        p.turnClock = {RingEnd::Stays, TurnRings::OwnerOrEveryoneElse};
        return p;
    }();
    return policy;
}

const TablePolicy& ShortRingTable() {
    static const TablePolicy policy = [] {
        TablePolicy p = TienLenPolicy();
        p.controller = "ShortRings";
        p.seatCount = 9;
        p.turnClock = {RingEnd::HidesUnderOneSecond, TurnRings::TurnSeat};
        return p;
    }();
    return policy;
}

class TurnClockTableTest : public test::TableTest {
  protected:
    bool RingShown(ProbeTable* table, int seat) { return table->SeatView(seat)->turnRing->GetNode().ActiveSelf(); }
};

TEST_F(TurnClockTableTest, RingsCentredOnTheOwnerRunForEveryoneElse) {
    ProbeTable* table = OpenProbe<ProbeTable>(OwnerRingTable());
    Snapshot snap;
    snap.Me(0).Playing().Player(0, "demo", 1).Player(1, "lan", 1, /*owner=*/true).Player(3, "minh", 1);
    Reply(snap.Frame());
    // The fields are slot, duration and elapsed seconds.
    Push(Fields().Byte(kEveryoneSlot).Int16(10).Int16(0).Push("SET_TURN"));
    EXPECT_TRUE(RingShown(table, 0));
    EXPECT_FALSE(RingShown(table, 1)) << "the owner deals";
    EXPECT_TRUE(RingShown(table, 3));
    // Half of the 10 seconds; the tolerance of 0.02 allows 0.2 seconds of frame rounding.
    t.StepSeconds(5);
    EXPECT_NEAR(table->SeatView(3)->turnRing->FillAmount(), 0.5f, 0.02f);
    Push(Fields().Byte(3).Int16(10).Int16(0).Push("SET_TURN"));
    EXPECT_FALSE(RingShown(table, 0));
    EXPECT_FALSE(RingShown(table, 3));
    EXPECT_TRUE(RingShown(table, 1)) << "any other turn is the owner's";
}

TEST_F(TurnClockTableTest, AShortRingHidesUnderASecondAndTheClocksStep) {
    ProbeTable* table = OpenProbe<ProbeTable>(ShortRingTable());
    Reply(Snapshot().Me(0).Playing().Player(0, "demo", 1).Player(4, "lan", 1).Frame());
    // The turn arrives with 5 of its 20 seconds gone, so the ring starts at 0.75 instead of full.
    Push(Fields().Byte(4).Int16(20).Int16(5).Push("SET_TURN"));
    EXPECT_NEAR(table->SeatView(4)->turnRing->FillAmount(), 0.75f, 0.01f);
    // 5 + 13.8 = 18.8 seconds gone, 1.2 left: still shown. The next 0.4 leaves 0.8, under the
    // limit.
    t.StepSeconds(13.8);
    EXPECT_TRUE(RingShown(table, 4));
    t.StepSeconds(0.4);
    EXPECT_FALSE(RingShown(table, 4)) << "less than a second left";
    EXPECT_FALSE(table->ringRunning);

    table->StartMatchClock(3);
    // The extra 0.05 puts the check just past the second tick, clear of its edge. Ticks report the
    // seconds left after each step, so the starting 3 is not among them.
    t.StepSeconds(2.05);
    EXPECT_EQ(table->matchClockSeconds, 1);
    EXPECT_TRUE(table->MatchClockRunning());
    t.StepSeconds(1.0);
    EXPECT_EQ(table->matchClockSeconds, 0);
    EXPECT_FALSE(table->MatchClockRunning());
    EXPECT_EQ(table->clockTicks, (std::vector<std::int32_t>{2, 1, 0}));

    // The special slot turns the same command into a countdown. Stepping 4.5 seconds outlasts its
    // 4, so the last step is recorded too.
    Push(Fields().Byte(TurnFields::kCountdownSlot).Int16(4).Int16(0).Push("SET_TURN"));
    t.StepSeconds(4.5);
    EXPECT_EQ(table->countdownSteps, (std::vector<std::string>{"CHUẨN BỊ", "2", "1", "BẮT ĐẦU"}));
}

}  // namespace
}  // namespace tables
