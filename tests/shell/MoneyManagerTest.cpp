/*
 * Changes balances and pot values and checks the figures shown on the way and at the end, by
 * stepping the test world's clock. Balance tests go through the static core::SessionData, whose
 * BalanceChanged event reaches the manager, while pot tests hand a text straight to OnPotChange.
 * Every test starts from a shown balance of 1000, which SetUp stores before telling the manager of
 * the login.
 */
#include <gtest/gtest.h>

#include "core/SessionData.h"
#include "engine/ui/Text.h"
#include "shell/CountUp.h"
#include "shell/MoneyManager.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

class MoneyManagerTest : public ShellTest {
  protected:
    // This work is in SetUp and not in a constructor because ASSERT_NE returns from the function
    // on failure, which a constructor does not allow.
    void SetUp() override {
        StartClient();
        money = MoneyManager::instance.Get();
        ASSERT_NE(money, nullptr);
        core::SessionData::Chip = 1000;
        money->OnLoginUpdateCurrCoin();
    }

    MoneyManager* money = nullptr;
};

TEST_F(MoneyManagerTest, ABalancePushCountsTheShownBalanceToItOverTwoSeconds) {
    // Five billion does not fit in 32 bits, so a narrower type anywhere on the way would change
    // the figure.
    core::SessionData::UpdateBalance("chip", 5'000'000'000LL);
    EXPECT_EQ(money->TargetCoin, 5'000'000'000LL) << "Int64 balances stay whole";
    t.StepSeconds(1);
    EXPECT_GT(money->ShownCoin, 1000);
    EXPECT_LT(money->ShownCoin, 5'000'000'000LL);
    // The steps add up to 2.1 s, a little past the two-second count.
    t.StepSeconds(1.1);
    EXPECT_EQ(money->ShownCoin, 5'000'000'000LL);
    EXPECT_EQ(money->FakeCoin(), "5,000,000,000");
}

TEST_F(MoneyManagerTest, ASecondPushTakesOverFromTheValueShown) {
    core::SessionData::UpdateBalance("chip", 3000);
    t.StepSeconds(1);
    const std::int64_t shown = money->ShownCoin;
    ASSERT_GT(shown, 1000);
    ASSERT_LT(shown, 3000);
    // The new count must begin at the value on screen. Beginning at the earlier target of 3000
    // would make the figure jump up before it falls.
    core::SessionData::UpdateBalance("chip", 500);
    t.Step();
    EXPECT_LE(money->ShownCoin, shown) << "counts down from where it was";
    EXPECT_GT(money->ShownCoin, 500);
    t.StepSeconds(2.1);
    EXPECT_EQ(money->ShownCoin, 500);
}

TEST_F(MoneyManagerTest, OnlyAChangedGoldBalanceStartsACount) {
    core::SessionData::UpdateBalance("man", 77);
    EXPECT_FALSE(money->IsCounting());
    // Old and new balance are set equal by hand and the handler is called directly, so the
    // comparison itself is tested without a push.
    core::SessionData::PreviousChip = 1000;
    core::SessionData::Chip = 1000;
    money->OnBalanceChanged("chip");
    EXPECT_FALSE(money->IsCounting());
    core::SessionData::UpdateBalance("chip", 1000);
    EXPECT_FALSE(money->IsCounting()) << "the same balance again";
}

TEST_F(MoneyManagerTest, AZeroBalanceShowsAsTwoZeros) {
    core::SessionData::Chip = 0;
    money->OnLoginUpdateCurrCoin();
    EXPECT_EQ(money->FakeCoin(), "00");
}

TEST_F(MoneyManagerTest, PotCountersCountDownAsWellAsUpAndEndExactly) {
    engine::Node* node = t->CreateNode("Pot");
    auto* pot = node->AddComponent<engine::Text>();
    money->OnPotChange(pot, 1000, 500, 0.5f);
    t.Step(10);
    const std::int64_t midway = core::AppUtils::ParseGrouped(pot->GetText());
    EXPECT_LT(midway, 1000);
    EXPECT_GT(midway, 500);
    t.StepSeconds(0.5);
    EXPECT_EQ(pot->GetText(), "500");
}

TEST_F(MoneyManagerTest, OneCountPerPotTextAndTheNewOneStartsWhereTheTextStands) {
    engine::Node* node = t->CreateNode("Pot");
    auto* pot = node->AddComponent<engine::Text>();
    money->OnPotChange(pot, 0, 600, 0.5f);
    t.Step(15);
    const std::int64_t shown = core::AppUtils::ParseGrouped(pot->GetText());
    // The start value of 0 passed here gives way to the figure the running count has reached. The
    // last wait outlasts both counts, so an older one still writing could leave 600 in the text.
    money->OnPotChange(pot, 0, 6000, 0.5f);
    t.Step();
    EXPECT_GE(core::AppUtils::ParseGrouped(pot->GetText()), shown);
    t.StepSeconds(0.6);
    EXPECT_EQ(pot->GetText(), "6,000") << "the older count no longer writes";
}

TEST_F(MoneyManagerTest, ACountWithTimeStandingStillEndsAtOnce) {
    t->GetTime().SetTimeScale(0);
    t.Step();
    core::SessionData::UpdateBalance("chip", 9000);
    // No frame is stepped after the push: the count has to finish inside the call.
    EXPECT_EQ(money->ShownCoin, 9000) << "no frame length to divide by";
    t->GetTime().SetTimeScale(1);
}

TEST_F(MoneyManagerTest, TheManagerListensOnceAndTheLogoutRemovesIt) {
    EXPECT_EQ(core::SessionData::BalanceChanged.HandlerCount(), 1u);
    // Switching the node off and on must not add a second handler, which would answer each push
    // twice.
    money->GetNode().SetActive(false);
    money->GetNode().SetActive(true);
    EXPECT_EQ(core::SessionData::BalanceChanged.HandlerCount(), 1u);
    core::SessionData::ResetForLogout();
    EXPECT_EQ(core::SessionData::BalanceChanged.HandlerCount(), 0u);
}

}  // namespace
}  // namespace shell
