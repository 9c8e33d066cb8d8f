// The Zombie slot in the whole client against the local peer over verified
// WSS: signed in on the lobby, the lobby's button opens the window; the
// scenario's spins in order (a one-line win, a big win, the jackpot with its
// pot push, a refused spin followed by the game-exit push that lets the
// window close), and the pot push that follows the bet levels.

#include <gtest/gtest.h>

#include <string>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "slots/zombie/SlotZombie.h"
#include "tests/shell/ClientPeerFixture.h"

namespace slots::zombie {
namespace {

using namespace std::chrono_literals;

constexpr const char* kZombiePeerWindow = "Shell/Windows/ZombieWindow";

class ZombiePeerIntegrationTest : public shell::test::ClientPeerTest {
  protected:
    ZombiePeerIntegrationTest() : ClientPeerTest("zombie.json") {}

    std::string At(const std::string& part) const { return std::string(kZombiePeerWindow) + "/" + part; }

    // The sign-in from the lobby already shown.
    void SignInHere() {
        t.Click("Lobby/Top/TopBar/GuestButtons/Login");
        t.StepSeconds(0.3);
        t.Type(std::string(kLoginPanel) + "/NameInput", "demo");
        t.Type(std::string(kLoginPanel) + "/PasswordInput", "demo1234");
        t.Click(std::string(kLoginPanel) + "/Login");
        ASSERT_TRUE(StepUntil([&] { return core::SessionData::UserName == "demo"; })) << t.Logs().Text();
    }
    // One spin from the button until the window is idle again.
    void SpinThrough(SlotZombie& window) {
        ASSERT_TRUE(StepUntil([&] { return !window.Spinning() && t.GetButton(At("Spin"))->IsInteractable(); }))
            << t.Logs().Text();
        const int sent = Received("KEOHOLO.START");
        t.Click(At("Spin"));
        ASSERT_TRUE(StepUntil([&] { return Received("KEOHOLO.START") == sent + 1; })) << t.Logs().Text();
        ASSERT_TRUE(StepUntil([&] { return !window.Spinning(); }, 20s)) << t.Logs().Text();
    }

};

TEST_F(ZombiePeerIntegrationTest, TheLobbysButtonOpensTheWindowThatPlaysTheServersSpins) {
    t.LoadScene("Main");
    ASSERT_TRUE(StepUntil([&] { return t.Exists("Lobby/Top/TopBar/GuestButtons/Login") &&
                                       t.IsActive("Lobby/Top/TopBar/GuestButtons/Login"); }))
        << t.Logs().Text();
    // Signed out, the button asks for the sign-in instead.
    t.Click("Lobby/Center/Games/Zombie");
    t.Step(2);
    EXPECT_TRUE(t.IsActive(kLoginPanel));
    EXPECT_FALSE(t.IsActive(kZombiePeerWindow));
    t.Click(std::string(kLoginPanel) + "/Close");
    t.StepSeconds(0.5);

    SignInHere();
    // The Tai Xiu window opens by itself after the sign-in; it is put away first.
    ASSERT_TRUE(StepUntil([&] { return t.Exists("Shell/Windows/TaiXiuWindow") &&
                                       t.IsActive("Shell/Windows/TaiXiuWindow"); }, 20s));
    t.StepSeconds(0.5);
    t.Click("Shell/Windows/TaiXiuWindow/Close");
    t.StepSeconds(0.5);
    ASSERT_TRUE(StepUntil([&] { return t.IsActive("Lobby/Center/Games/Zombie"); }));
    t.Click("Lobby/Center/Games/Zombie");
    ASSERT_TRUE(StepUntil([&] { return SlotZombie::instance.Get() && SlotZombie::instance->Levels().Ready(); }))
        << t.Logs().Text();
    SlotZombie& window = *SlotZombie::instance;
    EXPECT_TRUE(t.IsActive(kZombiePeerWindow));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(At("Jackpot/Value")) == "512,000"; })) << "the pot push";

    SpinThrough(window);  // one line
    EXPECT_EQ(window.LastResult().lines.size(), 1u);
    EXPECT_EQ(window.CellPicture(4), "zb_sym_zombie");
    EXPECT_EQ(t.GetText(At("Win/Amount")), "1,200");
    SpinThrough(window);  // a big win
    EXPECT_TRUE(window.LastResult().bigWin);
    EXPECT_EQ(window.DrawnSegments(), 6u);
    EXPECT_EQ(t.GetText(At("BigWin/Amount")), "150,000");

    t.Click(At("Auto"));  // auto-spin runs into the jackpot and ends there
    ASSERT_TRUE(StepUntil([&] { return window.LastResult().jackpot; }, 20s)) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return !window.Spinning(); }, 20s));
    EXPECT_FALSE(window.AutoSpin());
    EXPECT_EQ(Received("KEOHOLO.START"), 3);
    ASSERT_TRUE(StepUntil([&] { return t.GetText(At("Jackpot/Value")) == "100,000"; })) << "the pot reset";

    std::string exited;
    const engine::EventToken exit_token = core::SessionData::AddGameExitHandler(
        [&exited](const std::string& code, std::int64_t) { exited = code; });
    SpinThrough(window);  // refused, then the game exit
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Số dư không đủ để quay.");
    ASSERT_TRUE(StepUntil([&] { return exited == "timkhobau"; })) << "the game-exit push";
    core::SessionData::RemoveGameExitHandler(exit_token);
    t.Click("Shell/Dialogs/ErrorDialog/Close");
    ASSERT_TRUE(StepUntil([&] { return !t.IsActive("Shell/Dialogs/ErrorDialog"); }));
    t.Click(At("Auto"));
    ASSERT_TRUE(window.AutoSpin());
    t.Click(At("Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(kZombiePeerWindow)) << "the game exit lets an auto-spinning window close";
}

}  // namespace
}  // namespace slots::zombie
