// The xiangqi table over the fake link: the snapshot's board and seats, the
// board turned for black, taps and hints, PLAY, MOVE read against the true
// board while a slide runs, START_MATCH in either order with its reply, the
// match clock and the game over.

#include <gtest/gtest.h>

#include "chess/ChessTable.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;
using tables::test::Snapshot;

// Differs from the ids 100 and 101 given to the other players, so the seat with this id is the
// player's own.
constexpr std::int64_t kXiangqiMyId = 777;

// Builds the board part that the snapshot and START_MATCH share: the piece count, then id, kind,
// square and face for each piece, then four closing bytes. Empty squares are skipped, so the count
// of 32 has to match the entries that follow.
Fields StartBlock(bool face_down = false) {
    const XiangqiBoard start = StartPosition(face_down);
    Fields f;
    f.Byte(start.PieceCount());
    for (std::int32_t square = 0; square < kSquareCount; ++square) {
        if (const Piece* p = start.At(square)) f.Byte(p->id).Byte(p->kind).Byte(square).Byte(p->faceUp ? 1 : 0);
    }
    return f.Byte(0).Byte(0).Byte(-1).Byte(-1);
}

// The squares are not checked here, so a test can also push a move from an empty square or to one
// off the board.
std::vector<std::uint8_t> Move(std::int32_t from, std::int32_t to) {
    return Fields().Byte(from).Byte(to).Byte(0).Push("MOVE");
}

class XiangqiTableTest : public tables::test::TableTest {
  protected:
    XiangqiTableTest() { RegisterChessComponents(engine::ComponentRegistry::Global()); }

    ChessTableControll* Table() { return ChessTableControll::instance.Get(); }

    // Two players; the player sits on `my_slot` (-1: watches).
    void OpenWith(int my_slot, bool playing = true) {
        core::SessionData::GameCode = "xiangqi";
        core::SessionData::UserId = kXiangqiMyId;
        OpenTable("TableChessTuongScene", "5000");
        Snapshot snap;
        snap.Me(my_slot).Playing(playing).Turn(0, 30, 600);
        for (int slot = 0; slot < 2; ++slot) {
            snap.Player(slot, slot == my_slot ? "demo" : "p" + std::to_string(slot), 50000, slot == 0,
                        slot == my_slot ? kXiangqiMyId : 100 + slot, /*third_amount=*/true);
        }
        snap.board.Append(StartBlock());
        Reply(snap.Frame());
        t.Step(2);
    }

    // Asks for activity in the hierarchy, so a piece under a hidden parent reads as an empty
    // square too.
    std::string SpriteAt(std::int32_t square) {
        engine::Node* piece = Table()->SquareNode(square)->Find("Piece");
        if (!piece->ActiveInHierarchy()) return "";
        return piece->GetComponent<engine::Image>()->Sprite();
    }

    bool HintShown(std::int32_t square) { return Table()->SquareNode(square)->Find("Hint")->ActiveInHierarchy(); }

    // A frame passes after the tap, so that hints and sent frames can be read right away.
    void Tap(std::int32_t square) {
        Table()->chessTapSquare(square);
        t.Step();
    }

    // Keeps the order of sending and covers what went out since the last ClearSent, so a list
    // compared with == also shows that nothing was sent twice.
    std::vector<std::string> SentOf(const std::string& command) {
        std::vector<std::string> texts;
        for (const auto& frame : Sent()) {
            if (frame.command == command) texts.push_back(frame.Text());
        }
        return texts;
    }
};

TEST_F(XiangqiTableTest, SnapshotDrawsTheBoardAndTurnsItForBlack) {
    OpenWith(1);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->model.board, StartPosition());
    EXPECT_EQ(SpriteAt(0), "xq_15");  // red chariot
    EXPECT_EQ(SpriteAt(85), "xq_0");  // black king
    EXPECT_EQ(SpriteAt(40), "");
    // Slot 1 plays black, which is why the board is turned.
    EXPECT_TRUE(Table()->boardFlipped);
    // Seated as black: square 0 at the top right, square 89 at the bottom left.
    const engine::Vec2 zero = Table()->SquareNode(0)->AnchoredPosition();
    const engine::Vec2 last = Table()->SquareNode(89)->AnchoredPosition();
    EXPECT_GT(zero.x, last.x);
    EXPECT_GT(zero.y, last.y);
    EXPECT_EQ(Table()->MyColor(), Side::Black);
}

TEST_F(XiangqiTableTest, TapsShowHintsAndOnlyTheOwnPiecesMove) {
    OpenWith(0);
    ClearSent();
    Tap(19);  // the red cannon
    EXPECT_TRUE(HintShown(22));
    // The column above 19 is free up to the black cannon on 64, which is the screen; the first
    // piece beyond it is the horse on 82.
    EXPECT_TRUE(HintShown(82));  // the horse it takes over the black cannon
    EXPECT_FALSE(HintShown(40));
    Tap(19);  // a second tap deselects
    EXPECT_FALSE(HintShown(22));
    // -1 stands for no selection, since 0 is a real square.
    EXPECT_EQ(Table()->selectedSquare, -1);
    Tap(19);
    Tap(22);
    EXPECT_EQ(SentOf("PLAY"), std::vector<std::string>{"PLAY 19 22"});
    EXPECT_FALSE(HintShown(22));
    // The opponent's piece shows its hints; its hint sends nothing.
    Tap(64);
    EXPECT_TRUE(HintShown(67));
    Tap(67);
    // Still the one PLAY from before: the tap on 67 added none.
    EXPECT_EQ(SentOf("PLAY").size(), 1u);
}

TEST_F(XiangqiTableTest, MovesChangeTheModelAtOnceAndBadOnesAreDropped) {
    OpenWith(0);
    // The cannon takes the horse on 82 and then the chariot on 81, which makes two captured
    // pieces. The second move can be read because the model already has the cannon on 82, though
    // its picture is still sliding.
    Push(Move(19, 82), 1);
    // A second move inside the first one's slide reads the moved cannon.
    Push(Move(82, 81), 1);
    EXPECT_EQ(Table()->model.board.At(81)->id, 41);
    EXPECT_FALSE(Table()->model.board.Occupied(82));
    ASSERT_EQ(Table()->model.blackCaptured.size(), 2u);
    t.StepSeconds(0.5f);
    EXPECT_EQ(SpriteAt(81), "xq_10");
    EXPECT_EQ(Table()->model.lastFrom, 82);
    // A copy and not a reference, or the comparisons below would hold the model against itself.
    const TableBoard before = Table()->model;
    // Three frames that must change nothing: a move from the empty square 40, one to square 95
    // beyond the last square 89, and one cut off after its first byte.
    for (const auto& frame : {Move(40, 41), Move(0, 95), Fields().Byte(1).Push("MOVE")}) {
        Push(frame);
        EXPECT_EQ(Table()->model, before);
    }
}

TEST_F(XiangqiTableTest, StartMatchResetsTheBoardWhicheverComesFirst) {
    for (const bool push_first : {true, false}) {
        OpenWith(0, /*playing=*/false);
        // Takes a horse first, so that the board and the captured list have something to reset.
        Push(Move(19, 82));
        ClearSent();
        Table()->chessStarMatch();
        t.Step();
        EXPECT_EQ(SentOf("START_MATCH").size(), 1u);
        // After the player count come seat 0 with 3 points and seat 1 with 1, and then the board.
        // The 3 is what the seat's points text shows below.
        const auto push = Fields().Byte(2).Byte(0).Int32(3).Byte(1).Int32(1).Append(StartBlock()).Push("START_MATCH");
        const auto reply = Fields().Reply("START_MATCH");
        if (push_first) {
            Push(push);
            Reply(reply);
        } else {
            Reply(reply);
            Push(push);
        }
        t.StepSeconds(0.5f);
        EXPECT_EQ(Table()->model.board, StartPosition()) << push_first;
        EXPECT_TRUE(Table()->model.blackCaptured.empty()) << push_first;
        EXPECT_TRUE(Table()->isPlaying) << push_first;
        EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Points"), "3") << push_first;
        // Leaves the table, so that the second order starts at one opened anew.
        t.LoadScene("Lobby");
        t.Step(3);
    }
}

TEST_F(XiangqiTableTest, StartMatchSlidesThePiecesBackFromWhereTheyStood) {
    OpenWith(0, /*playing=*/false);
    Push(Move(19, 82));  // the cannon takes the horse
    // Lets the capture's own slide end, so that the offsets measured below belong to the new
    // match.
    t.StepSeconds(1);
    // The zero is the player count: no points follow, and the board comes at once.
    Push(Fields().Byte(0).Append(StartBlock()).Push("START_MATCH"));
    // The cannon comes back from 82, the horse from its row; both end on their squares.
    engine::Node* cannon = Table()->SquareNode(19)->Find("Piece");
    engine::Node* horse = Table()->SquareNode(82)->Find("Piece");
    // The Piece node belongs to the square where the piece ends, so a piece on its way shows an
    // offset from it and a piece at rest shows zero.
    EXPECT_GT(cannon->AnchoredPosition().Length(), 1.0f);
    EXPECT_GT(horse->AnchoredPosition().Length(), 1.0f);
    EXPECT_EQ(Table()->SquareNode(0)->Find("Piece")->AnchoredPosition(), engine::Vec2(0, 0)) << "an unmoved piece stays";
    t.StepSeconds(0.4);
    EXPECT_EQ(cannon->AnchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(horse->AnchoredPosition(), engine::Vec2(0, 0));
}

TEST_F(XiangqiTableTest, MatchClockCountsDownOnceAndStopsAtZero) {
    OpenWith(0);
    const auto box_shown = [&](int seat) {
        return t.GetImage("Xiangqi/Seats/Seat" + std::to_string(seat) + "/Clock")->Enabled();
    };
    EXPECT_FALSE(box_shown(0)) << "no empty clock box before a time is shown";
    EXPECT_FALSE(box_shown(1));
    // Seat 1 is to move, and the last number is its match time in seconds: 2 gives "0:02", and 125
    // below gives "2:05".
    Push(Fields().Byte(1).Int16(30).Int16(2).Push("SET_TURN"));
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Clock/Text"), "0:02");
    EXPECT_TRUE(box_shown(1));
    EXPECT_FALSE(box_shown(0));
    // A second turn does not start a second clock.
    Push(Fields().Byte(1).Int16(30).Int16(125).Push("SET_TURN"));
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Clock/Text"), "2:05");
    t.StepSeconds(3.05f);
    // Three seconds off 2:05 make 2:02. A second clock left running would have taken three more
    // and shown 1:59.
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Clock/Text"), "2:02");
    Push(Fields().Byte(0).Int16(30).Int16(1).Push("SET_TURN"));
    // Runs two seconds past the end, to show that the text holds at 0:00.
    t.StepSeconds(3.0f);
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Clock/Text"), "0:00");
    EXPECT_EQ(ClockText(-5), "0:00");
    EXPECT_EQ(TurnTimeText(-1), "∞'/nước");
    EXPECT_EQ(TurnTimeText(30), "30s/nước");
    // Times of whole minutes and more drop the rest: 90 seconds read as one minute.
    EXPECT_EQ(TurnTimeText(90), "1'/nước");
}

TEST_F(XiangqiTableTest, GameOverShowsEachSideAndRisesFromItsPlaceEveryMatch) {
    OpenWith(1);
    const auto over = Fields().Byte(2).Byte(0).Byte(0).Int64(5000).Byte(1).Byte(0).Int64(-5000).Unicode("").Push(
        "GAMEOVER");
    engine::Node* label = t.Find("Xiangqi/Seats/Seat0/Result");
    // Read before the first game over, while the label is still in its place.
    const engine::Vec2 rest = label->AnchoredPosition();
    for (int match = 0; match < 2; ++match) {
        Push(over);
        EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Result"), "+5,000");
        EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Result"), "-5,000");
        EXPECT_EQ(t.GetText("Xiangqi/ResultPanel/Text"), "Bạn đã thua");
        // Checked straight after the push, before the label has risen. In the second round it also
        // shows that the label starts from its place again and not from where the last rise ended.
        EXPECT_EQ(label->AnchoredPosition().y, rest.y);
        t.StepSeconds(3.2f);
        EXPECT_FALSE(label->ActiveInHierarchy());
    }
    EXPECT_FALSE(Table()->MatchClockRunning());
}

TEST_F(XiangqiTableTest, DuringAMatchBackOpensTheLeavePopupAndARegisteredPlayerLeavesAfterTheGameOver) {
    const auto over = Fields().Byte(2).Byte(0).Byte(0).Int64(5000).Byte(1).Byte(0).Int64(-5000).Unicode("").Push(
        "GAMEOVER");
    for (const bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "registered, then cancelled" : "registered");
        OpenWith(0, /*playing=*/true);
        // Drops what was sent while the table opened, and in the second round the frames of the
        // first, so the counts below belong to this round.
        ClearSent();
        Table()->chessBack();
        t.StepSeconds(0.4);
        ASSERT_TRUE(t.IsActive("Xiangqi/LeavePopup"));
        // The back call asks first; nothing about leaving goes out while the popup is open.
        EXPECT_TRUE(SentTexts("ENTER_PARENT_PLACE").empty());
        t.Click("Xiangqi/LeavePopup/Register");
        EXPECT_FALSE(Table()->regQuit) << "registered once the server accepts it";
        Reply(Fields().Reply("SET_CLIENT_MODE"));
        EXPECT_EQ(t.GetText("Xiangqi/Top/Notice/Text"), tables::GameTable::kRegisteredText);
        if (stays) {
            // Brings the popup up again, now with Cancel because the leave is registered.
            Table()->chessBackToWaitRoom(true);
            t.StepSeconds(0.4);
            t.Click("Xiangqi/LeavePopup/Cancel");
            // Once this is accepted, the popup offers Register again.
            Reply(Fields().Reply("SET_CLIENT_MODE"));
            EXPECT_TRUE(t.IsActive("Xiangqi/LeavePopup/Register"));
        }
        // Mode 0 registers the leave and mode 1 takes it back, so the cancelled round sends both
        // in that order.
        const std::vector<std::string> modes =
            stays ? std::vector<std::string>{"SET_CLIENT_MODE 0", "SET_CLIENT_MODE 1"}
                  : std::vector<std::string>{"SET_CLIENT_MODE 0"};
        EXPECT_EQ(SentTexts("SET_CLIENT_MODE"), modes);
        Push(over);
        t.StepSeconds(3.2);
        // The leave goes out after the game over, once, and not at all when it was cancelled.
        EXPECT_EQ(SentTexts("ENTER_PARENT_PLACE").size(), stays ? 0u : 1u);
    }
}

TEST_F(XiangqiTableTest, GameOverCountsTheMoneyAndOpensTheResultPopupWithBothSides) {
    OpenWith(1);
    Push(Fields().Byte(2).Byte(0).Byte(0).Int64(5000).Byte(1).Byte(0).Int64(-5000).Unicode("").Push("GAMEOVER"));
    // 50,000 each: the money counts over a fifth of a second, not at once.
    const std::string counting = t.GetText("Xiangqi/Seats/Seat0/Info/Balance");
    // The text is caught on its way, so it is neither the old 50,000 nor the final 55,000.
    EXPECT_NE(counting, "55,000");
    EXPECT_NE(counting, "50,000");
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Info/Balance"), "55,000");
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Info/Balance"), "45,000");
    // The money is done at 0.3 seconds and the panel is not yet open; it is by 1.1 seconds, so the
    // two come one after the other.
    EXPECT_FALSE(t.IsActive("Xiangqi/ResultPanel"));
    t.StepSeconds(0.8);
    ASSERT_TRUE(t.IsActive("Xiangqi/ResultPanel"));
    EXPECT_EQ(t.GetText("Xiangqi/ResultPanel/Winner/Name"), "p0");
    EXPECT_EQ(t.GetText("Xiangqi/ResultPanel/Winner/Amount"), "+5,000");
    // The names go by result and not by seat: the player on slot 1 lost and stands as the loser.
    EXPECT_EQ(t.GetText("Xiangqi/ResultPanel/Loser/Name"), "demo");
    EXPECT_EQ(t.GetText("Xiangqi/ResultPanel/Loser/Mark"), "Thua");
}

}  // namespace
}  // namespace chess
