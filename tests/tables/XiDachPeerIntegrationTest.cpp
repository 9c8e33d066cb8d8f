// A whole Xi Dach match against the local protocol peer over WebSocket and
// TLS ("xidach" scenario): the others' stakes, the player's stake from the
// bet panel, the deal, a hit and a stay with their point banners, the
// owner's turn, the shown hands, the stakes moving through the owner's
// seat, the game over and the balances the server pushes after it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CommandTable.h"
#include "core/SessionData.h"
#include "engine/ui/Image.h"
#include "tables/TableSeat.h"
#include "tables/xidach/XiDachController.h"
#include "tests/tables/PeerTableFixture.h"
#include "tests/tables/SeatPaths.h"

namespace tables {
namespace {

using xidach::XiDachController;

class XiDachPeerIntegrationTest : public test::PeerTableTest {
  protected:
    XiDachPeerIntegrationTest() : test::PeerTableTest("xidach.json") {}
    XiDachController* Table() { return XiDachController::instance.Get(); }
    std::string Face(int seat, std::size_t card) {
        return Table()->CardsOf(seat)[card].node->GetComponent<engine::Image>()->Sprite();
    }
    int Sent(const std::string& command) {
        int count = 0;
        for (const auto& frame : server_.Frames()) {
            if (core::CommandTable::Instance().NameOf(frame.command_id) == command) ++count;
        }
        return count;
    }
};

TEST_F(XiDachPeerIntegrationTest, AWholeMatchFromTheStakesToTheBalances) {
    core::SessionData::GameCode = "blackjack";
    core::SessionData::ManAmount = 3400;
    OpenTableAtPeer("XiDach");
    core::SessionData::TableBet = "100";  // the table list's first level, before the table starts
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(3, "Info/Nick"), "hung"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("XiDach/Top/Title"), "XÌ DÁCH - 100 Man");
    EXPECT_TRUE(Shown(test::XiDachSeat(3, "Owner")));
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Info/Balance")), " 1,300,000");

    // The stakes: the others' by their seats, the player's from the panel.
    ASSERT_TRUE(StepUntil([&] { return Shown("XiDach/BetPanel"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(5, "Bet/Amount"), "200"); }));
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Bet/Amount")), "500");
    t.Click("XiDach/BetPanel/Plus");
    t.Click("XiDach/BetPanel/Plus");
    EXPECT_EQ(t.GetText("XiDach/BetPanel/Amount"), "300");
    t.Click("XiDach/Actions/Bet");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(0, "Bet/Amount"), "300"); })) << t.Logs().Text();

    // The deal: the player's two cards face up, the others' face down.
    ASSERT_TRUE(StepUntil([&] { return Shown("XiDach/Actions/Hit"); })) << t.Logs().Text();
    ASSERT_EQ(Table()->CardsOf(0).size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return Face(0, 1) == "46"; }));
    EXPECT_EQ(Face(1, 0), "card_back");
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Banner/Text")), "Non - 17 điểm");

    t.Click("XiDach/Actions/Hit");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(0, "Banner/Text"), "Đủ - 19 điểm"); })) << t.Logs().Text();
    EXPECT_EQ(Table()->CardsOf(0).size(), 3u);
    t.Click("XiDach/Actions/Stay");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(0, "Action"), "XONG"); }));

    // The shown hands with their banners, then the stakes through the owner.
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(5, "Banner/Text"), " Xì lát "); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Banner/Text")), "Quắc - 25 điểm");
    EXPECT_EQ(t.GetText(test::XiDachSeat(3, "Banner/Text")), "Đủ - 18 điểm");
    EXPECT_EQ(Table()->CardsOf(3).size(), 3u);
    EXPECT_EQ(Face(3, 0), "12");
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(5, "Bet/Amount"), "800"); })) << "two payments of 200, one stack";
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Bet/Amount")), "600");

    // The game over and the balances pushed after it.
    ASSERT_TRUE(StepUntil([&] { return ShowsText(test::XiDachSeat(0, "Action"), "Thắng"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::XiDachSeat(0, "Result")), "+300");
    EXPECT_FALSE(Shown("XiDach/Actions/Hit")) << t.Logs().Text();
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Action")), "Thua");
    EXPECT_EQ(t.GetText(test::XiDachSeat(1, "Result")), "-500");
    EXPECT_EQ(t.GetText(test::XiDachSeat(5, "Result")), "+400");
    ASSERT_TRUE(StepUntil([&] { return t.GetText(test::XiDachSeat(0, "Info/Balance")) == "1,300,300"; }))
        << t.GetText(test::XiDachSeat(0, "Info/Balance"));
    // The seat may already have been filled again from the next table push, which shows the same
    // balance behind a blank.
    std::string other_balance = t.GetText(test::XiDachSeat(1, "Info/Balance"));
    if (other_balance.starts_with(' ')) other_balance.erase(0, 1);
    EXPECT_EQ(other_balance, TableSeat::BalanceText(819500, BalanceFormat::Short, false));
    EXPECT_EQ(Sent("BET"), 1);
    EXPECT_EQ(Sent("HIT"), 1);
    EXPECT_EQ(Sent("STAY"), 1);

    // After the match the table clears and the player may leave at once.
    ASSERT_TRUE(StepUntil([&] { return Table()->coinFlyed; }));
    ASSERT_TRUE(StepUntil([&] { return Table()->CardsOf(0).empty(); }));
    EXPECT_FALSE(Shown(test::XiDachSeat(0, "Bet")));
    t.Click("XiDach/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return Sent("ENTER_PARENT_PLACE") == 1; }));
}

}  // namespace
}  // namespace tables
