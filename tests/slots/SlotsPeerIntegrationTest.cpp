// Both twenty-line slots against the local peer over verified WSS: the
// scenes from the peer's bundles, then the scenario's spins in order (a miss,
// lines, a big win, free spins, the jackpot, a bonus, a refused spin and a
// bonus without a line), each bonus played through. The Egypt casino-game
// client of the slot machine scene plays the same Egypt spins.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "slots/egypt/BirdGamePlay.h"
#include "slots/egypt/ChangerBird.h"
#include "slots/egypt/EgyptGameInfo.h"
#include "slots/twentyline/GoldRush.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

using State = TwentyLineSlot::SpinState;

// Plays the slots through their own buttons against a local peer that answers from one scenario,
// so the number and order of spins in a test decide which reply each spin gets. Open loads a
// theme's scene and waits until its bet levels are in; SpinThrough then carries one spin from the
// tap to rest or to a bonus. Progress is read from the slot's state and from the count of frames
// the peer received. The last test drives a different screen class through the same Egypt
// commands, so it has its own play step in place of SpinThrough.
class SlotsPeerIntegrationTest : public SlotPeerTest {
  protected:
    // The theme is stored first because Path and Command build their names from it. The checks
    // here are EXPECT, since ASSERT cannot be used in a function that returns a value.
    TwentyLineSlot& Open(const SlotTheme& theme) {
        theme_ = theme;
        OpenTableAtPeer(theme.scene);
        EXPECT_TRUE(StepUntil([] { return TwentyLineSlot::instance.Get() != nullptr; }))
            << t.Logs().Text();
        TwentyLineSlot& slot = *TwentyLineSlot::instance;
        // Waiting for the levels matters: a spin tapped before they arrive sends no request, and
        // SpinThrough would then wait for a START that never comes.
        EXPECT_TRUE(StepUntil([&] { return slot.Levels().Ready(); })) << t.Logs().Text();
        return slot;
    }
    bool Idle(TwentyLineSlot& slot) {
        return slot.State() == State::Idle && t.GetButton(Path("Bottom/Spin"))->IsInteractable();
    }
    // One spin from the button until the slot is idle again (or a bonus opens).
    void SpinThrough(TwentyLineSlot& slot) {
        // The START count is taken before the tap, so the wait below is for exactly one new
        // request, whatever earlier spins sent. Separate waits for the request, the reply and the
        // end of the presentation show which stage got stuck. A failed ASSERT leaves only this
        // function; the calling test goes on.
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
    // These two spins use up the two free spins just granted. Leaving one out would shift every
    // later expectation by one scenario reply.
    SpinThrough(slot);
    SpinThrough(slot);
    EXPECT_EQ(slot.FreeSpinState().Left(), 0);
    SpinThrough(slot);  // the jackpot
    EXPECT_TRUE(slot.LastOutcome().jackpot);
    SpinThrough(slot);  // a bonus
    // SpinThrough also returns on Idle, so this wait covers a bonus that opens only after the slot
    // has come to rest.
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Bonus; }));
    for (const char* egg : {"Bird/RedBlack/Egg1", "Bird/RedBlack/Egg2", "Bird/RedBlack/Egg3"}) {
        // An egg can be tapped only once the pick before it has been dealt with, so each tap waits
        // for its own button.
        ASSERT_TRUE(StepUntil([&] { return t.GetButton(egg)->IsInteractable(); })) << egg;
        t.Click(egg);
        t.Step();
    }
    ASSERT_TRUE(StepUntil([&] { return Shown("Bird/RedBlack/Total"); }));
    EXPECT_EQ(t.GetText("Bird/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 17,000");
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));

    // A refused spin still sends its START, which is why SpinThrough's count check holds here too;
    // the slot simply comes back to Idle with the error dialog filled.
    SpinThrough(slot);  // refused
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    SpinThrough(slot);  // a bonus without a line, settled at once
    ASSERT_EQ(slot.State(), State::Bonus);
    ASSERT_TRUE(StepUntil([&] { return t.GetButton("Bird/RedBlack/ShowUp")->IsInteractable(); }));
    t.Click("Bird/RedBlack/ShowUp");
    ASSERT_TRUE(StepUntil([&] { return Shown("Bird/RedBlack/Total"); }));
    EXPECT_EQ(t.GetText("Bird/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 30,000");
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));
    // The count covers the whole test: the first bonus was played egg by egg and sent no SHOWUP,
    // so the one frame belongs to the second bonus.
    EXPECT_EQ(CountSent("REDBLACK.SHOWUP"), 1u);
}

TEST_F(SlotsPeerIntegrationTest, GoblinsPlaysToGoldRushAndItsAutomaticPicks) {
    TwentyLineSlot& slot = Open(Goblins);
    // The bonus is the eighth reply: a miss, lines, a big win, the free-spin grant, two free
    // spins, the jackpot, then the bonus.
    for (int spin = 0; spin < 8; ++spin) SpinThrough(slot);
    ASSERT_EQ(slot.State(), State::Bonus);
    auto* rush = t.Get<GoldRush>("Chest/GoldRush");
    // No card is tapped here, so the bonus runs on its own timers. The longer limit leaves room
    // for the player's time to run out and for three automatic picks.
    ASSERT_TRUE(
        StepUntil([&] { return Shown("Chest/GoldRush/Banner"); }, std::chrono::seconds(60)));
    EXPECT_EQ(CountSent("XBOX.START"), 3u);
    EXPECT_EQ(rush->OpenCards(), 3);
    EXPECT_EQ(rush->TotalWon(), 7300);
    ASSERT_TRUE(StepUntil([&] { return slot.State() == State::Idle; }));
}

TEST_F(SlotsPeerIntegrationTest, TheEgyptCasinoClientPlaysTheSameEgyptSpins) {
    theme_.prefix = "EGYPT";
    OpenTableAtPeer("SlotMachineScene");
    // Exists comes first so that the button is looked up only once the scene has it.
    ASSERT_TRUE(StepUntil([&] { return t.Exists("SlotMachine/SelectBet/Level1") &&
                                       t.GetButton("SlotMachine/SelectBet/Level1")->IsInteractable(); }))
        << t.Logs().Text();
    BirdGamePlay& screen = *t.Get<BirdGamePlay>("SlotMachine");
    core::SessionData::Chip = 5'000'000;  // the balance the client checks a play against
    t.Click("SlotMachine/SelectBet/Level1");
    ASSERT_TRUE(StepUntil([&] { return CountSent("EGYPT.GET_INFO_DETAIL") == 1; }));
    // One play from the button until the screen stops playing or a bonus opens. It first waits out
    // whatever the last play left running, so plays can be called back to back. ErrorText is
    // printed when no START goes out, to show a refusal by the client itself.
    const auto play = [&] {
        const std::size_t sent = CountSent("EGYPT.START");
        ASSERT_TRUE(StepUntil([&] { return !screen.IsPlaying() && !screen.BonusOpen(); }));
        t.Click("SlotMachine/Game/Bottom/Play");
        ASSERT_TRUE(StepUntil([&] { return CountSent("EGYPT.START") == sent + 1; })) << ErrorText();
        ASSERT_TRUE(StepUntil([&] { return !screen.IsPlaying() || screen.BonusOpen(); },
                              std::chrono::seconds(30)));
    };
    for (int spin = 0; spin < 3; ++spin) play();  // a miss, three lines, a big win
    play();                                      // two free spins granted
    EXPECT_EQ(screen.Info().freeSpinsLeft, 2);
    EXPECT_EQ(screen.Info().freeSpinBet, 100);
    play();
    play();
    EXPECT_EQ(screen.Info().freeSpinsLeft, 0);
    // Each packet is a copy, read from its start. All six plays so far, the two free ones
    // included, must carry a bet of 100 and a count of 20 lines.
    for (core::IncomingPacket start : SentOf("EGYPT.START")) {
        EXPECT_EQ(start.ReadInt32(), 100);
        EXPECT_EQ(start.ReadByte(), 20);
    }
    play();  // the jackpot
    EXPECT_TRUE(Shown("SlotMachine/Game/Jackpot"));
    play();  // a bonus
    ASSERT_TRUE(StepUntil([&] { return screen.BonusOpen() && Shown("SlotMachine/RedBlack"); }));
    for (const char* egg : {"SlotMachine/RedBlack/Egg1", "SlotMachine/RedBlack/Egg2",
                            "SlotMachine/RedBlack/Egg3"}) {
        ASSERT_TRUE(StepUntil([&] { return t.GetButton(egg)->IsInteractable(); })) << egg;
        t.Click(egg);
        t.Step();
    }
    ASSERT_TRUE(StepUntil([&] { return Shown("SlotMachine/RedBlack/Total"); }));
    EXPECT_EQ(t.GetText("SlotMachine/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 17,000");
    ASSERT_TRUE(StepUntil([&] { return !screen.BonusOpen(); }, std::chrono::seconds(30)));
    // The refusal is the ninth reply. The request is sent as usual, and the screen must stop
    // playing without a result.
    play();  // refused
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    EXPECT_FALSE(screen.IsPlaying());

    t.Click("SlotMachine/Game/Top/History");
    ASSERT_TRUE(StepUntil([&] { return Shown("SlotMachine/History"); }));
    core::IncomingPacket history = SentOf("MATCH.HISTORY").back();
    // The history request names the game by its code, not by the EGYPT command prefix.
    EXPECT_EQ(history.ReadUnicodeString(), "thor_lightning");
    EXPECT_EQ(history.ReadByte(), 1);
}

}  // namespace
}  // namespace slots::test
