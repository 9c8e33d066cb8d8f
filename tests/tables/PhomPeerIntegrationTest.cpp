// A whole Phom match against the local protocol peer and its "phom"
// scenario, over verified WSS on loopback: the snapshot and the seats, the
// countdown, the deal of ten cards, the player's discard, the others' draws
// and discards, an eat, a draw into the hand, the lay-down, a card sent onto
// another player's band, the shown hands and game over.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "tables/HandRow.h"
#include "tables/phom/PhomController.h"
#include "tables/phom/PhomLines.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using phom::PhomController;

class PhomPeerIntegrationTest : public test::PeerTableTest {
  protected:
    PhomPeerIntegrationTest() : test::PeerTableTest("phom.json") {}
    PhomController* Table() { return PhomController::instance.Get(); }
    HandRow* Hand() { return Table() ? Table()->hand.Get() : nullptr; }
    std::size_t InLine(const std::vector<engine::Ref<engine::Image>>& lines, int seat) {
        return phom::CardsOf(*lines.at(static_cast<std::size_t>(seat))).size();
    }
    // Raises the card of `id` and presses the button.
    void Play(std::int32_t id, const std::string& button) {
        t.Click("Phom/HandArea/Row/" + std::to_string(id + 1));
        t.Click("Phom/Buttons/" + button);
    }
    bool Clickable(const std::string& path) { return Shown(path) && !Shown("Phom/Blocker"); }
};

TEST_F(PhomPeerIntegrationTest, AWholeMatchFromTheDealToGameOver) {
    OpenTableAtPeer("Phom");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::PhomSeat(0, "Info/Nick"), "demo"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("Phom/Top/Title"), "PHỎM - 10,000 Gold");
    EXPECT_EQ(t.GetText(test::PhomSeat(1, "Info/Nick")), "lan");
    EXPECT_TRUE(t.IsActive(test::PhomSeat(1, "Owner")));

    // The countdown, then ten cards for the player who leads.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Phom/Centre/Countdown", "CHUẨN BỊ"); }));
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 10 && Clickable("Phom/Buttons/Discard"); }))
        << t.Logs().Text();
    EXPECT_TRUE(Shown(test::PhomSeat(2, "Hand"))) << "the other seats hold their cards face down";

    // The player discards; the others draw and discard; the left seat's discard can be eaten.
    Play(12, "Discard");
    ASSERT_TRUE(StepUntil([&] { return Clickable("Phom/Buttons/Eat"); })) << t.Logs().Text();
    EXPECT_EQ(Hand()->Size(), 9u);
    EXPECT_EQ(InLine(Table()->discardLines, 0), 1u);
    EXPECT_EQ(InLine(Table()->discardLines, 3), 1u);
    EXPECT_TRUE(Shown("Phom/Buttons/Take"));
    t.Click("Phom/Buttons/Eat");
    ASSERT_TRUE(StepUntil([&] { return InLine(Table()->bandLines, 0) == 1 && Clickable("Phom/Buttons/Discard"); }));
    EXPECT_EQ(InLine(Table()->discardLines, 3), 0u) << "the eaten card left its line";

    // Another discard; two seats lay down; the player draws into place 3.
    Play(24, "Discard");
    ASSERT_TRUE(StepUntil([&] { return Clickable("Phom/Buttons/Take"); })) << t.Logs().Text();
    EXPECT_EQ(InLine(Table()->bandLines, 1), 3u);
    EXPECT_EQ(InLine(Table()->bandLines, 3), 3u);
    t.Click("Phom/Buttons/Take");
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 9 && Clickable("Phom/Buttons/Discard"); }));
    EXPECT_EQ(Hand()->myIdCardList[3], 11) << "the jack of spades";

    // Discard, lay down every band (the eaten ace among them), send the two of spades.
    Play(34, "Discard");
    ASSERT_TRUE(StepUntil([&] { return Clickable("Phom/Buttons/LayDownAll"); }));
    t.Click("Phom/Buttons/LayDownAll");
    ASSERT_TRUE(StepUntil([&] { return Hand()->Size() == 3 && Clickable("Phom/Buttons/Send"); }));
    t.StepSeconds(0.5);  // the hand closes up; a card is raised once it rests
    Play(1, "Send");
    ASSERT_TRUE(StepUntil([&] { return InLine(Table()->bandLines, 1) == 4 && Clickable("Phom/Buttons/Discard"); }));
    EXPECT_EQ(Hand()->Size(), 2u);

    // The last discard ends the match: the shown hands, then game over.
    Play(19, "Discard");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::PhomSeat(1, "Amount"), "12 điểm"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::PhomSeat(2, "Amount")), "") << "a móm hand shows no points";
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::PhomSeat(0, "Amount"), "+180,000"); }));
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Banner")), "NHẤT");
    EXPECT_EQ(t.GetText(test::PhomSeat(2, "Banner")), "MÓM");
    EXPECT_EQ(t.GetText(test::PhomSeat(3, "Amount")), "-50,000");
    EXPECT_TRUE(t.WasPlayed("phom_win"));

    // The table clears itself; the back button then leaves.
    ASSERT_TRUE(StepUntil([&] { return Table()->spawnedCards.empty() && !Shown(test::PhomSeat(0, "Banner")); }));
    EXPECT_EQ(Hand()->Size(), 0u);
    t.Click("Phom/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "TableList"; }));
    EXPECT_EQ(core::SessionData::PreviousScene, "Phom");
}

}  // namespace
}  // namespace tables
