// The BxB window against the local peer over verified WSS and its bxb
// scenario: the paytable and the pot push after the join, then the
// scenario's spins in order (a winning line, a miss, a big win, the jackpot
// in auto-run with the pot push and the game-exit push after it, a refused
// spin, a spin on the even lines), the glory board and the history.

#include <gtest/gtest.h>

#include <string>

#include "core/CommandTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Toggle.h"
#include "lobby/LobbyPots.h"
#include "tests/slots/BxbFixture.h"

namespace slots::test {
namespace {

class BxbPeerIntegrationTest : public BxbFixture<tables::test::PeerTableTest> {
  protected:
    BxbPeerIntegrationTest() : BxbFixture("bxb.json") {}

    bxb::MiniGame3X3& Open() {
        OpenTableAtPeer("Lobby");
        // The lobby's standing handlers of the pot and game-exit pushes, as after sign-in.
        core::ServerConnection& link = *core::AppUtils::Connection;
        link.SubscribeForSession(core::CommandOnly("MINIGAME.POT_CHANGED"), &lobby::LobbyPots::onPotChanged);
        link.SubscribeForSession(core::CommandOnly("GAME.EXIT"), [](core::IncomingPacket& push) {
            push.ReadByte();
            const std::int64_t value = push.ReadInt64();
            core::SessionData::RaiseGameExit(push.ReadUnicodeString(), value);
        });
        EXPECT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }));
        OpenBxb();
        EXPECT_TRUE(StepUntil([&] { return !Game()->Paytable().empty(); })) << t.Logs().Text();
        return *Game();
    }
    std::vector<std::vector<std::uint8_t>> SentFrames() const override {
        std::vector<std::vector<std::uint8_t>> frames;
        for (const peer::ReceivedFrame& frame : server_.Frames()) frames.push_back(frame.bytes);
        return frames;
    }
    // One spin from the button until the controls are back.
    void SpinThrough() {
        ASSERT_TRUE(StepUntil([&] { return t.GetButton(W("Gameplay/Spin"))->IsInteractable(); }));
        const std::size_t sent = CountSent("PIGS.START");
        t.Click(W("Gameplay/Spin"));
        ASSERT_TRUE(StepUntil([&] { return CountSent("PIGS.START") == sent + 1; }));
        ASSERT_TRUE(StepUntil([&] { return !Play()->IsPlaying(); })) << t.Logs().Text();
    }
};

TEST_F(BxbPeerIntegrationTest, PlaysTheScenariosSpinsWithItsPotsGameExitAndRefusal) {
    bxb::MiniGame3X3& game = Open();
    EXPECT_EQ(game.Paytable().size(), 7u);
    ASSERT_TRUE(StepUntil([&] { return t.GetText(W("Pot/Value")) == "612,500"; })) << t.GetText(W("Pot/Value"));
    EXPECT_EQ(game.PotOf(1000), 6125000);

    SpinThrough();  // a winning line
    EXPECT_EQ(game.LastWin(), 5000);
    EXPECT_EQ(Reels()->Drawer()->DrawnCount(), 1u);
    EXPECT_EQ(Reels()->CellPicture(4), "bxb_sym_2");
    SpinThrough();  // a miss
    EXPECT_EQ(Reels()->Drawer()->DrawnCount(), 0u);
    EXPECT_FALSE(t.IsActive(W("Gameplay/Win")));
    SpinThrough();  // a big win on three lines
    EXPECT_TRUE(game.LastResult().bigWin);
    EXPECT_EQ(Reels()->Drawer()->DrawnCount(), 3u);
    EXPECT_TRUE(t.IsActive(W("Gameplay/BigWin")));

    // The jackpot in auto-run: auto-run ends and its toggle goes off.
    t.Toggle(W("Gameplay/Auto"));
    ASSERT_TRUE(StepUntil([&] { return CountSent("PIGS.START") == 4; }));
    ASSERT_TRUE(StepUntil([&] { return !Play()->IsPlaying(); }));
    EXPECT_TRUE(game.LastResult().jackpot);
    EXPECT_TRUE(t.IsActive(W("Gameplay/Jackpot")));
    EXPECT_FALSE(t.IsActive(W("Gameplay/BigWin")));
    EXPECT_FALSE(t.IsOn(W("Gameplay/Auto")));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(W("Pot/Value")) == "500,000"; }));
    ASSERT_TRUE(StepUntil([&] { return !t.GetToggle(W("Gameplay/Auto"))->IsInteractable(); }))
        << "the game-exit push locks auto-run";
    EXPECT_TRUE(t.GetButton(W("Close"))->IsInteractable());
    t.StepSeconds(1.5);
    EXPECT_EQ(CountSent("PIGS.START"), 4u);

    SpinThrough();  // refused
    EXPECT_TRUE(StepUntil([&] { return ErrorText() == "Số dư không đủ để quay."; })) << ErrorText();
    EXPECT_FALSE(Reels()->Rolling());
    EXPECT_TRUE(t.GetButton(W("Gameplay/Spin"))->IsInteractable());

    t.StepSeconds(0.8);  // the dialog has popped in
    t.Click("Shell/Dialogs/ErrorDialog/Close");
    t.StepSeconds(0.5);
    t.Click(W("Tools/Lines"));
    t.Click(W("ChooseLines/Odd"));
    t.Click(W("ChooseLines/Close"));
    SpinThrough();
    core::IncomingPacket sent = SentOf("PIGS.START").back();
    sent.ReadInt32();
    EXPECT_EQ(sent.ReadByte(), 10) << "lines 1, 3, ..., 19";
    EXPECT_EQ(game.LastWin(), 500);

    t.Click(W("Tools/Glory"));
    ASSERT_TRUE(StepUntil([&] { return t.IsActive(W("Glory")); }));
    EXPECT_EQ(t.Get<engine::RowList>(W("Glory/Jackpots/Content"))->Count(), 1u);
    t.Click(W("Glory/Close"));
    t.Click(W("Tools/History"));
    ASSERT_TRUE(StepUntil([&] { return t.IsActive(W("History")); }));
    EXPECT_EQ(t.Get<engine::RowList>(W("History/Rows/Content"))->Count(), 2u);
}

}  // namespace
}  // namespace slots::test
