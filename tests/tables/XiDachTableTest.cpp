// The Xi Dach table over the fake link with the real scene: the stake in
// bet units from the bet panel, the owner who places none, the cards of
// each row with their point banners, the rings centred on the owner, the
// stakes moving through the owner's seat, and the game over with the
// clearing that belongs to its match.

#include <gtest/gtest.h>

#include "core/SessionData.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tables/TableFrames.h"
#include "tables/xidach/XiDachController.h"
#include "tables/xidach/XiDachRules.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;
using xidach::XiDachController;

constexpr int kBetState = 31;
constexpr int kPrepareState = 32;

std::vector<std::uint8_t> Attr(int slot, const std::string& icon, const std::string& content = "") {
    return Fields().Written([=](auto& p) { WritePlayerAttr(p, {slot, icon, content, 0}); }).Push("SET_PLAYER_ATTR");
}

std::vector<std::uint8_t> TakeCard(int slot, int id) {
    return Fields().Byte(slot).Byte(id).Push("TAKE_CARD");
}

std::vector<std::uint8_t> ShowCards(int slot, const std::vector<std::int32_t>& ids, const std::string& icon,
                                    const std::string& content) {
    return Fields().Byte(slot).Cards(ids).String(icon).String(content).Push("SHOW_PLAYER_CARD");
}

std::vector<std::uint8_t> Turn(int slot, int duration) {
    return Fields().Written([=](auto& p) { WriteSetTurn(p, {slot, duration, 0}); }).Push("SET_TURN");
}

class XiDachTableTest : public test::TableTest {
  protected:
    XiDachController* Table() { return XiDachController::instance.Get(); }

    // The player at slot 0 with lan (slot 1, seat 1), the owner hung (slot
    // 3, seat 3) and minh (slot 5, seat 5), at a table of bet 1,000 with
    // 20,000 Man; `board` is the running match's board data, if any.
    void Open(const std::optional<xidach::XiDachBoard>& board = std::nullopt) {
        BettingSession("1000", 0, "blackjack");
        core::SessionData::ManAmount = 20000;
        OpenTable("XiDach", "1000");
        Snapshot snap;
        snap.State(30, "wait", 0).State(kBetState, "bet", 0).State(kPrepareState, "prepare", 0).Current(30);
        snap.Me(0).ThirdAmounts().Player(0, "demo", 50000).Player(1, "lan", 40000);
        snap.Player(3, "hung", 90000, /*owner=*/true).Player(5, "minh", 30000);
        if (board) {
            snap.Playing();
            snap.board.Written([&](auto& p) { xidach::WriteXiDachBoard(p, *board); });
        }
        Reply(snap.Frame(), 2);
        ASSERT_NE(Table(), nullptr);
    }
    void EnterState(int id) { Push(Fields().Byte(id).Push("ENTER_STATE")); }
    engine::Vec2 At(const RowCard& card) { return card.node->AnchoredPosition(); }
    bool Shown(const std::string& path) { return t.IsActive(path); }
};

TEST_F(XiDachTableTest, TheStakeGoesOutInBetUnitsAndShowsByTheSeat) {
    Open();
    EnterState(kBetState);
    ASSERT_TRUE(Shown("XiDach/Actions/Bet"));
    ASSERT_TRUE(Shown("XiDach/BetPanel"));
    EXPECT_FALSE(Shown("XiDach/Actions/Hit"));
    // Up to what 20,000 Man covers of fifty bets, opening at one bet.
    auto* slider = t.Find("XiDach/BetPanel/Slider")->GetComponent<engine::Slider>();
    EXPECT_EQ(slider->MaxValue(), 20);
    EXPECT_EQ(t.GetText("XiDach/BetPanel/Amount"), "1,000");
    t.Click("XiDach/BetPanel/Plus");
    t.Click("XiDach/BetPanel/Plus");
    EXPECT_EQ(t.GetText("XiDach/BetPanel/Amount"), "3,000");
    t.Click("XiDach/Actions/Bet");
    t.Step();
    EXPECT_EQ(SentTexts("BET"), (std::vector<std::string>{"BET 3"}));
    EXPECT_FALSE(Shown("XiDach/BetPanel"));
    EXPECT_FALSE(Shown("XiDach/Actions/Bet"));
    // The server's answer is the seat's stake.
    Push(Attr(0, "bet", "3000"));
    EXPECT_TRUE(Shown(test::XiDachSeat(0, "Bet")));
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "3,000");
    Push(Attr(1, "bet", "500"));
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Bet/Amount")), "500");
    // The next match opens the slider at the last stake, within what the balance covers.
    EnterState(kBetState);
    EXPECT_EQ(slider->Value(), 3);
    core::SessionData::ManAmount = 2500;
    EnterState(kBetState);
    EXPECT_EQ(slider->MaxValue(), 2);
    EXPECT_EQ(slider->Value(), 2);
    // "prepare" shows hit and stay, each sent as it stands.
    EnterState(kPrepareState);
    EXPECT_FALSE(Shown("XiDach/Actions/Bet"));
    t.Click("XiDach/Actions/Hit");
    t.Click("XiDach/Actions/Stay");
    t.Step();
    EXPECT_EQ(SentTexts("HIT").size(), 1u);
    EXPECT_EQ(SentTexts("STAY").size(), 1u);
}

TEST_F(XiDachTableTest, TheOwnersBadgeMovesAndTheOwnerPlacesNoStake) {
    Open();
    EXPECT_TRUE(Shown(test::XiDachSeat(3, "Owner")));
    Push(Fields().Written([](auto& p) { WriteOwnerChanged(p, 0); }).Push("OWNER_CHANGED"));
    EXPECT_FALSE(Shown(test::XiDachSeat(3, "Owner"))) << "the old owner's badge goes";
    EXPECT_TRUE(Shown(test::XiDachSeat(0, "Owner")));
    EnterState(kBetState);
    EXPECT_FALSE(Shown("XiDach/Actions/Bet"));
    EXPECT_FALSE(Shown("XiDach/BetPanel"));
}

TEST_F(XiDachTableTest, CardsLandInEachRowWithTheirPointBanners) {
    xidach::XiDachBoard board;
    board.hands = {{0, {9, 45}, "point-3", "15", ""}, {1, {60, 61}, "", "", "done"}};
    board.stakes = {{1, 500}};
    Open(board);
    XiDachController& table = *Table();
    // The snapshot lays the cards out at once; ids that are no card show the back.
    ASSERT_EQ(table.CardsOf(0).size(), 2u);
    EXPECT_EQ(At(table.CardsOf(0)[1]), (engine::Vec2{120, 0}));
    EXPECT_EQ(table.CardsOf(0)[1].node->GetComponent<engine::Image>()->Sprite(), "46");
    ASSERT_EQ(table.CardsOf(1).size(), 2u);
    EXPECT_EQ(table.CardsOf(1)[0].node->GetComponent<engine::Image>()->Sprite(), "card_back");
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Banner/Text")), "Non - 15 điểm");
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Action")), "XONG");
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Bet/Amount")), "500");

    // One more card at the end of each row: the player's 120 on, seat 1 65
    // to the left and beneath, seat 3 65 to the right.
    Push(TakeCard(0, 27));
    Push(TakeCard(1, 30));
    Push(TakeCard(3, 2));
    Push(TakeCard(3, 3));
    t.StepSeconds(1.0f);
    EXPECT_EQ(At(table.CardsOf(0)[2]), (engine::Vec2{240, 0}));
    EXPECT_EQ(At(table.CardsOf(1)[2]), (engine::Vec2{130, 0}));
    EXPECT_LT(table.CardsOf(1)[2].node->SiblingIndex(), table.CardsOf(1)[0].node->SiblingIndex());
    EXPECT_EQ(At(table.CardsOf(3)[1]), (engine::Vec2{65, 0}));
    EXPECT_FALSE(Shown("XiDach/Centre/Deck")) << "the deck shows only while cards fly";
    {
        engine::LogCapture log;
        Push(TakeCard(4, 7));
        EXPECT_TRUE(log.Contains("slot 4")) << "nobody sits at slot 4";
    }

    // A shown hand replaces the seat's cards; a blackjack of another seat
    // shows in its banner only, the player's own in the middle too.
    Push(ShowCards(3, {0, 10}, "point10", ""));
    EXPECT_EQ(table.CardsOf(3).size(), 2u);
    EXPECT_EQ(t.GetText(test::XiDachSeat(3, "Banner/Text")), " Xì lát ");
    EXPECT_FALSE(Shown("XiDach/Centre/BigBanner"));
    Push(ShowCards(0, {0, 12}, "point20", ""));
    EXPECT_EQ(table.CardsOf(0).size(), 2u);
    EXPECT_TRUE(Shown("XiDach/Centre/BigBanner"));
    EXPECT_EQ(t.GetText("XiDach/Centre/BigBanner"), " Xì bàng ");
    t.StepSeconds(2.1f);
    EXPECT_FALSE(Shown("XiDach/Centre/BigBanner"));
    // An icon the table does not know leaves the frame as it was.
    Push(Attr(5, "point99", "17"));
    EXPECT_FALSE(Shown(test::XiDachSeat(5, "Banner")));
    Push(Attr(5, "done"));
    EXPECT_EQ(t.GetText(test::XiDachSeat(5, "Action")), "XONG");
}

TEST_F(XiDachTableTest, TheRingsAreCentredOnTheOwner) {
    Open();
    // A player's turn lights the owner's ring.
    Push(Turn(1, 20));
    EXPECT_TRUE(Shown(test::XiDachSeat(3, "Ring")));
    EXPECT_FALSE(Shown(test::XiDachSeat(1, "Ring")));
    // Everyone acts: every taken seat but the owner's, and not the player's
    // own while it holds no cards.
    Push(Turn(-1, 20));
    EXPECT_FALSE(Shown(test::XiDachSeat(3, "Ring")));
    EXPECT_TRUE(Shown(test::XiDachSeat(1, "Ring")));
    EXPECT_TRUE(Shown(test::XiDachSeat(5, "Ring")));
    EXPECT_FALSE(Shown(test::XiDachSeat(0, "Ring")));
    Push(Fields().Byte(0).Written([](auto& p) { xidach::WriteXiDachBoard(p, {}); }).Push("START_MATCH"));
    Push(Turn(-1, 20));
    EXPECT_TRUE(Shown(test::XiDachSeat(0, "Ring")));
    // A negative length freezes the rings where they are; 0 hides them.
    t.StepSeconds(5.0f);
    Push(Turn(-1, -5));
    const float frozen = t.Find(test::XiDachSeat(1, "Ring"))->GetComponent<engine::Image>()->FillAmount();
    t.StepSeconds(2.0f);
    EXPECT_TRUE(Shown(test::XiDachSeat(1, "Ring")));
    EXPECT_FLOAT_EQ(t.Find(test::XiDachSeat(1, "Ring"))->GetComponent<engine::Image>()->FillAmount(), frozen);
    Push(Turn(-1, 0));
    EXPECT_FALSE(Shown(test::XiDachSeat(1, "Ring")));
}

TEST_F(XiDachTableTest, StakesMoveThroughTheOwnersSeat) {
    xidach::XiDachBoard board;
    board.stakes = {{0, 300}, {1, 100}, {5, 250}};
    Open(board);
    // The owner takes lan's 100 and minh's 250, and pays the player twice.
    Push(Fields()
             .Written([](auto& p) { xidach::WriteStakeDivide(p, 3, {{1, -100}, {0, 200}, {5, -250}, {0, 100}}); })
             .Push("DIVIDE_CHIP"));
    EXPECT_FALSE(Shown(test::XiDachSeat(1, "Bet"))) << "the losers' stakes leave at once";
    EXPECT_FALSE(Shown(test::XiDachSeat(5, "Bet")));
    t.StepSeconds(0.6f);
    EXPECT_EQ(t.GetText(test::XiDachSeat(3, "Bet/Amount")), "350") << "collected stakes add up";
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "300");
    t.StepSeconds(0.8f);
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "600") << "the two payments are one of 300, shown with the stake";
    EXPECT_FALSE(Shown(test::XiDachSeat(3, "Bet")));
}

TEST_F(XiDachTableTest, TheGameOverEndsItsMatchAndItsClearingNoOther) {
    xidach::XiDachBoard board;
    board.hands = {{0, {9, 45}, "point0", "17", ""}, {1, {2, 3}, "", "", ""}};
    Open(board);
    XiDachController& table = *Table();
    Push(Fields()
             .Written([](auto& p) { WriteGameover(p, {{0, 10, 0}, {1, 11, 500}, {3, 0, -500}}); })
             .Unicode("")
             .Push("GAMEOVER"));
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Action")), "Hòa");
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Result")), "+0");
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Action")), "Thắng");
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Result")), "+500");
    EXPECT_EQ(t.GetText(test::XiDachSeat(3, "Result")), "-500");
    t.StepSeconds(1.6f);
    EXPECT_TRUE(table.coinFlyed);
    EXPECT_FALSE(table.seats.isPlaying);
    // A match that starts within the clearing's five seconds keeps its cards.
    Push(Fields().Byte(0).Written([](auto& p) {
        xidach::WriteXiDachBoard(p, {{{0, {20, 21}, "", "", ""}}, {{0, 200}}});
    }).Push("START_MATCH"));
    EXPECT_FALSE(Shown(test::XiDachSeat(0, "Result"))) << "the new match starts clean";
    t.StepSeconds(5.0f);
    ASSERT_EQ(table.CardsOf(0).size(), 2u);
    EXPECT_TRUE(table.CardsOf(0)[0].node);
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "200");
    // Its own game over clears it five seconds on.
    Push(Fields().Written([](auto& p) { WriteGameover(p, {{0, 11, 200}}); }).Unicode("").Push("GAMEOVER"));
    t.StepSeconds(5.2f);
    EXPECT_TRUE(table.CardsOf(0).empty());
    EXPECT_FALSE(Shown(test::XiDachSeat(0, "Bet")));
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "0");
}

}  // namespace
}  // namespace tables
