// The Man board's own play: its three buttons, the deal, the sorted hand
// after its own sort request, every seat's moves, the reveal, the
// watcher's backs and the game-over lines.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Image.h"
#include "tables/TableSeat.h"
#include "tables/manboard/BoardManager.h"
#include "tables/manboard/CardControl.h"
#include "tables/manboard/ManBoardRules.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using manboard::BoardManager;
using manboard::CardControl;
using manboard::ManBoardRules;
using test::Fields;
using test::Snapshot;

// Places count from 0 to 12 along the row, and the same number indexes myCardIds, so CardPath(2)
// is the card that holds kHand[2], id 28.
std::string CardPath(int i) {
    return "ManBoard/HandArea/Row/Card" + std::to_string(i);
}

// The ids are deliberately out of numeric order, so hand order and id order give different
// results: places 2, 5 and 9 hold 28, 16 and 17. Ids 50 and 51 are absent, which lets tests use
// them as a surplus card and a foreign one.
const std::vector<std::int32_t> kHand = {2, 15, 28, 41, 3, 16, 29, 42, 4, 17, 30, 43, 5};

// A board-data section: the own hand's ids on `my_slot`, 13 backs on the others.
Fields Board(int my_slot, const std::vector<std::int32_t>& mine, int seated = 4) {
    Fields board;
    board.Byte(seated);
    for (int slot = 0; slot < seated; ++slot) {
        board.Byte(slot).Byte(1).Byte(1);
        if (slot == my_slot) {
            // A -1 where the other slots carry their card count says that a list of ids follows.
            // With `my_slot` -1 no slot matches, so `mine` is ignored and every slot gets 13
            // backs.
            board.Byte(-1).Cards(mine);
        } else {
            board.Byte(13);
        }
    }
    return board;
}

class ManBoardPlayTest : public test::TableTest {
  protected:
    BoardManager* Table() { return BoardManager::instance.Get(); }
    CardControl* Card(int i) { return Table()->CardAt(static_cast<std::size_t>(i)); }
    std::string Face(int i) { return t.Find(CardPath(i))->GetComponent<engine::Image>()->Sprite(); }

    // Seated on slot 0 (or watching, -1) with four players; a match runs
    // when `playing`.
    void Join(int my_slot = 0, bool playing = true) {
        // The table is opened anew on each call, so a test may join twice, first seated and then
        // watching.
        OpenTable("ManBoard");
        Snapshot snap;
        snap.Me(my_slot).Playing(playing);
        snap.Player(0, my_slot == 0 ? "demo" : "hoa", 100000, true, 0, true)
            .Player(1, "lan", 90000, false, 0, true)
            .Player(2, "minh", 80000, false, 0, true)
            .Player(3, "tuan", 70000, false, 0, true);
        // Between matches the snapshot goes out without a board section, and the hand stays empty
        // until START_MATCH deals one.
        if (playing) snap.board = Board(my_slot, kHand);
        Reply(snap.Frame());
        t.StepSeconds(0.2);
        // What the table sent while joining is dropped here, so a later SentTexts sees just what
        // the test itself caused.
        ClearSent();
    }
    void TapCard(int i) { t.ClickAt(t.CentreOf(CardPath(i))); }
    void StartMatch(const Fields& board) {
        Fields start;
        // One byte stands ahead of the board section in START_MATCH; the board's own first byte is
        // its number of slots.
        start.Byte(0).Append(board);
        Push(start.Push("START_MATCH"));
    }
    void Move(int slot, const std::vector<std::int32_t>& ids) {
        // The ids come before the slot in MOVE, and the four bytes after it stay 0 in these tests.
        Push(Fields().Cards(ids).Byte(slot).Byte(0).Byte(0).Byte(0).Byte(0).Push("MOVE"));
    }
};

TEST_F(ManBoardPlayTest, FireSendsTheRaisedCardsPassAndSortGoOut) {
    Join();
    ASSERT_EQ(Table()->myCardIds, kHand);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(ErrorText(), BoardManager::kNothingSelectedText);
    EXPECT_TRUE(SentTexts("FIRE_CARD").empty()) << "nothing raised, nothing sent";

    // Raised in the order 17, 28, 16, the cards must still go out as 28, 16, 17, because the ids
    // are gathered by place in the hand.
    TapCard(9);
    TapCard(2);
    TapCard(5);
    t.StepSeconds(0.1);
    EXPECT_EQ(t.Find(CardPath(2))->AnchoredPosition().y, ManBoardRules::kRaisedY);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [28,16,17]"}))
        << "in hand order, whatever order they were raised in";
    EXPECT_TRUE(Card(2)->realSelected) << "the raised cards stay up until the server's move";
    ClearSent();
    // A second tap lowers a raised card, which leaves place 9 with id 17. Had the first fire
    // dropped the cards, these taps would raise 2 and 5 again and send [28,16].
    TapCard(2);
    TapCard(5);
    t.StepSeconds(0.1);
    t.Click("ManBoard/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [17]"}))
        << "one card goes out as a list too";
    t.Click("ManBoard/Buttons/Pass");
    EXPECT_EQ(SentTexts("PASS_TURN").size(), 1u);
}

TEST_F(ManBoardPlayTest, TheDealFliesBacksToTheOtherSeatsAndTurnsTheOwnCards) {
    // Joining between matches matters here: the deal is started by START_MATCH, not by a snapshot
    // of a running match.
    Join(0, /*playing=*/false);
    StartMatch(Board(0, kHand));
    EXPECT_TRUE(Table()->isDealing);
    EXPECT_TRUE(Table()->myCardIds.empty());
    EXPECT_EQ(Face(0), "card_back");
    // The checks follow the deal's clock: at 1.5 s the backs are in the air, at 3.5 s all thirteen
    // ids are in but isDealing still holds, and at 5.1 s it has ended.
    t.StepSeconds(1.5);
    EXPECT_FALSE(t.IsActive(test::ManBoardSeat(1, "Hand"))) << "the backs are still flying";
    t.StepSeconds(2.0);
    EXPECT_EQ(Table()->myCardIds, kHand) << "one id per turned card";
    // A face sprite is named by the id plus one, so id 2 is drawn as "3".
    EXPECT_EQ(Face(0), "3") << "card 0 shows id 2";
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_TRUE(t.IsActive(test::ManBoardSeat(seat, "Hand"))) << seat;
        EXPECT_EQ(t.GetText(test::ManBoardSeat(seat, "Badge/Count")), "13") << seat;
    }
    EXPECT_TRUE(Table()->isDealing) << "1.5 s after the last turn";
    t.StepSeconds(1.6);
    EXPECT_FALSE(Table()->isDealing);

    // A dealt hand longer than the thirteen cards is drawn up to the last one.
    std::vector<std::int32_t> long_hand = kHand;
    // Fourteen ids meet thirteen card nodes: the deal has to stop after place 12, so 50 never
    // enters myCardIds and the result equals kHand.
    long_hand.push_back(50);
    StartMatch(Board(0, long_hand));
    t.StepSeconds(5.0);
    EXPECT_EQ(Table()->myCardIds, kHand);
}

TEST_F(ManBoardPlayTest, OnlyTheAnswerToItsOwnSortLaysTheSortedHandOut) {
    Join();
    // Ten ids instead of thirteen, so the layout must also hide the cards at places 10 to 12.
    const std::vector<std::int32_t> sorted = {2, 3, 4, 5, 15, 16, 17, 28, 29, 30};
    auto set_cards = [&] { return Fields().Byte(0).Byte(0).Byte(0).Cards(sorted).Push("SET_CARDS"); };
    Push(set_cards());
    t.StepSeconds(2.0);
    EXPECT_EQ(Table()->myCardIds, kHand) << "no sort was asked for";

    t.Click("ManBoard/Buttons/Sort");
    // A refusal has to end the wait for sorted cards; otherwise the SET_CARDS pushed next would be
    // taken as the answer and replace the hand.
    Refuse("SORT_CARD", "Không thể xếp bài");
    Push(set_cards());
    t.StepSeconds(2.0);
    EXPECT_EQ(Table()->myCardIds, kHand) << "the sort was refused";

    TapCard(4);
    t.Click("ManBoard/Buttons/Sort");
    Reply(Fields().Reply("SORT_CARD"));
    Push(set_cards());
    // The ids, the pending flag and the raised state are checked without a time step in between,
    // so they change as the message is handled. The cards' places are checked after 2 s, when they
    // have come to rest.
    EXPECT_FALSE(Table()->sortPending);
    EXPECT_EQ(Table()->myCardIds, sorted);
    EXPECT_FALSE(Card(4)->realSelected) << "a sorted hand starts with nothing raised";
    t.StepSeconds(2.0);
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(t.IsActive(CardPath(i)), i < 10) << i;
        if (i < 10) {
            EXPECT_EQ(Face(i), std::to_string(sorted[static_cast<std::size_t>(i)] + 1)) << i;
            EXPECT_EQ(t.Find(CardPath(i))->AnchoredPosition().x, ManBoardRules::SlotPosition(i).x) << i;
        }
    }
}

TEST_F(ManBoardPlayTest, MovesShrinkTheOwnCardsLowerTheCountsAndLandInTheCentre) {
    Join();
    // A turn ring on seat 2, hidden by that seat's move.
    Push(Fields().Byte(2).Int16(20).Int16(0).Push("SET_TURN"));
    ASSERT_TRUE(t.IsActive(test::ManBoardSeat(2, "Ring")));
    // Another seat's move is subtracted from its count, 13 - 4 = 9; its ids matter just for the
    // centre.
    Move(2, {7, 8, 9, 10});
    EXPECT_EQ(t.GetText(test::ManBoardSeat(2, "Badge/Count")), "9");
    EXPECT_FALSE(t.IsActive(test::ManBoardSeat(2, "Ring")));

    // The own move arrives while seat 2's cards still fly: each flies apart.
    Push(Fields().Byte(0).Int16(20).Int16(0).Push("SET_TURN"));
    t.StepSeconds(0.1);
    // Ids 28 and 16 sit at places 2 and 5, while 51 is in no place. The unknown id is logged and
    // must not stop the other two cards from being hidden.
    Move(0, {28, 16, 51});
    EXPECT_TRUE(t.IsActive("ManBoard/Seats/Seat0/Ring")) << "the own move leaves the ring to SET_TURN";
    t.StepSeconds(0.25);
    EXPECT_FALSE(t.IsActive(CardPath(2)));
    EXPECT_FALSE(t.IsActive(CardPath(5)));
    EXPECT_TRUE(t.IsActive(CardPath(3)));
    // Keeping the ids of hidden cards keeps places and ids aligned: if they were erased, every
    // later card would answer to its neighbour's id.
    EXPECT_EQ(Table()->myCardIds.size(), 13u) << "played cards keep their ids";
    EXPECT_TRUE(t.Logs().Contains("51 is not in the hand"));
    t.StepSeconds(1.0);
    // Seat 2's four cards and the own three make 7, with 51 among them although the hand did not
    // hold it. Both moves count as the last one because the second came while the first was
    // flying.
    EXPECT_EQ(Table()->lastMoveCards.size(), 7u) << "both flights landed; the centre shows every card the server moved";
    Move(3, {20, 21});
    t.StepSeconds(1.0);
    EXPECT_EQ(Table()->lastMoveCards.size(), 2u);
    EXPECT_EQ(Table()->earlierMoveCards.size(), 7u) << "the earlier moves stepped up";

    // Seat 3 has 13 - 2 = 11 cards left, so eleven more bring it to 0 and hide its hand. One
    // repeated id will do, since the count is taken from the length of the list.
    Move(3, std::vector<std::int32_t>(11, 30));
    EXPECT_FALSE(t.IsActive(test::ManBoardSeat(3, "Hand"))) << "seat 3 played its last card";

    Push(Fields().Push("CLEAR_CARDS"));
    t.StepSeconds(0.1);
    EXPECT_TRUE(Table()->lastMoveCards.empty());
    EXPECT_TRUE(Table()->earlierMoveCards.empty());
}

TEST_F(ManBoardPlayTest, ARevealFansTheSeatsCardsOutAndHidesOnlyThatSeatsCards) {
    Join();
    Push(Fields().Byte(1).Cards({0, 13, 26, 39}).Push("SHOW_PLAYER_CARD"));
    t.StepSeconds(0.6);
    engine::Node* area = t.Find(test::ManBoardSeat(1, "Reveal"));
    ASSERT_EQ(area->ChildCount(), 4u);
    // Card 3 is made first and card 0 last, on top.
    const std::vector<float> ys = {60, 0, -60, -120};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(area->Child(i)->AnchoredPosition().x, 0.0f);
        EXPECT_EQ(area->Child(i)->AnchoredPosition().y, ys[i]) << i;
    }
    EXPECT_FALSE(t.IsActive(test::ManBoardSeat(1, "Hand")));
    EXPECT_FALSE(t.IsActive(test::ManBoardSeat(1, "Badge")));
    EXPECT_TRUE(t.IsActive(test::ManBoardSeat(2, "Hand"))) << "another seat still holds its cards";
    EXPECT_TRUE(t.IsActive(CardPath(0)));

    // Slot 0 is the own seat, so its reveal replaces the row of hand cards instead of a fan of
    // backs. The swap is visible at once, with no time step.
    Push(Fields().Byte(0).Cards(kHand).Push("SHOW_PLAYER_CARD"));
    EXPECT_FALSE(t.IsActive(CardPath(0))) << "the own reveal takes the hand's place";
    EXPECT_TRUE(t.IsActive(test::ManBoardSeat(2, "Hand")));
    EXPECT_EQ(t.Find(test::ManBoardSeat(0, "Reveal"))->ChildCount(), 13u);
}

TEST_F(ManBoardPlayTest, AWatcherSeesTheBottomSeatsBacksGoAsItPlays) {
    Join(-1, /*playing=*/false);
    StartMatch(Board(-1, {}));
    EXPECT_FALSE(Table()->isDealing) << "a watcher gets no deal";
    // Counts the backs still active in the bottom hand; a watcher has these in place of face
    // cards.
    auto shown = [&] {
        int n = 0;
        for (int i = 0; i < 13; ++i) n += t.IsActive("ManBoard/HandArea/Backs/Back" + std::to_string(i));
        return n;
    };
    EXPECT_EQ(shown(), 13);
    Move(0, {1, 2, 3});
    EXPECT_EQ(shown(), 10);
    // Ten backs remain and twelve cards are played, so the hiding must stop at the last back
    // rather than count below zero.
    Move(0, std::vector<std::int32_t>(12, 4));
    EXPECT_EQ(shown(), 0) << "a move with more cards than backs hides what there is";
}

TEST_F(ManBoardPlayTest, GameOverLinesSaySignedAmountsUnderTheWordOrTheSpecialHand) {
    Join();
    EXPECT_TRUE(t.IsActive("ManBoard/Buttons/Fire")) << "a seated player's match has its buttons";
    // Special hands are set on two seats before the game ends, so the lines below are checked with
    // such texts already in place: seat 1 still reads "Thắng".
    Push(Fields().Byte(3).String("freeze").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    Push(Fields().Byte(1).String("quad_pair").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    ASSERT_TRUE(t.IsActive("ManBoard/Centre/Special"));
    Fields over;
    over.Byte(4);
    // Each line is a slot, a result code and a signed amount. The amount is shown with a plus when
    // positive, a thousands comma, and no sign at all for 0.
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
        {0, "Hòa", "0"}, {1, "Thắng", "+25,000"}, {2, "Thua", "-10,000"}, {3, "CÓNG", "-15,000"}};
    for (const Line& line : lines) {
        EXPECT_EQ(t.GetText(test::ManBoardSeat(line.seat, "Banner")), line.word) << line.seat;
        EXPECT_EQ(t.GetText(test::ManBoardSeat(line.seat, "Amount")), line.amount) << line.seat;
    }
    // The sound follows the own amount, not the word: a draw with 0 is not a gain, so it plays
    // "lost".
    EXPECT_TRUE(t.WasPlayed("lost")) << "the own amount is 0";
    EXPECT_FALSE(t.WasPlayed("phom_win"));
    EXPECT_FALSE(t.IsActive("ManBoard/Centre/Special")) << "the banner never covers the game over";
    EXPECT_TRUE(Table()->myCardIds.empty());
    for (const char* button : {"Fire", "Pass", "Sort"}) {
        EXPECT_FALSE(t.IsActive(std::string("ManBoard/Buttons/") + button)) << button << " after game over";
    }

    // A new match forgets the special hand and brings the buttons back.
    StartMatch(Fields().Byte(0));
    // The match was started with a board of zero slots, so nothing in the message itself could
    // have overwritten seat 3's text; the start has to clear it.
    EXPECT_EQ(Table()->seatAttrTexts[3], "");
    EXPECT_TRUE(t.IsActive("ManBoard/Buttons/Fire"));
}

TEST_F(ManBoardPlayTest, AWatcherOrATableBetweenMatchesShowsNoButtons) {
    Join(0, /*playing=*/false);
    EXPECT_FALSE(t.IsActive("ManBoard/Buttons/Fire")) << "seated, no match yet";
    // The buttons need a seat and a running match together. The first join lacked the match, this
    // one lacks the seat.
    Join(-1, /*playing=*/true);
    StartMatch(Board(-1, {}));
    EXPECT_FALSE(t.IsActive("ManBoard/Buttons/Fire")) << "a watcher plays nothing";
}

TEST_F(ManBoardPlayTest, AMatchStartedSoonAfterGameOverKeepsItsCentre) {
    Join();
    Push(Fields().Byte(2).Byte(0).Byte(1).Int64(5000).Byte(1).Byte(3).Int64(-5000).Unicode("").Push("GAMEOVER"));
    t.StepSeconds(0.5);
    StartMatch(Board(0, kHand));
    t.StepSeconds(3);
    Move(1, {7, 8});
    // The steps add up to 0.5 + 3 + (kClearSeconds - 3), half a second past the moment when game
    // over would clear the table. A clearing left pending would have emptied seat 1's two cards by
    // now.
    t.StepSeconds(BoardManager::kClearSeconds - 3);
    EXPECT_EQ(Table()->lastMoveCards.size(), 2u) << "the last match's clearing was called off";
    EXPECT_TRUE(Table()->seats.isPlaying);
}

TEST_F(ManBoardPlayTest, TheTablesCoinEffectBurstsOrJumpsAndLeavesNoCoinBehind) {
    Join();
    engine::Node* layer = t.Find("ManBoard/CoinLayer");
    auto coins = [&] { return layer->ChildCount() - 1; };  // the template stays
    Table()->flyCoins(1);
    Table()->flyCoins(1);
    t.Step();
    EXPECT_EQ(coins(), 40u) << "two bursts side by side";
    // The first coin has landed 500 from the source; every coin flies off
    // at a whole number of degrees.
    t.StepSeconds(0.52);
    // Child 0 is the template, so child 1 is the first coin. Coins start from (500, 500), and the
    // subtraction leaves the distance flown.
    const engine::Vec2 d = layer->Child(1)->AnchoredPosition() - engine::Vec2{500, 500};
    EXPECT_NEAR(std::sqrt(d.x * d.x + d.y * d.y), 500.0f, 1.0f);
    // The direction from the source stays the same along a straight flight, so coins still in the
    // air can be tested as well as landed ones.
    for (std::size_t i = 1; i < layer->ChildCount(); ++i) {
        const engine::Vec2 v = layer->Child(i)->AnchoredPosition() - engine::Vec2{500, 500};
        const double degrees = std::atan2(v.y, v.x) * 180.0 / 3.14159265358979;
        EXPECT_NEAR(degrees, std::round(degrees), 0.05) << i;
    }
    t.StepSeconds(2.0);
    EXPECT_EQ(coins(), 0u);

    Table()->flyCoins(0);
    // At one coin every 0.05 s about ten are out after 0.5 s; the bounds of 5 and 20 leave room
    // for frame timing and still exclude a burst of 20.
    t.StepSeconds(0.5);
    EXPECT_GT(coins(), 5u);
    EXPECT_LT(coins(), 20u) << "one coin every 0.05 s";
    // 0.5 + 1.6 = 2.1 s, just past the last landing.
    t.StepSeconds(1.6);
    EXPECT_EQ(coins(), 0u) << "the last coin lands about 1.95 s after the start";
}

}  // namespace
}  // namespace tables
