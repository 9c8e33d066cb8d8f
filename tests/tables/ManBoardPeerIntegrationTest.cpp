// A whole Man-board match against the local protocol peer and its
// "manboard" scenario: the snapshot, the countdown, the deal of 13, a
// player's card and an invitation at the table, the sort, the player's
// fire and pass, the other seats' moves, the reveal, and game over with
// its lines and coin flights.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "shell/LoadingControl.h"
#include "shell/TableController.h"
#include "tables/manboard/BoardManager.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using manboard::BoardManager;

class ManBoardPeerIntegrationTest : public test::PeerTableTest {
  protected:
    ManBoardPeerIntegrationTest() : test::PeerTableTest("manboard.json") {}
    BoardManager* Table() { return BoardManager::instance.Get(); }
    shell::LoadingControl& Shell() { return *shell::LoadingControl::instance.Get(); }
};

TEST_F(ManBoardPeerIntegrationTest, AWholeMatchFromTheSnapshotToTheCoinFlights) {
    core::SessionData::PreviousScene = "TableList";
    OpenTableAtPeer("ManBoard");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::ManBoardSeat(0, "Info/Nick"), "demo"); }))
        << t.Logs().Text();
    EXPECT_EQ(t.GetText("ManBoard/Top/Title"), "TLMN - 10,000 Man");
    EXPECT_EQ(t.GetText(test::ManBoardSeat(1, "Info/Nick")), "lan");

    // The deal of 13: the own cards turn one by one, the other seats get their backs.
    ASSERT_TRUE(StepUntil([&] { return Table()->isDealing; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Table()->myCardIds.size() == 13 && !Table()->isDealing; }));
    EXPECT_EQ(t.GetText(test::ManBoardSeat(2, "Badge/Count")), "13");

    // Another player's card, asked of the server; an invitation of the zone.
    t.Click(test::ManBoardSeat(1, "Avatar"));
    ASSERT_TRUE(StepUntil([&] { return Shell().shownPlayerCard.has_value(); })) << t.Logs().Text();
    EXPECT_EQ(Shell().shownPlayerCard->nick, "lan");
    EXPECT_EQ(Shell().shownPlayerCard->chip, 820000) << "the table's record, not the reply";
    EXPECT_TRUE(Shell().shownPlayerCard->isFriend);
    Shell().closeSmallInfo(true);
    t.StepSeconds(0.5);
    t.Click("ManBoard/Top/Invite");
    ASSERT_TRUE(StepUntil([&] { return ErrorText() == shell::LoadingControl::kInviteSentText; }))
        << t.Logs().Text();
    t.Click("ManBoard/InvitePanel/Close");

    // A chat line over its sender's seat, as the shell's chat hands it on.
    shell::TableControllers::ShowChatPanels("1", "lan", "Chào cả bàn!", "", std::nullopt);
    t.Step();
    EXPECT_EQ(t.GetText(test::ManBoardSeat(1, "Chat/Line")), "Chào cả bàn!");

    // The server's sorted hand after the player's sort: high to low.
    t.Click("ManBoard/Buttons/Sort");
    ASSERT_TRUE(StepUntil([&] { return Table()->myCardIds.front() == 51; }));
    t.StepSeconds(1.6);

    // Fire the lowest card, the three of spades (the last after the sort).
    t.ClickAt(t.CentreOf("ManBoard/HandArea/Row/Card12"));
    t.StepSeconds(0.1);
    t.Click("ManBoard/Buttons/Fire");
    ASSERT_TRUE(StepUntil([&] { return !t.IsActive("ManBoard/HandArea/Row/Card12"); })) << t.Logs().Text();
    EXPECT_EQ(Table()->myCardIds.size(), 13u);
    ASSERT_TRUE(StepUntil([&] { return ShowsText("ManBoard/Centre/Special", "Tứ quý"); }));
    ASSERT_TRUE(StepUntil([&] { return t.GetText(test::ManBoardSeat(3, "Badge/Count")) == "9"; }));

    // Pass; the reveal and game over.
    t.StepSeconds(0.6);
    t.Click("ManBoard/Buttons/Pass");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::ManBoardSeat(1, "Banner"), "Thắng"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::ManBoardSeat(1, "Amount")), "+190,000");
    EXPECT_EQ(t.GetText(test::ManBoardSeat(0, "Banner")), "Thua");
    EXPECT_EQ(t.GetText(test::ManBoardSeat(0, "Amount")), "-20,000");
    EXPECT_EQ(t.GetText(test::ManBoardSeat(2, "Banner")), "CÓNG");
    EXPECT_EQ(t.Find(test::ManBoardSeat(3, "Reveal"))->ChildCount(), 7u);
    EXPECT_EQ(t.Find(test::ManBoardSeat(2, "Reveal"))->ChildCount(), 13u);
    EXPECT_FALSE(t.IsActive("ManBoard/Centre/Special"));
    EXPECT_TRUE(Table()->myCardIds.empty());
    EXPECT_TRUE(t.WasPlayed("bet")) << "coins fly from the losers to the winner";
}

}  // namespace
}  // namespace tables
