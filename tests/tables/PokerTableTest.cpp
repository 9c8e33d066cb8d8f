// The Poker table: a running hand read from the snapshot, the betting
// pushes and the raise panel, the deal of the board, and the end of a hand
// (shown hands, the pot paid out, the results, the clearing), over the fake
// link with the real scene.

#include <gtest/gtest.h>

#include <array>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tables/Betting.h"
#include "tables/TableSeat.h"
#include "tables/poker/PokerController.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using poker::PokerController;
using test::Fields;
using test::Snapshot;


// One board-data entry: a slot, its face-up cards (none: two face down),
// and its three amounts.
struct PokerBoardEntry {
    int slot;
    std::vector<std::int32_t> ids;
    std::int32_t roundBet = 0;
    std::int32_t potShare = 0;
};

void WriteBoard(Fields& board, const std::vector<PokerBoardEntry>& entries, std::array<int, 3> markers) {
    board.Int32(0).Byte(static_cast<std::int32_t>(entries.size()));
    for (const PokerBoardEntry& e : entries) {
        board.Byte(e.slot).Byte(1).Byte(1);
        if (e.ids.empty()) {
            board.Byte(2);
        } else {
            board.Byte(-1).Cards(e.ids);
        }
        if (e.slot >= 0) board.Int32(10000).Int32(e.roundBet).Int32(e.potShare);
    }
    for (int m : markers) board.Byte(m);
}

class PokerTableTest : public test::TableTest {
  protected:
    PokerController* Table() { return PokerController::instance.Get(); }

    // Players at slots 2 (the player), 3 and 5 of the nine; a hand running
    // with `board` when it is not empty.
    void OpenWith(const std::vector<PokerBoardEntry>& board = {}, std::array<int, 3> markers = {-1, -1, -1}) {
        BettingSession("100", 0, "poker");
        core::SessionData::Chip = 5000;
        OpenTable("Poker", "100");
        Snapshot snap;
        snap.Me(2).Playing(!board.empty()).Turn(-1, 0, 0);
        snap.Player(2, "demo", 5000).Player(3, "lan", 80000).Player(5, "minh", 120000);
        if (!board.empty()) WriteBoard(snap.board, board, markers);
        Reply(snap.Frame(), 2);
        ASSERT_NE(Table(), nullptr);
    }

    engine::Vec2 Position(const PokerController::PlacedCard& card) { return card.node->AnchoredPosition(); }
};

TEST_F(PokerTableTest, ARunningHandIsReadFromTheSnapshot) {
    OpenWith({{2, {0, 13}, 0, 0}, {3, {}, 200, 0}, {5, {}, 0, 300}, {-1, {9, 22, 35}}}, {3, 5, 2});
    EXPECT_EQ(t.GetText("Poker/Top/Title"), "POKER - 100 Gold");
    PokerController& table = *Table();
    // The player's hole cards: larger, tilted, at the own card area's two points.
    const auto& own = table.CardsAt(0);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(Position(own[0]), (engine::Vec2{-56, -48}));
    EXPECT_EQ(Position(own[1]), (engine::Vec2{56, -48}));
    EXPECT_FLOAT_EQ(own[0].node->LocalEulerAngles().z, 10);
    EXPECT_FLOAT_EQ(own[1].node->LocalEulerAngles().z, -10);
    EXPECT_EQ(own[0].node->GetComponent<engine::Image>()->Sprite(), "1");
    EXPECT_TRUE(table.isHaveCard);
    // Face-down seats draw nothing; the board is centred 130 apart.
    EXPECT_TRUE(table.CardsAt(1).empty());
    const auto& board = table.CardsAt(poker::kBoardPlace);
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(Position(board[0]).x, -130);
    EXPECT_EQ(Position(board[2]).x, 130);
    // The round bet of slot 3 (seat 1) shows; the pot is the shares' sum.
    EXPECT_TRUE(t.IsActive(test::PokerSeat(1, "Bet")));
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Bet/Amount")), "200");
    EXPECT_FALSE(t.IsActive(test::PokerSeat(3, "Bet")));
    EXPECT_EQ(t.GetText("Poker/Centre/Pot/Amount"), "300");
    EXPECT_EQ(table.maxBet, 200);
    // The markers of slots 3, 5 and 2.
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Marker/Label")), "D");
    EXPECT_EQ(t.GetText(test::PokerSeat(3, "Marker/Label")), "SB");
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Marker/Label")), "BB");
}

TEST_F(PokerTableTest, BettingPushesLabelTheSeatsAndAnUnknownSlotIsDropped) {
    OpenWith({{2, {0, 13}}, {3, {}}, {5, {}}});
    PokerController& table = *Table();
    Push(Fields().Written([](auto& p) { WriteRaise(p, {3, "raise", 200, 0}); }).Push("RAISE"));
    Push(Fields().Written([](auto& p) { WriteRaise(p, {5, "call", 200, 0}); }).Push("RAISE"));
    Push(Fields().Byte(2).Push("CHECK"));
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Action")), "TỐ");
    EXPECT_EQ(t.GetText(test::PokerSeat(3, "Action")), "THEO");
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Action")), "Xem");
    EXPECT_EQ(t.GetText(test::PokerSeat(3, "Bet/Amount")), "200");
    t.StepSeconds(0.5f);
    EXPECT_FALSE(t.Exists("Poker/Seats/Seat1/ChipSpot/ChipTemplate(Clone)"))
        << "the flying chip goes once it lands";
    // A slot where nobody sits folds nobody, the player's cards least of all.
    {
        engine::LogCapture log;
        Push(Fields().Byte(7).Push("FOLD"));
        Push(Fields().Byte(12).Push("FOLD"));
        EXPECT_TRUE(log.Contains("slot 7")) << log.Text();
    }
    t.StepSeconds(0.5f);
    EXPECT_TRUE(table.CardsAt(0)[0].node->ActiveSelf());
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Action")), "Xem");
    // The player's own fold comes back as the push and folds the own cards.
    Push(Fields().Byte(2).Push("FOLD"));
    t.StepSeconds(0.5f);
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Action")), "ÚP");
    EXPECT_FALSE(table.CardsAt(0)[0].node->ActiveSelf());
}

TEST_F(PokerTableTest, TheRaisePanelSendsTheSlidersAmountWithoutWaiting) {
    OpenWith({{2, {0, 13}}, {3, {}}});
    Push(Fields().Byte(50).Push("ENTER_STATE"));  // no such state: the buttons stay as they were
    PokerController& table = *Table();
    table.showToPanel(true);
    auto* slider = t.Find("Poker/RaisePanel/Slider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->MaxValue(), 10) << "ten bet units without a table maximum";
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(t.GetText("Poker/RaisePanel/Amount"), "100");
    t.Click("Poker/RaisePanel/Plus");
    t.Click("Poker/RaisePanel/Plus");
    EXPECT_EQ(t.GetText("Poker/RaisePanel/Amount"), "300");
    ClearSent();
    t.Click("Poker/RaisePanel/Confirm");
    EXPECT_EQ(SentTexts("RAISE"), (std::vector<std::string>{"RAISE 300"}));
    EXPECT_FALSE(t.IsActive("Poker/RaisePanel"));
    // The next opening starts at the last raise.
    table.showToPanel(true);
    EXPECT_EQ(slider->Value(), 3);
    // Any betting push closes it; the answer to the raise is the push itself.
    Push(Fields().Written([](auto& p) { WriteRaise(p, {2, "raise", 300, 0}); }).Push("RAISE"));
    EXPECT_FALSE(t.IsActive("Poker/RaisePanel"));
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Action")), "TỐ");
}

TEST_F(PokerTableTest, ADealSweepsTheBetsIntoThePotAndRespacesTheBoard) {
    OpenWith({{2, {0, 13}, 100, 0}, {3, {}, 100, 0}, {5, {}, 100, 0}, {-1, {9, 22, 35}}});
    Push(Fields().Cards({48}).Int32(0).Push("DEAL"));
    EXPECT_FALSE(t.IsActive(test::PokerSeat(1, "Bet")));
    t.StepSeconds(1.5f);
    EXPECT_EQ(t.GetText("Poker/Centre/Pot/Amount"), "300");
    const auto& board = Table()->CardsAt(poker::kBoardPlace);
    ASSERT_EQ(board.size(), 4u);
    const std::vector<float> xs = {-260, -130, 0, 130};
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(Position(board[k]).x, xs[k]) << k;
    EXPECT_EQ(board[3].node->GetComponent<engine::Image>()->Sprite(), "49") << "turned face up";
    // An id outside the deck shows the back.
    Push(Fields().Cards({77}).Int32(0).Push("DEAL"));
    t.StepSeconds(1.5f);
    EXPECT_EQ(Table()->CardsAt(poker::kBoardPlace)[4].node->GetComponent<engine::Image>()->Sprite(), "card_back");
}

TEST_F(PokerTableTest, TheEndOfAHandShowsHandsPaysThePotAndClears) {
    OpenWith({{2, {0, 13}, 0, 500}, {3, {}, 0, 500}, {5, {}}, {-1, {9, 22, 35, 48, 1}}});
    PokerController& table = *Table();
    Push(Fields().Byte(3).Unicode("Thùng").Byte(2)
             .Byte(3).Cards({14, 27}).Cards({9, 22, 14}).Unicode("Thùng")
             .Byte(2).Cards({0, 13}).Cards({}).Unicode("Đôi")
             .Push("SHOW_PLAYER_CARD"));
    EXPECT_EQ(t.GetText("Poker/Centre/BestHand/Text"), "Thùng");
    EXPECT_EQ(t.GetText("Poker/Centre/OwnHand/Text"), "Đôi");
    ASSERT_EQ(table.CardsAt(1).size(), 2u);
    EXPECT_EQ(table.CardsAt(1)[0].node->GetComponent<engine::Image>()->Sprite(), "15");
    const auto colour = [](const PokerController::PlacedCard& c) { return c.node->GetComponent<engine::Image>()->Color(); };
    EXPECT_EQ(colour(table.CardsAt(poker::kBoardPlace)[0]).r, 1) << "a best-hand card lights up";
    EXPECT_LT(colour(table.CardsAt(poker::kBoardPlace)[3]).r, 1);
    // The pot goes to the last seat that earned, a second later.
    Push(Fields().Written([](auto& p) {
        WriteDivideChip(p, {{{2, 500, 0}, {3, 500, 1000}}, 1000});
    }).Push("DIVIDE_CHIP"));
    t.StepSeconds(1.7f);
    EXPECT_FALSE(t.IsActive("Poker/Centre/Pot"));
    EXPECT_TRUE(t.IsActive(test::PokerSeat(1, "Bet")));
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Bet/Amount")), "1,000");
    // Results: a win, a loss, and an earning of 0 that is neither.
    Push(Fields().Byte(3).Byte(3).Byte(1).Int64(900).Byte(2).Byte(0).Int64(-500).Byte(5).Byte(10).Int64(0)
             .Unicode("").Push("GAMEOVER"));
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Action")), "Thắng");
    EXPECT_EQ(t.GetText(test::PokerSeat(1, "Result")), "+900");
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Action")), "Thua");
    EXPECT_EQ(t.GetText(test::PokerSeat(0, "Result")), "-500");
    EXPECT_EQ(t.GetText(test::PokerSeat(3, "Action")), "Hòa");
    EXPECT_EQ(t.GetText(test::PokerSeat(3, "Result")), "+0");
    t.StepSeconds(1.2f);
    EXPECT_FALSE(table.isHaveCard) << "a second after the game over the hand is over";
    t.StepSeconds(4.0f);
    EXPECT_TRUE(table.CardsAt(poker::kBoardPlace).empty());
    EXPECT_FALSE(t.IsActive(test::PokerSeat(1, "Action")));
    EXPECT_FALSE(t.IsActive("Poker/Centre/BestHand"));
}

TEST_F(PokerTableTest, ANewHandSoonAfterAGameOverKeepsItsCards) {
    OpenWith({{2, {0, 13}}, {3, {}}, {-1, {9, 22, 35}}});
    Push(Fields().Byte(1).Byte(3).Byte(1).Int64(900).Unicode("").Push("GAMEOVER"));
    t.StepSeconds(2.0f);
    Fields board;
    WriteBoard(board, {{2, {5, 6}, 100, 0}, {3, {}}}, {2, 3, -1});
    Push(Fields().Byte(0).Append(board).Push("START_MATCH"));
    t.StepSeconds(4.0f);
    ASSERT_EQ(Table()->CardsAt(0).size(), 2u);
    EXPECT_TRUE(Table()->CardsAt(0)[0].node);
    EXPECT_EQ(Table()->CardsAt(0)[1].node->GetComponent<engine::Image>()->Sprite(), "7");
    // A pot nobody earned stays on the table.
    Push(Fields().Written([](auto& p) { WriteDivideChip(p, {{{2, 100, 0}}, 100}); }).Push("DIVIDE_CHIP"));
    t.StepSeconds(2.0f);
    EXPECT_TRUE(t.IsActive("Poker/Centre/Pot"));
}

}  // namespace
}  // namespace tables
