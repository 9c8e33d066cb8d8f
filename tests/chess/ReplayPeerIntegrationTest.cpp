// A replay against the local protocol peer and its "replay" scenario, over
// verified WSS: the list of past matches, a match opened from it, its
// record read, steps forward with a capture and back, and the way back.

#include <gtest/gtest.h>

#include "chess/ChessTable.h"
#include "chess/ReviewMatchList.h"
#include "engine/ui/Image.h"
#include "tests/tables/PeerTableFixture.h"

namespace chess {
namespace {

// The components are registered in the constructor, before any test body opens a scene that needs
// them.
class ReplayPeerIntegrationTest : public tables::test::PeerTableTest {
  protected:
    ReplayPeerIntegrationTest() : PeerTableTest("replay.json") {
        RegisterChessComponents(engine::ComponentRegistry::Global());
    }
    // The node at the path must exist and carry an Image, since both lookups are dereferenced
    // without a check.
    std::string Picture(const std::string& path) { return t.Find(path)->GetComponent<engine::Image>()->Sprite(); }
};

// Replies from the peer take an unknown number of steps to arrive, so every phase waits with
// StepUntil for something it can observe before it reads or clicks further.
TEST_F(ReplayPeerIntegrationTest, AMatchFromTheListStepsForwardAndBack) {
    core::SessionData::GameCode = "xiangqi";
    core::SessionData::GameTitle = "Cờ Tướng";
    OpenTableAtPeer("ReviewMatchScene");
    ASSERT_TRUE(StepUntil([&] { return Shown("ReviewMatch/List/Match2"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("ReviewMatch/List/Match0/Id"), "9120301");
    EXPECT_EQ(t.GetText("ReviewMatch/Top/Title"), "Xem lại ván Cờ Tướng");

    t.Click("ReviewMatch/List/Match0");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Xiangqi/Seats/Seat1/Info/Nick", "lan"); })) << t.Logs().Text();
    // The id is the text of row Match0 as a number, which shows that the clicked row chose the
    // match to replay.
    EXPECT_EQ(core::SessionData::ChessMatchId, 9120301);
    EXPECT_EQ(t.GetText("Xiangqi/Seats/Seat0/Level"), "Level 12");
    ASSERT_TRUE(StepUntil([&] { return Shown("Xiangqi/InfoPopup/Box/Close"); }));
    // The end text is read here, before any stepping; the wait for the popup itself comes after
    // Last.
    EXPECT_NE(t.GetText("Xiangqi/EndPopup/Box/Text2").find("lan xin hàng, demo giành chiến thắng"), std::string::npos);
    t.Click("Xiangqi/InfoPopup/Box/Close");
    t.StepSeconds(0.5);

    // Three clicks with no wait between them must all count: the cursor has to arrive at 3.
    for (int i = 0; i < 3; ++i) t.Click("Xiangqi/Replay/Controls/Next");
    ASSERT_TRUE(StepUntil([&] { return ChessTableControll::instance->chessMediaPlayer->Cursor() == 3; }));
    EXPECT_EQ(Picture("Xiangqi/Board/Square58/Piece"), "xq_10");
    EXPECT_TRUE(Shown("Xiangqi/Rows/BlackRow/Captured0"));
    t.Click("Xiangqi/Replay/Controls/Previous");
    ASSERT_TRUE(StepUntil([&] { return ChessTableControll::instance->chessMediaPlayer->Cursor() == 2; }));
    // The third move captured on square 58, so stepping back must swap the capturing piece's
    // picture xq_10 for the taken piece's xq_4.
    EXPECT_EQ(Picture("Xiangqi/Board/Square58/Piece"), "xq_4");

    t.Click("Xiangqi/Replay/Controls/Last");
    ASSERT_TRUE(StepUntil([&] { return Shown("Xiangqi/EndPopup/Box/Close"); })) << t.Logs().Text();
    t.Click("Xiangqi/EndPopup/Box/Close");
    t.StepSeconds(0.5);
    t.Click("Xiangqi/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "ReviewMatchScene"; }));
}

}  // namespace
}  // namespace chess
