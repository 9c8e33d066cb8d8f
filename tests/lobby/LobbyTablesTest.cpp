/*
 * Exercises the lobby's fixed lookups and its small text and answer readers, without a scene or a
 * connection. The calls shown are independent of one another and share no state, so their order
 * does not matter. A game and stake with no slot give an empty optional, and an empty maintenance
 * answer reads as None.
 */
#include "lobby/LobbyTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lobby/UpdateCheck.h"

namespace lobby {
namespace {

TEST(PotSlotTest, NumbersTheTwentyFourPairsInTableOrder) {
    EXPECT_EQ(PotSlotOf("12congiap", 100), 0);
    EXPECT_EQ(PotSlotOf("12congiap", 10000), 3);
    EXPECT_EQ(PotSlotOf("wild", 500), 9);
    EXPECT_EQ(PotSlotOf("timkhobau", 100), 12);
    // The stakes 100 and 1000 sit in neighbouring slots for this game, so a slot cannot be
    // computed from one stake list shared by every game.
    EXPECT_EQ(PotSlotOf("timkhobau", 1000), 13);
    EXPECT_EQ(PotSlotOf("minipoker", 10000), 23);
    EXPECT_EQ(PotSlotOf("bee", 500), std::nullopt);
    EXPECT_EQ(PotSlotOf("wild", 200), std::nullopt);
    EXPECT_EQ(PotSlotOf("caothap", 100), std::nullopt);
}

TEST(GuestCounterTest, StepFollowsTheBoardTab) {
    EXPECT_EQ(GuestCounterStep(0), 10);
    EXPECT_EQ(GuestCounterStep(1), 100);
    EXPECT_EQ(GuestCounterStep(2), 1000);
    EXPECT_EQ(GuestCounterStep(3), 50);
    EXPECT_EQ(kGuestPotCounterValues[0], 535051);
    EXPECT_EQ(kGuestPotCounterValues[23], 75903864);
}

TEST(TickerLinesTest, HeadlinesFirstThenHonourLinesLastFirst) {
    const std::string tabs(10, '\t');
    EXPECT_EQ(BuildTickerLines({"A", "B"}, {}),
              (std::vector<std::string>{std::string(kWelcomeHeadline), "B", "A"}));
    // Without headlines the welcome line is left out too, and the honour lines become one string,
    // each followed by ten tabs.
    EXPECT_EQ(BuildTickerLines({}, {"X", "Y"}),
              (std::vector<std::string>{"X" + tabs + "Y" + tabs}));
    EXPECT_EQ(kWelcomeHeadline,
              "Chào mừng bạn đến với Velkora \t\t\t\t\t\tChúc bạn chơi game vui vẻ!");
}

TEST(UpdateCheckTest, FlagOneShowsAndKindZeroIsTheMildForm) {
    EXPECT_EQ(ReadMaintainAnswer("1", "0"), MaintainAnswer::Notice);
    EXPECT_EQ(ReadMaintainAnswer("1", "2"), MaintainAnswer::Blocking);
    EXPECT_EQ(ReadMaintainAnswer("0", "0"), MaintainAnswer::None);
    EXPECT_EQ(ReadMaintainAnswer("", ""), MaintainAnswer::None);
    EXPECT_EQ(ReadUpdateAnswer("1", "0"), UpdateAnswer::Optional);
    EXPECT_EQ(ReadUpdateAnswer("1", "1"), UpdateAnswer::Required);
    EXPECT_EQ(ReadUpdateAnswer("0", "1"), UpdateAnswer::None);
}

}  // namespace
}  // namespace lobby
