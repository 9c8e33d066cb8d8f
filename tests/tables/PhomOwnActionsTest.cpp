// The Phom table's own actions: the queue of own moves that wait for the
// hand to settle, the selection check and request of each state button,
// and the place of an eaten card.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/phom/PhomOwnActions.h"
#include "tests/tables/WireFrames.h"

namespace tables::phom {
namespace {

// Checks the queue that holds back own moves, and the stateless functions behind the buttons and
// the eaten card. PendingActions runs a pushed action at once while idle and keeps it while busy.
// BeginBusy and EndBusy nest, so two begins need two ends before the waiting actions run, in the
// order they were pushed. SelectionProblem, ActionCommand and ActionRequest are keyed by the same
// action names but answer separately, so a caller has to look at each result.
TEST(PhomPendingActionsTest, RunsAtOnceWhenIdleAndInOrderOnceEachAfterTheLastSwap) {
    PendingActions pending;
    std::vector<std::string> ran;
    pending.Push([&] { ran.push_back("idle"); });
    EXPECT_EQ(ran, (std::vector<std::string>{"idle"}));

    pending.BeginBusy();  // a drag
    pending.BeginBusy();  // the swap it starts
    pending.Push([&] { ran.push_back("lay down"); });
    pending.Push([&] { ran.push_back("discard"); });
    EXPECT_EQ(pending.Waiting(), 2u);
    pending.EndBusy();  // the drag ends, the swap still runs
    EXPECT_EQ(ran.size(), 1u);
    pending.EndBusy();
    EXPECT_EQ(ran, (std::vector<std::string>{"idle", "lay down", "discard"}));
    EXPECT_EQ(pending.Waiting(), 0u);

    // Nothing runs twice, and an end without a begin leaves the gate open.
    pending.EndBusy();
    pending.BeginBusy();
    pending.EndBusy();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_FALSE(pending.Busy());
}

TEST(PhomPendingActionsTest, AnActionThatQueuesOrStartsASwapKeepsTheOrder) {
    PendingActions pending;
    std::vector<int> ran;
    pending.BeginBusy();
    pending.Push([&] {
        ran.push_back(1);
        // This push happens while the queue is being run. It must land behind action 4, which was
        // already waiting, so the final order is 1, 2, 4, 3.
        pending.Push([&] { ran.push_back(3); });
    });
    pending.Push([&] {
        ran.push_back(2);
        // Closing the gate in the middle of a run stops it after this action; 4 and 3 wait for the
        // next EndBusy.
        pending.BeginBusy();  // this action starts a swap of its own
    });
    pending.Push([&] { ran.push_back(4); });
    pending.EndBusy();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    pending.EndBusy();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 4, 3}));

    pending.BeginBusy();
    pending.Push([&] { ran.push_back(5); });
    // Clear drops the waiting action, so the EndBusy after it has nothing to run and 5 is never
    // recorded.
    pending.Clear();
    pending.EndBusy();
    EXPECT_EQ(ran.size(), 4u);
}

TEST(PhomOwnActionsTest, SelectionAndRequestOfEachButton) {
    struct Case {
        std::string_view action;
        std::size_t selected;
        std::optional<std::string_view> problem;
        std::optional<std::string_view> command;
    };
    // "remove" needs exactly one card and has separate messages for none and for too many, while
    // "drop2" and "send" only need at least one. The command is returned even when the selection
    // is wrong. An unknown name such as "fire" raises no selection problem and is recognised only
    // by its missing command.
    const Case cases[] = {
        {"take", 0, std::nullopt, "TAKE"},
        {"eat", 0, std::nullopt, "EAT"},
        {"drop", 0, std::nullopt, "DROP_AVAILABLE_BAND"},
        {"remove", 1, std::nullopt, "REMOVE"},
        {"remove", 0, kNoCardChosen, "REMOVE"},
        {"remove", 2, kChooseOneCard, "REMOVE"},
        {"remove", 5, kChooseOneCard, "REMOVE"},
        {"drop2", 0, kNoCardChosen, "DROP_BAND"},
        {"drop2", 3, std::nullopt, "DROP_BAND"},
        {"send", 0, kNoCardChosen, "SEND_CARD"},
        {"send", 2, std::nullopt, "SEND_CARD"},
        {"fire", 1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.selected));
        EXPECT_EQ(SelectionProblem(c.action, c.selected), c.problem);
        EXPECT_EQ(ActionCommand(c.action), c.command);
    }
    // The cases above compare against the constant and would pass with any wording, so the text
    // itself is fixed here.
    EXPECT_EQ(kChooseOneCard, "Bạn chỉ được chọn 1 quân bài");
}

TEST(PhomOwnActionsTest, EachRequestCarriesWhatItsStateSends) {
    using test::Fields;
    struct Case {
        std::string_view action;
        std::vector<std::int32_t> selected;
        bool singleByte;
        std::optional<std::vector<std::uint8_t>> frame;
    };
    // For "remove", singleByte chooses between a bare id and a card list, and two cards do not fit
    // the bare form, so no request is made. "send" with singleByte takes the first selected card,
    // 9 out of {9, 10}. An empty selection gives no request for "send".
    const std::vector<Case> cases = {
        {"take", {}, true, Fields().Push("TAKE")},
        {"eat", {4}, false, Fields().Push("EAT")},  // the selection is not sent
        {"drop", {}, false, Fields().Push("DROP_AVAILABLE_BAND")},
        {"remove", {7}, true, Fields().Byte(7).Push("REMOVE")},
        {"remove", {7}, false, Fields().Cards({7}).Push("REMOVE")},
        {"remove", {7, 8}, true, std::nullopt},
        {"drop2", {1, 2, 3}, false, Fields().Cards({1, 2, 3}).Push("DROP_BAND")},
        {"send", {9, 10}, true, Fields().Byte(9).Push("SEND_CARD")},
        {"send", {}, false, std::nullopt},
        {"fire", {1}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.selected.size()));
        const std::optional<core::OutgoingPacket> request = ActionRequest(c.action, c.selected, c.singleByte);
        // Both sides must agree before the frame is dereferenced below, so a mismatch ends the
        // test here.
        ASSERT_EQ(request.has_value(), c.frame.has_value());
        if (request) {
            EXPECT_EQ(request->ToBytes(), *c.frame);
        }
    }
}

TEST(PhomOwnActionsTest, RaisedCardsAndEatenCardPlaces) {
    // Raised has an upper limit as well as a lower one: 65 counts, but 80 does not.
    EXPECT_FALSE(IsRaisedY(0));
    EXPECT_FALSE(IsRaisedY(50));
    EXPECT_TRUE(IsRaisedY(65));
    EXPECT_FALSE(IsRaisedY(80));
    // Places are 65 apart, so index 3 gives 3 * 65 = 195; a negative index falls back to the first
    // place.
    EXPECT_EQ(EatenCardX(0), 0);
    EXPECT_EQ(EatenCardX(3), 195);  // the band pitch, not the hand's 90
    EXPECT_EQ(EatenCardX(-1), 0);
}

TEST(PhomOwnActionsTest, AnEatWithNoDiscardSeenTakesTheNearestOccupiedSeatBefore) {
    struct Case {
        std::int32_t eater;
        std::vector<bool> occupied;
        std::vector<std::int32_t> discards;
        std::optional<std::int32_t> source;
    };
    // The search steps down from the eater, skips empty seats and stops at the first occupied one,
    // even if that seat has no discard. Seat 0 goes on from seat 3: with 3 and 2 empty it finds
    // seat 1. Other seats do not wrap, so eater 1 with seat 0 empty finds nothing although seats 2
    // and 3 have discards. Eater 7 is no seat and gets nullopt.
    const Case cases[] = {
        {0, {true, true, true, true}, {0, 1, 1, 1}, 3},
        {0, {true, true, true, false}, {0, 1, 1, 1}, 2},
        {0, {true, true, false, false}, {0, 2, 0, 0}, 1},
        {0, {true, false, false, false}, {5, 0, 0, 0}, std::nullopt},  // never the player's own line
        {2, {true, true, true, true}, {1, 1, 0, 1}, 1},
        {3, {true, false, false, true}, {2, 0, 0, 0}, 0},
        {1, {false, true, true, true}, {0, 0, 3, 3}, std::nullopt},   // nothing below seat 1
        {2, {true, true, true, true}, {1, 0, 0, 0}, std::nullopt},    // the nearest has no discard
        {7, {true, true, true, true}, {1, 1, 1, 1}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("eater " + std::to_string(c.eater));
        EXPECT_EQ(EatSourceSeat(c.eater, c.occupied, c.discards), c.source);
    }
}

}  // namespace
}  // namespace tables::phom
