// The one-line slot in the whole client against the local peer's oneline
// scenario, over WebSocket and TLS: signed in at the lobby, the BEE button
// opens the window; a win, a big win, a jackpot that ends auto-run, a
// refused spin, the pot pushes and the game-exit push.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "slots/oneline/SlotOneLineGameplayPanel.h"
#include "tests/shell/ClientPeerFixture.h"

namespace slots::oneline {
namespace {

using namespace std::chrono_literals;

constexpr const char* kOneLinePeerWindow = "Shell/Windows/OneLineWindow";

class OneLinePeerIntegrationTest : public shell::test::ClientPeerTest {
  protected:
    OneLinePeerIntegrationTest() : ClientPeerTest("oneline.json") {}

    static std::string At(const std::string& part) { return std::string(kOneLinePeerWindow) + "/" + part; }
    bool Shown(const std::string& part) { return t.Exists(At(part)) && t.IsActive(At(part)); }
    std::string Text(const std::string& part) { return t.GetText(At(part)); }
    SlotOneLineGameplayPanel& Panel() { return *t.Get<SlotOneLineGameplayPanel>(At("Play")); }
    bool Idle() { return !Panel().IsSpinning() && t.Get<engine::Selectable>(At("Play/Glory"))->IsInteractable(); }

    void SignInAndOpen() {
        SignIn();
        t.StepSeconds(1.0);
        t.Click("Lobby/Center/Games/OneLine");
        ASSERT_TRUE(StepUntil([&] { return Shown("Play") && Text("Play/Bets/Bet0/Label") == "100"; }))
            << t.Logs().Text();
    }
};

TEST_F(OneLinePeerIntegrationTest, SpinsFromAWinToTheJackpotARefusalAndTheGameExit) {
    SignInAndOpen();
    ASSERT_TRUE(StepUntil([&] { return Text("Jackpot/Amount") == "512,300"; })) << "the pot push";

    // A win on the first two symbols.
    t.Click(At("Play/Run"));
    ASSERT_TRUE(StepUntil([&] { return Text("Play/Win/Amount") == "2,000"; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }));

    // Auto-run: a big win, then the jackpot ends it with its toggle.
    t.Click(At("Play/Bets/Bet1"));
    ASSERT_TRUE(StepUntil([&] { return Text("Jackpot/Amount") == "5,123,000"; })) << "the level's own pot";
    t.Click(At("Play/Auto"));
    ASSERT_TRUE(StepUntil([&] { return Shown("Play/BigWin"); })) << t.Logs().Text();
    EXPECT_EQ(Text("Play/BigWin/Amount"), "500,000");
    ASSERT_TRUE(StepUntil([&] { return Shown("Play/Jackpot") && Text("Play/Jackpot/Amount") == "5,123,000"; }, 20s));
    EXPECT_FALSE(Panel().IsAutoRun());
    EXPECT_FALSE(t.IsOn(At("Play/Auto")));
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 10s));
    EXPECT_EQ(Received("GUMMY.START"), 3);
    ASSERT_TRUE(StepUntil([&] { return Text("Jackpot/Amount") == "500,000"; })) << "the pot after the jackpot";

    // A refused spin gives the controls back.
    t.Click(At("Play/Run"));
    ASSERT_TRUE(StepUntil([&] { return Received("GUMMY.START") == 4 && Idle(); }, 10s)) << t.Logs().Text();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    t.StepSeconds(0.5);  // the dialog pops up
    t.Click("Shell/Dialogs/ErrorDialog/Close");
    t.StepSeconds(0.5);

    // A miss, then the game closes on the server: no next spin.
    t.Click(At("Play/Run"));
    ASSERT_TRUE(StepUntil([&] { return Panel().ExitMode(); }, 10s)) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Idle(); }, 10s));
    t.Click(At("Play/Run"));
    t.StepSeconds(1.0);
    EXPECT_EQ(Received("GUMMY.START"), 5);
    t.Click(At("Close"));
    EXPECT_FALSE(t.IsActive(kOneLinePeerWindow));
}

}  // namespace
}  // namespace slots::oneline
