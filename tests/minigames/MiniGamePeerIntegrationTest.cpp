/*
 * Plays the client's minigame windows from sign-in to payout and checks the figures a player would
 * read. A test clicks scene nodes by path, then lets StepUntil run time on until a label, a button
 * or a count of received commands matches; the click that follows relies on the state that wait
 * has reached. The dice, cards, prizes and session numbers expected here come from the peer's
 * scenario, so the two have to be changed together.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/TestWorld.h"
#include "engine/net/Net.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "lobby/LobbyControl.h"
#include "lobby/LobbySettings.h"
#include "minigames/MiniGameControl.h"
#include "minigames/MiniPokerControl.h"
#include "minigames/RegisterMiniGames.h"
#include "slots/RegisterSlots.h"
#include "shell/RegisterShell.h"
#include "tests/shell/ClientPeerFixture.h"
#include "tools/peer/Peer.h"

namespace minigames {
namespace {

using namespace std::chrono_literals;

constexpr const char* kTaiXiu = "Shell/Windows/TaiXiuWindow";

// The whole client (the app's scenes) against the local peer's minigames
// scenario, over WebSocket and TLS.
class MiniGamePeerIntegrationTest : public shell::test::ClientPeerTest {
  protected:
    MiniGamePeerIntegrationTest() : ClientPeerTest("minigames.json") {}

    std::string Text(const std::string& path) const { return t.GetText(std::string(kTaiXiu) + "/" + path); }
    // Existence is tested first, so a node that has not been made yet counts as not shown and a
    // wait on it simply goes on.
    bool Shown(const std::string& path) const {
        const std::string full = std::string(kTaiXiu) + "/" + path;
        return t.Exists(full) && t.IsActive(full);
    }

    // Signed in, the Tai Xiu window (opened by the sign-in) closed in its betting phase.
    void SignInAndCloseTaiXiu() {
        // The betting phase is waited for so that the window is open and filled before it is
        // closed. A failed ASSERT leaves this helper alone, and the calling test still runs on.
        SignIn();
        ASSERT_TRUE(StepUntil([&] { return Text("Phase") == "ĐẶT CỬA"; }, 20s)) << t.Logs().Text();
        t.Click(std::string(kTaiXiu) + "/Close");
        t.StepSeconds(0.5);
    }
    // Opens a game's window from the launcher's games panel, as a player would.
    void OpenFromLauncher(const char* game) {
        const std::string launcher = "Shell/FloatingButtons/MiniGameLauncher";
        t.Click(launcher);
        t.StepSeconds(0.7);
        t.Click(launcher + "/GamesPanel/Game_" + game);
        t.StepSeconds(0.5);
    }
};

// A whole Tai Xiu round: the window opened by the sign-in, a typed bet on
// Tài, the other players' bets, the balancing and its refund, the dice, the
// win, the next round; then the launcher takes the round over.
TEST_F(MiniGamePeerIntegrationTest, ATaiXiuRoundFromTheBetToTheNextRound) {
    SignIn();
    ASSERT_TRUE(StepUntil([&] { return Text("Phase") == "ĐẶT CỬA"; }, 20s)) << t.Logs().Text();
    t.Click(std::string(kTaiXiu) + "/EntryTai");
    // The keys append to the entry: 1, then 10, then 10,000 once the three zeros come in.
    for (const char* key : {"Key1", "Key0", "Key000"}) t.Click(std::string(kTaiXiu) + "/Keypad/" + key);
    t.Click(std::string(kTaiXiu) + "/Keypad/Confirm");
    ASSERT_TRUE(StepUntil([&] { return Text("OwnTai") == "10,000"; })) << t.Logs().Text();
    EXPECT_EQ(Received("TAIXIU.BET"), 1);

    ASSERT_TRUE(StepUntil([&] { return Text("PlayersTai") == "1,350"; }));
    // The own bet is 10,000 and balancing leaves 7,000 of it, which is the pot shown below, so
    // 10,000 - 7,000 = 3,000 comes back.
    ASSERT_TRUE(StepUntil([&] { return Text("Notice/Text") == "Trả lại 3,000 Gold\ncửa TÀI"; }));
    EXPECT_EQ(Text("PotTai"), "7,000");
    ASSERT_TRUE(StepUntil([&] { return Shown("ResultBadge"); }, 10s));
    // 14 is above 10, so Tài wins, and the 7,000 left standing brings the same amount as the gain.
    EXPECT_EQ(Text("ResultBadge/Sum"), "14\nđiểm");
    ASSERT_TRUE(StepUntil([&] { return Text("Notice/Text") == "+ 7,000"; }, 10s));
    ASSERT_TRUE(StepUntil([&] { return Text("Phase") == "CHUẨN BỊ"; }, 15s));
    EXPECT_EQ(Text("OwnTai"), "0") << "a new round starts afresh";
    // Waited for and not read once, because the window counts the balance up over several steps.
    ASSERT_TRUE(StepUntil([&] { return Text("Balance/Amount") == "1,257,000"; }, 5s))
        << Text("Balance/Amount");

    t.Click(std::string(kTaiXiu) + "/Close");
    // Closing hands the round over in stages: the peer gets the goodbye, the launcher starts to
    // watch, and its countdown fills once the state it asks for has arrived.
    ASSERT_TRUE(StepUntil([&] { return Received("TAIXIU.EXIT") == 1; }));
    ASSERT_TRUE(StepUntil([&] { return MiniGameControl::instance->Watching(); }));
    ASSERT_TRUE(StepUntil([&] {
        return !t.GetText("Shell/FloatingButtons/MiniGameLauncher/CountDown/Seconds").empty();
    }));
}

// A Bau Cua round, two Lucky Wheel spins and an egg broken, each window
// opened from the launcher's games panel as a player would.
TEST_F(MiniGamePeerIntegrationTest, ARoundOfBauCuaTheWheelAndTheEggs) {
    SignInAndCloseTaiXiu();

    const std::string bau = "Shell/Windows/BauCuaWindow/";
    OpenFromLauncher("baucua");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(bau + "Session") == "#501"; })) << t.Logs().Text();
    // Taps on the board are collected in the window: two on the same face still go out as one
    // request on Accept.
    t.Click(bau + "Chip1");
    t.Click(bau + "Board/FaceCua");
    t.Click(bau + "Board/FaceCua");
    t.Click(bau + "Accept");
    ASSERT_TRUE(StepUntil([&] { return Received("BAUCUA.BET") == 1; }));
    // The label is a clone made for the payout, so its mere existence tells that the round has
    // paid.
    ASSERT_TRUE(StepUntil([&] { return t.Exists(bau + "Board/Prizes/PrizeLabel(Clone)"); }, 20s));
    EXPECT_EQ(t.GetText(bau + "Board/Prizes/PrizeLabel(Clone)"), "+30K");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(bau + "Session") == "#502"; }, 15s));
    t.Click(bau + "Close");
    t.StepSeconds(0.5);

    const std::string wheel = "Shell/Windows/LuckyWheelWindow/";
    OpenFromLauncher("vongquay");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(wheel + "Spins") == "LƯỢT QUAY: 2"; }));
    t.Click(wheel + "SpinButton");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(wheel + "SpinNumber") == "#88001"; }));
    // The number can show while the button is still off, so the second click waits for the button
    // itself.
    ASSERT_TRUE(StepUntil([&] { return t.GetButton(wheel + "SpinButton")->Interactable(); }, 10s));
    t.Click(wheel + "SpinButton");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(wheel + "Banner/Title") == "NỔ HŨ"; }, 10s));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(wheel + "Jackpot/Amount") == "1,000,000"; }, 10s))
        << "the pot push after the jackpot";
    ASSERT_TRUE(StepUntil([&] { return t.GetButton(wheel + "SpinButton")->Interactable(); }, 10s));
    t.Click(wheel + "Close");

    const std::string eggs = "Shell/Windows/EggBreakWindow/";
    OpenFromLauncher("daptrung");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(eggs + "Levels/Level1/Label") == "1K"; }));
    t.Click(eggs + "Eggs/Egg2");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(eggs + "Eggs/Egg2/Plate/Prize") == "10,000"; }, 10s));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(eggs + "Balance/Amount") == "1,386,000"; }, 10s))
        << t.GetText(eggs + "Balance/Amount");
}


// A Cao Thap session played to the prize and Mini Poker spins up to a big
// win, each window opened from the launcher's games panel.
TEST_F(MiniGamePeerIntegrationTest, ACaoThapSessionAndMiniPokerSpins) {
    SignInAndCloseTaiXiu();

    const std::string cao = "Shell/Windows/CaoThapWindow/";
    OpenFromLauncher("caothap");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(cao + "Levels/Level1/Label") == "10K"; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return t.GetText(cao + "Jackpot/Amount") == "2,500,000"; }, 5s))
        << "the pot push of the 1,000 level";
    // Waits for the button, clicks it and waits for the whole line of cards so far, so a pick does
    // not start before the previous card is down.
    auto pick = [&](const std::string& button, const char* line) {
        ASSERT_TRUE(StepUntil([&] { return t.GetButton(cao + button)->Interactable(); })) << button;
        t.Click(cao + button);
        ASSERT_TRUE(StepUntil([&] { return t.GetText(cao + "Line") == line; }, 5s)) << t.GetText(cao + "Line");
    };
    // Both picks are right: the 10 is higher than the 5, and the ace counts above the 10.
    pick("Start", "5♥");
    pick("Picks/PickHigh", "5♥, 10♦");
    pick("Picks/PickHigh", "5♥, 10♦, A♦");
    ASSERT_TRUE(StepUntil([&] { return t.GetButton(cao + "Take")->Interactable(); }));
    t.Click(cao + "Take");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(cao + "Session") == "#50123"; }));
    EXPECT_TRUE(t.IsActive(cao + "Banner"));
    // Four buttons were clicked, yet three of these commands are expected: the start and the two
    // picks, with Take not among them.
    EXPECT_EQ(Received("CAOTHAP.START"), 3);
    ASSERT_TRUE(StepUntil([&] { return !t.IsActive(cao + "Banner"); }, 5s));
    // A hidden node keeps its text, so the amount can still be read after the banner has gone.
    EXPECT_EQ(t.GetText(cao + "Banner/Box/Amount"), "2,600");
    t.Click(cao + "Close");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive("Shell/Windows/CaoThapWindow"));

    const std::string poker = "Shell/Windows/MiniPokerWindow/";
    OpenFromLauncher("minipoker");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(poker + "Levels/Level1/Label") == "1K"; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return t.GetText(poker + "Jackpot/Amount") == "512,000"; }, 5s));
    t.Click(poker + "SpinButton");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(poker + "Message/Text") == "Đôi"; }, 5s));
    EXPECT_EQ(t.GetText(poker + "Message/Win"), "250");
    // The spin button is usable again before the result has finished showing, so both conditions
    // are waited for before the next spin.
    ASSERT_TRUE(StepUntil([&] { return !MiniPockerrControl::instance->ResultPending() &&
                                       !MiniPockerrControl::instance->Reels()->isPlaying; }, 5s));
    t.Click(poker + "SpinButton");
    ASSERT_TRUE(StepUntil([&] { return t.IsActive(poker + "BigWin"); }, 5s));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(poker + "BigWin/Amount") == "15,000"; }, 5s));
    // A close is refused while a spin runs, so the reels have to be idle before the click below.
    ASSERT_TRUE(StepUntil([&] { return !MiniPockerrControl::instance->Reels()->isPlaying; }, 8s));
    EXPECT_EQ(Received("MINIPOKER.START"), 2);
    t.Click(poker + "Close");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive("Shell/Windows/MiniPokerWindow"));
}

}  // namespace
}  // namespace minigames
