// The Phom table: the card lines from the snapshot, the deal, the state
// buttons and what they send, the own moves and the hand settling first,
// the other players' moves, the shown hands and game over, the reset.

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tables/HandRow.h"
#include "tables/phom/PhomController.h"
#include "tables/phom/PhomHand.h"
#include "tables/phom/PhomLines.h"
#include "tests/tables/TableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using phom::PhomController;
using test::Fields;
using test::Snapshot;

// Card-line numbers as the frames carry them: the board data writes one before each line's cards,
// and a MOVE names one for where the cards come from and one for where they go.
constexpr int kHandLine = 1;
constexpr int kBandLine = 2;
constexpr int kDiscardLine = 4;
// State ids that JoinRunningMatch registers in the snapshot. Discarding works in both, but the
// state of kind 1 changes the request: a lone card id 28 goes out as "REMOVE 28" instead of the
// list "REMOVE [28]".
constexpr int kRemoveState = 13;
constexpr int kSingleCardState = 17;

// Ids as the server counts them, from 0. The hand list and the sprite names hold id + 1, so id 28
// at index 2 is 29 in myIdCardList and has the face "29". Expected values below mix the two forms:
// requests use the server's ids, hand and face checks the other.
const std::vector<std::int32_t> kPhomHand = {0, 14, 28, 3, 17, 31, 6, 20, 34};

// Builds a MOVE frame; the byte order here is the order the table reads. A from_slot of -1 stands
// for the deck, and `index` is the hand place for a card drawn by the player. A draw by another
// seat may leave `ids` empty, as its card isn't known.
[[maybe_unused]] std::vector<std::uint8_t> Move(const std::vector<std::int32_t>& ids, int from_slot, int from_line,
                               int to_slot, int to_line, int index = 0) {
    return Fields().Cards(ids).Byte(from_slot).Byte(from_line).Byte(to_slot).Byte(to_line).Byte(index).Push("MOVE");
}

// Drives the real Phom scene through pushed frames and pointer input. The accessors look up the
// live controller at each call and dereference it, so a test must call JoinRunningMatch before
// using them.
class PhomTableTest : public test::TableTest {
  protected:
    PhomController* Table() { return PhomController::instance.Get(); }
    phom::PhomHand* Own() { return Table()->ownHand.Get(); }
    HandRow* Hand() { return Table()->hand.Get(); }

    // Four players, the player at slot 0 in state `state` (kind `kind`),
    // a match running; `board` writes the board data after its count.
    void JoinRunningMatch(const std::string& state = "take", int kind = 0,
                          const std::function<void(Fields&)>& others = {}) {
        OpenTable("Phom");
        Snapshot snap;
        snap.State(11, "take", kind).State(12, "eat", kind).State(kRemoveState, "remove", kind)
            .State(14, "drop", kind).State(15, "wait", 0).State(kSingleCardState, "remove-one-byte", 1);
        // The snapshot wants the number of the current state, not its name. A name outside these
        // four falls through to 15, the waiting state, so a misspelt state joins as "wait" without
        // an error.
        const int current = state == "take"     ? 11
                            : state == "eat"    ? 12
                            : state == "remove" ? kRemoveState
                            : state == "drop"   ? 14
                                                : 15;
        snap.Me(0).Playing().Current(current);
        snap.Player(0, "demo", 100000).Player(1, "lan", 90000).Player(2, "minh", 80000).Player(3, "tuan", 70000);
        Fields rest;
        int entries = 1;
        // The count written ahead of the entries becomes 4 as soon as `others` is given: the
        // player's own entry plus three. The callback must therefore write exactly three seats,
        // even if one has little to show, or the reader runs out of step with the bytes.
        if (others) {
            others(rest);
            entries = 4;
        }
        // After the entry count come slot 0, its number of lines, and the hand line. The -1 says
        // that card ids follow; a number such as 9 in that place gives only how many face-down
        // cards there are.
        snap.board.Byte(entries).Byte(0).Byte(1).Byte(kHandLine).Byte(-1).Cards(kPhomHand).Append(rest);
        Reply(snap.Frame());
        // Time for the join to settle, so that positions read by a test are final ones.
        t.StepSeconds(0.6);
    }

    engine::Node* HandCard(std::size_t index) { return Hand()->playerCardList.at(index).card.Get(); }
    // Clicks the centre of the card where it stands now, so a raised card is hit as well. The tap
    // toggles the card: a second one lowers it again.
    void TapCard(std::size_t index) {
        engine::Node* card = HandCard(index);
        t.ClickAt(card->LocalToWorld(card->LocalRect().Center()));
    }
    // Gives the card nodes of one seat's line in their order in the scene, which is not the order
    // of play for every seat. Hidden cards are included, so a caller that wants the visible ones
    // must filter by ActiveSelf.
    std::vector<engine::Node*> Line(const std::vector<engine::Ref<engine::Image>>& lines, int seat) {
        return phom::CardsOf(*lines.at(static_cast<std::size_t>(seat)));
    }
    std::vector<engine::Node*> Bands(int seat) { return Line(Table()->bandLines, seat); }
    std::vector<engine::Node*> Discards(int seat) { return Line(Table()->discardLines, seat); }
    static std::string Face(engine::Node* card) { return card->GetComponent<engine::Image>()->Sprite(); }
    static engine::Vec2 At(engine::Node* card) { return card->AnchoredPosition(); }
};

// Covers what each seat direction does with its cards: the side seats use columns and the top seat
// a row, and discards at seats 0 and 1 count backwards.
TEST_F(PhomTableTest, TheSnapshotLaysOutEveryLineOfAMatchInPlay) {
    JoinRunningMatch("take", 0, [](Fields& f) {
        // Seat 1: two discards; seat 2: a band of three; seat 3: a column of three, nine in hand.
        f.Byte(1).Byte(2).Byte(kHandLine).Byte(9).Byte(kDiscardLine).Byte(-1).Cards({5, 18});
        f.Byte(2).Byte(1).Byte(kBandLine).Byte(-1).Cards({1, 2, 3});
        // Of the discards 60 and 9 just the second is a card, so the line ends up with one node
        // whose face is "10".
        f.Byte(3).Byte(2).Byte(kBandLine).Byte(-1).Cards({40, 41, 42}).Byte(kDiscardLine).Byte(-1).Cards({60, 9});
    });
    EXPECT_EQ(t.GetText("Phom/Top/Title"), "PHỎM - 1,000,000 Gold");
    ASSERT_EQ(Hand()->Size(), 9u);
    EXPECT_EQ(Hand()->myIdCardList.front(), 1);
    // Hand cards stand 90 apart from 0, so the ninth is at 720.
    EXPECT_EQ(At(HandCard(8)).x, 90.0f * 8);
    EXPECT_FALSE(t.IsActive("Phom/Blocker"));

    const std::vector<engine::Node*> seat1 = Discards(1);
    ASSERT_EQ(seat1.size(), 2u);
    EXPECT_EQ(Face(seat1.front()), "19") << "seats 0 and 1 put each discard in front";
    // The older discard, 5, takes 260 and the newer, 18, takes 260 - 65 = 195. Since the newer one
    // is also first among the nodes, front() is the card at 195.
    EXPECT_EQ(At(seat1.front()).x, 195.0f) << "counted back from 260, as a discard made in play";
    const std::vector<engine::Node*> seat2 = Bands(2);
    ASSERT_EQ(seat2.size(), 3u);
    // The top seat's band runs right from 0 in steps of 65, which puts its third card at 130.
    EXPECT_EQ(At(seat2.back()), (engine::Vec2{130, 0}));
    const std::vector<engine::Node*> seat3 = Bands(3);
    ASSERT_EQ(seat3.size(), 3u);
    // Three cards 65 apart around the middle stand at 65, 0 and -65, with the first at the top.
    EXPECT_EQ(At(seat3.front()).y, 65.0f) << "a side seat's band is a column centred on its line";
    ASSERT_EQ(Discards(3).size(), 1u) << "an id that is no card is dropped";
    EXPECT_EQ(Face(Discards(3).front()), "10");
    // Seats 2 and 3 come without a hand line in the board data, yet their hand must show too while
    // the match runs.
    for (int seat = 1; seat < 4; ++seat) EXPECT_TRUE(t.IsActive(test::PhomSeat(seat, "Hand"))) << seat;
}

// Runs all cases on one joined table. No request is answered, so the hand keeps its nine cards and
// the indices in `raised` keep their meaning from case to case.
TEST_F(PhomTableTest, EachStateButtonSendsItsRequestWithTheRaisedCards) {
    struct Case {
        const char* what;
        std::string action;
        std::vector<std::size_t> raised;
        int kind;
        std::string sent;     // empty: nothing goes out
        std::string message;  // what the player is told instead
    };
    // The raised indices translate through kPhomHand. For example {5, 0, 3} picks 31, 0 and 3, and
    // the request lists them as [0,3,31] because it follows the hand from left to right, not the
    // order of the taps.
    const std::vector<Case> cases = {
        {"take", "take", {}, 0, "TAKE", ""},
        {"eat", "eat", {}, 0, "EAT", ""},
        {"lay down what the server finds", "drop", {1}, 0, "DROP_AVAILABLE_BAND", ""},
        {"discard one card as a list", "remove", {2}, 0, "REMOVE [28]", ""},
        {"discard one card as one byte", "remove", {2}, 1, "REMOVE 28", ""},
        {"lay down the chosen cards in hand order", "drop2", {5, 0, 3}, 0, "DROP_BAND [0,3,31]", ""},
        {"send the chosen cards", "send", {4, 6}, 0, "SEND_CARD [17,6]", ""},
        {"discard nothing", "remove", {}, 0, "", "Bạn chưa chọn bài"},
        {"discard two", "remove", {1, 2}, 0, "", "Bạn chỉ được chọn 1 quân bài"},
        {"send nothing", "send", {}, 0, "", "Bạn chưa chọn bài"},
        {"a word with no button", "fire", {1}, 0, "", ""},
    };
    JoinRunningMatch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entering the state again for each case selects the form of the discard request, so a
        // case doesn't inherit the kind of the one before it.
        Push(Fields().Byte(c.kind == 1 ? kSingleCardState : kRemoveState).Push("ENTER_STATE"));
        // Cards raised by the previous case stay up, and a tap on them would lower them. Lowering
        // whatever is still selected gives each case a flat hand.
        for (std::size_t i = 0; i < Hand()->Size(); ++i) {
            if (Hand()->IsSelected(i)) TapCard(i);
        }
        for (std::size_t index : c.raised) TapCard(index);
        // Comes after the taps and the state push, so the frames collected below can come only
        // from the action.
        ClearSent();
        Table()->stateBtnActions(c.action);
        t.Step();
        std::vector<std::string> sent;
        for (const test::SentFrame& frame : Sent()) sent.push_back(frame.Text());
        // Compares the whole list, so a second frame or an unwanted one fails the case just as a
        // missing one does.
        EXPECT_EQ(sent, c.sent.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.sent});
        if (!c.message.empty()) {
            EXPECT_EQ(ErrorText(), c.message);
        }
    }
}

// Seat 1 with two discards (the newest, 18, in front), seat 2 with a band.
void SidesWithCards(Fields& f) {
    // Writes three entries, as JoinRunningMatch expects. Seat 3 has nothing but its face-down
    // hand, which leaves its discard line empty for the tests that need it so.
    f.Byte(1).Byte(2).Byte(kHandLine).Byte(9).Byte(kDiscardLine).Byte(-1).Cards({5, 18});
    f.Byte(2).Byte(1).Byte(kBandLine).Byte(-1).Cards({21, 22, 23});
    f.Byte(3).Byte(1).Byte(kHandLine).Byte(9);
}

// One running story: each step starts from the table the previous step left, so the sizes and
// places below depend on the order. The hand goes 9, 10 after the draw, 9 after the discard, 7
// after laying down and 6 after the sent card.
TEST_F(PhomTableTest, TheOwnMovesTakeDiscardEatLayDownAndSend) {
    JoinRunningMatch("take", 0, SidesWithCards);

    // A card drawn to place 3 pushes the cards behind it one place right.
    Push(Move({50}, -1, kHandLine, 0, kHandLine, 3));
    t.StepSeconds(0.6);
    ASSERT_EQ(Hand()->Size(), 10u);
    EXPECT_EQ(Hand()->myIdCardList[3], 51);
    // The drawn card is at 3 * 90 = 270, and the card that was there has moved to 360.
    EXPECT_EQ(At(HandCard(3)), (engine::Vec2{270, 0}));
    EXPECT_EQ(At(HandCard(4)), (engine::Vec2{360, 0}));
    EXPECT_EQ(Face(HandCard(3)), "51");
    EXPECT_FALSE(t.IsActive("Phom/Blocker"));

    // A discard leaves the hand for the own discard line, counted back from 260.
    Push(Move({14}, 0, kHandLine, 0, kDiscardLine));
    t.StepSeconds(0.6);
    EXPECT_EQ(Hand()->Size(), 9u);
    // IndexOf searches the stored form, so the discarded id 14 is looked up as 15.
    EXPECT_EQ(Hand()->IndexOf(15), std::nullopt);
    ASSERT_EQ(Discards(0).size(), 1u);
    EXPECT_EQ(At(Discards(0).front()), (engine::Vec2{260, 0}));
    EXPECT_EQ(At(HandCard(8)), (engine::Vec2{720, 0})) << "the hand closes up";

    // The next player's discard is eaten: it leaves its line and a copy joins the own bands.
    Push(Move({9}, 1, kHandLine, 1, kDiscardLine));
    t.StepSeconds(0.6);
    ASSERT_EQ(Discards(1).size(), 3u);
    EXPECT_EQ(At(Discards(1).front()), (engine::Vec2{130, 0})) << "next to the two of the snapshot";
    Push(Move({9}, 1, kDiscardLine, 0, kBandLine));
    // The banner is checked before any time passes: it comes with the push, not when the card
    // lands.
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Banner")), "ĂN");
    t.StepSeconds(0.6);
    EXPECT_EQ(Discards(1).size(), 2u);
    ASSERT_EQ(Bands(0).size(), 1u);
    EXPECT_EQ(Face(Bands(0).front()), "10");
    EXPECT_EQ(At(Bands(0).front()), (engine::Vec2{0, 0}));

    // Laying down hides the eaten copy and lays every card of the bands 65 apart.
    Push(Move({9, 0, 28}, 0, kHandLine, 0, kBandLine));
    t.StepSeconds(0.6);
    // The eaten copy stays in the band line as a hidden node, so counting all nodes would give
    // four instead of three.
    std::vector<engine::Node*> shown;
    for (engine::Node* card : Bands(0)) {
        if (card->ActiveSelf()) shown.push_back(card);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(Face(shown[0]), "10");
    EXPECT_EQ(At(shown[1]), (engine::Vec2{65, 0}));
    EXPECT_EQ(At(shown[2]), (engine::Vec2{130, 0}));
    // Three ids were laid down but just two were in the hand; 9 was the eaten card. The hand
    // therefore shrinks from 9 to 7.
    EXPECT_EQ(Hand()->Size(), 7u);
    EXPECT_EQ(At(HandCard(6)), (engine::Vec2{540, 0}));

    // A card sent onto the top seat's band goes after its last card.
    Push(Move({34}, 0, kHandLine, 2, kBandLine));
    t.StepSeconds(0.6);
    ASSERT_EQ(Bands(2).size(), 4u);
    // The snapshot's band fills 0, 65 and 130, so the sent card lands at 3 * 65 = 195.
    EXPECT_EQ(At(Bands(2).back()), (engine::Vec2{195, 0}));
    EXPECT_EQ(Hand()->Size(), 6u);
}

// Checks the queue that keeps server moves from changing the hand under a held card. A move ends
// the drag, the swap it leaves runs first, and the waiting moves follow in the order they came.
TEST_F(PhomTableTest, AServerMadeDiscardWaitsForTheDragAndRunsOnceAfterTheSwap) {
    JoinRunningMatch();
    // Both points are taken before the press, while the cards are at rest; once the drag starts,
    // the held card moves with the pointer.
    const engine::Vec2 from = HandCard(0)->LocalToWorld(HandCard(0)->LocalRect().Center());
    const engine::Vec2 over = HandCard(2)->LocalToWorld(HandCard(2)->LocalRect().Center());
    t.PressAt(from);
    // Small steps make the press a drag, as a real pointer would, and end over the third card so
    // that releasing means a swap of places 0 and 2.
    for (int step = 1; step <= 6; ++step) t.MoveTo(from + (over - from) * (static_cast<float>(step) / 6));
    ASSERT_TRUE(Hand()->isDragging);

    // Two own moves while the card is held: the discard waits, the draw waits behind it.
    Push(Move({17}, 0, kHandLine, 0, kDiscardLine));
    // Place 9 lies past the end of the eight cards left after the discard. The card still joins,
    // as the last one.
    Push(Move({50}, -1, kHandLine, 0, kHandLine, 9));
    EXPECT_FALSE(Hand()->isDragging) << "the drag was ended for the move";
    EXPECT_EQ(Hand()->Size(), 9u) << "nothing moved while the swap runs";
    t.StepSeconds(1.0);
    EXPECT_EQ(Hand()->myIdCardList[0], kPhomHand[2] + 1) << "the swap happened";
    EXPECT_EQ(Hand()->IndexOf(18), std::nullopt) << "then the discard";
    EXPECT_EQ(Hand()->myIdCardList.back(), 51) << "then the draw";
    EXPECT_EQ(Discards(0).size(), 1u) << "each ran once";
    // An empty queue that is also no longer busy shows that the last move reported its end;
    // otherwise later own moves would wait for good.
    EXPECT_EQ(Own()->pending.Waiting(), 0u);
    EXPECT_FALSE(Own()->pending.Busy());

    // The player's own discard is answered: the next discard runs at once even during a drag.
    Own()->onStateActionReply("remove");
    // Looked up anew, because the swap, the discard and the draw have changed which card is at
    // place 1.
    const engine::Vec2 again = HandCard(1)->LocalToWorld(HandCard(1)->LocalRect().Center());
    t.PressAt(again);
    for (int step = 1; step <= 6; ++step) t.MoveTo(again + engine::Vec2{0, 20.0f * static_cast<float>(step)});
    // The discarded card, id 31, is not the one being held, and the pointer is still down. The
    // second discard must arrive before the release below.
    Push(Move({31}, 0, kHandLine, 0, kDiscardLine));
    t.StepSeconds(0.6);
    EXPECT_EQ(Discards(0).size(), 2u);
    t.ReleaseAt(again);
    t.StepSeconds(0.5);
    EXPECT_FALSE(Hand()->isDragging);
}

// Each step again builds on the last. Seat 1 starts with discards 5 and 18, seat 2 with a band of
// three, and the own hand takes no part.
TEST_F(PhomTableTest, TheOtherPlayersMoves) {
    JoinRunningMatch("wait", 0, SidesWithCards);

    // A discard passing on lands on the next free place of its new line.
    Push(Move({18}, 1, kDiscardLine, 2, kDiscardLine));
    t.StepSeconds(0.3);
    ASSERT_EQ(Discards(2).size(), 1u);
    EXPECT_EQ(Face(Discards(2).front()), "19");
    EXPECT_EQ(At(Discards(2).front()), (engine::Vec2{0, 0}));
    Push(Move({5}, 1, kDiscardLine, 2, kDiscardLine));
    t.StepSeconds(0.3);
    ASSERT_EQ(Discards(2).size(), 2u);
    // The top seat's discards count forward from 0, so its second is at 65, unlike those of seats
    // 0 and 1, which count back from 260.
    EXPECT_EQ(At(Discards(2).back()), (engine::Vec2{65, 0}));
    EXPECT_TRUE(Discards(1).empty());
    // Seat 1 passed on both of its cards above, so this push names a card its line no longer has.
    Push(Move({5}, 1, kDiscardLine, 3, kDiscardLine));
    t.StepSeconds(0.3);
    EXPECT_TRUE(Discards(3).empty()) << "an empty line passes nothing on";

    // A draw from the deck flies a back to the seat.
    Push(Move({}, -1, kHandLine, 3, kHandLine));
    EXPECT_TRUE(t.Exists("Phom/Centre/Deck(Clone)"));
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.Exists("Phom/Centre/Deck(Clone)"));

    // Seat 3 discards and seat 1 eats it (after the table has seen it).
    Push(Move({44}, 3, kHandLine, 3, kDiscardLine));
    t.StepSeconds(0.6);
    ASSERT_EQ(Discards(3).size(), 1u);
    EXPECT_EQ(Face(Discards(3).front()), "45");
    Push(Move({44}, 3, kDiscardLine, 1, kBandLine));
    EXPECT_EQ(t.GetText(test::PhomSeat(1, "Banner")), "ĂN");
    t.StepSeconds(0.3);
    EXPECT_TRUE(Discards(3).empty());
    ASSERT_EQ(Bands(1).size(), 1u);
    EXPECT_EQ(Face(Bands(1).front()), "45");
    // Eaten already: a second eat finds the nearest earlier seat's discard, and seat 1 has none.
    Push(Move({44}, 0, kDiscardLine, 2, kBandLine));
    t.StepSeconds(0.3);
    // Seat 2 has two discards of its own at this point, and they must not be taken for the eaten
    // card.
    EXPECT_EQ(Bands(2).size(), 3u) << "nothing to take";

    // A lay-down replaces what the seat's band line showed.
    Push(Move({30, 31, 32}, 2, kHandLine, 2, kBandLine));
    t.StepSeconds(0.6);
    // Three, not six: 21, 22 and 23 from the snapshot make way for 30, 31 and 32. A card sent by
    // another seat, as below, is added instead.
    ASSERT_EQ(Bands(2).size(), 3u);
    EXPECT_EQ(Face(Bands(2).front()), "31");
    Push(Move({33}, 3, kHandLine, 2, kBandLine));
    t.StepSeconds(0.6);
    ASSERT_EQ(Bands(2).size(), 4u);
    EXPECT_EQ(At(Bands(2).back()), (engine::Vec2{195, 0}));
}

// The push names seat 3's discard line, but the snapshot gave no seat any discards. Neither the
// banner nor a card may appear for an eat that found nothing.
TEST_F(PhomTableTest, AnOwnEatWithNoDiscardOnTheTableDoesNothing) {
    JoinRunningMatch("eat");
    Push(Move({9}, 3, kDiscardLine, 0, kBandLine));
    t.StepSeconds(0.6);
    EXPECT_TRUE(Bands(0).empty());
    EXPECT_FALSE(t.IsActive(test::PhomSeat(0, "Banner")));
    EXPECT_EQ(Hand()->Size(), 9u);
}

// Here the discards come from the snapshot alone, with no discard move seen before the eat. The
// newest, 18, goes to seat 2's band as its fourth card, and 5 with the face "6" remains.
TEST_F(PhomTableTest, AnEatRightAfterJoiningTakesTheNearestEarlierSeatsDiscard) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    Push(Move({18}, 1, kDiscardLine, 2, kBandLine));
    t.StepSeconds(0.3);
    ASSERT_EQ(Discards(1).size(), 1u);
    EXPECT_EQ(Face(Discards(1).front()), "6");
    ASSERT_EQ(Bands(2).size(), 4u);
}

// Builds a GAMEOVER frame: the number of entries, then slot, grade and a 64-bit amount for each,
// and a closing text that is left empty here.
std::vector<std::uint8_t> Gameover(const std::vector<std::tuple<int, int, std::int64_t>>& entries) {
    Fields f;
    f.Byte(static_cast<std::int32_t>(entries.size()));
    for (const auto& [slot, grade, amount] : entries) f.Byte(slot).Byte(grade).Int64(amount);
    return f.Unicode("").Push("GAMEOVER");
}

// Follows the end of a match through its stages: hands shown, grades and sound at once, amounts
// later, the match marked as over, and finally the table cleared.
TEST_F(PhomTableTest, AMatchEndsWithTheShownHandsGradesAmountsAndTheReset) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    Push(Fields().Byte(1).Cards({0, 4, 12}).Push("SHOW_PLAYER_CARD"));
    Push(Fields().Byte(2).Cards({1, 2, 3, 7, 8, 9, 10, 11, 13}).Push("SHOW_PLAYER_CARD"));
    Push(Fields().Byte(0).Cards(kPhomHand).Push("SHOW_PLAYER_CARD"));
    // The ids 0, 4 and 12 count 1 + 5 + 13 = 19.
    EXPECT_EQ(t.GetText(test::PhomSeat(1, "Amount")), "19 điểm");
    EXPECT_EQ(t.GetText(test::PhomSeat(2, "Amount")), "") << "nine cards: móm, no points";
    EXPECT_FALSE(t.IsActive(test::PhomSeat(1, "Hand")));
    EXPECT_EQ(Hand()->Size(), 9u) << "the own hand stays";
    t.StepSeconds(0.6);
    ASSERT_EQ(Line(Table()->handLines, 1).size(), 3u);
    EXPECT_EQ(Face(Line(Table()->handLines, 1).front()), "13") << "a side seat's column grows in front";

    Push(Fields().Byte(3).String("full_band").String("").Byte(0).Push("SET_PLAYER_ATTR"));
    Push(Gameover({{0, 5, 150000}, {1, 2, -50000}, {2, 0, -100000}, {3, 4, 0}}));
    EXPECT_TRUE(t.WasPlayed("phom_win"));
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Banner")), "Ù");
    EXPECT_EQ(t.GetText(test::PhomSeat(2, "Banner")), "MÓM");
    EXPECT_FALSE(t.IsActive(test::PhomSeat(1, "Banner"))) << "the grades show with the amounts";
    // Long enough for the amounts to come in, and short of the moment the match is marked as over,
    // which is checked one second further on.
    t.StepSeconds(2.6);
    EXPECT_TRUE(t.WasPlayed("bet"));
    EXPECT_TRUE(t.IsActive(test::PhomSeat(1, "Banner")));
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Amount")), "+150,000");
    EXPECT_EQ(t.GetText(test::PhomSeat(1, "Amount")), "-50,000");
    // Zero is written with a plus sign, like a win.
    EXPECT_EQ(t.GetText(test::PhomSeat(3, "Amount")), "+0");
    EXPECT_FALSE(t.IsActive("Phom/Centre/Info"));
    t.StepSeconds(1.0);
    EXPECT_FALSE(Table()->seats.isPlaying);
    EXPECT_TRUE(Table()->resultsShown);

    // With the steps before it, this passes the clearing, which must take away spawned cards,
    // hand, banners and amounts alike.
    t.StepSeconds(5.0);
    EXPECT_TRUE(Table()->spawnedCards.empty());
    EXPECT_EQ(Hand()->Size(), 0u);
    EXPECT_FALSE(t.IsActive(test::PhomSeat(1, "Banner")));
    EXPECT_FALSE(t.IsActive(test::PhomSeat(1, "Amount")));
    // The amount text moves while it shows. Without its return, the next match's amounts would
    // start from where this one's ended.
    EXPECT_EQ(At(t.Find(test::PhomSeat(1, "Amount"))), Table()->amountTextHome[1]) << "the amount is back home";
    EXPECT_EQ(Table()->seatAmountTexts[1], "");
}

// An own amount of 0 plays neither sound, though the amount is still shown.
TEST_F(PhomTableTest, AnEvenResultIsNeitherWonNorLost) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    Push(Gameover({{0, 3, 0}, {1, 1, 0}}));
    EXPECT_FALSE(t.WasPlayed("phom_win"));
    EXPECT_FALSE(t.WasPlayed("lost"));
    t.StepSeconds(2.6);
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Amount")), "+0");
}

TEST_F(PhomTableTest, AGameOverAfterTheLeaveRegistrationShowsTheAmountsAndLeaves) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    t.Click("Phom/Top/Back");
    ASSERT_TRUE(Table()->regQuit);
    Push(Gameover({{0, 4, -20000}, {1, 1, 20000}}));
    EXPECT_TRUE(t.WasPlayed("lost"));
    t.StepSeconds(1.1);
    EXPECT_EQ(t.GetText(test::PhomSeat(0, "Amount")), "-20,000");
    EXPECT_FALSE(t.WasPlayed("bet")) << "no coins fly";
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
    t.StepSeconds(3.0);
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
}

TEST_F(PhomTableTest, ANewMatchClearsTheLastOneAndDealsTheHand) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    // A deal frame: a leading byte, then board data of one entry, laid out as in the snapshot,
    // with the player's hand as its only line.
    auto start = [](const std::vector<std::int32_t>& hand) {
        return Fields().Byte(0).Byte(1).Byte(0).Byte(1).Byte(kHandLine).Byte(-1).Cards(hand).Push("START_MATCH");
    };
    Push(start({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Checked before any time passes: the old cards must be gone with the push itself, ahead of
    // the deal.
    EXPECT_TRUE(Bands(2).empty());
    EXPECT_TRUE(Discards(1).empty());
    EXPECT_TRUE(t.IsActive("Phom/Blocker"));
    EXPECT_TRUE(t.IsActive("Phom/Centre/Deck"));
    t.StepSeconds(0.2);
    // A second start 0.2 seconds into the first deal. The cards and backs still on their way must
    // be dropped, or the two hands would mix.
    Push(start({40, 41, 42, 43, 44, 45, 46, 47, 48}));
    t.StepSeconds(2.5);
    ASSERT_EQ(Hand()->Size(), 9u);
    EXPECT_EQ(Hand()->myIdCardList.front(), 41);
    EXPECT_EQ(Face(HandCard(8)), "49");
    EXPECT_EQ(At(HandCard(8)), (engine::Vec2{720, 0}));
    // Nine dealt cards and one child that isn't in the hand list. Any card left from the first
    // deal of ten would raise the count.
    EXPECT_EQ(t.Find("Phom/HandArea/Row")->ChildCount(), 10u) << "the first deal's cards are gone";
    EXPECT_FALSE(t.IsActive("Phom/Blocker"));
    EXPECT_FALSE(t.Exists("Phom/Centre/Deck(Clone)")) << "the backs have reached their seats";
}

TEST_F(PhomTableTest, AMatchStartedSoonAfterGameOverKeepsItsHandAndTable) {
    JoinRunningMatch("wait", 0, SidesWithCards);
    Push(Gameover({{0, 1, 20000}, {1, 4, -20000}}));
    // Stops before the amounts of the finished match are due, so its remaining steps are still
    // pending when the new match starts. They must not touch the new hand.
    t.StepSeconds(1.0);
    Push(Fields().Byte(0).Byte(1).Byte(0).Byte(1).Byte(kHandLine).Byte(-1).Cards(kPhomHand).Push("START_MATCH"));
    // Past the time the last match's results and clearing would have come.
    t.StepSeconds(PhomController::kClearSeconds + 3.5);
    EXPECT_EQ(Hand()->Size(), 9u);
    EXPECT_TRUE(Table()->seats.isPlaying);
    EXPECT_FALSE(Table()->resultsShown);
    EXPECT_FALSE(t.IsActive(test::PhomSeat(1, "Amount"))) << "the last match's amounts stay away";
    EXPECT_TRUE(t.IsActive("Phom/Centre/Deck"));
}

TEST_F(PhomTableTest, TapsRaiseAndLowerByTheCardsOwnFlag) {
    JoinRunningMatch();
    TapCard(4);
    EXPECT_EQ(At(HandCard(4)).y, 65.0f);
    EXPECT_TRUE(Hand()->IsSelected(4));
    TapCard(4);
    EXPECT_EQ(At(HandCard(4)).y, 0.0f);
    // A card lowered by other means still comes down by 65 on the next tap.
    TapCard(2);
    // Puts the card back at height 0 without changing its raised flag. The next tap goes by the
    // flag and subtracts 65, which gives -65 rather than raising the card.
    HandCard(2)->SetAnchoredPosition({180, 0});
    TapCard(2);
    EXPECT_EQ(At(HandCard(2)).y, -65.0f);
}

TEST_F(PhomTableTest, SetCardsReplacesTheHandAtOnceAndAMarkerAloneChangesNothing) {
    JoinRunningMatch();
    // The 9 stands where -1 would announce ids, so this frame carries just a count and the known
    // hand must stay.
    Push(Fields().Byte(0).Byte(1).Byte(9).Push("SET_CARDS"));
    EXPECT_EQ(Hand()->Size(), 9u);
    Push(Fields().Byte(0).Byte(1).Byte(-1).Cards({7, 8, 99, 9}).Push("SET_CARDS"));
    t.StepSeconds(0.6);
    // Of 7, 8, 99 and 9 three are cards, stored as 8, 9 and 10. The hand closes over the dropped
    // id, so the last card is at 2 * 90 = 180.
    EXPECT_EQ(Hand()->myIdCardList, (std::vector<std::int32_t>{8, 9, 10})) << "an id that is no card is dropped";
    EXPECT_EQ(At(HandCard(2)), (engine::Vec2{180, 0}));
    EXPECT_FALSE(t.IsActive("Phom/Blocker"));
}

// The draw is sent for the player between 1.5 and 2.5 seconds after the turn began. The last two
// seconds make sure that the spent turn doesn't send it again.
TEST_F(PhomTableTest, ATurnToDrawThatRunsOutDrawsOnce) {
    JoinRunningMatch("take");
    ClearSent();
    Push(Fields().Byte(0).Int16(3).Int16(0).Push("SET_TURN"));
    t.StepSeconds(1.5);
    EXPECT_TRUE(SentTexts("TAKE").empty());
    t.StepSeconds(1.0);
    EXPECT_EQ(SentTexts("TAKE").size(), 1u);
    EXPECT_FALSE(t.IsActive(test::PhomSeat(0, "Ring")));
    t.StepSeconds(2.0);
    EXPECT_EQ(SentTexts("TAKE").size(), 1u);
}

}  // namespace
}  // namespace tables
