// The chess table over the fake link: the snapshot's board (turned for
// black, castlings remembered for the table), taps and hints, PLAY and the
// promotion choice, MOVE with its castling rook and en passant, CHANGE_PIECE,
// HIGHLIGHT on the side in check, START_MATCH before its reply, the game over,
// and a kick back to the waiting room.

#include <gtest/gtest.h>

#include <utility>

#include "chess/ChessTable.h"
#include "chess/ChessVuaTable.h"
#include "core/SessionData.h"
#include "engine/Node.h"
#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/shell/JackpotBannerChecks.h"
#include "tests/tables/TableFixture.h"

namespace chess {
namespace {

using tables::test::Fields;
using tables::test::Snapshot;

// Differs from the ids 100 and 101 given to the other players, so a seat is the player's own only
// when the snapshot says so.
constexpr std::int64_t kMyId = 777;
// Part of the key under which the castlings are remembered, so they belong to one table.
constexpr const char* kPlace = "Lobby.chess.0.7";

// Pieces go out in square order with four bytes each, and the last move closes the block; -1 twice
// means there was none.
Fields TableBlockOf(const vua::Position& position, std::int32_t from = -1, std::int32_t to = -1) {
    Fields f;
    f.Byte(position.board.PieceCount());
    for (std::int32_t square = 0; square < vua::kSquareCount; ++square) {
        if (const vua::Piece* p = position.board.At(square)) f.Byte(p->id).Byte(p->code).Byte(square).Byte(0);
    }
    return f.Byte(from).Byte(to);
}

std::vector<std::uint8_t> Move(std::int32_t from, std::int32_t to) { return Fields().Byte(from).Byte(to).Push("MOVE"); }

class ChessTableTest : public tables::test::TableTest {
  protected:
    // The components have to be registered before a scene is opened. The remembered castlings live
    // in the shared preferences, so a record left by an earlier test would otherwise limit the
    // rights in the next one.
    ChessTableTest() {
        RegisterChessComponents(engine::ComponentRegistry::Global());
        engine::Prefs::Default().DeleteKey(CastlingKey(kPlace));
    }

    ChessTableVuaControll* Table() { return ChessTableVuaControll::instance.Get(); }

    // Two players; the player sits on `my_slot` (-1: watches).
    void OpenWith(int my_slot, bool playing = true, const vua::Position& position = vua::StartPosition(),
                  std::int32_t from = -1, std::int32_t to = -1) {
        // The session is filled before the scene opens, so the table finds its game, player and
        // place when it starts.
        core::SessionData::GameCode = "chess";
        core::SessionData::UserId = kMyId;
        core::SessionData::ChessPlacePath = kPlace;
        OpenTable("TableChessVuaScene", "5000");
        Snapshot snap;
        snap.Me(my_slot).Playing(playing).Turn(0, 60, 600);
        // With my_slot at -1 neither seat matches, so both are taken by strangers and the player
        // watches. Slot 0 plays white and slot 1 black.
        for (int slot = 0; slot < 2; ++slot) {
            snap.Player(slot, slot == my_slot ? "demo" : "p" + std::to_string(slot), 50000, slot == 0,
                        slot == my_slot ? kMyId : 100 + slot, /*third_amount=*/true);
        }
        // The board goes in before the frame is built, which then answers the request sent on
        // opening.
        snap.board.Append(TableBlockOf(position, from, to));
        Reply(snap.Frame());
        t.Step(2);
    }

    std::string SpriteAt(std::int32_t square) {
        engine::Node* piece = Table()->SquareNode(square)->Find("Piece");
        // The piece node exists on empty squares too, and its image may keep an old sprite. An
        // inactive node therefore reads as an empty string.
        if (!piece->ActiveInHierarchy()) return "";
        return piece->GetComponent<engine::Image>()->Sprite();
    }
    bool HintShown(std::int32_t square) { return Table()->SquareNode(square)->Find("Hint")->ActiveInHierarchy(); }
    // Calls the tap handler directly, then runs one frame so hints and popups are up to date
    // before the test looks.
    void Tap(std::int32_t square) {
        Table()->chessTapSquare(square);
        t.Step();
    }
    // Keeps the order of sending, so back() is the latest frame of that command.
    std::vector<std::string> SentOf(const std::string& command) {
        std::vector<std::string> texts;
        for (const auto& frame : Sent()) {
            if (frame.command == command) texts.push_back(frame.Text());
        }
        return texts;
    }
};

TEST_F(ChessTableTest, SnapshotDrawsTheBoardTurnedForBlack) {
    OpenWith(1);
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->model.position, vua::StartPosition());
    // Sprites carry the number that FaceOf gives: 7 for code 8, 0 for code -16. The squares keep
    // their numbers when the board is turned; just their places on screen change.
    EXPECT_EQ(SpriteAt(4), "cv_7");    // white king
    EXPECT_EQ(SpriteAt(59), "cv_0");   // black queen
    EXPECT_EQ(SpriteAt(28), "");
    EXPECT_EQ(Table()->MyColor(), Side::Black);
    // Seated as black: a1 at the top right, h8 at the bottom left.
    const engine::Vec2 a1 = Table()->SquareNode(0)->AnchoredPosition();
    const engine::Vec2 h8 = Table()->SquareNode(63)->AnchoredPosition();
    // y grows upwards here, so the top right corner has the larger value on both axes.
    EXPECT_GT(a1.x, h8.x);
    EXPECT_GT(a1.y, h8.y);
}

TEST_F(ChessTableTest, ARememberedMatchKeepsItsLostCastlingsOnlyForThatTable) {
    // "k" leaves black's king side alone. The record of table 8, which grants nothing, must not be
    // mixed in.
    engine::Prefs::Default().SetString(CastlingKey(kPlace), "k");
    engine::Prefs::Default().SetString(CastlingKey("Lobby.chess.0.8"), "-");
    vua::Position position = vua::StartPosition();
    // Clears the way for white's king side and for both of black's castlings, so a missing hint
    // there comes from the lost right and not from a piece in between.
    for (std::int32_t square : {5, 6, 61, 62, 57, 58, 59}) position.board.Take(square);
    OpenWith(0, true, position);
    EXPECT_EQ(Table()->model.position.white, (vua::Castling{false, false}));
    EXPECT_EQ(Table()->model.position.black, (vua::Castling{true, false}));
    Tap(4);
    EXPECT_FALSE(HintShown(6)) << "the king had moved in this match";
    // The player is white here, but the opponent's pieces show their hints as well.
    Tap(60);
    EXPECT_TRUE(HintShown(62));
    EXPECT_FALSE(HintShown(58));
    // The fixture's constructor clears the key of its own table only, so this one is removed by
    // hand.
    engine::Prefs::Default().DeleteKey(CastlingKey("Lobby.chess.0.8"));
}

TEST_F(ChessTableTest, TapsSendOwnMovesAndAPromotionWaitsForItsChoice) {
    vua::Position position = vua::StartPosition();
    // Opens e8 and puts white's pawn 52 on e7, one step from promotion. The pawn on e2 goes too,
    // or the id would be on the board twice.
    position.board.Take(60);
    position.board.Take(52);
    position.board.Put(52, vua::Piece{52, 52});
    position.board.Take(12);
    OpenWith(0, true, position);
    ClearSent();
    Tap(11);
    EXPECT_TRUE(HintShown(19));
    EXPECT_TRUE(HintShown(27));
    Tap(11);  // a second tap deselects
    EXPECT_FALSE(HintShown(19));
    Tap(11);
    Tap(27);
    // No MOVE answers this PLAY, so the board and the turn stay as they were and the steps below
    // start from the same position.
    EXPECT_EQ(SentOf("PLAY"), std::vector<std::string>{"PLAY 11 27"});
    // The opponent's piece shows its hints; its hint sends nothing.
    Tap(49);
    EXPECT_TRUE(HintShown(41));
    Tap(41);
    EXPECT_EQ(SentOf("PLAY").size(), 1u);

    // The first tap selects the pawn; the second, on e8, opens the choice instead of sending.
    Tap(52);
    Tap(60);
    EXPECT_EQ(SentOf("PLAY").size(), 1u) << "nothing goes before the choice";
    ASSERT_TRUE(t.Find("Chess/Promotion")->ActiveInHierarchy());
    // The faces are in the player's own colour: cv_11 is the white rook.
    EXPECT_EQ(t.Find("Chess/Promotion/Panel/Choice2/Face")->GetComponent<engine::Image>()->Sprite(), "cv_11");
    Table()->chessUpdateNewFace(2);
    t.StepSeconds(0.4f);
    // The third number is the index of the choice, not a piece code.
    EXPECT_EQ(SentOf("PLAY").back(), "PLAY 52 60 2");
    EXPECT_FALSE(t.Find("Chess/Promotion")->ActiveInHierarchy());
    // Closed without a choice, the popup sends nothing.
    Tap(52);
    Tap(60);
    // Closing drops the waiting move, so a choice that comes afterwards has nothing to send and
    // the count stays at 2.
    Table()->chessUpdateNewFacePopUp(0);
    Table()->chessUpdateNewFace(1);
    t.StepSeconds(0.4f);
    EXPECT_EQ(SentOf("PLAY").size(), 2u);
}

// At the table a jackpot banner drops between the top buttons and the
// title, above the board.
TEST_F(ChessTableTest, TheJackpotBannerCoversNoButtonOrLabelAndNotTheBoard) {
    OpenWith(0, true, vua::StartPosition());
    // The helper returns what the banner covers, so an empty list is the passing result and a
    // failure prints the names.
    EXPECT_EQ(shell::test::CoveredByJackpotBanner(t, "Chess", {"Chess/Board"}), std::vector<std::string>{});
}

// The check notice under a seat's avatar stands clear of the seat's side tag
// ("Quân đỏ", "Quân trắng"), on both boards and for both seats.
TEST_F(ChessTableTest, TheCheckNoticeLeavesTheSideTagInSight) {
    // The two boards differ in scene and root node but share the seat layout below it, so one loop
    // can check both.
    for (const auto& [scene, root] : {std::pair{"TableChessVuaScene", "Chess"}, std::pair{"TableChessTuongScene", "Xiangqi"}}) {
        OpenTable(scene, "5000");
        for (const char* seat : {"Seat0", "Seat1"}) {
            const std::string base = std::string(root) + "/Seats/" + seat + "/";
            engine::Node* check = t.Find(base + "Check");
            engine::Node* side = t.Find(base + "Side");
            // Stops here when a node is missing, since both pointers are followed just below.
            ASSERT_TRUE(check && side) << scene << " " << seat;
            EXPECT_FALSE(engine::testing::Overlap(engine::testing::Footprint(*check), engine::testing::Footprint(*side)))
                << scene << " " << seat;
        }
    }
}

TEST_F(ChessTableTest, MovesBringTheirCastlingRookAndEnPassantCapture) {
    vua::Position position = vua::StartPosition();
    for (std::int32_t square : {5, 6}) position.board.Take(square);
    OpenWith(0, true, position);
    // Reads whether the image is enabled, as the strip's node may stay active while its background
    // is off.
    const auto strip_shown = [&](const char* row) {
        return t.Find(std::string("Chess/Rows/") + row)->GetComponent<engine::Image>()->Enabled();
    };
    EXPECT_FALSE(strip_shown("RedRow")) << "no strip before anything is taken";
    EXPECT_FALSE(strip_shown("BlackRow"));
    // The message names the king's squares alone. The rook's way from h1 to f1 is worked out by
    // the table, in the model at once and on screen over a short slide.
    Push(Move(4, 6));
    EXPECT_EQ(Table()->model.position.board.At(5)->id, 25);
    EXPECT_FALSE(Table()->model.position.board.Occupied(7));
    t.StepSeconds(0.1f);
    // An offset of 0 means the piece rests on its square, so any other x shows it is still on the
    // way.
    EXPECT_NE(Table()->SquareNode(5)->Find("Piece")->AnchoredPosition().x, 0.0f) << "the rook slides";
    t.StepSeconds(0.3f);
    EXPECT_EQ(SpriteAt(5), "cv_11");
    // White's letters are gone after castling and black's remain. The record is written as the
    // move arrives, so it would outlast leaving and coming back.
    EXPECT_EQ(engine::Prefs::Default().GetString(CastlingKey(kPlace)), "kq");

    // Brings a black pawn to d4 by way of d5, so that c2-c4 passes it.
    Push(Move(51, 35));
    Push(Move(12, 28));
    Push(Move(35, 27));
    Push(Move(10, 26));  // c2-c4 beside the d4 pawn
    Push(Move(27, 18));  // d4 takes c3 en passant
    t.StepSeconds(0.5f);
    // The pawn is taken from c4 (26), although the capture lands on c3 (18).
    EXPECT_FALSE(Table()->model.position.board.Occupied(26));
    ASSERT_EQ(Table()->model.whiteTaken.size(), 1u);
    // The lists are named by the side that lost the piece: white's c pawn, id 50, shows in RedRow.
    EXPECT_EQ(Table()->model.whiteTaken[0].id, 50);
    EXPECT_EQ(SpriteAt(26), "");
    EXPECT_EQ(t.Find("Chess/Rows/RedRow/Captured0")->GetComponent<engine::Image>()->Sprite(), "cv_9");
    EXPECT_TRUE(strip_shown("RedRow"));
    EXPECT_FALSE(strip_shown("BlackRow"));

    const vua::TableBoard before = Table()->model;
    // From the empty a6, to a square past 63, and with one byte missing. A refused frame must
    // leave the whole model as it was, captures included.
    for (const auto& frame : {Move(40, 41), Move(0, 70), Fields().Byte(1).Push("MOVE")}) {
        Push(frame);
        EXPECT_EQ(Table()->model, before);
    }
}

TEST_F(ChessTableTest, AWatcherRemembersNoCastlings) {
    OpenWith(-1);
    Push(Move(12, 28));
    // The move would write a record for a seated player; a watcher has no match of their own to
    // come back to.
    EXPECT_FALSE(engine::Prefs::Default().HasKey(CastlingKey(kPlace)));
}

TEST_F(ChessTableTest, ChangePieceTurnsThePawnOverAfterItsSlide) {
    vua::Position position = vua::StartPosition();
    position.board.Take(60);
    position.board.Take(52);
    position.board.Put(52, vua::Piece{52, 52});
    OpenWith(0, true, position);
    // Both messages arrive with no frame between them. The model has the queen at once, while the
    // picture waits for the pawn to finish its slide.
    Push(Move(52, 60));
    Push(Fields().Byte(52).Byte(16).Push("CHANGE_PIECE"));
    EXPECT_EQ(Table()->model.position.board.At(60)->code, 16);
    EXPECT_EQ(SpriteAt(60), "cv_9") << "the pawn is still shown";
    t.StepSeconds(1.0f);
    EXPECT_EQ(SpriteAt(60), "cv_6");
    // A king, a black queen, and a pawn that has not reached the last rank: none may touch the
    // queen already on e8.
    for (const auto& bad : {Fields().Byte(52).Byte(8), Fields().Byte(52).Byte(-16), Fields().Byte(53).Byte(16)}) {
        Push(bad.Push("CHANGE_PIECE"));
        EXPECT_EQ(Table()->model.position.board.At(60)->code, 16);
    }
}

TEST_F(ChessTableTest, HighlightMarksTheSideInCheck) {
    OpenWith(0);
    // The message carries the square of the king in check. Square 60 holds black's king, so the
    // notice goes to Seat1 and not to the player's own seat.
    Push(Fields().Byte(60).Push("HIGHLIGHT"));
    EXPECT_TRUE(t.Find("Chess/Seats/Seat1/Check")->ActiveInHierarchy());
    EXPECT_FALSE(t.Find("Chess/Seats/Seat0/Check")->ActiveInHierarchy());
    EXPECT_TRUE(Table()->SquareNode(60)->Find("Piece/Check")->ActiveInHierarchy());
    // The mark on the piece is gone after about two seconds, and the notice at the seat by about
    // four.
    t.StepSeconds(2.1f);
    EXPECT_FALSE(Table()->SquareNode(60)->Find("Piece/Check")->ActiveInHierarchy());
    t.StepSeconds(2.0f);
    EXPECT_FALSE(t.Find("Chess/Seats/Seat1/Check")->ActiveInHierarchy());
    // A square off the board marks nobody.
    Push(Fields().Byte(64).Push("HIGHLIGHT"));
    EXPECT_FALSE(t.Find("Chess/Seats/Seat0/Check")->ActiveInHierarchy());
}

TEST_F(ChessTableTest, StartMatchPushBeforeItsReplyResetsTheBoard) {
    OpenWith(0, /*playing=*/false);
    // Moves a pawn first, so that the start position seen later must have come from START_MATCH.
    Push(Move(12, 28));
    ClearSent();
    Table()->chessStarMatch();
    t.Step();
    // Two players, each with a slot and its points, then the new board. It is pushed while the
    // request is still unanswered, and the later empty reply must not undo it.
    Push(Fields().Byte(2).Byte(0).Int32(3).Byte(1).Int32(1).Append(TableBlockOf(vua::StartPosition())).Push("START_MATCH"));
    Reply(Fields().Reply("START_MATCH"));
    t.StepSeconds(0.5f);
    EXPECT_EQ(Table()->model.position, vua::StartPosition());
    EXPECT_TRUE(Table()->isPlaying);
    EXPECT_EQ(t.GetText("Chess/Seats/Seat0/Points"), "3");
    EXPECT_FALSE(t.Find("Chess/Buttons/Start")->ActiveInHierarchy());
    // A new match writes a full record, whatever was left from the match before.
    EXPECT_EQ(engine::Prefs::Default().GetString(CastlingKey(kPlace)), "KQkq");
}

TEST_F(ChessTableTest, GameOverShowsEachSideAndForgetsTheCastlings) {
    OpenWith(1);
    // Gives the table a castling record to forget: a move by a seated player's table stores one.
    Push(Move(12, 28));
    // For each of the two players come the slot, a further byte and the money won or lost. Seat0
    // shows slot 0 even though the player sits on slot 1, so the loss is the player's own.
    Push(Fields().Byte(2).Byte(0).Byte(0).Int64(5000).Byte(1).Byte(0).Int64(-5000).Unicode("").Push("GAMEOVER"));
    EXPECT_EQ(t.GetText("Chess/Seats/Seat0/Result"), "+5,000");
    EXPECT_EQ(t.GetText("Chess/Seats/Seat1/Result"), "-5,000");
    EXPECT_EQ(t.GetText("Chess/ResultPanel/Text"), "Bạn đã thua");
    EXPECT_FALSE(Table()->MatchClockRunning());
    EXPECT_FALSE(engine::Prefs::Default().HasKey(CastlingKey(kPlace)));
}

TEST_F(ChessTableTest, AKickWithStatusTwoLeavesForTheWaitingRoomWithItsText) {
    OpenWith(0);
    ClearSent();
    // The text has to survive the change of scene, as it is read from the shell's dialog once the
    // waiting room is open.
    Push(Fields().Byte(2).Unicode("Bạn bị mời ra khỏi bàn").Push("KICK_PLAYER"));
    t.StepSeconds(0.5f);
    EXPECT_EQ(t->ActiveSceneName(), "WaitChessScene");
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Bạn bị mời ra khỏi bàn");
    EXPECT_TRUE(SentOf("ENTER_PARENT_PLACE").empty()) << "the server has already taken the player off";
}

TEST_F(ChessTableTest, LeaveRegistrationChangesOnlyWhenTheServerAcceptsIt) {
    OpenWith(0);
    ClearSent();
    Table()->showNoti();
    // During a match this asks to leave when it is over: mode 0 registers, mode 1 takes it back.
    // The flag follows the reply, so a refusal leaves nothing to undo.
    EXPECT_EQ(SentOf("SET_CLIENT_MODE"), std::vector<std::string>{"SET_CLIENT_MODE 0"});
    EXPECT_FALSE(Table()->regQuit) << "not before the answer";
    Refuse("SET_CLIENT_MODE", "Không thể đăng ký");
    EXPECT_FALSE(Table()->regQuit);
    Table()->showNoti();
    Reply(Fields().Reply("SET_CLIENT_MODE"));
    EXPECT_TRUE(Table()->regQuit);
    EXPECT_EQ(t.GetText("Chess/Top/Notice/Text"), tables::GameTable::kRegisteredText);
    EXPECT_EQ(core::SessionData::ClientMode, 1) << "the player still plays the match";
    Table()->showNoti();
    // The mode sent depends on the flag as last confirmed, which is why the earlier refused
    // request was followed by another 0 and this one is a 1.
    EXPECT_EQ(SentOf("SET_CLIENT_MODE").back(), "SET_CLIENT_MODE 1");
    Reply(Fields().Reply("SET_CLIENT_MODE"));
    EXPECT_FALSE(Table()->regQuit);
    EXPECT_TRUE(SentOf("ENTER_PARENT_PLACE").empty());
}

TEST_F(ChessTableTest, ARefusedLeaveKeepsTheTableFollowingItsPushes) {
    OpenWith(0, /*playing=*/false);
    ClearSent();
    // With no match running the same button asks to leave at once instead of registering.
    Table()->showNoti();
    EXPECT_EQ(SentOf("ENTER_PARENT_PLACE"), std::vector<std::string>{"ENTER_PARENT_PLACE u\"\" 1"});
    Refuse("ENTER_PARENT_PLACE", "Không thể rời bàn");
    // Long enough for any delayed change of scene to show; the table must still be open after it.
    t.StepSeconds(6.0f);
    EXPECT_EQ(t->ActiveSceneName(), "TableChessVuaScene");
    Push(Move(12, 28));
    EXPECT_TRUE(Table()->model.position.board.Occupied(28)) << "the table still follows its pushes";
    Table()->showNoti();
    // The refusal also clears the pending request, so a second press goes out again. Leaving
    // happens when this one is accepted.
    EXPECT_EQ(SentOf("ENTER_PARENT_PLACE").size(), 2u);
    Reply(Fields().Byte(0).Byte(0).Reply("ENTER_PARENT_PLACE"));
    t.StepSeconds(0.5f);
    EXPECT_EQ(t->ActiveSceneName(), "WaitChessScene");
}

}  // namespace
}  // namespace chess
