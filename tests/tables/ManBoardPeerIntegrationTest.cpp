// A whole Man-board match against the local protocol peer and its
// "manboard" scenario: the snapshot, the countdown, the deal of 13, the
// sort, the player's fire and pass, the other seats' moves, the reveal,
// and game over with its lines and coin flights.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "tables/HandRow.h"
#include "tables/manboard/BoardManager.h"
#include "tests/tables/PeerTableFixture.h"

namespace tables {
namespace {

using manboard::BoardManager;

std::string SeatPath(int seat, const std::string& view) {
    return "ManBoard/Seats/Seat" + std::to_string(seat) + "/" + view;
}

class ManBoardPeerIntegrationTest : public test::PeerTableTest {
  protected:
    ManBoardPeerIntegrationTest() : test::PeerTableTest("manboard.json") {}
    BoardManager* Table() { return BoardManager::instance.Get(); }
    HandRow* Hand() { return Table() ? Table()->hand.Get() : nullptr; }
};

TEST_F(ManBoardPeerIntegrationTest, AWholeMatchFromTheSnapshotToTheCoinFlights) {
    core::SessionData::PreviousScene = "TableList";
    OpenTableAtPeer("ManBoard");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(SeatPath(0, "Info/Nick"), "demo"); }))
        << t.Logs().Text();
    EXPECT_EQ(t.GetText("ManBoard/Top/Title"), "TLMN - 10,000 Man");
    EXPECT_EQ(t.GetText(SeatPath(1, "Info/Nick")), "lan");

    // The deal of 13, then the server's sorted hand after the player's sort.
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 13 && !t.IsActive("ManBoard/Blocker"); }));
    t.Click("ManBoard/Buttons/Sort");
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 13 && Hand()->myIdCardList.front() == 52; }))
        << "the scenario sorts the hand high to low";
    ASSERT_TRUE(StepUntil([&] { return !t.IsActive("ManBoard/Blocker"); }));

    // Fire the lowest card, the three of spades (the last after the sort).
    engine::Node* last = Hand()->playerCardList.back().card.Get();
    t.ClickAt(last->LocalToWorld(last->LocalRect().Center()));
    t.Click("ManBoard/Buttons/Fire");
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 12; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return ShowsText("ManBoard/Centre/Special", "Tứ quý"); }));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(SeatPath(3, "Badge/Count")) == "9"; }));

    // Pass; the reveal and game over.
    t.StepSeconds(0.6);
    t.Click("ManBoard/Buttons/Pass");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(SeatPath(1, "Banner"), "Thắng"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(SeatPath(1, "Amount")), "+190000");
    EXPECT_EQ(t.GetText(SeatPath(0, "Banner")), "Thua");
    EXPECT_EQ(t.GetText(SeatPath(0, "Amount")), "-20000");
    EXPECT_EQ(t.GetText(SeatPath(2, "Banner")), "CÓNG");
    EXPECT_EQ(t.Find(SeatPath(3, "Reveal"))->ChildCount(), 7u);
    EXPECT_TRUE(t.WasPlayed("bet")) << "coins fly from the losers to the winner";
}

}  // namespace
}  // namespace tables
