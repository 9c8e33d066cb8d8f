// The xiangqi table in replay mode over the fake link: one GET_MATCH_DATA
// and nothing else, the players and the four texts, the steps of the media
// player on the board (a capture flies to its row and back, a reveal turns
// over and face down again), and a record refused whole.

#include <gtest/gtest.h>

#include "chess/ChessTable.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/Footprints.h"
#include "tests/shell/LauncherPlace.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;

// Writes one player block field by field, with the money as the sixth field and the level in the
// last byte. Record calls this function; inside the fixture and its tests the same name finds the
// member that returns the media player.
Fields Player(std::int64_t id, const std::string& name, std::int64_t money, int level) {
    return Fields().Int64(id).String(name).Int16(3).String("").Byte(0).Int64(money).Int64(0).Int32(0).Byte(level);
}

// The line count goes ahead of the lines and is taken from the list, so a record of another length
// stays well formed and a refusal has to come from the lines themselves. The second name carries
// markup, which the check of the info popup relies on.
std::vector<std::uint8_t> Record(const std::vector<std::string>& lines) {
    Fields f;
    f.Int32(5000).Byte(2).Append(Player(1, "an", 120000, 12)).Append(Player(2, "<b>binh</b>", 80000, 7));
    f.Int16(static_cast<std::int32_t>(lines.size()));
    for (const std::string& line : lines) f.Unicode(line);
    return f.Reply("GET_MATCH_DATA");
}

// Red's cannon takes the black soldier on 58 at the third move.
const std::vector<std::string> kCapture = {
    ";start;20240315143025", "an;obtainColor;r", "<b>binh</b>;obtainColor;b", "an;obtainFirstTurn;1",
    "r;m;19-22",             "b;m;64-67",        "r;m;22-58",                 "an;end;1"};

class XiangqiReplayTest : public tables::test::TableTest {
  protected:
    XiangqiReplayTest() { RegisterChessComponents(engine::ComponentRegistry::Global()); }

    ChessTableControll* Table() { return ChessTableControll::instance.Get(); }
    ReplayMediaPlayer* Player() { return Table()->chessMediaPlayer.Get(); }

    // The session values are set before the scene opens, because the table asks for its record on
    // opening. One argument serves as match key and game code: "xiangqi" comes back as the key in
    // the request, and "mystery_xiangqi" gives the face-down board.
    void OpenReplay(const std::string& game_code) {
        core::SessionData::ChessTableMode = "replay";
        core::SessionData::ChessMatchId = 4411;
        core::SessionData::ChessMatchKey = game_code;
        core::SessionData::GameCode = game_code;
        OpenTable("TableChessTuongScene", "");
    }

    // An empty string means that the square's Piece node is hidden, which is how an empty square
    // reads. The node is used without a null check, so it must exist on the square asked about.
    std::string SpriteAt(std::int32_t square) {
        engine::Node* piece = Table()->SquareNode(square)->Find("Piece");
        if (!piece->ActiveInHierarchy()) return "";
        return piece->GetComponent<engine::Image>()->Sprite();
    }
    // Counts the captured pieces on show in a row: Captured0 counts while it is active, the bare
    // Captured never does. The capture test uses that bare node as the mark of the first resting
    // place.
    std::size_t RowCount(const std::string& row) {
        std::size_t shown = 0;
        for (const auto& child : t.Find("Xiangqi/Rows/" + row)->Children()) {
            if (child->ActiveSelf() && child->Name().rfind("Captured", 0) == 0 && child->Name() != "Captured") ++shown;
        }
        return shown;
    }
    void Press(const std::string& word) { Player()->chessReviewMoveAnimation(word); }
};

TEST_F(XiangqiReplayTest, AsksForTheRecordOnlyAndShowsItsPlayersAndTexts) {
    OpenReplay("xiangqi");
    EXPECT_EQ(SentTexts("GET_MATCH_DATA"), std::vector<std::string>{"GET_MATCH_DATA 4411 \"xiangqi\""});
    EXPECT_TRUE(SentTexts("GET_TABLE_DATA_EX").empty());
    EXPECT_FALSE(t.IsActive("Xiangqi/Top/Review"));
    EXPECT_TRUE(t.IsActive("Xiangqi/Replay/Controls/Play"));
    Reply(Record(kCapture));
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Info/Nick"), "an");
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat1/Level"), "Level 7");
    EXPECT_EQ(t.GetText("Xiangqi/Top/Title"), "Cờ Tướng - 5000 Gold");
    // The names are plain text inside the client's own bold marks.
    EXPECT_EQ(t.GetText("Xiangqi/InfoPopup/Box/Text0"),
              "Cờ Tướng - 5000 Gold\n<b>an tiên </b><b>thắng </b><b>&lt;b&gt;binh&lt;/b&gt;</b>");
    // Three of the eight lines of kCapture are moves; the start, colour, first turn and end lines
    // are not counted.
    EXPECT_EQ(t.GetText("Xiangqi/EndPopup/Box/Text3"), "\nSố nước đi: 3");
    EXPECT_FALSE(t.IsActive("Xiangqi/InfoPopup"));
    // The popup does not open together with the reply; 0.6 seconds are enough for it to open and
    // come to rest at height 0.
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive("Xiangqi/InfoPopup"));
    EXPECT_EQ(t.Find("Xiangqi/InfoPopup")->AnchoredPosition().y, 0.0f);
    Table()->chessShowReviewMatchInfoPopup(false);
    t.StepSeconds(0.5);
    EXPECT_FALSE(t.IsActive("Xiangqi/InfoPopup"));
    EXPECT_FALSE(t.IsActive("Xiangqi/BlackPanel"));
    // A tap on a piece shows its hints and sends nothing.
    ClearSent();
    // At a live table the same two taps by the red player send PLAY 19 22.
    Table()->chessTapSquare(19);
    Table()->chessTapSquare(22);
    EXPECT_TRUE(SentTexts("PLAY").empty());
}

// Every button of the media player can be reached: none lies under the
// floating launcher's resting place or over the board.
TEST_F(XiangqiReplayTest, TheMediaPlayersButtonsAreClearOfTheLauncherAndTheBoard) {
    using engine::testing::Footprint;
    using engine::testing::Overlap;
    OpenReplay("xiangqi");
    const engine::Rect launcher = shell::test::LauncherPlace(t.Loader());
    const engine::Rect board = Footprint(*t.Find("Xiangqi/Board"));
    const auto buttons = t.Find("Xiangqi/Replay")->GetComponentsInChildren<engine::Button>(/*include_inactive=*/true);
    // A wrong count stops the test here, so the loop below cannot pass by having nothing to
    // measure.
    ASSERT_EQ(buttons.size(), 7u);
    for (const engine::Button* button : buttons) {
        const engine::Rect box = Footprint(button->GetNode());
        EXPECT_FALSE(Overlap(box, launcher)) << button->GetNode().Name();
        EXPECT_FALSE(Overlap(box, board)) << button->GetNode().Name();
    }
}

TEST_F(XiangqiReplayTest, ACaptureFliesToItsRowAndComesBackWhenTheStepIsTakenBack) {
    OpenReplay("xiangqi");
    Reply(Record(kCapture));
    EXPECT_EQ(Table()->model.board, StartPosition(false));
    Press("next");
    Press("next");
    Press("next");
    t.StepSeconds(0.65);
    // The presses wait their turn: after 0.65 seconds two steps are finished and the third is not.
    // The cursor counts finished steps, while the model moves on as soon as a step begins.
    ASSERT_EQ(Player()->Cursor(), 2);
    // Third step: the cannon slides, then the soldier flies from 58 to its row.
    t.StepSeconds(0.35);
    EXPECT_EQ(Table()->model, Table()->replayGame->Position(3)) << "the model is at the step at once";
    engine::Node* flying = t.Find("Xiangqi/Rows/BlackRow/Captured0");
    const engine::Vec2 square = Table()->SquareNode(58)->WorldPosition().XY();
    EXPECT_GT((flying->WorldPosition().XY() - square).Length(), 1.0f);
    t.StepSeconds(0.5);
    EXPECT_EQ(Player()->Cursor(), 3);
    EXPECT_EQ(SpriteAt(58), "xq_10");
    EXPECT_EQ(RowCount("BlackRow"), 1u);
    EXPECT_EQ(flying->AnchoredPosition(), t.Find("Xiangqi/Rows/RedRow/Captured")->AnchoredPosition());

    Press("pre");
    // Three frames put the sprites back on 58 and 22 while the slide is still near its beginning,
    // so the offset below can be seen.
    t.Step(3);
    EXPECT_EQ(RowCount("BlackRow"), 0u);
    EXPECT_EQ(SpriteAt(58), "xq_4");
    EXPECT_EQ(SpriteAt(22), "xq_10");
    engine::Node* back = Table()->SquareNode(58)->Find("Piece");
    EXPECT_GT(back->AnchoredPosition().Length(), 1.0f) << "the soldier comes back from its row";
    t.StepSeconds(0.5);
    // A Piece node's position is relative to its square, so zero means that it has arrived.
    EXPECT_EQ(back->AnchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(Player()->Cursor(), 2);
    EXPECT_EQ(Table()->model, Table()->replayGame->Position(2));
}

TEST_F(XiangqiReplayTest, AFaceDownReplayRevealsAndTurnsPiecesFaceDownAgain) {
    OpenReplay("mystery_xiangqi");
    // The red piece on 19 (a face-down cannon) moves and shows a chariot.
    Reply(Record({"an;obtainColor;r", "<b>binh</b>;obtainColor;b", "r;m;19-22", ";c;22-r4"}));
    EXPECT_EQ(SpriteAt(19), "xq_14");
    EXPECT_EQ(SpriteAt(4), "xq_8") << "the kings stand face up";
    // One press plays the move line and the reveal line after it as a single step, and one "pre"
    // takes both back.
    Press("next");
    t.Step(2);
    EXPECT_EQ(SpriteAt(22), "xq_14") << "its back while it slides";
    t.StepSeconds(1);
    EXPECT_EQ(SpriteAt(22), "xq_15");
    Press("pre");
    t.Step(2);
    EXPECT_EQ(SpriteAt(19), "xq_15") << "its face while it slides back";
    t.StepSeconds(1);
    EXPECT_EQ(SpriteAt(19), "xq_14");
    EXPECT_EQ(Table()->model.board, StartPosition(true));
}

TEST_F(XiangqiReplayTest, ARecordThatDoesNotReadIsRefusedWhole) {
    OpenReplay("xiangqi");
    // The first move is good; the second starts from 40, which is empty at the start. The log
    // counts moves from 1 and leaves out the colour line, hence "move 2" for the third line.
    Reply(Record({"an;obtainColor;r", "r;m;19-22", "r;m;40-49"}));
    EXPECT_EQ(ErrorText(), ChessTableControll::kReplayRefusedText);
    EXPECT_TRUE(t.Logs().Contains("move 2 starts from the empty square 40")) << t.Logs().Text();
    EXPECT_FALSE(Table()->replayGame.has_value());
    EXPECT_EQ(SpriteAt(19), "") << "the board stays empty";
    // With no game loaded a press does nothing, and the cursor stays at 0.
    Press("next");
    t.StepSeconds(1);
    EXPECT_EQ(Player()->Cursor(), 0);
}

}  // namespace
}  // namespace chess
