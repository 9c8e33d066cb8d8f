// A Tien Len match at the table: the deal, the turn actions, every seat's
// moves, the centre, reveals, special hands, game over, and the hand row's
// taps and swaps.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "tables/HandRow.h"
#include "tables/tienlen/TLMNControler.h"
#include "tables/tienlen/TienLenMessages.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using test::Fields;
using test::Snapshot;
using tienlen::TLMNControler;

// Ids as the server sends them, counted from 0. The hand row and the card sprites count from 1, so
// id 2 is number 3 and the sprite "3". The order is also the order in the row, which the index
// arguments below rely on.
const std::vector<std::int32_t> kHand = {2, 15, 28, 41, 3, 16, 29, 42, 4, 17, 30, 43, 5};

// The cards come first, then the slot that played them, not the seat. The four bytes after it are
// 0 in these tests.
std::vector<std::uint8_t> Move(const std::vector<std::int32_t>& ids, int slot) {
    return Fields().Cards(ids).Byte(slot).Byte(0).Byte(0).Byte(0).Byte(0).Push("MOVE");
}

// JoinRunningMatch builds the common starting point, and the helpers below it then address cards
// by their place in the row. Hand() goes straight through Table(), so a table has to be open
// before it is called.
class TienLenPlayTest : public test::TableTest {
  protected:
    TLMNControler* Table() { return TLMNControler::instance.Get(); }
    HandRow* Hand() { return Table()->hand.Get(); }

    // Four players, the player at slot `my_slot` in the "turn" state (kind
    // `kind`), a match running with `hand` in the player's hand and 13
    // face-down cards at every other seat.
    void JoinRunningMatch(int my_slot = 0, int kind = 0,
                          const std::vector<std::int32_t>& hand = kHand) {
        OpenTable();
        Snapshot snap;
        snap.State(5, "turn", kind).State(6, "wait", 0).Me(my_slot).Playing().Current(5);
        snap.Player(0, "demo", 100000).Player(1, "lan", 90000).Player(2, "minh", 80000)
            .Player(3, "tuan", 70000);
        // The board starts with its number of entries. An entry is a slot, a number of groups, and
        // for each group a byte and a card count; a count of -1 says that the ids follow instead.
        snap.board.Byte(4);
        for (int slot = 0; slot < 4; ++slot) {
            snap.board.Byte(slot).Byte(1).Byte(1);
            // With `my_slot` at -1 no slot matches, so the four seats send counts and the hand
            // stays empty, as a watcher's should.
            if (slot == my_slot) {
                snap.board.Byte(-1).Cards(hand);
            } else {
                snap.board.Byte(13);
            }
        }
        Reply(snap.Frame());
        // The blocker lies over the table for half a second after the snapshot. A test that taps
        // cards or buttons needs it gone.
        t.StepSeconds(0.6);
    }

    engine::Node* HandCard(std::size_t index) { return Hand()->playerCardList.at(index).card.Get(); }
    // The index is the card's place at the moment of the tap, so after a move or a swap it means
    // another card. The tap goes through the canvas at the card's centre, as a player's would.
    void TapCard(std::size_t index) {
        engine::Node* card = HandCard(index);
        t.ClickAt(card->LocalToWorld(card->LocalRect().Center()));
    }
    std::vector<std::int32_t> HandNumbers() { return Hand()->myIdCardList; }
    // This counts the latest move alone. Cards of the moves before it are pushed up and go to
    // earlierMoveCards.
    std::size_t CentreCount() { return Table()->lastMoveCards.size(); }
};

TEST_F(TienLenPlayTest, TheSnapshotLaysOutAMatchInPlay) {
    JoinRunningMatch();
    std::vector<std::int32_t> numbers;
    for (std::int32_t id : kHand) numbers.push_back(id + 1);
    EXPECT_EQ(HandNumbers(), numbers);
    EXPECT_EQ(Hand()->playerCardList.size(), 13u);
    EXPECT_EQ(t.GetImage("TLMN/HandArea/Row/Card(Clone)")->Sprite(), "3");
    // Cards are 90 apart and the first is at 0, so the thirteenth, index 12, is at 1080.
    EXPECT_EQ(HandCard(12)->AnchoredPosition().x, 90.0f * 12);
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_TRUE(t.IsActive(test::TienLenSeat(seat, "Hand"))) << seat;
        EXPECT_EQ(t.GetText(test::TienLenSeat(seat, "Badge/Count")), "13");
    }
    EXPECT_FALSE(t.IsActive("TLMN/Blocker")) << "half a second after the snapshot";
    EXPECT_TRUE(t.IsActive("TLMN/Buttons/Fire"));
}

TEST_F(TienLenPlayTest, StartMatchDealsTheHandCardByCardAndTheBacksToEverySeat) {
    OpenTable();
    Snapshot snap;
    snap.Me(1).Player(0, "lan", 1).Player(1, "demo", 1);
    Reply(snap.Frame());
    Fields start;
    start.Byte(0);  // no match points
    // Two entries in the board's layout: slot 1 is the player and gets the ids after -1, slot 0
    // gets a plain count of 13.
    start.Byte(2).Byte(1).Byte(1).Byte(1).Byte(-1).Cards(kHand);
    start.Byte(0).Byte(1).Byte(1).Byte(13);
    Push(start.Push("START_MATCH"));
    EXPECT_TRUE(t.WasPlayed("card_start"));
    EXPECT_TRUE(Table()->seats.isPlaying);
    EXPECT_EQ(HandNumbers().size(), 1u) << "one card every eighth of a second";
    EXPECT_TRUE(t.IsActive("TLMN/Blocker"));
    // The first card is there with the push and the twelve others follow an eighth of a second
    // apart, 1.5 seconds in all. The rest of the 2.2 seconds lets the last card arrive and the
    // blocker go.
    t.StepSeconds(2.2);
    EXPECT_EQ(HandNumbers().size(), 13u);
    EXPECT_FALSE(t.IsActive("TLMN/Blocker"));
    // Index 4 holds id 3, which is number 4 and the sprite of that name; its place is 4 * 90 =
    // 360.
    EXPECT_EQ(Hand()->playerCardList[4].image->Sprite(), "4") << "turned face up";
    EXPECT_NEAR(HandCard(4)->AnchoredPosition().x, 360.0f, 0.01f);
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(3, "Hand"))) << "slot 0 sits on seat 3";
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(3, "Badge")));
}

TEST_F(TienLenPlayTest, FireSendsTheSelectedCardsInHandOrder) {
    JoinRunningMatch();
    t.Click("TLMN/Buttons/Fire");
    EXPECT_EQ(ErrorText(), TLMNControler::kNothingSelectedText);
    EXPECT_TRUE(SentTexts("FIRE_CARD").empty());

    // The cards are tapped from right to left on purpose. The message still reads 15 and then 41,
    // the ids at index 1 and 3, so the order comes from the row and not from the taps. It carries
    // the server's ids, not the numbers one higher.
    TapCard(3);
    TapCard(1);
    EXPECT_EQ(HandCard(1)->AnchoredPosition().y, HandRow::kRaisedY);
    t.Click("TLMN/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD [15,41]"}));
    EXPECT_EQ(HandNumbers().size(), 13u) << "cards leave only with the server's move";

    TapCard(1);  // lowered again: a selected card goes back to 0
    EXPECT_EQ(HandCard(1)->AnchoredPosition().y, 0.0f);
    // Card 1 was lowered by its own second tap, so card 3 is the one left for this button. Its
    // height is reset while isRaised is not, and code that reads the flag has to allow for that.
    t.Click("TLMN/Buttons/Unselect");
    EXPECT_EQ(HandCard(3)->AnchoredPosition().y, 0.0f);
    EXPECT_TRUE(HandRow::ControlOf(Hand()->playerCardList[3])->isRaised) << "its flag stays";
    t.Click("TLMN/Buttons/Pass");
    EXPECT_EQ(SentTexts("PASS_TURN"), (std::vector<std::string>{"PASS_TURN"}));
}

TEST_F(TienLenPlayTest, AStateOfKindOneFiresOnlyTheFirstCardAsOneByte) {
    // The 1 is the kind of the "turn" state in the snapshot. Three cards are tapped, and the
    // message holds the first one's id, 2, as a bare byte without the list that kind 0 sends.
    JoinRunningMatch(0, 1);
    TapCard(0);
    TapCard(5);
    TapCard(9);
    t.Click("TLMN/Buttons/Fire");
    EXPECT_EQ(SentTexts("FIRE_CARD"), (std::vector<std::string>{"FIRE_CARD 2"}));
}

TEST_F(TienLenPlayTest, TheOwnMoveAfterTheFireReplyFliesToTheCentreAndTheHandClosesUp) {
    JoinRunningMatch();
    TapCard(0);
    TapCard(1);
    t.Click("TLMN/Buttons/Fire");
    // The reply to the fire clears IsAutoDiscard and the own move sets it again. The cards stay in
    // the hand between the two, because the reply takes nothing out.
    Reply(Fields().Reply("FIRE_CARD"));
    EXPECT_FALSE(Table()->IsAutoDiscard);
    Push(Move({2, 15}, 0));
    EXPECT_TRUE(t.WasPlayed("card_drop"));
    EXPECT_EQ(HandNumbers().size(), 11u) << "out of the hand at once";
    EXPECT_TRUE(Table()->IsAutoDiscard);
    // The numbers are gone at once, but the flight to the centre and the closing of the gap take
    // time. Eleven cards are left, so the last, index 10, ends at 900.
    t.StepSeconds(0.9);
    EXPECT_EQ(CentreCount(), 2u);
    EXPECT_EQ(HandCard(0)->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(HandCard(10)->AnchoredPosition(), (engine::Vec2{900, 0}));
    EXPECT_FALSE(t.IsActive("TLMN/Blocker"));

    // A refused fire keeps the flag and the raised cards.
    TapCard(2);
    t.Click("TLMN/Buttons/Fire");
    // A refusal is not the reply that clears the flag, so IsAutoDiscard is still true, and the
    // card stays raised for another try.
    Refuse("FIRE_CARD", "Bài không hợp lệ");
    EXPECT_EQ(ErrorText(), "Bài không hợp lệ");
    EXPECT_TRUE(Table()->IsAutoDiscard);
    EXPECT_EQ(HandCard(2)->AnchoredPosition().y, HandRow::kRaisedY);

    // An own move for a card not in the hand skips it.
    Push(Move({50, 3}, 0));
    // Eleven cards were left. Id 3 is among them and goes, id 50 is not and is logged, so one
    // missing card does not hold up the rest of the move.
    EXPECT_EQ(HandNumbers().size(), 10u);
    EXPECT_TRUE(t.Logs().Contains("card 50 is not in the hand"));
}

TEST_F(TienLenPlayTest, AnotherSeatsMoveLandsInTheCentreAsAGroup) {
    JoinRunningMatch();
    Push(Move({7, 8, 9}, 2));
    // Another seat's cards are not known, just counted: 13 less the three of this move leaves 10.
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Badge/Count")), "10");
    t.StepSeconds(0.7);
    ASSERT_EQ(CentreCount(), 3u);
    // Offsets are taken from the anchor, so the check does not depend on where the layout puts the
    // centre.
    const engine::Vec2 anchor = Table()->centreAnchor->AnchoredPosition();
    std::vector<float> offsets;
    for (const auto& card : Table()->lastMoveCards) offsets.push_back(card->AnchoredPosition().x - anchor.x);
    // Cards lie 65 apart and the first starts half the group's width to the left: -3 * 65 / 2 =
    // -97.5.
    EXPECT_EQ(offsets, (std::vector<float>{-97.5f, -32.5f, 32.5f}));
    EXPECT_EQ(Table()->lastMoveCards[0]->GetComponent<engine::Image>()->Sprite(), "8");

    // The next move pushes it up; CLEAR_CARDS empties the centre.
    Push(Move({20}, 3));
    t.StepSeconds(0.7);
    EXPECT_EQ(Table()->earlierMoveCards.size(), 3u);
    EXPECT_EQ(CentreCount(), 1u);
    Push(Fields().Push("CLEAR_CARDS"));
    t.Step();
    EXPECT_TRUE(Table()->earlierMoveCards.empty());
    EXPECT_TRUE(Table()->lastMoveCards.empty());
    // The lists and the scene are checked separately, since emptying the lists would not by itself
    // take the card nodes away.
    EXPECT_FALSE(t.Exists("TLMN/Centre/Last/CentreCard(Clone)"));

    Push(Move({1}, 7));
    EXPECT_TRUE(t.Logs().Contains("MOVE: slot 7"));

    // A seat that plays its last card shows no stack.
    ASSERT_TRUE(t.IsActive(test::TienLenSeat(2, "Hand")));
    // The earlier move left this seat 10 cards, so ten more bring it to 0, and both the stack and
    // its badge have to go.
    Push(Move({31, 32, 33, 34, 35, 36, 37, 38, 39, 40}, 2));
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Badge/Count")), "0");
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(2, "Hand")));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(2, "Badge")));
    EXPECT_TRUE(t.IsActive(test::TienLenSeat(1, "Hand")));
}

TEST_F(TienLenPlayTest, AWatcherSeesEverySlotsMoveAsAnotherSeats) {
    // The player has no slot here, so a move by slot 0 must not be taken for an own move, which
    // would look for the card in an empty hand.
    JoinRunningMatch(-1);
    Push(Move({30}, 0));
    t.StepSeconds(0.7);
    EXPECT_EQ(CentreCount(), 1u);
    EXPECT_EQ(HandNumbers().size(), 0u);
}

TEST_F(TienLenPlayTest, SnapshotCentreCardsAreClearedWithTheNextMatch) {
    OpenTable();
    Snapshot snap;
    snap.Me(0).Playing().Player(0, "demo", 1).Player(1, "lan", 1);
    // One entry with slot -1, which stands for the centre, and one group whose -1 announces the
    // two ids. The cards are in place with the reply, without a flight.
    snap.board.Byte(1).Byte(-1).Byte(1).Byte(0).Byte(-1).Cards({10, 11});
    Reply(snap.Frame());
    EXPECT_EQ(CentreCount(), 2u);
    EXPECT_TRUE(t.Exists("TLMN/Centre/Last/CentreCard(Clone)"));
    // The push has no match points and no board entries. The old centre is cleared by the start of
    // the match itself, not by cards that replace it.
    Push(Fields().Byte(0).Byte(0).Push("START_MATCH"), 2);
    EXPECT_FALSE(t.Exists("TLMN/Centre/Last/CentreCard(Clone)"));

    // Board data while no match runs draws nothing.
    Table()->getTableDataEx();
    Snapshot idle;
    idle.Me(0).Player(0, "demo", 1);
    // Much the same centre as before, but this snapshot lacks Playing(), so the table has to
    // ignore the board.
    idle.board.Byte(1).Byte(-1).Byte(1).Byte(0).Byte(-1).Cards({12});
    Reply(idle.Frame());
    EXPECT_EQ(CentreCount(), 0u);
}

TEST_F(TienLenPlayTest, SpecialHandsShowTheirBanners) {
    JoinRunningMatch();
    auto attr = [](int slot, const std::string& icon, int action) {
        return Fields().Byte(slot).String(icon).String("x").Byte(action).Push("SET_PLAYER_ATTR");
    };
    // This icon writes on the seat's own banner, while the hands that follow are announced in the
    // centre.
    Push(attr(1, "freeze", 0));
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Banner")), "CÓNG");
    Push(attr(2, "quad_pair", 2));
    EXPECT_TRUE(t.WasPlayed("start_match"));
    EXPECT_EQ(t.GetText("TLMN/Centre/Special"), "Tứ quý");
    t.StepSeconds(2);
    Push(attr(2, "white_win", 0));
    EXPECT_EQ(t.GetText("TLMN/Centre/Special"), "THẮNG TRẮNG");
    // The first banner's three seconds would end here, 4 seconds after it came up, if its timer
    // were still running. The second came at 2 seconds, so it lasts until 5 and is gone at 5.2.
    t.StepSeconds(2);
    EXPECT_TRUE(t.IsActive("TLMN/Centre/Special")) << "the second banner has its own three seconds";
    t.StepSeconds(1.2);
    EXPECT_FALSE(t.IsActive("TLMN/Centre/Special"));
    // Three ways to be ignored: an icon without a banner, "quad_pair" with action 1 instead of 2,
    // and an empty icon.
    for (const auto& ignored : {attr(2, "pass_turn", 0), attr(2, "quad_pair", 1), attr(2, "", 0)}) {
        Push(ignored);
        EXPECT_FALSE(t.IsActive("TLMN/Centre/Special"));
    }
}

TEST_F(TienLenPlayTest, GameOverShowsRanksAmountsCoinsAndClearsTheTable) {
    JoinRunningMatch();
    // The frozen seat and the running ring are set up first, because the game over has to keep the
    // one and put out the other.
    Push(Fields().Byte(3).String("freeze").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    Push(Fields().Byte(1).Int16(20).Int16(0).Push("SET_TURN"));
    Fields over;
    // A count, then slot, rank and amount for each result. Rank 1 and rank 4 have words of their
    // own and the ranks between share one; slot 3 would get that shared word if it were not
    // frozen.
    over.Byte(4);
    over.Byte(0).Byte(1).Int64(30000);
    over.Byte(1).Byte(2).Int64(0);
    over.Byte(2).Byte(4).Int64(-10000);
    over.Byte(3).Byte(3).Int64(-20000);
    Push(over.Push("GAMEOVER"));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(1, "Ring")));
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Banner")), "NHẤT");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Banner")), "HÒA");
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Banner")), "BÉT");
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Banner")), "CÓNG") << "a frozen seat keeps its word";
    EXPECT_EQ(t.GetText(test::TienLenSeat(0, "Amount")), "+30,000");
    EXPECT_EQ(t.GetText(test::TienLenSeat(1, "Amount")), "+0");
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Amount")), "-10,000");
    // An amount of 0 has a plus sign but the font of a loss, so the sign and the font are decided
    // separately.
    EXPECT_EQ(t.GetTextComponent(test::TienLenSeat(1, "Amount"))->Font(), Table()->lossFont);
    EXPECT_EQ(t.GetTextComponent(test::TienLenSeat(0, "Amount"))->Font(), Table()->winFont);
    // The count goes back to 13 behind a hidden badge, ready for the next deal.
    EXPECT_EQ(t.GetText(test::TienLenSeat(2, "Badge/Count")), "13");
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(2, "Badge")));
    for (int seat = 1; seat < 4; ++seat) {
        EXPECT_FALSE(t.IsActive(test::TienLenSeat(seat, "Hand"))) << "no face-down stack outlives the match: " << seat;
    }
    EXPECT_TRUE(t.WasPlayed("phom_win")) << "the own result";
    EXPECT_TRUE(t.WasPlayed("bet"));
    t.StepSeconds(0.3);
    const auto* coins = shell::LoadingControl::instance->effectObjects();
    ASSERT_NE(coins, nullptr);
    EXPECT_GT(coins->size(), 10u) << "coins fly from both losers at once";

    // Together with the 0.3 above this is 1.1 seconds after the game over, by when the match
    // counts as ended. The banners and cards stay longer and are gone by 5.3 seconds.
    t.StepSeconds(0.8);
    EXPECT_FALSE(Table()->seats.isPlaying);
    t.StepSeconds(4.2);
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(0, "Banner")));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(0, "Amount")));
    // The frozen word survived the ranks but has to go with the clearing, or it would still be
    // there in the next match.
    EXPECT_EQ(t.GetText(test::TienLenSeat(3, "Banner")), "");
    EXPECT_TRUE(Table()->spawnedCards.empty());
}

TEST_F(TienLenPlayTest, AMatchStartedSoonAfterGameOverKeepsItsCards) {
    JoinRunningMatch();
    Push(Fields().Byte(2).Byte(0).Byte(1).Int64(5000).Byte(1).Byte(4).Int64(-5000).Push("GAMEOVER"));
    // The new match starts while the last one's delayed steps are still to come, so they have to
    // be dropped or they would hit the new cards.
    t.StepSeconds(0.5);
    Fields start;
    start.Byte(0);
    start.Byte(2).Byte(0).Byte(1).Byte(1).Byte(-1).Cards(kHand);
    start.Byte(1).Byte(1).Byte(1).Byte(13);
    Push(start.Push("START_MATCH"));
    // Past the time the last match's clearing would have come due.
    t.StepSeconds(TLMNControler::kClearSeconds);
    ASSERT_EQ(Hand()->playerCardList.size(), 13u);
    // The size of the list would not show a card whose node has been destroyed, so each handle is
    // asked for its node.
    for (const HandCardView& card : Hand()->playerCardList) EXPECT_NE(card.card.Get(), nullptr);
    EXPECT_EQ(Table()->spawnedCards.size(), 13u);
    EXPECT_TRUE(Table()->seats.isPlaying) << "the last match's results do not end the new one";
}

TEST_F(TienLenPlayTest, ARegisteredPlayerLeavesTwoSecondsAfterGameOver) {
    JoinRunningMatch();
    t.Click("TLMN/Top/Back");
    // While a match is running, Back notes the wish to leave and sends nothing. Another press
    // takes it back, and the arrow turns with the choice.
    EXPECT_TRUE(Table()->regQuit);
    EXPECT_EQ(t.GetText("TLMN/Top/Notice/Text"), CardTable::kRegisteredText);
    EXPECT_EQ(t.Find("TLMN/Top/Back/Arrow")->LocalScale().x, -1.0f);
    t.StepSeconds(1.5);
    t.Click("TLMN/Top/Back");
    EXPECT_EQ(t.GetText("TLMN/Top/Notice/Text"), CardTable::kUnregisteredText);
    EXPECT_EQ(t.Find("TLMN/Top/Back/Arrow")->LocalScale().x, 1.0f);
    // Three seconds have passed since the first notice but 1.5 since the second. The later check
    // at 2.1 seconds finds it hidden, so the time counts from the last press.
    t.StepSeconds(1.5);
    EXPECT_TRUE(t.IsActive("TLMN/Top/Notice")) << "the second press restarted the notice's time";
    t.StepSeconds(0.6);
    EXPECT_FALSE(t.IsActive("TLMN/Top/Notice"));
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());

    // The third press registers again, since the second had cancelled it. The game over then
    // starts the wait, and 2.1 seconds are just past its two.
    t.Click("TLMN/Top/Back");
    Push(Fields().Byte(1).Byte(0).Byte(1).Int64(5).Push("GAMEOVER"));
    EXPECT_EQ(shell::LoadingControl::instance->effectObjects(), nullptr) << "no coins fly";
    t.StepSeconds(2.1);
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
}

TEST_F(TienLenPlayTest, ADragOntoAnotherCardSwapsThemKeepingTheirHeights) {
    JoinRunningMatch();
    TapCard(0);  // raised
    const engine::Vec2 from = HandCard(0)->LocalToWorld(HandCard(0)->LocalRect().Center());
    const engine::Vec2 to = HandCard(2)->LocalToWorld(HandCard(2)->LocalRect().Center());
    // Card 0 is raised and card 2 is not. After the swap the raised card is at index 2, x = 2 * 90
    // = 180, still raised, so the height goes with the card and not with the place.
    t.DragOnCanvas(from, to, 8);
    EXPECT_EQ(HandNumbers()[0], kHand[2] + 1);
    EXPECT_EQ(HandNumbers()[2], kHand[0] + 1);
    t.StepSeconds(0.3);
    EXPECT_EQ(HandCard(0)->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(HandCard(2)->AnchoredPosition(), (engine::Vec2{180, HandRow::kRaisedY}));
    EXPECT_TRUE(Hand()->cardPrepareList.empty());
    EXPECT_FALSE(Hand()->isDragging);
    EXPECT_FALSE(t.IsActive("TLMN/Blocker"));

    // Released over no card: straight back, no slide.
    const engine::Vec2 start = HandCard(5)->LocalToWorld(HandCard(5)->LocalRect().Center());
    // 400 above the row there is no card to swap with. The position is read without another step
    // in between, so the card has to be back at 5 * 90 = 450 on release.
    t.DragOnCanvas(start, {start.x, start.y + 400}, 6);
    EXPECT_EQ(HandCard(5)->AnchoredPosition(), (engine::Vec2{450, 0}));
    EXPECT_EQ(HandNumbers()[5], kHand[5] + 1);
}

TEST_F(TienLenPlayTest, AServerMoveDuringADragWaitsForTheSwap) {
    JoinRunningMatch();
    const engine::Vec2 from = HandCard(0)->LocalToWorld(HandCard(0)->LocalRect().Center());
    const engine::Vec2 over = HandCard(3)->LocalToWorld(HandCard(3)->LocalRect().Center());
    t.PressAt(from);
    // The pointer goes over in six equal parts, as a drag is a series of moves. The cast is
    // needed: in whole numbers step / 6 would be 0 until the last step.
    for (int step = 1; step <= 6; ++step) t.MoveTo(from + (over - from) * (static_cast<float>(step) / 6));
    ASSERT_TRUE(Hand()->isDragging);
    // The two entries are the dragged card and the one below it, the pair about to change places.
    ASSERT_EQ(Hand()->cardPrepareList.size(), 2u);
    Push(Move({kHand[0]}, 0));  // the server plays the dragged card for the player
    EXPECT_FALSE(Hand()->isDragging) << "the drag is ended";
    EXPECT_EQ(HandNumbers().size(), 13u) << "the move waits for the swap";
    t.StepSeconds(0.3);
    // The swap ends first and puts the dragged card at index 3, then the move takes it out from
    // there. Index 0 therefore keeps the card that came from index 3.
    EXPECT_EQ(HandNumbers().size(), 12u);
    EXPECT_EQ(Hand()->IndexOf(kHand[0] + 1), std::nullopt);
    EXPECT_EQ(HandNumbers()[0], kHand[3] + 1);
    // The pointer is let go after the table has already ended the drag. The late release must not
    // swap again or bring the card back.
    t.ReleaseAt(over);
    t.StepSeconds(0.8);
    EXPECT_EQ(CentreCount(), 1u);
    // The card views and the numbers are two lists that go by the same index, so they have to be
    // of equal length after each change.
    EXPECT_EQ(Hand()->playerCardList.size(), Hand()->myIdCardList.size());
}

TEST_F(TienLenPlayTest, TheRevealLaysOutTheRemainingHands) {
    JoinRunningMatch();
    Push(Fields().Byte(2).Cards({7, 8, 9}).Push("SHOW_PLAYER_CARD"));
    EXPECT_FALSE(t.IsActive(test::TienLenSeat(2, "Hand")));
    EXPECT_EQ(t.Find(test::TienLenSeat(2, "Reveal"))->ChildCount(), 3u);
    // The player's own cards move out of the hand row, 13 to 11, and slide to the reveal, which is
    // why time passes before their places are read. Revealed cards lie 65 apart.
    Push(Fields().Byte(0).Cards({kHand[0], kHand[1]}).Push("SHOW_PLAYER_CARD"));
    EXPECT_EQ(HandNumbers().size(), 11u);
    t.StepSeconds(0.4);
    engine::Node* own = t.Find(test::TienLenSeat(0, "Reveal"));
    ASSERT_EQ(own->ChildCount(), 2u);
    EXPECT_EQ(own->Child(0)->AnchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_EQ(own->Child(1)->AnchoredPosition(), (engine::Vec2{65, 0}));
}

TEST(TienLenMessagesTest, TextsAndReaders) {
    EXPECT_EQ(tienlen::rankText(1), "NHẤT");
    EXPECT_EQ(tienlen::rankText(4), "BÉT");
    EXPECT_EQ(tienlen::rankText(2), "HÒA");
    EXPECT_EQ(tienlen::rankText(0), "HÒA");
    EXPECT_EQ(tienlen::playerAttrText("3_sequence_pair"), "3 đôi thông");
    EXPECT_EQ(tienlen::playerAttrText("unknown"), "");
    EXPECT_EQ(tienlen::AmountText(0), "+0");
    EXPECT_EQ(tienlen::AmountText(-1234567), "-1,234,567");
    // The positive value of INT64_MIN does not fit in a signed 64-bit integer, so the text cannot
    // come from simply negating the amount.
    EXPECT_EQ(tienlen::AmountText(INT64_MIN), "-9,223,372,036,854,775,808");

    Fields board;
    // The entry is dropped, yet its bytes have to be read, or the next entry would start in the
    // wrong place. Nothing remaining in the packet shows that the reader kept in step.
    board.Byte(3).Byte(9).Byte(1).Byte(1).Byte(13);       // a slot the table does not have
    board.Byte(-1).Byte(1).Byte(0).Byte(-1).Cards({1, 60});  // the centre, one bad id
    board.Byte(2).Byte(2).Byte(1).Byte(5).Byte(2).Byte(0);   // two groups
    core::IncomingPacket packet = board.Reader();
    const auto entries = ReadBoardData(packet, kFourSeats, /*has_centre=*/true);
    EXPECT_EQ(packet.Remaining(), 0u);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].slot, -1);
    // A 52-card deck has ids 0 to 51, so 60 is left out while 1 from the same group is kept.
    EXPECT_EQ(entries[0].groups[0].ids, (std::vector<std::int32_t>{1}));
    // The second group has a count of 0 and is still listed, so a group without cards is not an
    // error.
    EXPECT_EQ(entries[1].groups.size(), 2u);
    EXPECT_EQ(entries[1].groups[0].count, 5);

    Fields over;
    // Two results: slot 5, which a table of four does not have, and slot 0. The bad one comes
    // first, so the good one is read correctly only if the reader passes over the whole of it.
    over.Byte(2).Byte(5).Byte(1).Int64(1).Byte(0).Byte(1).Int64(2);
    core::IncomingPacket gameover = over.Reader();
    const auto results = ReadGameover(gameover, kFourSeats);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].slot, 0);
}

}  // namespace
}  // namespace tables
