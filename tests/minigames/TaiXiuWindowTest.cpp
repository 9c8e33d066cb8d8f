#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/MiniGameControl.h"
#include "minigames/TXControl.h"
#include "minigames/TaiXiuPackets.h"
#include "shell/LoadingControl.h"
#include "tests/minigames/MiniGameFixture.h"

namespace minigames::test {
namespace {

class TaiXiuWindowTest : public MiniGameTest {
  protected:
    void TypeBet(const char* door_entry, const std::vector<const char*>& keys) {
        t.Click(TaiXiu(door_entry));
        for (const char* key : keys) t.Click(TaiXiu(std::string("Keypad/") + key));
    }
    int ClonesUnder(const std::string& path) {
        int clones = 0;
        for (const auto& child : t.Find(TaiXiu(path))->Children()) {
            if (child->Name().find("Clone") != std::string::npos) ++clones;
        }
        return clones;
    }
    // The chat list's shown lines, oldest first.
    std::vector<std::string> ChatLines() {
        std::vector<std::string> lines;
        for (const auto& child : t.Find(TaiXiu("Chat/Lines/Content"))->Children()) {
            if (!child->ActiveSelf()) continue;
            if (auto* text = child->GetComponent<engine::Text>()) lines.push_back(text->VisibleText());
        }
        return lines;
    }
};

// The window and the launcher hand the Tai Xiu pushes to each other: the
// launcher watches while the window is closed, the window owns them while it
// is open, and closing says goodbye to the server and hands them back.
TEST_F(TaiXiuWindowTest, OpeningAndClosingHandTheRoundOverWithTheLauncher) {
    StartSignedIn();
    t.Find(kLauncher)->SetActive(true);
    t.Step();
    ASSERT_TRUE(MiniGameControl::instance->Watching());
    EXPECT_EQ(CountSent("TAIXIU.ENTER"), 1);
    Push(TaiXiuEnterReply(BettingRound(25)));
    EXPECT_EQ(t.GetText(std::string(kLauncher) + "/CountDown/Seconds"), "25");

    OpenTaiXiu(BettingRound(40));
    EXPECT_FALSE(MiniGameControl::instance->Watching());
    EXPECT_FALSE(t.IsActive(std::string(kLauncher) + "/CountDown"));
    EXPECT_EQ(CountSent("TAIXIU.ENTER"), 2);
    EXPECT_EQ(Text("PlayersTai"), "(1,234)");
    EXPECT_EQ(Text("PotTai"), "15,250,000");
    EXPECT_EQ(Text("Session"), "#12345");
    EXPECT_EQ(Text("Phase"), "ĐẶT CỬA");
    EXPECT_EQ(Text("Countdown"), "00:40");
    EXPECT_EQ(ClonesUnder("Strip"), 5);
    EXPECT_EQ(t.Find(TaiXiu("Strip"))->Children().back()->Name(), "Latest")
        << "the highlight follows the newest entry";

    // A push now reaches the window, not the launcher.
    Push(TaiXiuStartPush(30, 12345));
    EXPECT_EQ(Text("Session"), "#12,345");
    EXPECT_EQ(t.GetText(std::string(kLauncher) + "/CountDown/Seconds"), "");

    t.Click(TaiXiu("Close"));
    t.StepSeconds(0.4);
    EXPECT_FALSE(t.IsActive(kTaiXiu));
    EXPECT_EQ(CountSent("TAIXIU.EXIT"), 1);
    EXPECT_TRUE(MiniGameControl::instance->Watching());
    EXPECT_EQ(CountSent("TAIXIU.ENTER"), 3) << "the launcher asks for the state again";
    Push(TaiXiuSellGatePush(4));
    EXPECT_EQ(t.GetText(std::string(kLauncher) + "/CountDown/Seconds"), "4");
}

// A typed bet: one request however often confirm is tapped, the keypad's
// confirm key off until the answer, and the amount credited to the door it
// was sent for even when the player picked the other door meanwhile.
TEST_F(TaiXiuWindowTest, ABetGoesOutOnceAndIsCreditedToItsOwnDoor) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    TypeBet("EntryTai", {"Key1", "Key0", "Key000"});
    EXPECT_EQ(Text("EntryTai/Label"), "10,000");
    t.Click(TaiXiu("Keypad/Confirm"));
    EXPECT_FALSE(t.IsActive(TaiXiu("Keypad")));
    EXPECT_EQ(Text("EntryTai/Label"), "ĐẶT CƯỢC");
    ASSERT_EQ(CountSent("TAIXIU.BET"), 1);
    core::IncomingPacket bet = SentOf("TAIXIU.BET").front();
    EXPECT_EQ(bet.ReadInt64(), 10000);
    EXPECT_EQ(bet.ReadByte(), kTai);

    // Before the answer: the other door, and confirm again (twice).
    TypeBet("EntryXiu", {"Key5"});
    EXPECT_FALSE(t.GetButton(TaiXiu("Keypad/Confirm"))->Interactable());
    TXControl::instance->OpenVirtualKeyBoard(key::kConfirm);
    TXControl::instance->OpenVirtualKeyBoard(key::kConfirm);
    EXPECT_EQ(CountSent("TAIXIU.BET"), 1) << "a double tap sends one paid request";

    Push(TaiXiuEmptyReply("TAIXIU.BET"));
    EXPECT_EQ(Text("OwnTai"), "10,000");
    EXPECT_EQ(Text("OwnXiu"), "0");
    EXPECT_EQ(TXControl::instance->BalanceFigure(), 1250000) << "a bet never lowers the figure";

    // A refused bet changes nothing and lets the next one go.
    t.Click(TaiXiu("Keypad/Confirm"));
    ASSERT_EQ(CountSent("TAIXIU.BET"), 2);
    core::OutgoingPacket refusal("TAIXIU.BET");
    refusal.WriteCommand();
    refusal.WriteByte(1);
    refusal.WriteUnicodeString("NotEnoughAmount");
    Push(refusal.ToBytes());
    EXPECT_FALSE(TXControl::instance->BetInFlight());
    EXPECT_EQ(Text("OwnXiu"), "0");
    TypeBet("EntryXiu", {"Key2"});
    t.Click(TaiXiu("Keypad/Confirm"));
    EXPECT_EQ(CountSent("TAIXIU.BET"), 3);
}

TEST_F(TaiXiuWindowTest, TheKeypadWorksOnlyWhileBettingAndTheSaleClosesIt) {
    StartSignedIn();
    TaiXiuState prepare = BettingRound();
    prepare.phase = "prepare";
    prepare.own_bets = {5000, 0};
    OpenTaiXiu(prepare);
    EXPECT_EQ(Text("Phase"), "CHUẨN BỊ");
    EXPECT_EQ(Text("PotTai"), "0") << "a prepare phase starts the round afresh";
    t.Click(TaiXiu("EntryTai"));
    EXPECT_FALSE(t.IsActive(TaiXiu("Keypad")));

    Push(TaiXiuStartPush(30, 12346));
    TypeBet("EntryTai", {"Key7"});
    EXPECT_TRUE(t.IsActive(TaiXiu("Keypad")));
    Push(TaiXiuSellGatePush(5));
    EXPECT_FALSE(t.IsActive(TaiXiu("Keypad")));
    EXPECT_EQ(Text("EntryTai/Label"), "ĐẶT CƯỢC");
    EXPECT_EQ(Text("Phase"), "CÂN CỬA");
    EXPECT_EQ(CountSent("TAIXIU.BET"), 0);
}

// A window opened mid-round starts from what the player already has on the
// doors, so the refund is what really comes back; a later notice is not cut
// short by an earlier one's timer.
TEST_F(TaiXiuWindowTest, ARefundIsMeasuredAgainstTheOwnBetsOfTheOpeningReply) {
    StartSignedIn();
    TaiXiuState round = BettingRound();
    round.own_bets = {10000, 0};
    OpenTaiXiu(round);
    EXPECT_EQ(Text("OwnTai"), "10,000");
    EXPECT_EQ(TXControl::instance->OwnBet(kTai), 10000);

    Push(TaiXiuRefundPush({3000, kTai}));
    EXPECT_EQ(Text("Notice/Text"), "Trả lại 7,000 Gold\ncửa TÀI");
    EXPECT_EQ(Text("PotTai"), "3,000");
    EXPECT_EQ(Text("Balance/Amount"), "1,257,000");

    t.StepSeconds(2);
    Push(TaiXiuRoundResultPush(-20000));
    EXPECT_EQ(Text("Notice/Text"), "- 20,000");
    t.StepSeconds(2.5);  // the refund's 4 s are over
    EXPECT_TRUE(t.IsActive(TaiXiu("Notice"))) << "the newer notice keeps its own 3 s";
    t.StepSeconds(0.6);
    EXPECT_FALSE(t.IsActive(TaiXiu("Notice")));

    // A refund naming a door that does not exist is dropped whole.
    Push(TaiXiuRefundPush({3000, 2}));
    EXPECT_FALSE(t.IsActive(TaiXiu("Notice")));
    EXPECT_EQ(Text("Balance/Amount"), "1,257,000");
    EXPECT_TRUE(t.Logs().Contains("TAIXIU.REFUND")) << t.Logs().Text();
}

TEST_F(TaiXiuWindowTest, TheDiceShowAfterTheResultOrUnderTheBowlInSqueezeMode) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    Push(TaiXiuResultPush({{3, 5, 6}, kTai, 15}));
    t.StepSeconds(1.2);
    EXPECT_FALSE(t.IsActive(TaiXiu("DiceTray/Die0")));
    t.StepSeconds(0.2);
    EXPECT_EQ(t.GetImage(TaiXiu("DiceTray/Die2"))->Sprite(), "dice_6");
    EXPECT_EQ(Text("ResultBadge/Sum"), "14\nđiểm");
    EXPECT_TRUE(t.IsActive(TaiXiu("ResultBadge")));
    EXPECT_FALSE(t.IsActive(TaiXiu("Bowl")));

    // Squeeze mode: the bowl covers the dice until a third of the phase is left.
    Push(TaiXiuGameOverPush({0, 1}));
    Push(TaiXiuPreparePush(3));
    t.Click(TaiXiu("Tools/Squeeze"));
    EXPECT_TRUE(TXControl::instance->SqueezeMode());
    EXPECT_EQ(t.GetImage(TaiXiu("Tools/Squeeze/Icon"))->Sprite(), "tx_hand_on");
    Push(TaiXiuStartPush(5, 12346));
    Push(TaiXiuResultPush({{1, 2, 3}, kXiu, 15}));
    t.StepSeconds(1.5);
    EXPECT_TRUE(t.IsActive(TaiXiu("Bowl")));
    EXPECT_FALSE(t.IsActive(TaiXiu("ResultBadge")));
    t.StepSeconds(8);  // 15 - 9 = 6 s left
    EXPECT_TRUE(t.IsActive(TaiXiu("Bowl")));
    t.StepSeconds(1.1);
    EXPECT_FALSE(t.IsActive(TaiXiu("Bowl"))) << "lifted by itself with 5 s left";
    EXPECT_TRUE(t.IsActive(TaiXiu("ResultBadge")));
}

TEST_F(TaiXiuWindowTest, TheBowlDraggedOutOfItsAreaLifts) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    TXControl::instance->Molding();
    Push(TaiXiuResultPush({{2, 2, 2}, kXiu, 15}));
    t.StepSeconds(1.5);
    ASSERT_TRUE(t.IsActive(TaiXiu("Bowl")));
    t.Drag(TaiXiu("Bowl"), {0, -40});
    t.Step(2);
    EXPECT_TRUE(t.IsActive(TaiXiu("Bowl"))) << "still inside the area";
    t.Drag(TaiXiu("Bowl"), {400, 0});
    t.Step(2);
    EXPECT_FALSE(t.IsActive(TaiXiu("Bowl")));
    EXPECT_TRUE(t.IsActive(TaiXiu("ResultBadge")));
}

TEST_F(TaiXiuWindowTest, AtGameOverTheBalanceCountsUpToTheSessionBalance) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    core::SessionData::Chip = 1300000;
    Push(TaiXiuGameOverPush({1, 0, 0}));
    EXPECT_EQ(ClonesUnder("Strip"), 3);
    t.StepSeconds(0.25);
    const std::string half = Text("Balance/Amount");
    EXPECT_NE(half, "1,250,000");
    EXPECT_NE(half, "1,300,000");
    t.StepSeconds(1);
    EXPECT_EQ(Text("Balance/Amount"), "1,300,000");
}

// The trend chart is drawn once however often it is opened, and while it
// (or the history) is open the window stays.
TEST_F(TaiXiuWindowTest, TheTrendChartDrawsOneSetOfPointsAndHoldsTheWindowOpen) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());
    const std::vector<ReportEntry> report = {{80, {1, 2, 3}, 6}, {81, {3, 4, 5}, 12}};
    const std::string sums = "TrendPanel/Chart/Content/Sums";
    const std::string dice = "TrendPanel/Chart/Content/Dice";
    for (int opened = 0; opened < 2; ++opened) {
        TXControl::instance->OpenTrack(true);
        Push(TaiXiuReportReply(report));
    }
    EXPECT_EQ(ClonesUnder(sums), 3) << "two points and one line";
    EXPECT_EQ(ClonesUnder(dice), 9) << "six points and three lines";
    EXPECT_EQ(Text("TrendPanel/LatestSession"), "Phiên gần nhất (#81)");
    EXPECT_EQ(Text("TrendPanel/LatestResult"), "Tài12 (3, 4, 5)");
    engine::Node* latest = t.Find(TaiXiu(sums))->Children().back().get();
    EXPECT_EQ(latest->GetComponent<engine::Image>()->Sprite(), "tx_point_xiu")
        << "the oldest point is drawn last, at the right";

    t.Click(TaiXiu("Close"));
    t.StepSeconds(0.4);
    EXPECT_TRUE(t.IsActive(kTaiXiu)) << "the chart holds the window";
    t.Click(TaiXiu("TrendPanel/Close"));
    EXPECT_EQ(ClonesUnder(sums), 0);
    EXPECT_EQ(ClonesUnder(dice), 0);
}

TEST_F(TaiXiuWindowTest, AStripEntryOpensItsSessionAndTheHistoryListsTheOwnBets) {
    StartSignedIn();
    OpenTaiXiu(BettingRound());  // five strip entries
    t.Click(TaiXiu("Strip/0 Clone"));
    std::vector<ReportEntry> report;
    for (int session = 1; session <= 30; ++session) report.push_back({session, {1, 1, 1}, 3});
    Push(TaiXiuReportReply(report));
    ASSERT_EQ(CountSent("TAIXIU.MATCH_INFO"), 1);
    EXPECT_EQ(SentOf("TAIXIU.MATCH_INFO").front().ReadInt32(), 26);
    Push(TaiXiuSessionDetailsReply({{6, 5, 4}, kXiu}));
    EXPECT_TRUE(t.IsActive(TaiXiu("SessionDetails")));
    EXPECT_EQ(Text("SessionDetails/Session"), "#26");
    EXPECT_EQ(Text("SessionDetails/Sum"), "15");
    EXPECT_EQ(t.GetImage(TaiXiu("SessionDetails/Dice/Die0"))->Sprite(), "dice_6");
    t.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(t.Find(TaiXiu("SessionDetails/LightTai"))->LocalScale().x, 2);
    EXPECT_LT(t.Find(TaiXiu("SessionDetails/LightXiu"))->LocalScale().x, 2) << "the winner pulses";
    // At their resting scale of 2 both lights stay inside the panel and clear of the sum.
    const engine::Node* panel = t.Find(TaiXiu("SessionDetails"));
    const engine::Node* sum = t.Find(TaiXiu("SessionDetails/Sum"));
    for (const char* light : {"SessionDetails/LightTai", "SessionDetails/LightXiu"}) {
        const engine::Node* node = t.Find(TaiXiu(light));
        const float centre = node->LocalPosition().x, half = node->Size().x;  // half of twice the size
        EXPECT_LE(std::abs(centre) + half, panel->Size().x / 2) << light;
        EXPECT_GE(std::abs(centre) - half, sum->Size().x / 2) << light;
        EXPECT_LE(node->Size().y * 2, panel->Size().y) << light;
    }
    t.Click(TaiXiu("SessionDetails/Close"));

    t.Click(TaiXiu("Tools/History"));
    Push(TaiXiuHistoryReply({{"#1", "20:41", "Tài", "10,000", "4 3 5", "12", "<b>0</b>", "19,800"}}));
    const std::string row = "HistoryPanel/Rows/Content/Row(Clone)/";
    EXPECT_EQ(Text(row + "Cell0"), "#1");
    EXPECT_EQ(Text(row + "Cell2"), "10,000");
    EXPECT_EQ(Text(row + "Cell3"), "4 3 5=12");
    EXPECT_EQ(Text(row + "Cell4"), "Tài");
    EXPECT_EQ(Text(row + "Cell5"), "19,800");
    EXPECT_EQ(t.GetTextComponent(TaiXiu(row + "Cell6"))->VisibleText(), "0")
        << "the server's mark-up is not the client's";
}


// The chat beside the round: a typed line and a quick phrase each show as
// the player's own line, and the name and text stay plain text.
TEST_F(TaiXiuWindowTest, TypedAndQuickChatLinesShowAsTheOwnLine) {
    StartSignedIn();
    core::SessionData::UserName = "<b>demo</b>";
    OpenTaiXiu(BettingRound());
    t.Click(TaiXiu("Chat/Send"));
    EXPECT_TRUE(ChatLines().empty()) << "an empty input sends nothing";

    t.Type(TaiXiu("Chat/Input"), "Tài <i>nhé</i>");
    t.Click(TaiXiu("Chat/Send"));
    t.Click(TaiXiu("Chat/QuickButton"));
    EXPECT_TRUE(t.IsActive(TaiXiu("Chat/QuickChat")));
    t.Click(TaiXiu("Chat/QuickChat/Phrase1"));
    EXPECT_FALSE(t.IsActive(TaiXiu("Chat/QuickChat")));
    t.StepSeconds(0.6);

    const std::vector<std::string> lines = ChatLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "<b>demo</b>: Tài <i>nhé</i>");
    EXPECT_EQ(lines[1], "<b>demo</b>: Tài nè!");
    EXPECT_EQ(t.Get<engine::InputField>(TaiXiu("Chat/Input"))->GetText(), "");
}

}  // namespace
}  // namespace minigames::test
