// The Man board: its three buttons, the sorted hand after its own sort
// request, and its game-over lines; the rest of its match is the Tien Len
// table's and is tested there.

#include <gtest/gtest.h>

#include "tables/HandRow.h"
#include "tables/manboard/BoardManager.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using manboard::BoardManager;
using test::Fields;
using test::Snapshot;

std::string SeatPath(int seat, const std::string& view) {
    return "ManBoard/Seats/Seat" + std::to_string(seat) + "/" + view;
}

const std::vector<std::int32_t> kHand = {2, 15, 28, 41, 3, 16, 29, 42, 4, 17, 30, 43, 5};

class ManBoardPlayTest : public test::TableTest {
  protected:
    BoardManager* Table() { return BoardManager::instance.Get(); }
    HandRow* Hand() { return Table()->hand.Get(); }

    void JoinRunningMatch() {
        OpenTable("ManBoard");
        Snapshot snap;
        snap.Me(0).Playing();
        snap.Player(0, "demo", 100000, true, 0, true).Player(1, "lan", 90000, false, 0, true)
            .Player(2, "minh", 80000, false, 0, true).Player(3, "tuan", 70000, false, 0, true);
        snap.board.Byte(4);
        for (int slot = 0; slot < 4; ++slot) {
            snap.board.Byte(slot).Byte(1).Byte(1);
            if (slot == 0) {
                snap.board.Byte(-1).Cards(kHand);
            } else {
                snap.board.Byte(13);
            }
        }
        Reply(snap.Frame());
        t.StepSeconds(0.6);
        ClearSent();
    }
    void TapCard(std::size_t index) {
        engine::Node* card = Hand()->playerCardList.at(index).card.Get();
        t.ClickAt(card->LocalToWorld(card->LocalRect().Center()));
    }
};

TEST_F(ManBoardPlayTest, FirePassAndSort) {
    JoinRunningMatch();
    EXPECT_EQ(Hand()->Size(), 13u);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(ErrorText(), BoardManager::kNothingSelectedText);
    EXPECT_TRUE(SentTexts("FIRE_CARD").empty()) << "nothing raised, nothing sent";

    TapCard(9);
    TapCard(2);
    TapCard(5);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [28,16,17]"}))
        << "in hand order, whatever order they were raised in";
    ClearSent();
    TapCard(2);
    TapCard(5);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [17]"}))
        << "one card goes out as a list too";
    t.Click("ManBoard/Buttons/Pass");
    EXPECT_EQ(SentTexts("PASS_TURN").size(), 1u);
}

TEST_F(ManBoardPlayTest, OnlyTheAnswerToItsOwnSortReordersTheHand) {
    JoinRunningMatch();
    const std::vector<std::int32_t> sorted = {2, 3, 4, 5, 15, 16, 17, 28, 29, 30};
    auto set_cards = [&] { return Fields().Byte(0).Byte(0).Byte(0).Cards(sorted).Push("SET_CARDS"); };
    Push(set_cards());
    EXPECT_EQ(Hand()->Size(), 13u) << "no sort was asked for";

    t.Click("ManBoard/Buttons/Sort");
    Refuse("SORT_CARD", "Không thể xếp bài");
    Push(set_cards());
    EXPECT_EQ(Hand()->Size(), 13u) << "the sort was refused";

    t.Click("ManBoard/Buttons/Sort");
    Reply(Fields().Reply("SORT_CARD"));
    Push(set_cards());
    t.StepSeconds(0.6);
    std::vector<std::int32_t> numbers;
    for (std::int32_t id : sorted) numbers.push_back(id + 1);
    EXPECT_EQ(Hand()->myIdCardList, numbers);
    EXPECT_FALSE(Table()->sortPending);
}

TEST_F(ManBoardPlayTest, GameOverLinesSaySignedAmountsUnderTheWordOrTheSpecialHand) {
    JoinRunningMatch();
    Push(Fields().Byte(3).String("freeze").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    Push(Fields().Byte(1).String("quad_pair").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    ASSERT_TRUE(t.IsActive("ManBoard/Centre/Special"));
    Fields over;
    over.Byte(4);
    over.Byte(0).Byte(2).Int64(0);
    over.Byte(1).Byte(1).Int64(25000);
    over.Byte(2).Byte(3).Int64(-10000);
    over.Byte(3).Byte(4).Int64(-15000);
    over.Unicode("Ván đấu kết thúc");
    Push(over.Push("GAMEOVER"));
    struct Line {
        int seat;
        std::string word;
        std::string amount;
    };
    const std::vector<Line> lines = {
        {0, "Hòa", "0"}, {1, "Thắng", "+25000"}, {2, "Thua", "-10000"}, {3, "CÓNG", "-15000"}};
    for (const Line& line : lines) {
        EXPECT_EQ(t.GetText(SeatPath(line.seat, "Banner")), line.word) << line.seat;
        EXPECT_EQ(t.GetText(SeatPath(line.seat, "Amount")), line.amount) << line.seat;
    }
    EXPECT_TRUE(t.WasPlayed("lost")) << "the own amount is 0";
    EXPECT_FALSE(t.IsActive("ManBoard/Centre/Special")) << "the banner never covers the game over";

    // A new match forgets the special hand.
    Fields start;
    start.Byte(0).Byte(0);
    Push(start.Push("START_MATCH"));
    EXPECT_EQ(Table()->seatAttrTexts[3], "");
}

}  // namespace
}  // namespace tables
