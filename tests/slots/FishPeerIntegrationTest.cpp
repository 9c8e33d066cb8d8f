// The Fish slot against the local peer over verified WSS: the scene from the
// peer's bundle, then the scenario's spins in order (a miss, lines, a big
// win, free spins, the jackpot, bonus balls with a winning line and without
// one, a refused spin), the first balloon drop played port by port to its
// end and the second collected by show-up.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "slots/fish/BalloonDrop.h"
#include "slots/fish/FishGameControllUI.h"
#include "slots/fish/FishGameController.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

using State = FishGameControllUI::SpinState;
const std::string kPeerDrop = "Fish/BalloonDrop/Panel";

class FishPeerIntegrationTest : public SlotPeerTest {
  protected:
    FishGameControllUI& Open() {
        theme_ = Fish;
        OpenTableAtPeer("Fish");
        EXPECT_TRUE(StepUntil([] { return FishGameControllUI::instance.Get() != nullptr; }))
            << t.Logs().Text();
        FishGameControllUI& screen = *FishGameControllUI::instance;
        EXPECT_TRUE(StepUntil([&] { return Clickable("Fish/BetPicker/Level1"); })) << t.Logs().Text();
        t.Click("Fish/BetPicker/Level1");
        t.Step();
        return screen;
    }
    bool Clickable(const std::string& path) {
        return t.IsActive(path) && t.GetButton(path)->IsInteractable();
    }
    // One spin from the button until the screen is idle again (or the bonus runs).
    void SpinThrough(FishGameControllUI& screen) {
        ASSERT_TRUE(StepUntil([&] { return !screen.IsPlaying() && Clickable("Fish/Bottom/Spin"); }))
            << t.Logs().Text();
        const std::size_t sent = CountSent("69C.START");
        t.Click("Fish/Bottom/Spin");
        ASSERT_TRUE(StepUntil([&] { return CountSent("69C.START") == sent + 1; }));
        ASSERT_TRUE(StepUntil([&] { return screen.State() != State::Waiting; }));
        ASSERT_TRUE(StepUntil(
            [&] { return screen.State() == State::Idle || screen.State() == State::Bonus; }));
    }
};

TEST_F(FishPeerIntegrationTest, SpinsFreeSpinsTheJackpotAndBothBalloonDrops) {
    FishGameControllUI& screen = Open();
    SpinThrough(screen);  // a miss
    EXPECT_TRUE(screen.LastOutcome().lines.empty());
    SpinThrough(screen);  // two lines
    EXPECT_EQ(screen.LastOutcome().lines.size(), 2u);
    EXPECT_EQ(screen.LastOutcome().won, 3600);
    SpinThrough(screen);  // a big win
    EXPECT_TRUE(screen.LastOutcome().bigWin);
    SpinThrough(screen);  // two free spins granted
    EXPECT_EQ(screen.FreeSpinCount(), 2);
    EXPECT_TRUE(Shown("Fish/FreeSpins"));
    SpinThrough(screen);
    SpinThrough(screen);
    EXPECT_EQ(screen.FreeSpinCount(), 0);
    SpinThrough(screen);  // the jackpot
    EXPECT_TRUE(screen.LastOutcome().jackpot);

    SpinThrough(screen);  // bonus balls with a winning line: three drops, port by port
    ASSERT_EQ(screen.State(), State::Bonus);
    auto* drop = t.Get<BallonsDropManager>("Fish/BalloonDrop");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(kPeerDrop + "/Board/Slot1/Value") == "2K"; }));
    for (const char* port : {"Port1", "Port6", "Port3"}) {
        const std::string path = kPeerDrop + "/Board/" + port;
        ASSERT_TRUE(StepUntil([&] { return Clickable(path); }, std::chrono::seconds(20))) << port;
        t.Click(path);
        t.Step();
    }
    ASSERT_TRUE(StepUntil([&] { return !drop->Running(); }, std::chrono::seconds(30)));
    EXPECT_EQ(CountSent("DROPBALL.START"), 3u);
    EXPECT_EQ(drop->TotalWin(), 900);
    const auto* board = t.Get<BallonsDrop>(kPeerDrop + "/Board");
    EXPECT_EQ(board->NodePath().back(), (fish::Peg{17, 5})) << "a rate no slot shows: the nearest";
    ASSERT_TRUE(StepUntil([&] { return screen.State() == State::Idle; }));

    SpinThrough(screen);  // bonus balls without a winning line: collected at once
    ASSERT_EQ(screen.State(), State::Bonus);
    ASSERT_TRUE(StepUntil([&] { return Clickable(kPeerDrop + "/Side/ShowUp"); }));
    t.Click(kPeerDrop + "/Side/ShowUp");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(kPeerDrop + "/Side/Total", "4,500"); }));
    ASSERT_TRUE(StepUntil([&] { return screen.State() == State::Idle; }, std::chrono::seconds(20)));
    EXPECT_EQ(CountSent("DROPBALL.SHOWUP"), 1u);

    SpinThrough(screen);  // refused
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    EXPECT_EQ(screen.State(), State::Idle);
}

}  // namespace
}  // namespace slots::test
