// The Xi To table over the fake link with the real scene: the rows a MOVE
// deals into and the player's hand name, the stud bets (the base bet, the
// slider, a folded seat's bet swept once), the shown hands of several
// seats, the payout, the game over and the next match.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tables/Betting.h"
#include "tables/xito/XiToController.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;
using xito::XiToController;

std::vector<std::uint8_t> Move(const std::vector<std::int32_t>& ids, int slot, int pot) {
    return Fields().Cards(ids).Byte(-1).Byte(0).Byte(slot).Byte(1).Byte(0).Int32(pot).Push("MOVE");
}

std::vector<std::uint8_t> Raise(int slot, int bet, int in_pot = 0) {
    return Fields().Written([=](auto& p) { WriteRaise(p, {slot, "raise", bet, in_pot}); }).Push("RAISE");
}

class XiToTableTest : public test::TableTest {
  protected:
    XiToController* Table() { return XiToController::instance.Get(); }

    // The player at slot 1 of three (slots 1, 2, 3: seats 0, 1, 2); a match
    // runs with a first bet of 100, each seat's bet 100 shown, `available`
    // left to the player, and no cards yet.
    void OpenRunning(std::int32_t available = 20000) {
        BettingSession("1000", 0, "xito");
        OpenTable("XiTo", "1000");
        Snapshot snap;
        snap.Me(1).Playing().Turn(-1, 0, 0).ThirdAmounts();
        snap.Player(1, "demo", 50000).Player(2, "lan", 50000).Player(3, "minh", 50000);
        snap.board.Int32(100).Byte(3);
        for (int slot = 1; slot <= 3; ++slot) snap.board.Byte(slot).Byte(0).Int32(available).Int32(100).Int32(0);
        Reply(snap.Frame(), 2);
        ASSERT_NE(Table(), nullptr);
    }
    engine::Vec2 At(const RowCard& card) { return card.node->AnchoredPosition(); }
};

TEST_F(XiToTableTest, MovesDealToTheEndOfEachRowAndNameThePlayersHand) {
    OpenRunning();
    Push(Move({0, 13}, 1, 0));
    t.StepSeconds(1.0f);
    XiToController& table = *Table();
    ASSERT_EQ(table.SeatCards(0).size(), 2u);
    EXPECT_EQ(At(table.SeatCards(0)[1]), (engine::Vec2{120, 0}));
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "HandName/Text")), "Đôi");
    EXPECT_TRUE(table.SeatCards(0)[0].node->Child(0)->ActiveSelf()) << "the first card of the batch is marked";
    Push(Move({26}, 1, 0));
    t.StepSeconds(1.0f);
    EXPECT_EQ(At(table.SeatCards(0)[2]), (engine::Vec2{240, 0}));
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "HandName/Text")), "Sám cô");
    // Seat 1 runs right to left, each new card beneath the earlier ones;
    // an id outside the deck shows the back.
    Push(Move({5, 99}, 2, 0));
    t.StepSeconds(1.0f);
    const auto& right = table.SeatCards(1);
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(At(right[0]), (engine::Vec2{260, 0}));
    EXPECT_EQ(At(right[1]), (engine::Vec2{195, 0}));
    EXPECT_LT(right[1].node->SiblingIndex(), right[0].node->SiblingIndex());
    EXPECT_EQ(right[1].node->GetComponent<engine::Image>()->Sprite(), "card_back");
    // A MOVE for a slot where nobody sits deals nothing.
    engine::LogCapture log;
    Push(Move({7}, 4, 0));
    EXPECT_TRUE(log.Contains("slot 4"));
    EXPECT_EQ(table.SeatCards(0).size(), 3u);
}

TEST_F(XiToTableTest, StudBetsAndAFoldedSeatsBetGoingToThePotOnce) {
    OpenRunning(25000);
    XiToController& table = *Table();
    // The slider: what is left above the highest bet, in units of the table bet.
    Push(Raise(2, 5000));
    table.showToPanel(true);
    auto* slider = t.Find("XiTo/RaisePanel/Slider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->MaxValue(), 20);
    EXPECT_EQ(t.GetText("XiTo/RaisePanel/Amount"), "1,000");
    EXPECT_EQ(t.GetText(test::XiToSeat(1, "Action")), "TỐ");
    // A raise of the first bet changes no label but shows the bet.
    Push(Raise(3, 100));
    EXPECT_FALSE(t.IsActive(test::XiToSeat(2, "Action")));
    EXPECT_EQ(t.GetText(test::XiToSeat(2, "Bet/Amount")), "100");
    Push(Raise(1, 5000));
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "Action")), "THEO");
    // Seat 2 folds: at the next deal its word stays, the others' clear, and
    // its bet flies to the pot once.
    Push(Move({0}, 2, 5100), 1);
    Push(Fields().Byte(3).Push("FOLD"));
    Push(Move({1}, 1, 10200));
    EXPECT_EQ(t.GetText(test::XiToSeat(2, "Action")), "ÚP");
    EXPECT_TRUE(t.IsActive(test::XiToSeat(2, "Action")));
    EXPECT_FALSE(t.IsActive(test::XiToSeat(0, "Action")));
    EXPECT_FALSE(t.IsActive(test::XiToSeat(2, "Bet")));
    t.StepSeconds(0.7f);
    EXPECT_EQ(t.GetText("XiTo/Centre/Pot/Amount"), "10,200");
    Push(Move({2}, 1, 10200));
    t.StepSeconds(0.7f);
    EXPECT_EQ(t.GetText("XiTo/Centre/Pot/Amount"), "10,200");
}

TEST_F(XiToTableTest, EveryShownHandStaysAndThePotGoesToTheWinner) {
    OpenRunning();
    Push(Move({0, 13}, 1, 300));
    Push(Move({-1, 5}, 2, 300));
    Push(Move({-1, 6}, 3, 300));
    t.StepSeconds(1.0f);
    Push(Fields().Byte(1).Cards({0, 13, 26, 39, 1}).Unicode("Tứ quý").Push("SHOW_PLAYER_CARD"));
    t.StepSeconds(0.6f);
    Push(Fields().Byte(2).Cards({4, 5, 17, 30, 8}).Unicode("Sám cô").Push("SHOW_PLAYER_CARD"));
    t.StepSeconds(0.6f);
    Push(Fields().Byte(3).Cards({2, 6, 19, 9, 10}).Unicode("").Push("SHOW_PLAYER_CARD"));
    t.StepSeconds(0.6f);
    XiToController& table = *Table();
    for (int seat = 0; seat < 3; ++seat) EXPECT_EQ(table.ShownCards(seat).size(), 5u) << seat;
    EXPECT_TRUE(table.SeatCards(1).empty());
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "HandName/Text")), "Tứ quý");
    EXPECT_EQ(t.GetText(test::XiToSeat(1, "HandName/Text")), "Sám cô");
    // A loser's chips fly without touching the pot; the winner's set it; a
    // second later the pot flies to the winner.
    Push(Raise(2, 400, 100));
    Push(Fields().Written([](auto& p) { WriteDivideChip(p, {{{2, 400, 0}, {1, 400, 800}}, 1200}); })
             .Push("DIVIDE_CHIP"));
    t.StepSeconds(0.7f);
    EXPECT_EQ(t.GetText("XiTo/Centre/Pot/Amount"), "1,200");
    t.StepSeconds(1.0f);
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "Bet/Amount")), "1,200");
    EXPECT_FALSE(t.IsActive("XiTo/Centre/Pot"));
    // The game over: an earning of 0 shows "+0" and is neither a win nor a loss.
    Push(Fields().Byte(3).Byte(1).Byte(1).Int64(800).Byte(2).Byte(0).Int64(-800).Byte(3).Byte(0).Int64(0)
             .Unicode("").Push("GAMEOVER"));
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "Action")), "Thắng");
    EXPECT_EQ(t.GetText(test::XiToSeat(1, "Action")), "Thua");
    EXPECT_EQ(t.GetText(test::XiToSeat(2, "Result")), "+0");
    EXPECT_EQ(t.GetText(test::XiToSeat(1, "Result")), "-800");
    // The next match within the clearing time keeps its cards.
    t.StepSeconds(2.0f);
    EXPECT_TRUE(table.myCardIds.empty());
    Push(Fields().Byte(0).Int32(100).Byte(1).Byte(1).Byte(1).Byte(1).Byte(-1).Cards({20, 21}).Int32(900).Int32(100)
             .Int32(0).Push("START_MATCH"));
    t.StepSeconds(4.0f);
    ASSERT_EQ(table.SeatCards(0).size(), 2u);
    EXPECT_TRUE(table.SeatCards(0)[0].node);
    EXPECT_EQ(t.GetText(test::XiToSeat(0, "HandName/Text")), "Mậu thầu");
    EXPECT_TRUE(table.ShownCards(1).empty());
}

}  // namespace
}  // namespace tables
