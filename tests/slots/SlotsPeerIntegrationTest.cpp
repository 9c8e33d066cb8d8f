// Both twenty-line slots against the local peer over verified WSS: the
// scenes from the peer's bundles, then the scenario's spins in order (a miss,
// lines, a big win, free spins, the jackpot, a bonus, a refused spin and a
// bonus without a line), each bonus played through.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "slots/twentyline/GoldRush.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

using State = TwentyLineSlot::SpinState;

class SlotsPeerIntegrationTest : public SlotPeerTest {
  protected:
    TwentyLineSlot& Open(const SlotTheme& theme) {
        theme_ = theme;
        OpenTableAtPeer(theme.scene);
        EXPECT_TRUE(StepUntil([] { return TwentyLineSlot::instance.Get() != nullptr; }))
            << t.Logs().Text();
        TwentyLineSlot& slot = *TwentyLineSlot::instance;
        EXPECT_TRUE(StepUntil([&] { return slot.Levels().Ready(); })) << t.Logs().Text();
        return slot;
    }
    bool Idle(TwentyLineSlot& slot) {
        return slot.State() == State::Idle && t.GetButton(Path("Bottom/Spin"))->IsInteractable();
    }
    // One spin from the button until the slot is idle again (or a bonus opens).
    void SpinThrough(TwentyLineSlot& slot) {
        ASSERT_TRUE(StepUntil([&] { return Idle(slot); })) << t.Logs().Text();
        const std::size_t sent = CountSent(Command("START"));
        t.Click(Path("Bottom/Spin"));
        ASSERT_TRUE(StepUntil([&] { return CountSent(Command("START")) == sent + 1; }));
        ASSERT_TRUE(StepUntil(
            [&] { return slot.State() != State::Waiting && slot.State() != State::Scheduled; }));
        ASSERT_TRUE(
            StepUntil([&] { return slot.State() == State::Idle || slot.State() == State::Bonus; }));
    }
};

TEST_F(SlotsPeerIntegrationTest, EgyptPlaysItsSpinsFreeSpinsAndBothWaysOfTheRedBlackBonus) {
    TwentyLineSlot& slot = Open(Egypt);
    SpinThrough(slot);  // a miss
    EXPECT_TRUE(slot.LastOutcome().lines.empty());
    SpinThrough(slot);  // three lines
    EXPECT_EQ(slot.LastOutcome().lines.size(), 3u);
    SpinThrough(slot);  // a big win
    EXPECT_TRUE(slot.LastOutcome().bigWin);
    SpinThrough(slot);  // two free spins granted
    EXPECT_EQ(slot.FreeSpinState().Left(), 2);
    SpinThrough(slot);
    SpinThrough(slot);
    EXPECT_EQ(slot.FreeSpinState().Left(), 0);
    SpinThrough(slot);  // the jackpot
    EXPECT_TRUE(slot.LastOutcome().jackpot);
    SpinThrough(slot);  // a bonus
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Bonus; }));
    for (const char* egg : {"Bird/RedBlack/Egg1", "Bird/RedBlack/Egg2", "Bird/RedBlack/Egg3"}) {
        ASSERT_TRUE(StepUntil([&] { return t.GetButton(egg)->IsInteractable(); })) << egg;
        t.Click(egg);
        t.Step();
    }
    ASSERT_TRUE(StepUntil([&] { return Shown("Bird/RedBlack/Total"); }));
    EXPECT_EQ(t.GetText("Bird/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 17,000");
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));

    SpinThrough(slot);  // refused
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    SpinThrough(slot);  // a bonus without a line, settled at once
    ASSERT_EQ(slot.State(), State::Bonus);
    ASSERT_TRUE(StepUntil([&] { return t.GetButton("Bird/RedBlack/ShowUp")->IsInteractable(); }));
    t.Click("Bird/RedBlack/ShowUp");
    ASSERT_TRUE(StepUntil([&] { return Shown("Bird/RedBlack/Total"); }));
    EXPECT_EQ(t.GetText("Bird/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 30,000");
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));
    EXPECT_EQ(CountSent("REDBLACK.SHOWUP"), 1u);
}

TEST_F(SlotsPeerIntegrationTest, GoblinsPlaysToGoldRushAndItsAutomaticPicks) {
    TwentyLineSlot& slot = Open(Goblins);
    for (int spin = 0; spin < 8; ++spin) SpinThrough(slot);
    ASSERT_EQ(slot.State(), State::Bonus);
    auto* rush = t.Get<GoldRush>("Chest/GoldRush");
    ASSERT_TRUE(
        StepUntil([&] { return Shown("Chest/GoldRush/Banner"); }, std::chrono::seconds(60)));
    EXPECT_EQ(CountSent("XBOX.START"), 3u);
    EXPECT_EQ(rush->OpenCards(), 3);
    EXPECT_EQ(rush->TotalWon(), 7300);
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));
}

}  // namespace
}  // namespace slots::test
