// A whole chess match against the local protocol peer over WebSocket and TLS
// ("chess" scenario), from the waiting room: quick play, the snapshot, the
// start, a capture, en passant, castling, a capture with check, a promotion
// with its choice, a draw offer answered by the opponent's surrender, the
// game over with its money, and back to the waiting room. Then the same
// match watched again ("chessreplay" scenario): each step applies what the
// live table did and stepping back undoes it.

#include <gtest/gtest.h>

#include <algorithm>

#include "chess/ChessTable.h"
#include "chess/ChessVuaTable.h"
#include "core/CommandTable.h"
#include "core/SessionData.h"
#include "engine/ui/Image.h"
#include "tests/tables/PeerTableFixture.h"

namespace chess {
namespace {

class ChessPeerIntegrationTest : public tables::test::PeerTableTest {
  protected:
    ChessPeerIntegrationTest() : PeerTableTest("chess.json") { RegisterChessComponents(engine::ComponentRegistry::Global()); }

    ChessTableVuaControll* Table() { return ChessTableVuaControll::instance.Get(); }
    const vua::Piece* At(std::int32_t square) { return Table()->model.position.board.At(square); }

    // The player taps a piece, then its hint, and waits for the opponent's answer on `answer`.
    void Play(std::int32_t from, std::int32_t to, std::int32_t answer) {
        t.Click("Chess/Board/Square" + std::to_string(from));
        t.Step();
        ASSERT_TRUE(Shown("Chess/Board/Square" + std::to_string(to) + "/Hint")) << from << " -> " << to;
        t.Click("Chess/Board/Square" + std::to_string(to));
        ASSERT_TRUE(StepUntil([&] { return At(answer) != nullptr; })) << t.Logs().Text();
    }

    std::vector<std::string> Sent(const std::string& command) {
        std::vector<std::string> sent;
        for (const auto& frame : server_.Frames()) {
            if (core::CommandTable::Instance().NameOf(frame.command_id) == command) sent.push_back(command);
        }
        return sent;
    }
};

TEST_F(ChessPeerIntegrationTest, AWholeMatchFromTheWaitingRoomToTheGameOver) {
    core::SessionData::GameCode = "chess";
    core::SessionData::GameTitle = "Cờ Vua";
    core::SessionData::UserId = 10001;
    OpenTableAtPeer("WaitChessScene");
    ASSERT_TRUE(StepUntil([&] { return Shown("WaitChess/Tables/Table12"); })) << t.Logs().Text();
    t.Click("WaitChess/Side/QuickPlay");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Chess/Seats/Seat1/Info/Nick", "lan"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/Buttons/Start"); }));
    t.Click("Chess/Buttons/Start");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Chess/Seats/Seat0/Clock/Text", "10:00"); })) << t.Logs().Text();

    Play(12, 28, 35);
    Play(28, 35, 36);  // e4 takes d5; e7-e5 passes the pawn
    EXPECT_EQ(Table()->model.blackTaken.size(), 1u);
    Play(35, 44, 45);  // d5 takes e6 en passant
    EXPECT_EQ(At(36), nullptr) << "the pawn taken en passant left the board";
    EXPECT_EQ(Table()->model.blackTaken.size(), 2u);
    Play(6, 21, 34);
    Play(5, 26, 42);
    Play(4, 6, 40);  // castling
    ASSERT_NE(At(5), nullptr);
    EXPECT_EQ(At(5)->id, 25) << "the rook came with the king";
    // Takes f7 with check: the black side's banner (the frames run faster than the peer's clock).
    t.Click("Chess/Board/Square44");
    t.Step();
    t.Click("Chess/Board/Square53");
    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/Seats/Seat1/Check"); })) << t.Logs().Text();
    EXPECT_FALSE(Shown("Chess/Seats/Seat0/Check"));
    ASSERT_TRUE(StepUntil([&] { return At(52) != nullptr; }));

    t.Click("Chess/Board/Square53");
    t.Step();
    t.Click("Chess/Board/Square61");
    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/Promotion/Panel/Choice1"); }));
    t.StepSeconds(0.4f);
    t.Click("Chess/Promotion/Panel/Choice1");
    ASSERT_TRUE(StepUntil([&] { return At(61) && At(61)->code == 16; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return At(32) != nullptr; }));
    EXPECT_EQ(At(61)->id, 52) << "the queen is the pawn that came from e2";

    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/Buttons/Draw"); }));
    t.Click("Chess/Buttons/Draw");
    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/ResultPanel"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("Chess/ResultPanel/Text"), "Bạn đã thắng");
    EXPECT_EQ(t.GetText("Chess/Seats/Seat0/Result"), "+9,500");
    EXPECT_EQ(t.GetText("Chess/Seats/Seat1/Result"), "-10,000");
    EXPECT_EQ(Sent("PLAY").size(), 8u) << "each move went out once";
    EXPECT_EQ(Sent("ASK_DRAW").size(), 1u);

    t.Click("Chess/ResultPanel/Close");
    t.Click("Chess/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "WaitChessScene"; })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Shown("WaitChess/Tables/Table12"); }));
}

class ChessReplayPeerIntegrationTest : public tables::test::PeerTableTest {
  protected:
    ChessReplayPeerIntegrationTest() : PeerTableTest("chessreplay.json") {
        RegisterChessComponents(engine::ComponentRegistry::Global());
    }
    ChessTableVuaControll* Table() { return ChessTableVuaControll::instance.Get(); }
    const vua::Piece* At(std::int32_t square) { return Table()->model.position.board.At(square); }
    std::string Picture(std::int32_t square) {
        engine::Node* piece = t.Find("Chess/Board/Square" + std::to_string(square) + "/Piece");
        return piece->ActiveInHierarchy() ? piece->GetComponent<engine::Image>()->Sprite() : "";
    }
    // Presses `word`'s control `times` and waits until the media player shows `cursor` steps.
    void Press(const std::string& control, int times, std::int32_t cursor) {
        for (int i = 0; i < times; ++i) t.Click("Chess/Replay/Controls/" + control);
        ASSERT_TRUE(StepUntil([&] {
            return Table()->chessMediaPlayer->Cursor() == cursor && !Table()->chessMediaPlayer->Stepping();
        })) << t.Logs().Text();
    }
};

TEST_F(ChessReplayPeerIntegrationTest, StepsApplyAndUndoCastlingEnPassantAndPromotion) {
    core::SessionData::GameCode = "chess";
    core::SessionData::GameTitle = "Cờ Vua";
    OpenTableAtPeer("ReviewMatchScene");
    ASSERT_TRUE(StepUntil([&] { return Shown("ReviewMatch/List/Match0"); })) << t.Logs().Text();
    t.Click("ReviewMatch/List/Match0");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Chess/Seats/Seat1/Info/Nick", "lan"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return Shown("Chess/InfoPopup/Box/Close"); }));
    EXPECT_NE(t.GetText("Chess/InfoPopup/Box/Text1").find("Cầm quân trắng: demo"), std::string::npos);
    EXPECT_NE(t.GetText("Chess/EndPopup/Box/Text2").find("lan xin hàng, demo giành chiến thắng"), std::string::npos);
    t.Click("Chess/InfoPopup/Box/Close");
    t.StepSeconds(0.5);

    Press("Next", 5, 5);  // ... d5 takes e6 en passant
    EXPECT_EQ(At(36), nullptr);
    EXPECT_EQ(Picture(44), "cv_9");
    EXPECT_EQ(Table()->model.blackTaken.size(), 2u);
    Press("Previous", 1, 4);
    EXPECT_EQ(Picture(36), "cv_3") << "the passed pawn is back";
    EXPECT_EQ(Picture(35), "cv_9");
    EXPECT_EQ(Table()->model.blackTaken.size(), 1u);

    Press("Next", 7, 11);  // ... castling
    EXPECT_EQ(Picture(6), "cv_7");
    EXPECT_EQ(Picture(5), "cv_11");
    EXPECT_EQ(Picture(7), "");
    Press("Previous", 1, 10);
    EXPECT_EQ(Picture(4), "cv_7");
    EXPECT_EQ(Picture(7), "cv_11") << "the rook went back to its corner";
    EXPECT_EQ(Picture(5), "");

    Press("Next", 5, 15);  // ... f7-f8 as a queen
    EXPECT_EQ(Picture(61), "cv_6");
    EXPECT_EQ(At(61)->id, 52);
    Press("Previous", 1, 14);
    EXPECT_EQ(Picture(53), "cv_9") << "a pawn again";
    EXPECT_EQ(Picture(61), "");

    t.Click("Chess/Replay/Controls/First");
    ASSERT_TRUE(StepUntil([&] { return Table()->chessMediaPlayer->Cursor() == 0; }));
    t.StepSeconds(1.0f);
    EXPECT_EQ(Table()->model.position, vua::StartPosition());
    t.Click("Chess/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "ReviewMatchScene"; }));
}

}  // namespace
}  // namespace chess
