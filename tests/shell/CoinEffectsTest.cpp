/*
 * Drives coin flights and number count-ups on a started client by stepping the test clock, then
 * looking at what is left behind. The coin tests compare two views that can differ: copies of the
 * coin node under its parent, and entries in effectObjects(). The count-up tests read the digits
 * off one text between steps. The fixture's SetUp has to find the shell first, since both helpers
 * go through it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "shell/CountUp.h"
#include "shell/LoadingControl.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

class CoinEffectsTest : public ShellTest {
  protected:
    void SetUp() override {
        shell = StartClient();
        ASSERT_NE(shell, nullptr);
        // Copies are counted beside the template coin, under its parent.
        coins = shell->coin->Parent();
    }

    // Tells copies from the template by "Clone" in the node name; each comparison with npos adds 0
    // or 1.
    int Copies() const {
        int n = 0;
        for (const auto& child : coins->Children())
            n += child->Name().find("Clone") != std::string::npos;
        return n;
    }
    // A null registry counts as an empty one, so the size can be asked whether or not a table
    // exists.
    std::size_t Registered() const {
        return shell->effectObjects() ? shell->effectObjects()->size() : 0;
    }

    LoadingControl* shell = nullptr;
    engine::Node* coins = nullptr;
};

TEST_F(CoinEffectsTest, OnlyTheThreeKindsDrawCoins) {
    // "Line" differs from "line" only in its capital, so the kind is matched with case.
    for (const char* kind : {"Line", "", "rain"}) {
        shell->flyCoins(kind, 10, {0, 0}, {100, 100}, 0, 0);
    }
    t.StepSeconds(1);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(CoinEffectsTest, ALineOfCoinsFliesToTheEndAndIsGone) {
    shell->flyCoins("line", 10, {-300, 0}, {300, 0}, 0, 0.2f);
    // The delay is 0.2 s, so 0.15 s is before the first coin and 0.25 s after it. Ten coins 0.05 s
    // apart leave within about 0.45 s of the first, so all are registered by 0.85 s.
    t.StepSeconds(0.15);
    EXPECT_EQ(Copies(), 0) << "waits its delay";
    t.StepSeconds(0.1);
    EXPECT_GE(Copies(), 1);
    t.StepSeconds(0.6);
    EXPECT_EQ(Registered(), 10u) << "one coin every 0.05 s";
    // rfind with position 0 can match only at the start of the key, which makes this a prefix
    // test.
    for (const auto& [key, coin] : *shell->effectObjects()) {
        EXPECT_EQ(key.rfind("line", 0), 0u) << key;
    }
    t.StepSeconds(1);
    EXPECT_EQ(Copies(), 0) << "every coin shrinks and goes at the end of its flight";
}

TEST_F(CoinEffectsTest, ALineOfNoCoinsStillCleansUpFiveSecondsLater) {
    // A coin left over from an earlier effect whose table went away.
    shell->flyCoins("line", 1, {0, 0}, {10, 10}, 0, 0);
    t.Step(2);
    engine::Node* leftover = shell->coin->Clone(coins);
    // Stops what the first line still had running, so the clean-up timed below belongs to the call
    // with zero coins.
    t->Tweens().KillAll();
    shell->flyCoins("line", 0, {0, 0}, {10, 10}, 0, 0);
    // The two steps, to 4.9 s and 5.1 s, bracket the five-second mark.
    t.StepSeconds(4.9);
    EXPECT_NE(coins->FindChild(leftover->Name()), nullptr);
    t.StepSeconds(0.2);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(Registered(), 0u);
}

TEST_F(CoinEffectsTest, TwoLinesAtOnceKeepApartInTheRegistry) {
    shell->flyCoins("line", 3, {0, 0}, {200, 0}, 0, 0);
    shell->flyCoins("line", 3, {0, 0}, {-200, 0}, 0, 0);
    t.StepSeconds(0.2);
    ASSERT_EQ(Registered(), 6u);
    int moved = 0;
    for (const auto& [key, coin] : *shell->effectObjects()) {
        // Skips the four letters of "line" to read the number: "line500" gives 500.
        const int number = std::stoi(key.substr(4));
        if (number >= 500) ++moved;
    }
    EXPECT_EQ(moved, 3) << "the second effect's keys move to 500 and up";
}

TEST_F(CoinEffectsTest, ClearingDuringAFlightWithAContainerRemovesEveryCoin) {
    engine::Node* table = t->CreateNode("Table");
    shell->flyCoins("line", 10, {0, 0}, {400, 0}, 0, 0, table);
    t.StepSeconds(0.2);
    EXPECT_TRUE(table->ActiveSelf()) << "the container shows during the flight";
    // A Ref turns false once its node is destroyed, so it can still be asked after the clearing.
    // The list is copied first because delCoins empties the registry.
    std::vector<engine::Ref<engine::Node>> flying;
    for (const auto& [key, coin] : *shell->effectObjects()) flying.push_back(coin);
    ASSERT_GT(flying.size(), 0u);
    shell->delCoins(table);
    EXPECT_EQ(Registered(), 0u);
    t.Step(2);
    for (const auto& coin : flying) EXPECT_FALSE(coin) << "stopped and destroyed";
}

TEST_F(CoinEffectsTest, ClearingWithNothingRegisteredLeavesLeftoverCopiesAlone) {
    // Cloned directly, so the registry has no entry that leads to this copy.
    engine::Node* leftover = shell->coin->Clone(coins);
    shell->delCoins();
    t.Step();
    EXPECT_NE(coins->FindChild(leftover->Name()), nullptr);
}

TEST_F(CoinEffectsTest, VolcanoAndFireworksThrowTheirCoins) {
    shell->flyCoins("fireWorks", 3, {0, 0}, {0, 0}, 0, 0, t->CreateNode("Ignored"));
    t.Step();
    EXPECT_EQ(Registered(), 4u) << "count + 1 coins leave together";
    t.StepSeconds(0.6);
    // A count of 3 gives 4 coins at once and 2 more after 0.5 s, six in all; the volcano's 4 then
    // make ten.
    EXPECT_EQ(Registered(), 6u) << "the rest 0.5 s later";
    shell->flyCoins("volcano", 4, {0, 0}, {0, 0}, 0, 0);
    t.StepSeconds(0.45);
    EXPECT_EQ(Registered(), 6u) << "the volcano waits 0.5 s";
    t.StepSeconds(0.3);
    EXPECT_EQ(Registered(), 10u);
    t.StepSeconds(8);
    EXPECT_EQ(Copies(), 0);
    EXPECT_EQ(Registered(), 0u) << "the delayed clean-up empties the registry";
}

TEST_F(CoinEffectsTest, TheCountUpEndsOnItsGoalAndShowsAtLeastTwoDigits) {
    engine::Text* text = shell->Slot(ShellText::ErrorMessage);
    shell->TweenNum(text, 0, 1234567, 1, 1.3f, 0);
    t.Step(40);
    EXPECT_EQ(text->GetText(), "1,234,567");
    EXPECT_FLOAT_EQ(text->GetNode().LocalScale().x, 1);

    shell->TweenNum(text, 0, 9, 1, 1, 0);
    t.Step(3);
    // The value lies between 0 and 9 however far the count has run, so only the length and the
    // leading zero are checked.
    EXPECT_EQ(text->GetText().size(), 2u);
    EXPECT_EQ(text->GetText()[0], '0') << "a small value shows as 0N";
}

TEST_F(CoinEffectsTest, AShortCountUpStillEndsOnItsGoal) {
    engine::Text* text = shell->Slot(ShellText::ErrorMessage);
    shell->TweenNum(text, 0, 1000, 0.5f, 1, 0);
    t.StepSeconds(1);
    EXPECT_EQ(text->GetText(), "1,000");
}

TEST_F(CoinEffectsTest, ANewCountUpOnATextTakesOverFromTheValueShown) {
    engine::Text* text = shell->Slot(ShellText::ErrorMessage);
    shell->TweenNum(text, 0, 1'000'000, 2, 1, 0);
    t.StepSeconds(0.25);
    const std::string halfway = text->GetText();
    ASSERT_NE(halfway, "0");
    // Passes 0 as the start again, yet the count has to go on from the number on screen.
    shell->TweenNum(text, 0, 10'000'000'000LL, 1, 1, 0);
    t.Step();
    EXPECT_GE(core::AppUtils::ParseGrouped(text->GetText()), core::AppUtils::ParseGrouped(halfway))
        << "no jump back to 0";
    t.StepSeconds(1);
    EXPECT_EQ(text->GetText(), "10,000,000,000") << "64-bit amounts stay whole";
    EXPECT_FALSE(TextCountUps::IsCounting(text));
}

TEST_F(CoinEffectsTest, StopTweenNumStopsTheLastCountUp) {
    engine::Text* text = shell->Slot(ShellText::ErrorMessage);
    shell->TweenNum(text, 0, 1'000'000, 2, 1, 0);
    t.StepSeconds(0.1);
    shell->StopTweenNum();
    const std::string stopped = text->GetText();
    // The 2 s count would be only 1.1 s in by now, so an unchanged text means it was stopped, not
    // finished.
    t.StepSeconds(1);
    EXPECT_EQ(text->GetText(), stopped);
}

}  // namespace
}  // namespace shell
