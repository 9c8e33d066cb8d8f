/*
 * Checks Mini Poker in three layers: the label and card-face rules, the bytes of the spin request
 * and reply, and the window driven by replies the test pushes itself. A window test signs in,
 * opens the window and pushes the info reply that fills the bet levels before it spins. The spin
 * then stays in flight until the test pushes its answer, and StepSeconds decides how far the reels
 * and banners have run. CountSent adds up over the whole test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PacketError.h"
#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "minigames/LuckyWheelRules.h"
#include "minigames/MiniGameFrames.h"
#include "minigames/MiniPokerControl.h"
#include "minigames/MiniPokerPackets.h"
#include "minigames/MiniPokerRules.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames {
namespace {

TEST(MiniPokerRules, LabelsHandsAndReelFaces) {
    EXPECT_EQ(MiniPokerBetLabel(100), "100");
    EXPECT_EQ(MiniPokerBetLabel(1000), "1K");
    EXPECT_EQ(MiniPokerBetLabel(10000), "10K");
    EXPECT_EQ(MiniPokerBetLabel(2500), core::AppUtils::ShortMoneyKM(2500, true));
    EXPECT_EQ(OpeningHand(2), (PokerHand{35, 36, 37, 38, 26}));
    // The sprite name is the card id plus one: 0 gives "1" and 51 gives "52". Id 52, one past the
    // last card, gives the back.
    EXPECT_EQ(MiniPokerFaceSprite(0), "1");
    EXPECT_EQ(MiniPokerFaceSprite(51), "52");
    EXPECT_EQ(MiniPokerFaceSprite(52), "card_back");
    // A running reel may show every card, the last one too.
    EXPECT_EQ(RunningReelFace([](int, int high) { return high - 1; }), 51);
    EXPECT_EQ(RunningReelFace([](int low, int) { return low; }), 0);
}

TEST(MiniPokerPackets, ASpinIsSixBytesAndAShortHandIsRefused) {
    // Two bytes of command id, then the bet as a big-endian Int32: 1000 is 0x03E8.
    EXPECT_EQ(MiniPokerSpinRequest(1000).ToBytes(),
              (std::vector<std::uint8_t>{0x03, 0xCB, 0x00, 0x00, 0x03, 0xE8}));
    // Only the card count and ids vary; the fields after them stay valid, so a refusal can come
    // from the cards alone.
    auto cards = [](std::vector<int> ids) {
        return MiniGameFrame("MINIPOKER.START", [&](core::OutgoingPacket& p) {
            p.WriteInt16(static_cast<std::int32_t>(ids.size()));
            for (int id : ids) p.WriteByte(id);
            p.WriteInt32(0);
            p.WriteUnicodeString("Đôi");
            p.WriteByte(0);
            p.WriteByte(0);
            p.WriteInt32(500);
            p.WriteInt64(0);
        });
    };
    const std::vector<std::vector<int>> broken = {{1, 2, 3, 4}, {1, 2, 3, 4, 52}, {-1, 2, 3, 4, 5}, {}};
    for (const auto& ids : broken) {
        core::IncomingPacket reply(cards(ids));
        reply.ReadByte();
        EXPECT_THROW(ReadMiniPokerSpin(reply), core::PacketError) << ids.size();
    }
    core::IncomingPacket six(cards({9, 10, 11, 12, 0, 40}));
    six.ReadByte();
    const MiniPokerSpin spin = ReadMiniPokerSpin(six);
    // The first five cards are kept and the sixth is dropped, but its byte is still consumed:
    // otherwise the fields behind it would shift and the win would not read as 500.
    EXPECT_EQ(spin.cards, (PokerHand{9, 10, 11, 12, 0}));
    EXPECT_EQ(spin.win, 500);
}

class MiniPokerWindowTest : public test::MiniGameTest {
  protected:
    static constexpr const char* kWindow = "Shell/Windows/MiniPokerWindow";
    std::string W(const std::string& path) const { return std::string(kWindow) + "/" + path; }
    MiniPockerrControl& Window() { return *MiniPockerrControl::instance.Get(); }
    SpinMiniPocker& Reels() { return *Window().Reels(); }
    bool SpinClickable() { return t.GetButton(W("SpinButton"))->Interactable(); }

    void Open() {
        shell::GameOpeners::OpenMiniPocker();
        t.Step();
        ASSERT_TRUE(t.IsActive(kWindow));
    }
    static MiniPokerSpin Result(std::int32_t win, bool big_win = false, bool jackpot = false) {
        MiniPokerSpin spin;
        // Five different ids, so a column that lands on another column's card fails the sprite
        // check.
        spin.cards = {0, 13, 26, 39, 5};
        spin.hand = "Tứ Quý";
        spin.win = win;
        spin.big_win = big_win;
        spin.jackpot = jackpot;
        return spin;
    }
    static std::vector<std::uint8_t> Refusal() {
        core::OutgoingPacket refusal("MINIPOKER.START");
        refusal.WriteCommand();
        refusal.WriteByte(1);
        refusal.WriteUnicodeString("NotEnoughAmount");
        return refusal.ToBytes();
    }
    std::string Strip(int column, int strip) {
        return t.GetImage(W("Reels/Column" + std::to_string(column) + "/Strip" + std::to_string(strip)))->Sprite();
    }
};

// A spin: one paid request per tap, the reels run and land on the server's
// cards, the verdict shows after them, and closing waits for its end.
TEST_F(MiniPokerWindowTest, ASpinLandsOnTheServersCardsThenShowsTheWin) {
    StartSignedIn();
    Open();
    ASSERT_EQ(CountSent("MINIPOKER.GET_INFO"), 1);
    EXPECT_EQ(SentOf("MINIPOKER.GET_INFO").front().ReadInt32(), 100);
    Push(MiniPokerInfoReply({100, 1000, 10000}));
    EXPECT_EQ(t.GetText(W("Levels/Level0/Label")), "100");
    EXPECT_EQ(t.GetText(W("Levels/Level1/Label")), "1K");
    EXPECT_EQ(t.GetText(W("Levels/Level2/Label")), "10K");
    EXPECT_EQ(t.GetText(W("Message/Text")), "Ấn quay để bắt đầu game");
    EXPECT_TRUE(t.IsActive(W("Message")));

    t.Click(W("Levels/Level1"));
    t.Click(W("SpinButton"));
    // Called directly because the button is already off; this reaches the window's own guard
    // against a second spin.
    Window().Spin();
    ASSERT_EQ(CountSent("MINIPOKER.START"), 1) << "a double tap sends one paid spin";
    EXPECT_EQ(SentOf("MINIPOKER.START").front().ReadInt32(), 1000);
    EXPECT_FALSE(SpinClickable());
    t.Step(2);
    EXPECT_FALSE(t.IsActive(W("Message")));
    Push(MiniPokerSpinReply(Result(4000)));
    EXPECT_TRUE(Window().ResultPending());
    // Counted from the reply: by 1.6 s the reels are down and the button is free, by 2.2 s the
    // verdict shows, and by 4.8 s nothing is pending and the window may close.
    t.StepSeconds(1.6);
    EXPECT_TRUE(SpinClickable()) << "the reels have stopped";
    Window().Close();
    EXPECT_TRUE(t.IsActive(kWindow)) << "no closing before the result has shown";
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive(W("Message")));
    EXPECT_EQ(t.GetText(W("Message/Text")), "Tứ Quý");
    EXPECT_EQ(t.GetText(W("Message/Win")), "4,000");
    for (int column = 1; column <= kMiniPokerColumns; ++column) {
        const int card = Result(0).cards[static_cast<std::size_t>(column - 1)];
        // The landed card sits on the strip after stripIndex, and the five strips wrap round:
        // index 4 leads to strip 0. Column 1 takes cards[0].
        EXPECT_EQ(Strip(column, (Reels().stripIndex + 1) % 5), MiniPokerFaceSprite(card)) << column;
    }
    t.StepSeconds(2.6);
    EXPECT_FALSE(Window().ResultPending());
    EXPECT_FALSE(Reels().isPlaying);
    Window().Close();
    EXPECT_FALSE(t.IsActive(kWindow));
}

// A refused spin stops the reels and frees the window; a game-exit notice
// lets one close stop a spin with no answer, once.
TEST_F(MiniPokerWindowTest, ARefusedSpinOrAGameExitFreesTheWindow) {
    StartSignedIn();
    Open();
    Push(MiniPokerInfoReply({100, 1000, 10000}));
    t.Click(W("SpinButton"));
    Push(Refusal());
    EXPECT_FALSE(Reels().isPlaying);
    EXPECT_FALSE(Reels().spin);
    EXPECT_TRUE(SpinClickable());
    // The second request proves that the refusal left no lock behind. It gets no answer, which
    // sets up the close below.
    Window().Spin();
    EXPECT_EQ(CountSent("MINIPOKER.START"), 2);

    core::SessionData::RaiseGameExit("minipoker: hết tiền", 0);
    t.Step();
    ASSERT_TRUE(Window().GameExitReceived());
    // This spin is unanswered, so without the notice the close would be refused; with it the close
    // uses up the notice and stops the reels.
    Window().Close();
    EXPECT_FALSE(Window().GameExitReceived()) << "the notice is used once";
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(kWindow));
    EXPECT_FALSE(Reels().isPlaying);

    Open();
    Window().Spin();
    Window().Close();
    EXPECT_TRUE(t.IsActive(kWindow)) << "a later close waits for the spin again";
}

// Auto-spin runs spin after spin; a jackpot stops it, and the jackpot and
// big-win banners show in turn with no message banner.
TEST_F(MiniPokerWindowTest, AutoSpinRunsUntilTheJackpot) {
    StartSignedIn();
    Open();
    Push(MiniPokerInfoReply({100, 1000, 10000}));
    t.Click(W("Auto"));
    EXPECT_TRUE(Window().AutoSpin());
    ASSERT_EQ(CountSent("MINIPOKER.START"), 1) << "auto-spin starts a spin at once";
    Push(MiniPokerSpinReply(Result(0)));
    t.StepSeconds(2.1);
    ASSERT_EQ(CountSent("MINIPOKER.START"), 2) << "the next spin follows by itself";
    Window().Close();
    EXPECT_TRUE(t.IsActive(kWindow));

    Push(MiniPokerSpinReply(Result(2500000, true, true)));
    // Counted from the reply, the jackpot banner is up at 2.1 s, the big win at 5.2 s, and both
    // are over by 8.9 s. The request count is still 2 then, so auto-spin did not resume.
    t.StepSeconds(2.1);
    EXPECT_FALSE(Window().AutoSpin()) << "the jackpot stops auto-spin";
    EXPECT_TRUE(t.IsActive(W("JackpotBanner")));
    t.StepSeconds(3.1);
    EXPECT_TRUE(t.IsActive(W("BigWin")));
    EXPECT_EQ(t.GetText(W("JackpotBanner/Amount")), "2,500,000");
    EXPECT_FALSE(t.IsActive(W("Message")));
    t.StepSeconds(3.7);
    EXPECT_FALSE(t.IsActive(W("BigWin")));
    EXPECT_FALSE(Reels().isPlaying);
    EXPECT_EQ(CountSent("MINIPOKER.START"), 2);

    // The push lists pots by bet level; the window still stands at 100, so it takes 880,000 and
    // passes over the 1,000 entry although that comes first.
    core::SessionData::RaiseMiniPokerPotChanged(
        core::IncomingPacket(PotCopy("minipoker", {{1000, 5}, {100, 880000}})));
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText(W("Jackpot/Amount")), "880,000");
}

}  // namespace
}  // namespace minigames
