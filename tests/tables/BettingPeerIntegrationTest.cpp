// A whole hand of Poker and one of Xi To against the local protocol peer
// over WebSocket and TLS ("poker" and "xito" scenarios): the player's
// cards, the raise sent from the raise panel and answered by its push, the
// others' calls and folds, the deals with the bets swept into the pot, the
// shown hands, the payout, the results, and the balances from the snapshot
// and from the balance pushes after the payout.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/CommandTable.h"
#include "core/SessionData.h"
#include "engine/ui/Image.h"
#include "tables/TableSeat.h"
#include "tables/poker/PokerController.h"
#include "tables/xito/XiToController.h"
#include "tests/tables/PeerTableFixture.h"

namespace tables {
namespace {

using poker::PokerController;
using xito::XiToController;

std::vector<std::string> SentCommands(const peer::Peer& server) {
    std::vector<std::string> sent;
    for (const auto& frame : server.Frames()) sent.push_back(core::CommandTable::Instance().NameOf(frame.command_id));
    return sent;
}

bool WasSent(const peer::Peer& server, const std::string& command) {
    const std::vector<std::string> sent = SentCommands(server);
    return std::find(sent.begin(), sent.end(), command) != sent.end();
}

class PokerPeerIntegrationTest : public test::PeerTableTest {
  protected:
    PokerPeerIntegrationTest() : test::PeerTableTest("poker.json") {}
    PokerController* Table() { return PokerController::instance.Get(); }
};

TEST_F(PokerPeerIntegrationTest, AWholeHandFromTheBlindsToTheGameOver) {
    core::SessionData::GameCode = "poker";
    core::SessionData::Chip = 5000000;
    OpenTableAtPeer("Poker");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Poker/Seats/Seat3/Info/Nick", "tuan"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("Poker/Top/Title"), "POKER - 10,000 Gold");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat0/Info/Balance"), " 5,000,000");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat1/Info/Balance"), TableSeat::BalanceText(800000, BalanceFormat::Short, true));
    // The blinds, tuan's call, and the player's turn with fold, call and raise.
    ASSERT_TRUE(StepUntil([&] { return Shown("Poker/Actions/Raise"); })) << t.Logs().Text();
    EXPECT_TRUE(Shown("Poker/Actions/Fold"));
    EXPECT_FALSE(Shown("Poker/Actions/Check"));
    ASSERT_EQ(Table()->CardsAt(0).size(), 2u);
    EXPECT_EQ(Table()->CardsAt(0)[1].node->GetComponent<engine::Image>()->Sprite(), "14");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat2/Bet/Amount"), "100");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat3/Action"), "THEO");

    t.Click("Poker/Actions/Raise");
    ASSERT_TRUE(Shown("Poker/RaisePanel"));
    t.Click("Poker/RaisePanel/Confirm");
    // The answer is the RAISE push, drawn once; then a fold, two calls and the flop.
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Poker/Seats/Seat0/Action", "TỐ"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Poker/Seats/Seat1/Action", "ÚP"); }));
    ASSERT_TRUE(StepUntil([&] { return Shown("Poker/Actions/Check"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return t.GetText("Poker/Centre/Pot/Amount") == "950"; }));
    EXPECT_EQ(Table()->CardsAt(poker::kBoardPlace).size(), 3u);

    t.Click("Poker/Actions/Check");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("Poker/Seats/Seat0/Action", "Thắng"); })) << t.Logs().Text();
    EXPECT_EQ(Table()->CardsAt(poker::kBoardPlace).size(), 5u);
    EXPECT_EQ(t.GetText("Poker/Centre/BestHand/Text"), "Cù lũ");
    EXPECT_EQ(t.GetText("Poker/Centre/OwnHand/Text"), "Cù lũ");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat0/Result"), "+650");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat2/Result"), "-300");
    EXPECT_EQ(t.GetText("Poker/Seats/Seat0/Bet/Amount"), "950") << "the pot went to the winner";
    // The balances the server pushes after the payout.
    ASSERT_TRUE(StepUntil([&] { return t.GetText("Poker/Seats/Seat0/Info/Balance") == "5,000,650"; }))
        << t.GetText("Poker/Seats/Seat0/Info/Balance");
    // Each seat's balance comes in a push of its own.
    const std::string other = TableSeat::BalanceText(1199700, BalanceFormat::Short, false);
    EXPECT_TRUE(StepUntil([&] { return t.GetText("Poker/Seats/Seat2/Info/Balance") == other; }))
        << t.GetText("Poker/Seats/Seat2/Info/Balance");
    // The actions went out once each, without waiting for a reply.
    const std::vector<std::string> sent = SentCommands(server_);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RAISE"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CHECK"), 1);
    // After the hand the player leaves at once.
    ASSERT_TRUE(StepUntil([&] { return Table()->coinFlyed; }));
    t.Click("Poker/Top/Back");
    ASSERT_TRUE(StepUntil([&] { return WasSent(server_, "ENTER_PARENT_PLACE"); }));
}

class XiToPeerIntegrationTest : public test::PeerTableTest {
  protected:
    XiToPeerIntegrationTest() : test::PeerTableTest("xito.json") {}
    XiToController* Table() { return XiToController::instance.Get(); }
};

TEST_F(XiToPeerIntegrationTest, AWholeHandFromTheFirstCardsToTheGameOver) {
    core::SessionData::GameCode = "xito";
    OpenTableAtPeer("XiTo");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XiTo/Seats/Seat2/Info/Nick", "minh"); })) << t.Logs().Text();
    EXPECT_EQ(t.GetText("XiTo/Top/Title"), "XÌ TỐ - 10,000 Man");
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/Info/Balance"), " 5,000,000");
    ASSERT_TRUE(StepUntil([&] { return Shown("XiTo/Actions/Raise"); })) << t.Logs().Text();
    ASSERT_EQ(Table()->SeatCards(0).size(), 2u);
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/HandName/Text"), "Đôi");
    ASSERT_EQ(Table()->SeatCards(1).size(), 2u);
    ASSERT_TRUE(StepUntil([&] {
        return Table()->SeatCards(1)[0].node->GetComponent<engine::Image>()->Sprite() == "card_back";
    })) << "a card the player may not see shows its back";

    t.Click("XiTo/Actions/Raise");
    t.Click("XiTo/RaisePanel/Confirm");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XiTo/Seats/Seat0/Action", "TỐ"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XiTo/Seats/Seat2/Action", "ÚP"); }));
    ASSERT_TRUE(StepUntil([&] { return Shown("XiTo/Actions/Check"); })) << t.Logs().Text();
    ASSERT_TRUE(StepUntil([&] { return t.GetText("XiTo/Centre/Pot/Amount") == "700"; }));
    EXPECT_EQ(Table()->SeatCards(0).size(), 3u);
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/HandName/Text"), "Sám cô");
    EXPECT_TRUE(Shown("XiTo/Seats/Seat2/Action")) << "the folded seat keeps its word";
    EXPECT_FALSE(Shown("XiTo/Seats/Seat2/Bet")) << "its bet went to the pot once";

    t.Click("XiTo/Actions/Check");
    ASSERT_TRUE(StepUntil([&] { return ShowsText("XiTo/Seats/Seat0/Action", "Thắng"); })) << t.Logs().Text();
    EXPECT_EQ(Table()->ShownCards(0).size(), 5u);
    EXPECT_EQ(Table()->ShownCards(1).size(), 5u) << "an earlier shown hand stays";
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/HandName/Text"), "Cù lũ");
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat1/HandName/Text"), "Sám cô");
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/Result"), "+400");
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat1/Result"), "-300");
    EXPECT_EQ(t.GetText("XiTo/Seats/Seat0/Bet/Amount"), "700");
    // The balances the server pushes after the payout.
    ASSERT_TRUE(StepUntil([&] { return t.GetText("XiTo/Seats/Seat0/Info/Balance") == "5,000,400"; }))
        << t.GetText("XiTo/Seats/Seat0/Info/Balance");
    // Each seat's balance comes in a push of its own.
    const std::string other = TableSeat::BalanceText(799700, BalanceFormat::Short, false);
    EXPECT_TRUE(StepUntil([&] { return t.GetText("XiTo/Seats/Seat1/Info/Balance") == other; }))
        << t.GetText("XiTo/Seats/Seat1/Info/Balance");
    const std::vector<std::string> sent = SentCommands(server_);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "RAISE"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "CHECK"), 1);
}

}  // namespace
}  // namespace tables
