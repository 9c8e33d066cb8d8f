// A whole Mau Binh match against the local protocol peer over WebSocket and
// TLS ("maubinh" scenario): the countdown, the deal into the player's rows
// and the backs of the two others, a card dragged onto another making the
// rows foul and dragged back, the rows sent from the done view and read by
// the server as they lie, the others' finished marks, a special hand, the
// reveal of the three rows with its points, sweeps and summary, the game
// over with places and money, and the table cleared after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/CommandTable.h"
#include "core/IncomingPacket.h"
#include "core/SessionData.h"
#include "engine/Node.h"
#include "tables/maubinh/MauBinhController.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using maubinh::MauBinhController;

const std::string kBackLabel = "MauBinh/OwnHand/Board/LabelBack/Text";

class MauBinhPeerIntegrationTest : public test::PeerTableTest {
  protected:
    MauBinhPeerIntegrationTest() : test::PeerTableTest("maubinh.json") {}
    MauBinhController* Table() { return MauBinhController::instance.Get(); }

    engine::Vec2 CentreOfCard(std::int32_t id) {
        engine::Node* card = t->FindNode("MauBinh/OwnHand/Board/Row/Card" + std::to_string(id + 1));
        return card ? card->LocalToWorld(card->LocalRect().Center()) : engine::Vec2{};
    }
    void DragCardOnto(std::int32_t id, std::int32_t onto) {
        const engine::Vec2 a = CentreOfCard(id);
        const engine::Vec2 b = CentreOfCard(onto);
        t.PressAt(a);
        t.Step();
        for (int step = 1; step <= 6; ++step) t.MoveTo(a + (b - a) * (static_cast<float>(step) / 6));
        t.ReleaseAt(b);
        t.StepSeconds(0.5);
    }
    // The rows of the SUBMIT the server received.
    std::optional<maubinh::MauBinhRowCards> SubmittedRows() {
        for (const auto& frame : server_.Frames()) {
            if (core::CommandTable::Instance().NameOf(frame.command_id) != "SUBMIT") continue;
            core::IncomingPacket packet(frame.bytes);
            return maubinh::ReadSubmit(packet);
        }
        return std::nullopt;
    }
};

TEST_F(MauBinhPeerIntegrationTest, AWholeMatchFromTheDealToTheClearedTable) {
    core::SessionData::GameCode = "maubinh";
    OpenTableAtPeer("MauBinh");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(2, "Info/Nick"), "minh"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("MauBinh/Top/Title"), "MẬU BINH - 10,000 Gold");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("MauBinh/Centre/Countdown", "CHUẨN BỊ"); }));
    ASSERT_TRUE(StepUntil([&] { return Shown("MauBinh/Actions/Done"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(kBackLabel), "Cù lũ");
    EXPECT_EQ(Table()->SeatCards(1).size(), 13u);
    EXPECT_EQ(Table()->SeatCards(2).size(), 13u);
    ASSERT_TRUE(StepUntil([&] { return Shown(test::MauBinhSeat(0, "Ring")); })) << "the arrange time runs";

    // The king of spades onto the four of diamonds, and back.
    DragCardOnto(12, 29);
    EXPECT_EQ(t.GetText(kBackLabel), "Binh lủng");
    DragCardOnto(12, 29);
    EXPECT_EQ(t.GetText(kBackLabel), "Cù lũ");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(2, "Status"), "Xếp Xong"); }));
    t.Click("MauBinh/Actions/Done");
    t.StepSeconds(0.6);
    t.Click("MauBinh/Actions/Send");
    ASSERT_TRUE(StepUntil([&] { return SubmittedRows().has_value(); }));
    EXPECT_EQ(*SubmittedRows(), (maubinh::MauBinhRowCards{{{12, 25, 38, 1, 14}, {41, 43, 45, 47, 49}, {0, 13, 29}}}));

    // minh's six pairs, then the reveal.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("MauBinh/Centre/Banner/Text", "THẮNG TRẮNG"); }));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "HandName/Text")), "LỤC PHÉ BÔN");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("MauBinh/Centre/Caption", "SO CHI 1"); }));
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(1, "Points/Text"), "-1 Chi"); }));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "HandName/Text")), "Sảnh");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(2, "Points/Text"), "+ 1 Chi"); }));
    ASSERT_TRUE(StepUntil([&] { return ShowsText("MauBinh/Centre/Caption", "SO CHI 3"); }));
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(2, "Status"), "THẮNG 3 CHI"); }));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Status")), "SẬP 3 CHI");
    ASSERT_TRUE(StepUntil([&] { return Table()->revealDone; }));
    EXPECT_EQ(t.GetText(test::MauBinhSeat(0, "Points/Text")), "+ 3 Chi");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Points/Text")), "-9 Chi");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Points/Text")), "+ 6 Chi");

    // The game over, and the table cleared 5 s later.
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::MauBinhSeat(0, "Result"), "NHÌ\n+30,000"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::MauBinhSeat(2, "Result")), "NHẤT\n+60,000");
    EXPECT_EQ(t.GetText(test::MauBinhSeat(1, "Result")), "BA\n-90,000");
    ASSERT_TRUE(StepUntil([&] { return Table()->hand->Size() == 0; }));
    EXPECT_FALSE(Shown(test::MauBinhSeat(0, "Result")));
    EXPECT_TRUE(Table()->SeatCards(1).empty());
    const std::vector<peer::ReceivedFrame> frames = server_.Frames();
    const auto submits = std::count_if(frames.begin(), frames.end(), [](const auto& frame) {
        return core::CommandTable::Instance().NameOf(frame.command_id) == "SUBMIT";
    });
    EXPECT_EQ(submits, 1);
}

}  // namespace
}  // namespace tables
