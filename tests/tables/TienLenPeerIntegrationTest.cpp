// A whole Tien Len match against the local protocol peer and its "tienlen"
// scenario, over verified WSS on loopback: the snapshot and the seats, the
// countdown, the deal, the player's fire and pass, the other seats' moves,
// a special-hand banner, the reveal, game over with its amounts, the new
// balances, and leaving.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tables/HandRow.h"
#include "tables/tienlen/TLMNControler.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using tienlen::TLMNControler;

class TienLenPeerIntegrationTest : public test::PeerTableTest {
  protected:
    TienLenPeerIntegrationTest() : test::PeerTableTest("tienlen.json") {}
    TLMNControler* Table() { return TLMNControler::instance.Get(); }
    HandRow* Hand() { return Table() ? Table()->hand.Get() : nullptr; }
};

TEST_F(TienLenPeerIntegrationTest, AWholeMatchFromTheSnapshotToTheNewBalances) {
    OpenTableAtPeer("TLMN");

    // The snapshot seats four players round the player's own seat.
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::TienLenSeat(0, "Info/Nick"), "demo"); }))
        << t.Logs().Text();
    EXPECT_EQ(t.GetText("TLMN/Top/Title"), "TLMN - 10,000 Gold");
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Info/Balance")), " 1,250,000");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Info/Nick")), "lan");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Info/Balance")), " 820 K");
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(1, "Owner")));
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Info/Balance")), " 2 M");

    // The countdown, then the deal.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("TLMN/Centre/Countdown", "CHUẨN BỊ"); }));
    ASSERT_TRUE(StepUntil([&] { return ShowsText("TLMN/Centre/Countdown", "BẮT ĐẦU"); }));
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 13 && !t.IsActive("TLMN/Blocker"); }));
    EXPECT_EQ(Hand()->playerCardList[0].image->Sprite(), "3") << "the three of spades";
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Badge/Count")), "13");

    // The player's turn: fire the three of spades.
    ASSERT_TRUE(StepUntil([&] { return Shown("TLMN/Buttons/Fire"); }));
    EXPECT_TRUE(Shown(test::TienLenSeat(0, "Ring")));
    engine::Node* first = Hand()->playerCardList[0].card.Get();
    t.ClickAt(first->LocalToWorld(first->LocalRect().Center()));
    t.Click("TLMN/Buttons/Fire");
    // The card leaves the hand, then the turn passes on and the button goes.
    // The pushes that do this may arrive over several frames on a busy
    // machine; the player's next turn comes only after the other seats' moves.
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 12 && !Shown("TLMN/Buttons/Fire"); }))
        << t.Logs().Text();

    // The other seats play; the last of them with a special hand.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("TLMN/Centre/Special", "Tứ quý"); }));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(test::TienLenSeat(3, "Badge/Count")) == "9"; }));
    ASSERT_TRUE(StepUntil([&] { return Shown("TLMN/Buttons/Pass"); }));
    t.StepSeconds(0.6);
    EXPECT_EQ(Table()->lastMoveCards.size(), 4u) << "the four tens lie in the centre";
    EXPECT_EQ(Table()->earlierMoveCards.size(), 3u);

    // Pass; the round ends with the reveal and game over.
    t.Click("TLMN/Buttons/Pass");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::TienLenSeat(1, "Banner"), "NHẤT"); }))
        << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Amount")), "+190,000");
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Amount")), "-20,000");
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Banner")), "HÒA");
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Banner")), "CÓNG") << "a frozen seat keeps its word";
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Amount")), "-130,000");
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Banner")), "HÒA");
    EXPECT_EQ(Hand()->Size(), 0u) << "the own hand was revealed";
    EXPECT_EQ(t.Find(test::TienLenSeat(3, "Reveal"))->ChildCount(), 7u);
    EXPECT_TRUE(t.WasPlayed("lost"));

    // The new balances.
    ASSERT_TRUE(StepUntil([&] { return t.GetText(test::TienLenSeat(1, "Info/Balance")) == " 1 M"; }));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(test::TienLenSeat(0, "Info/Balance")) == " 1,230,000"; }));
    // Each seat's balance comes in its own push, so each is waited for.
    EXPECT_TRUE(StepUntil([&] { return t.GetText(test::TienLenSeat(2, "Info/Balance")) == " 26 K"; }))
        << t.GetText(test::TienLenSeat(2, "Info/Balance"));

    // The table clears itself; the back button then leaves.
    ASSERT_TRUE(StepUntil([&] { return !Shown(test::TienLenSeat(1, "Banner")); }));
    EXPECT_TRUE(Table()->spawnedCards.empty());
    t.Click("TLMN/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "TableList"; }));
    EXPECT_EQ(core::SessionData::PreviousScene, "TLMN");
}

}  // namespace
}  // namespace tables
