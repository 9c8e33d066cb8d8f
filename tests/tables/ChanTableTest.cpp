// The Chan table, watched: the card lines of the snapshot, the moves, eats
// and end-of-match pushes of every seat, the move overlay, the clearing
// between matches, the back button, and the layout's card geometry.

#include <gtest/gtest.h>

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "tables/TableSeat.h"
#include "tables/chan/ChanController.h"
#include "tables/chan/ChanMessages.h"
#include "tests/tables/TableFixture.h"

namespace tables {
namespace {

using chan::ChanController;
using chan::Row;
using test::Fields;
using test::Snapshot;

constexpr const char* kOverlay = "Chan/MoveOverlay";

// One line of a board-data slot entry: a card list, or a marker without one.
struct BoardLine {
    std::vector<std::int32_t> ids;
    std::int32_t marker = -1;
};

// MOVE in wire order.
std::vector<std::uint8_t> Move(const std::vector<std::int32_t>& ids, int source_slot, int source_line,
                               int target_slot, int target_line) {
    return Fields().Cards(ids).Byte(source_slot).Byte(source_line).Byte(target_slot).Byte(target_line)
        .Byte(0).Push("MOVE");
}

std::vector<std::uint8_t> Gameover() {
    return Fields().Byte(2).Byte(0).Byte(1).Int64(5000).Byte(1).Byte(2).Int64(-5000)
        .Unicode("Ù").Push("GAMEOVER");
}

class ChanTableTest : public test::TableTest {
  protected:
    ChanController* Table() { return ChanController::instance.Get(); }

    // Four players; the player sits at `my_slot` (-1: watches), the match
    // runs, and each slot entry of `board` is (slot, its lines).
    void OpenWith(int my_slot, const std::vector<std::pair<int, std::vector<BoardLine>>>& board = {},
                  bool playing = true) {
        OpenTable("Chan", "10000");
        Snapshot snap;
        snap.Me(my_slot).Playing(playing).Turn(1, 20, 0);
        for (int slot = 0; slot < 4; ++slot) {
            snap.Player(slot, slot == my_slot ? "demo" : "p" + std::to_string(slot), 50000, slot == 1, 0,
                        /*third_amount=*/true);
        }
        snap.board.Byte(static_cast<std::int32_t>(board.size()));
        for (const auto& [slot, lines] : board) {
            snap.board.Byte(slot).Byte(static_cast<std::int32_t>(lines.size()));
            for (std::size_t e = 0; e < lines.size(); ++e) {
                snap.board.Byte(static_cast<std::int32_t>(e)).Byte(lines[e].marker);
                if (lines[e].marker < 0) snap.board.Cards(lines[e].ids);
            }
        }
        Reply(snap.Frame());
    }

    // Each card of a row: (x of its anchored position, its sibling index, its sprite).
    struct Seen {
        float x;
        int sibling;
        std::string sprite;
        bool operator==(const Seen&) const = default;
        friend void PrintTo(const Seen& seen, std::ostream* out) {
            *out << "{x " << seen.x << ", sibling " << seen.sibling << ", " << seen.sprite << "}";
        }
    };
    std::vector<Seen> RowOf(int seat, Row row) {
        std::vector<Seen> seen;
        for (const auto& card : Table()->CardsOf(seat, row)) {
            engine::Node* node = card.node.Get();
            if (!node) continue;
            seen.push_back({node->AnchoredPosition().x, node->SiblingIndex(),
                            node->GetComponent<engine::Image>()->Sprite()});
        }
        return seen;
    }
    std::size_t CardsAt(int seat, Row row) { return Table()->CardsOf(seat, row).size(); }
    bool OverlayShown() { return t.IsActive(kOverlay); }
};

TEST_F(ChanTableTest, TheSnapshotLaysEverySeatsLinesOut) {
    // The player at slot 0: slot s is seat s.
    OpenWith(0, {{2, {{{}, 0}, {{5, 35, 65, 95}}}},            // seat 2: a marker line, then a pair line of four
                 {-1, {{{7}}, {{8}}, {{9}}}},                   // a negative slot: skipped
                 {1, {{{}, 3}, {{}, 0}, {{1, 2}}, {{121}}}},    // seat 1: played line of two, a stack line
                 {3, {{{40, 41}}}}});                           // seat 3: a stack line of two
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(t.GetText("Chan/Top/Title"), "CHẮN - 10,000 Man");

    // Cards 0 and 2 above at 0 and 60, cards 1 and 3 below: one face for all four copies of kind 5.
    EXPECT_EQ(RowOf(2, Row::PairUpper), (std::vector<Seen>{{0, 0, "chan_5"}, {60, 1, "chan_5"}}));
    EXPECT_EQ(RowOf(2, Row::Lower), (std::vector<Seen>{{0, 0, "chan_5"}, {60, 1, "chan_5"}}));
    // Seat 1's played line grows to the left, each card put first; its
    // stack holds an id outside the deck, which keeps the back.
    EXPECT_EQ(RowOf(1, Row::Played), (std::vector<Seen>{{0, 1, "chan_1"}, {-60, 0, "chan_2"}}));
    EXPECT_EQ(RowOf(1, Row::Lower), (std::vector<Seen>{{0, 0, "chan_back"}}));
    EXPECT_EQ(RowOf(3, Row::Lower), (std::vector<Seen>{{0, 0, "chan_10"}, {0, 1, "chan_11"}}));
    for (int seat : {0, 2, 3}) EXPECT_EQ(CardsAt(seat, Row::Played), 0u) << seat;
    EXPECT_EQ(t.Find("Chan/Lines/Seat2/Pair")->ChildCount(), 2u);
    EXPECT_FALSE(OverlayShown()) << "cards laid out at once are no move";

    // Laid out at once: scaled, cornered, face up, not catching taps.
    engine::Node* card = Table()->CardsOf(2, Row::PairUpper)[1].node.Get();
    EXPECT_FLOAT_EQ(card->LocalScale().x, 0.9f);
    EXPECT_EQ(card->Pivot().x, 0.0f);
    EXPECT_EQ(card->AnchorMax().y, 0.0f);
    EXPECT_TRUE(card->ActiveInHierarchy());
    EXPECT_FALSE(card->GetComponent<engine::Image>()->RaycastTarget());
}

TEST_F(ChanTableTest, EachMoveGoesWhereItsRuleSays) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> ids;
        int source_slot, source_line, target_slot, target_line;
        int seat;
        Row row;
        std::vector<Seen> expected;  // the row after the move
    };
    // The player at slot 0; seat 2 has played card 3, seat 1 card 4.
    const std::vector<Case> cases = {
        {"a card played at seat 2 lands left of the one there, put first", {10}, 2, 1, 2, 3, 2, Row::Played,
         {{0, 1, "chan_3"}, {-60, 0, "chan_10"}}},
        {"a card drawn from the deck for seat 0 lands at the first slot", {44}, -1, 0, 0, 3, 0, Row::Played,
         {{0, 0, "chan_14"}}},
        {"seat 3 eats the last played card of seat 2", {3}, 2, 3, 3, 2, 3, Row::PairUpper, {{0, 0, "chan_3"}}},
        {"a move into another line draws nothing", {12}, 1, 1, 1, 1, 1, Row::Played, {{0, 0, "chan_4"}}},
        {"a move without cards draws nothing", {}, -1, 0, 2, 3, 2, Row::Played, {{0, 0, "chan_3"}}},
        {"a move of a slot where nobody sits draws nothing", {9}, 9, 1, 9, 3, 2, Row::Played,
         {{0, 0, "chan_3"}}},
    };
    for (const Case& c : cases) {
        OpenWith(0, {{2, {{}, {}, {{3}}}}, {1, {{}, {}, {{4}}}}});
        Push(Move(c.ids, c.source_slot, c.source_line, c.target_slot, c.target_line));
        t.StepSeconds(1.0);
        EXPECT_TRUE(t.WasPlayed("card_drop")) << c.what;
        EXPECT_EQ(RowOf(c.seat, c.row), c.expected) << c.what;
        EXPECT_FALSE(OverlayShown()) << c.what;
    }
}

TEST_F(ChanTableTest, AnEatMovesTheCardBetweenThePushedSeats) {
    // Watching: seat = slot. Slot 1 played two cards; slot 0 eats the last.
    OpenWith(-1, {{1, {{}, {}, {{20, 21}}}}, {0, {{}, {{6, 7}}}}});
    Push(Move({21}, 1, 3, 0, 2));
    EXPECT_TRUE(OverlayShown()) << "the eaten card is on its way";
    t.StepSeconds(0.6);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(RowOf(1, Row::Played), (std::vector<Seen>{{0, 0, "chan_20"}}));
    // Seat 0's pair line grows to the left: the eaten card joins its upper row, put first.
    EXPECT_EQ(RowOf(0, Row::PairUpper), (std::vector<Seen>{{0, 1, "chan_6"}, {-60, 0, "chan_21"}}));
    EXPECT_EQ(t.Find("Chan/Lines/Seat0/Pair")->ChildCount(), 2u);

    // An eat from a seat that has played nothing moves nothing.
    Push(Move({5}, 3, 3, 0, 2));
    t.StepSeconds(0.6);
    EXPECT_EQ(CardsAt(0, Row::PairUpper), 2u);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ChanTableTest, AMovedCardFliesAndTurnsAndTheOverlayWaitsForTheLastOne) {
    OpenWith(0);
    Push(Move({1, 2, 3}, -1, 0, 2, 3));
    EXPECT_TRUE(OverlayShown());
    engine::Node* first = Table()->CardsOf(2, Row::Played)[0].node.Get();
    EXPECT_EQ(first->GetComponent<engine::Image>()->Sprite(), "chan_back") << "it leaves the deck face down";
    t.StepSeconds(0.3);
    EXPECT_EQ(first->GetComponent<engine::Image>()->Sprite(), "chan_1") << "turned face up on the way";

    // A second move starts while the first is on its way: the overlay stays
    // until the last card of both has landed.
    Push(Move({4}, 1, 1, 1, 3));
    t.StepSeconds(0.45);  // the first move's last card (0.6 s) lands; the second's (0.5 s) still flies
    EXPECT_EQ(Table()->CardsMoving(), 1u);
    EXPECT_TRUE(OverlayShown());
    t.StepSeconds(0.2);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(RowOf(2, Row::Played),
              (std::vector<Seen>{{0, 2, "chan_1"}, {-60, 1, "chan_2"}, {-120, 0, "chan_3"}}));
    EXPECT_EQ(first->LocalEulerAngles().y, 0.0f);
    EXPECT_FLOAT_EQ(first->LocalScale().x, 0.9f);
    EXPECT_EQ(first->Pivot().x, 0.0f);

    // A card eaten while it still flies ends its flight face up in the eater's line.
    Push(Move({15}, -1, 0, 3, 3));
    Push(Move({15}, 3, 3, 0, 2));
    t.StepSeconds(0.6);
    EXPECT_EQ(RowOf(0, Row::PairUpper), (std::vector<Seen>{{0, 0, "chan_15"}}));
    EXPECT_EQ(Table()->CardsOf(0, Row::PairUpper)[0].node->LocalEulerAngles().y, 0.0f);
    EXPECT_FALSE(OverlayShown());
}

TEST_F(ChanTableTest, TheEndOfAMatchShowsNothingAndClearsTheTableBeforeTheNext) {
    OpenWith(0, {{2, {{}, {{5, 6}}, {{7}}}}});
    ASSERT_TRUE(Table()->ringRunning);
    // The reveal and the spread are read and show nothing.
    Push(Fields().Byte(2).Cards({1, 2, 3}).Push("SHOW_PLAYER_CARD"));
    Push(Fields().Byte(2).Byte(1).Byte(3).Byte(4).Unicode("Thắng").Unicode("Thua").Push("SPREAD"));
    EXPECT_EQ(CardsAt(2, Row::Played), 1u);
    EXPECT_TRUE(Table()->ringRunning);

    Push(Gameover());
    EXPECT_FALSE(Table()->ringRunning);
    EXPECT_FALSE(t.IsActive("Chan/Seats/Seat1/Ring"));
    EXPECT_EQ(CardsAt(2, Row::Played), 1u) << "the last match stays in view for a while";
    t.StepSeconds(ChanController::kClearSeconds + 0.1);
    for (Row row : {Row::PairUpper, Row::Played, Row::Lower}) EXPECT_EQ(CardsAt(2, row), 0u);
    EXPECT_EQ(t.Find("Chan/Lines/Seat2/Played")->ChildCount(), 0u);

    // The next match's first move clears a table still showing the last one.
    Push(Move({9}, -1, 0, 1, 3));
    t.StepSeconds(1);
    Push(Gameover());
    Push(Move({8}, -1, 0, 2, 3));
    t.StepSeconds(1);
    EXPECT_EQ(CardsAt(1, Row::Played), 0u);
    EXPECT_EQ(RowOf(2, Row::Played), (std::vector<Seen>{{0, 0, "chan_8"}}));
    t.StepSeconds(ChanController::kClearSeconds);
    EXPECT_EQ(CardsAt(2, Row::Played), 1u) << "the clear of the last game over was called off";

    // A frame cut short is dropped and changes nothing.
    Push(Fields().Cards({1}).Byte(-1).Push("MOVE"));
    Push(Fields().Byte(2).Push("GAMEOVER"));
    EXPECT_EQ(CardsAt(2, Row::Played), 1u);
    EXPECT_TRUE(Table()->seats.isPlaying);
}

TEST_F(ChanTableTest, TheTableIsWatchedAndLeftLikeTheOthers) {
    // No state button, no game request, whatever the state.
    OpenWith(0, {}, true);
    Push(Move({1}, 0, 1, 0, 3));
    t.StepSeconds(1);
    std::vector<std::string> sent;
    for (const auto& frame : Sent()) sent.push_back(frame.command);
    EXPECT_EQ(sent, (std::vector<std::string>{"GET_TABLE_DATA_EX"}));

    // Seated in a running match, the back button registers; the player
    // leaves once the match is over, with the table's marker.
    t.Click("Chan/Top/Back");
    EXPECT_TRUE(Table()->regQuit);
    EXPECT_TRUE(t.IsActive("Chan/Top/Notice"));
    EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
    Push(Gameover());
    t.StepSeconds(ChanController::kLeaveAfterGameoverSeconds + 0.1);
    ASSERT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
    Reply(Fields().Reply("ENTER_PARENT_PLACE"), 3);
    EXPECT_EQ(t->ActiveSceneName(), "TableList");
    EXPECT_EQ(core::SessionData::PreviousScene, "Chan");
}

TEST_F(ChanTableTest, AWatcherLeavesAtOnce) {
    OpenWith(-1, {}, true);
    t.Click("Chan/Top/Back");
    EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), 1u);
}

TEST(ChanPlacementTest, WhereEachCardOfALineStands) {
    using chan::Line;
    using chan::PlaceCard;
    struct Case {
        Line line;
        std::int32_t seat;
        std::size_t i, already;
        Row row;
        float x;
    };
    const std::vector<Case> cases = {
        {Line::Pair, 2, 0, 0, Row::PairUpper, 0},  {Line::Pair, 2, 1, 0, Row::Lower, 0},
        {Line::Pair, 2, 3, 2, Row::Lower, 180},    {Line::Pair, 0, 2, 1, Row::PairUpper, -120},
        {Line::Played, 1, 2, 1, Row::Played, -180}, {Line::Played, 3, 2, 1, Row::Played, 180},
        {Line::Played, 0, 0, 4, Row::Played, 240},  {Line::Stack, 1, 5, 3, Row::Lower, 0},
    };
    for (const Case& c : cases) {
        const chan::Placement place = PlaceCard(c.line, c.seat, c.i, c.already);
        EXPECT_EQ(place.row, c.row) << c.seat << " " << c.i;
        EXPECT_EQ(chan::SlotPosition(place).x, c.x) << c.seat << " " << c.i;
    }
    EXPECT_EQ(chan::LineOfBoardPosition(0), Line::Stack);
    EXPECT_EQ(chan::LineOfBoardPosition(1), Line::Pair);
    EXPECT_EQ(chan::LineOfBoardPosition(2), Line::Played);
    EXPECT_EQ(chan::LineOfBoardPosition(5), Line::Stack);
}

TEST(ChanMoveTest, TheFirstRuleThatMatchesSaysWhatAMoveIs) {
    using chan::MoveKind;
    struct Case {
        int source_slot, source_line, target_slot, target_line;
        MoveKind kind;
    };
    const std::vector<Case> cases = {
        {2, 1, 2, 3, MoveKind::Played}, {-1, 0, 1, 3, MoveKind::Drawn}, {2, 3, 1, 2, MoveKind::Eat},
        {-1, 3, 1, 2, MoveKind::Other}, {1, 3, 1, 2, MoveKind::Other}, {2, 1, 1, 2, MoveKind::Other},
        {2, 3, 1, 3, MoveKind::Other},  {0, 1, 0, 1, MoveKind::Other},
    };
    for (const Case& c : cases) {
        LineMove move;
        move.sourceSlot = c.source_slot;
        move.sourceLine = c.source_line;
        move.targetSlot = c.target_slot;
        move.targetLine = c.target_line;
        EXPECT_EQ(chan::KindOf(move), c.kind)
            << c.source_slot << "/" << c.source_line << " -> " << c.target_slot << "/" << c.target_line;
    }
}

}  // namespace
}  // namespace tables
