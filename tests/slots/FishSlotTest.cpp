// The Fish slot on its downloaded scene, over the fake socket and the fixed
// frame clock: opening and the bet picker, a spin from the button to the
// presentation, the line chooser, trial play, refused spins, pots per level,
// the panels, and the balloon drop from its start to the Fish screen's
// return (player drops, automatic drops, show-up, a refused drop).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "slots/fish/BalloonDrop.h"
#include "slots/fish/FishGameControllUI.h"
#include "slots/fish/FishGameController.h"
#include "tests/shell/JackpotBannerChecks.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

using State = FishGameControllUI::SpinState;
// The panel that opens and closes with the bonus. The BallonsDropManager component sits one node
// higher, on "Fish/BalloonDrop", so it is looked up without this prefix.
const std::string kDrop = "Fish/BalloonDrop/Panel";

// The helpers mirror a round of play: open the screen, answer the level list, pick a level, click
// spin, reply, let the reels settle. No helper answers a spin on its own except SpinIntoBonus, so
// a test that calls Spin must send the reply itself or the reels keep turning.
class FishTest : public SlotFixture<tables::test::TableTest> {
  protected:
    FishGameControllUI& OpenFish() {
        // The theme is set before the shell starts, and the scene is loaded only once the link is
        // up, because opening the screen already sends its first request.
        theme_ = Fish;
        StartShellAndLink();
        t.LoadScene("Fish");
        t.Step(3);
        EXPECT_NE(FishGameControllUI::instance.Get(), nullptr) << t.Logs().Text();
        return *FishGameControllUI::instance;
    }
    // Writes the level count, then that many levels from the front of the list. AnswerInfo(3)
    // sends 100, 500 and 1000 and leaves out 10000, since the countdown reaches zero at the
    // fourth. Counts above four would announce levels that are not written.
    void AnswerInfo(int levels = 4) {
        Fields info;
        info.Byte(levels);
        for (const int level : {100, 500, 1000, 10000}) {
            if (levels-- > 0) info.Int32(level);
        }
        // Three prize rows, each a symbol, how many of it are needed, and the prize text. Symbol 2
        // is the pot symbol, with one row; symbol 1 has two rows, which the guide test expects to
        // see joined in one block.
        info.Byte(3)
            .Byte(2).Byte(3).Unicode("Nổ hũ")
            .Byte(1).Byte(3).Unicode("x20")
            .Byte(1).Byte(4).Unicode("x80");
        Reply(info.Reply("69C.GET_INFO"));
    }
    // Opens the screen, answers the levels and picks level `level` (0-based).
    FishGameControllUI& OpenAtLevel(int level = 0) {
        FishGameControllUI& screen = OpenFish();
        AnswerInfo();
        // The button names count from 1 while `level` counts from 0. The click works only after
        // AnswerInfo, because the level buttons are locked until the levels arrive.
        t.Click("Fish/BetPicker/Level" + std::to_string(level + 1));
        t.Step();
        return screen;
    }
    // Goes through the real button, so nothing is sent when the screen refuses the spin. Tests
    // rely on this to check that a refused click leaves the count of sent packets unchanged.
    void Spin() {
        t.Click("Fish/Bottom/Spin");
        t.Step();
    }
    // Covers the whole stop sequence, which begins with the server's answer or refusal. Called
    // before either of them, it would leave the reels still moving.
    void SettleReels() { t.StepSeconds(2.1); }
    bool Clickable(const std::string& path) {
        return t.IsActive(path) && t.GetButton(path)->IsInteractable();
    }
    // Fifteen symbols without the pot symbol. What counts as a win is the line list in the reply,
    // not these symbols: the auto-spin bonus test sends this same board together with a winning
    // line.
    static std::vector<int> Misses() { return {5, 6, 7, 8, 9, 5, 6, 7, 8, 9, 5, 6, 7, 8, 9}; }
    // Before the link is up there is no socket, and the answer is then an empty list, not a null
    // access.
    std::vector<std::vector<std::uint8_t>> SentFrames() const override {
        return socket_ ? socket_->Sent() : std::vector<std::vector<std::uint8_t>>{};
    }
    // Spins into a bonus of `balls` balls (no winning line) and lets it open.
    BallonsDropManager& SpinIntoBonus(FishGameControllUI& screen, int balls) {
        Spin();
        // The last argument is the number of balls. With no winning line there is nothing to
        // present first, so 0.6 s after the reels settle is enough for the bonus to open.
        Reply(SpinFrame(Misses(), {}, 0, balls));
        SettleReels();
        t.StepSeconds(0.6);
        EXPECT_EQ(screen.State(), State::Bonus);
        EXPECT_TRUE(t.IsActive(kDrop));
        return *t.Find("Fish/BalloonDrop")->GetComponent<BallonsDropManager>();
    }
    // Seven rates, mirrored around the middle slot. The board shows each one times the bet: at bet
    // 100 the outer 20 reads "2K" and the middle 1 reads "100".
    void AnswerSlotValues() {
        Fields values;
        values.Byte(7);
        for (const int rate : {20, 5, 2, 1, 2, 5, 20}) values.Int32(rate);
        Reply(values.Reply("DROPBALL.GET_INFO"));
    }
    // `win` is the amount paid and `rate` its multiple of the bet, so at bet 100 a win of 500 goes
    // with rate 5. The caller keeps the two in step.
    void AnswerDrop(std::int32_t win, std::int32_t rate) {
        Reply(Fields().Int32(win).Int32(rate).Byte(0).Reply("DROPBALL.START"));
    }
    // The balloon's whole fall: sixteen hops of 0.35 s.
    void Fall() { t.StepSeconds(16 * 0.35 + 0.1); }
};

TEST_F(FishTest, TheScreenOpensOnTheBetPickerWhoseLevelsWaitForTheServer) {
    FishGameControllUI& screen = OpenFish();
    // Opening the screen sends the request by itself; no click is needed.
    EXPECT_EQ(CountSent("69C.GET_INFO"), 1u);
    EXPECT_TRUE(t.IsActive("Fish/BetPicker"));
    EXPECT_FALSE(t.GetButton("Fish/BetPicker/Level1")->IsInteractable());
    EXPECT_FALSE(t.GetButton("Fish/BetPicker/Trial")->IsInteractable());
    t.Click("Fish/BetPicker/Level1");  // nothing to take yet
    t.Step();
    EXPECT_TRUE(t.IsActive("Fish/BetPicker"));
    // Calls the screen directly, past the locked button, to show that the spin itself also checks
    // for the levels.
    screen.NewSpin();
    t.Step();
    EXPECT_EQ(CountSent("69C.START"), 0u) << "no spin before the levels";

    // Three levels for four buttons, so the last button has no bet behind it and must stay locked.
    AnswerInfo(3);
    EXPECT_TRUE(t.GetButton("Fish/BetPicker/Level3")->IsInteractable());
    EXPECT_FALSE(t.GetButton("Fish/BetPicker/Level4")->IsInteractable())
        << "a level the server did not send stays locked";
    EXPECT_EQ(t.GetText("Fish/BetPicker/Level2/Bet"), "500");
    t.Click("Fish/BetPicker/Level2");
    t.Step();
    EXPECT_FALSE(t.IsActive("Fish/BetPicker"));
    EXPECT_EQ(screen.Game()->Info().Amount, 500);
    EXPECT_EQ(t.GetText("Fish/Bottom/Bet/Value"), "500");
    // All 20 lines are chosen at the start, so the total is 500 x 20 = 10,000.
    EXPECT_EQ(t.GetText("Fish/Bottom/Total/Value"), "10,000");
    EXPECT_EQ(t.GetText("Fish/LinePanel/Total"), "10,000") << "the chooser's total follows the bet";
}

TEST_F(FishTest, TheJackpotBannerCoversNoControlOrSymbol) {
    OpenAtLevel(0);
    t.Find("Fish/FreeSpins")->SetActive(true);  // free spins running: their strip shows too
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the entries that are covered.
    EXPECT_EQ(shell::test::CoveredByJackpotBanner(t, "Fish"), std::vector<std::string>{});
}

TEST_F(FishTest, ASpinSendsTheBetAndLinesAndShowsTheServersResult) {
    FishGameControllUI& screen = OpenAtLevel(2);  // 1000
    Spin();
    ASSERT_EQ(CountSent("69C.START"), 1u);
    // Each read moves the packet on, so the reads must follow the order of sending: bet, line
    // count, one byte per line, trial byte, game name and a closing byte.
    core::IncomingPacket start = SentOf("69C.START").front();
    EXPECT_EQ(start.ReadInt32(), 1000);
    // The count must be right before the loop below, or every later read would land on the wrong
    // field.
    ASSERT_EQ(start.ReadByte(), 20);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(start.ReadByte(), i);
    EXPECT_EQ(start.ReadByte(), 0) << "real play";
    EXPECT_EQ(start.ReadUnicodeString(), "wild");
    EXPECT_EQ(start.ReadByte(), 1);
    EXPECT_FALSE(t.GetButton("Fish/Bottom/Spin")->IsInteractable());

    std::vector<int> symbols = {3, 1, 4, 2, 1, 6, 7, 1, 8, 5, 1, 6, 9, 1, 4};
    // Each winning line gives its line index, the symbol and how many of it count. The amount won
    // is the total for both lines.
    Reply(SpinFrame(symbols, {{0, 1, 3}, {3, 1, 3}}, 3600));
    EXPECT_EQ(t.GetImage("Fish/Board/Reels/Reel1/Cell1")->OverrideSprite(), "fish_sym_1");
    EXPECT_EQ(t.GetImage("Fish/Board/Reels/Reel2/Cell2")->OverrideSprite(), "fish_hu_3")
        << "the pot symbol shows the picture of bet 1000";
    SettleReels();
    EXPECT_EQ(screen.State(), State::Presenting);
    // Each line is drawn with five segments: one to its label and four between its five cells. Two
    // lines make ten, and the later line-by-line display is down to five.
    EXPECT_EQ(screen.DrawnSegments(), 10u) << "both winning lines drawn at once";
    // Past the moment when the controls return after a plain win, and long enough for the win to
    // count up to its full value.
    t.StepSeconds(1.2);
    EXPECT_EQ(t.GetText("Fish/Bottom/LastWin/Value"), "3,600");
    EXPECT_EQ(screen.State(), State::Idle);
    EXPECT_TRUE(t.GetButton("Fish/Bottom/Spin")->IsInteractable());
    t.StepSeconds(1.3);  // the line-by-line display lights the first line's cells
    EXPECT_EQ(screen.DrawnSegments(), 5u);

    // The next spin clears what the last one drew.
    Spin();
    EXPECT_EQ(screen.DrawnSegments(), 0u);
}

TEST_F(FishTest, TheChooserCountsAtOnceAndTheSpinTakesItsLinesWhenItCloses) {
    FishGameControllUI& screen = OpenAtLevel(0);
    t.Click("Fish/Bottom/Lines");
    t.Step();
    ASSERT_TRUE(t.IsActive("Fish/LinePanel"));
    t.Click("Fish/LinePanel/None");
    t.Click("Fish/LinePanel/Line3");
    t.Click("Fish/LinePanel/Line5");
    t.Step();
    EXPECT_EQ(t.GetText("Fish/LinePanel/Count"), "2");
    EXPECT_EQ(t.GetText("Fish/LinePanel/Total"), "200");
    EXPECT_EQ(t.GetImage("Fish/LinePanel/Line3")->Sprite(), "slot_line_on");
    EXPECT_EQ(t.GetImage("Fish/LinePanel/Line4")->Sprite(), "slot_line_off");
    EXPECT_EQ(screen.Game()->Info().Indexes.size(), 20u) << "the request's lines wait for the close";
    t.Click("Fish/LinePanel/Close");
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive("Fish/LinePanel"));
    EXPECT_EQ(screen.Game()->Info().Indexes, (std::vector<int>{2, 4}));
    Spin();
    core::IncomingPacket start = SentOf("69C.START").back();
    start.ReadInt32();
    EXPECT_EQ(start.ReadByte(), 2);
    EXPECT_EQ(start.ReadByte(), 2);
    EXPECT_EQ(start.ReadByte(), 4);
    // The spin has to be answered and finished before the chooser is used again, since the
    // controls are locked while it runs.
    Reply(SpinFrame(Misses()));
    SettleReels();
    t.Step();

    // No line: the spin button does nothing.
    t.Click("Fish/Bottom/Lines");
    t.Click("Fish/LinePanel/None");
    t.Click("Fish/LinePanel/Close");
    t.StepSeconds(0.2);
    Spin();
    // The one packet is the earlier spin with two lines; the click without a line added none.
    EXPECT_EQ(CountSent("69C.START"), 1u);
}

TEST_F(FishTest, TrialPlayBetsTheLastLevelWithoutAutoSpinOrChooser) {
    FishGameControllUI& screen = OpenFish();
    AnswerInfo();
    t.Click("Fish/BetPicker/Trial");
    t.Step();
    EXPECT_EQ(screen.Game()->Info().Amount, 10000);
    EXPECT_FALSE(t.GetButton("Fish/Bottom/Auto")->IsInteractable());
    // The button is locked, so the action is called directly to show that trial play refuses
    // auto-spin there as well.
    screen.DoAction("changeAutoSpin");
    EXPECT_FALSE(screen.AutoSpin());
    t.Click("Fish/Bottom/Lines");
    t.Step();
    EXPECT_FALSE(t.IsActive("Fish/LinePanel"));
    Spin();
    core::IncomingPacket start = SentOf("69C.START").back();
    EXPECT_EQ(start.ReadInt32(), 10000);
    // Reads the line count once and then skips that many bytes, which leaves the reader on the
    // trial byte whatever the number of lines.
    for (int i = 0, n = start.ReadByte(); i < n; ++i) start.ReadByte();
    EXPECT_EQ(start.ReadByte(), 1) << "the trial byte";
}

TEST_F(FishTest, ARefusedOrBrokenSpinStopsTheReelsAndGivesTheControlsBack) {
    FishGameControllUI& screen = OpenAtLevel(0);
    screen.DoAction("changeAutoSpin");  // auto-spin sends the first spin
    ASSERT_TRUE(screen.AutoSpin());
    t.StepSeconds(10);
    EXPECT_EQ(screen.State(), State::Waiting) << "the reels wait for the answer, however long";
    EXPECT_TRUE(screen.Reels().Moving());
    Refuse("69C.START", "Số dư không đủ để quay.");
    EXPECT_FALSE(screen.AutoSpin()) << "a refusal ends auto-spin";
    // A refusal does not halt the reels at once. They run through the same stop sequence as after
    // a result, and only then do the controls return.
    SettleReels();
    EXPECT_EQ(screen.State(), State::Idle);
    EXPECT_TRUE(t.GetButton("Fish/Bottom/Spin")->IsInteractable());

    Spin();
    std::vector<int> symbols = Misses();
    symbols[4] = 10;  // no such symbol
    // One symbol outside the known range makes the reply unusable. The round must still end in
    // Idle, just as after a refusal, so that the player can spin again.
    Reply(SpinFrame(symbols));
    SettleReels();
    EXPECT_EQ(screen.State(), State::Idle);
}

TEST_F(FishTest, AJackpotEndsAutoSpinAndShowsOnlyItsPopup) {
    FishGameControllUI& screen = OpenAtLevel(0);
    screen.DoAction("changeAutoSpin");
    // A full board of pot symbols with both the big-win and the jackpot flag set. The jackpot
    // popup takes precedence, and the amount also goes to the big-win field.
    Reply(SpinFrame(std::vector<int>(15, 2), {{0, 2, 5}}, 512500, 0, true, true));
    SettleReels();
    EXPECT_FALSE(screen.AutoSpin());
    EXPECT_TRUE(t.IsActive("Fish/JackpotPopup"));
    EXPECT_FALSE(t.IsActive("Fish/BigWinPopup"));
    t.StepSeconds(3.0);
    EXPECT_EQ(t.GetText("Fish/JackpotPopup/Amount"), "512,500");
    EXPECT_EQ(t.GetText("Fish/Bottom/BigWin/Value"), "512,500");
    EXPECT_EQ(CountSent("69C.START"), 1u) << "the next spin is the player's";
}

TEST_F(FishTest, PotsAreKeptPerLevelAndABetChangeShowsItsOwnAtOnce) {
    FishGameControllUI& screen = OpenAtLevel(0);
    // The push names two games, each with its own pairs of bet and pot. The value 1 belongs to the
    // other game at bet 100 and must not be shown; "wild", this slot's name, brings pots for 100
    // and 500.
    core::SessionData::RaiseBirdChestFishPotChanged(
        Fields().Byte(2).Unicode("thor_lightning").Byte(1).Int32(100).Int32(1)
            .Unicode("wild").Byte(2).Int32(100).Int32(512500).Int32(500).Int32(2734000)
            .Reader());
    // A pushed pot gets time to reach its value on screen. After the bet change below a single
    // step must do, because the stored pot is shown directly.
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText("Fish/Top/Pot/Value"), "512,500");
    t.Click("Fish/Bottom/Bet");
    t.Step();
    t.Click("Fish/BetPicker/Level2");
    t.Step();
    EXPECT_EQ(t.GetText("Fish/Top/Pot/Value"), "2,734,000");
    EXPECT_EQ(screen.Game()->LastPotValue(), 2734000);
}

TEST_F(FishTest, TheHistoryAlwaysReplacesItsRowsAndTheGloryBoardFiltersItsTabs) {
    OpenAtLevel(0);
    t.Click("Fish/Top/History");
    t.Step();
    Reply(Fields().Byte(1).Int64(700201).Unicode("25/12 13:10").Unicode("").Unicode("2,000")
              .Unicode("+3,500").Unicode("1,203,500").Reply("MATCH.HISTORY"));
    engine::RowList* history = t.Find("Fish/History/List")->GetComponent<engine::RowList>();
    t.Step();
    EXPECT_EQ(history->Count(), 1u);
    t.Click("Fish/Top/History");
    t.Step();
    // A reply with no rows has to clear the list too; otherwise the row from the first opening
    // would still be there.
    Reply(Fields().Byte(0).Reply("MATCH.HISTORY"));
    t.Step();
    EXPECT_EQ(history->Count(), 0u) << "an empty history shows no old rows";

    t.Click("Fish/Top/Glory");
    t.Step();
    // Fields are split by "|". The fifth is the jackpot flag: only the first row has it, so the
    // first tab shows one row. The other tab takes the remaining two, including the row whose
    // flags are both false.
    Reply(Fields().Byte(3).Unicode("10/05/2019-21:03:11|ca_map|1,000|5,120,000|true|false")
              .Unicode("10/05/2019-21:04:00|<b>sao</b>|500|250,000|false|true")
              .Unicode("10/05/2019-21:05:00|khach|100|60,000|false|false")
              .Reply("69C.GLORY_BOARD"));
    t.Step();
    engine::RowList* glory = t.Find("Fish/Glory/List")->GetComponent<engine::RowList>();
    ASSERT_EQ(glory->Count(), 1u);
    EXPECT_EQ(glory->Rows()[0]->GetComponent<kit::GloryRowView>()->time->GetText(),
              "10/05/2019 21:03:11");
    t.Click("Fish/Glory/BigWins");
    t.Step();
    ASSERT_EQ(glory->Count(), 2u) << "every row without the jackpot flag";
    EXPECT_EQ(glory->Rows()[0]->GetComponent<kit::GloryRowView>()->account->GetText(), "sao")
        << "a name's mark-up is dropped";
}

TEST_F(FishTest, TheGuideBuildsABlockPerSymbolAndFillsThePotBlock) {
    OpenAtLevel(1);  // 500
    t.Click("Fish/Top/Guide");
    t.Step();
    // The info reply arrives again with the guide open, and its prize rows fill the blocks. Symbol
    // 1's two rows share one block, while symbol 2's row goes to the pot block and not to the
    // list.
    AnswerInfo();
    t.Step();
    EXPECT_TRUE(t.IsActive("Fish/Guide"));
    engine::RowList* guide = t.Find("Fish/Guide/List")->GetComponent<engine::RowList>();
    ASSERT_EQ(guide->Count(), 1u) << "the pot symbol has its own block";
    EXPECT_EQ(guide->Rows()[0]->GetComponent<FishGuideRowView>()->prizes->GetText(), "3 = x20\n4 = x80");
    EXPECT_EQ(t.GetText("Fish/Guide/PotBlock/Pot1/Text"), "3 = Nổ hũ");
    // The pot picture follows the level: bet 500 is the second level and shows picture 2, as bet
    // 1000 shows picture 3.
    EXPECT_EQ(t.GetImage("Fish/Guide/PotBlock/Pot1/Image")->Sprite(), "fish_hu_2");
}

// ---- the balloon drop ------------------------------------------------------------------------

TEST_F(FishTest, BonusBallsWithoutALineOpenTheDropWhichPlaysToItsEnd) {
    FishGameControllUI& screen = OpenAtLevel(0);
    BallonsDropManager& drop = SpinIntoBonus(screen, 2);
    ASSERT_EQ(CountSent("DROPBALL.GET_INFO"), 1u);
    // The request carries the number of balls won by the spin.
    EXPECT_EQ(SentOf("DROPBALL.GET_INFO").front().ReadInt32(), 2);
    AnswerSlotValues();
    EXPECT_EQ(t.GetText(kDrop + "/Board/Slot1/Value"), "2K");
    EXPECT_EQ(t.GetText(kDrop + "/Board/Slot4/Value"), "100");
    EXPECT_EQ(t.GetText(kDrop + "/Side/Free"), "2");

    t.Click(kDrop + "/Board/Port3");
    t.Step();
    ASSERT_EQ(CountSent("DROPBALL.START"), 1u);
    core::IncomingPacket start = SentOf("DROPBALL.START").front();
    EXPECT_EQ(start.ReadInt32(), 100);
    EXPECT_EQ(start.ReadUnicodeString(), "dropball");
    EXPECT_EQ(start.ReadByte(), 0);
    EXPECT_FALSE(t.GetButton(kDrop + "/Side/ShowUp")->IsInteractable())
        << "no show-up while a drop is in flight";
    t.Click(kDrop + "/Board/Port4");
    t.Step();
    EXPECT_EQ(CountSent("DROPBALL.START"), 1u) << "one drop at a time";

    AnswerDrop(500, 5);
    // The total rises as soon as the reply arrives, before the balloon lands.
    EXPECT_EQ(t.GetText(kDrop + "/Side/Total"), "500");
    engine::Node* balloon = t.Find(kDrop + "/Board/Balloon");
    Fall();
    const auto* board = t.Find(kDrop + "/Board")->GetComponent<BallonsDrop>();
    ASSERT_EQ(board->NodePath().size(), fish::kMaxPathPegs);
    EXPECT_EQ(board->NodePath().front(), (fish::Peg{0, 6}));
    // At bet 100 the slots worth 500 are the second and the sixth, and the first match is taken.
    // Slot 2 ends in column 3 and slot 3 in column 5, which is two columns per slot.
    EXPECT_EQ(board->NodePath().back(), (fish::Peg{17, 3})) << "the first slot of 500";
    // Columns lie 56 apart, counted from -392, so column 3 is at -224.
    EXPECT_FLOAT_EQ(balloon->AnchoredPosition().x, -392 + 56 * 3);
    EXPECT_TRUE(t.IsActive(kDrop + "/WinPanel"));

    // A prize no slot shows lands in the nearest one, with a log line.
    t.Click(kDrop + "/Board/Port1");
    t.Step();
    // The slots show 2000, 500, 200 and 100. From 300 the distance to 200 is 100, while 500 and
    // 100 are both 200 away, so the balloon goes to a slot of 200.
    AnswerDrop(300, 3);
    Fall();
    EXPECT_EQ(board->NodePath().back(), (fish::Peg{17, 5})) << "200 is nearest to 300";
    EXPECT_NE(t.Logs().Text().find("no slot shows 300"), std::string::npos);
    // 500 + 300: the total adds what the server paid, not the 200 shown by the slot where the
    // balloon landed.
    EXPECT_EQ(drop.TotalWin(), 800);

    // The last ball: the closing countdown, the total from its second second, then the slot.
    EXPECT_FALSE(t.GetButton(kDrop + "/Board/Port1")->IsInteractable());
    t.StepSeconds(2.1);
    EXPECT_TRUE(t.IsActive(kDrop + "/TotalPanel"));
    EXPECT_EQ(screen.State(), State::Bonus);
    t.StepSeconds(3.0);
    EXPECT_FALSE(t.IsActive(kDrop));
    EXPECT_EQ(screen.State(), State::Idle);
    EXPECT_TRUE(t.GetButton("Fish/Bottom/Spin")->IsInteractable());
}

TEST_F(FishTest, WithoutATapTheDropPlaysByItselfAndAutoSpinResumesAfterIt) {
    FishGameControllUI& screen = OpenAtLevel(0);
    screen.DoAction("changeAutoSpin");
    Reply(SpinFrame(Misses(), {{0, 9, 3}}, 1500, 2));
    SettleReels();
    // Longer than the 0.6 s of a bonus without a line, because the winning line is presented
    // before the drop opens.
    t.StepSeconds(2.3);
    ASSERT_EQ(screen.State(), State::Bonus);
    EXPECT_FALSE(screen.AutoSpin()) << "auto-spin pauses for the bonus";
    AnswerSlotValues();
    t.Step();
    // The countdown of 15 s starts once the slot values are there. At 14 s it reads 1 and nothing
    // has been sent; the drop goes out when it runs out.
    EXPECT_EQ(t.GetText(kDrop + "/Auto/Text"), "Hệ thống tự động mở sau: 15");
    t.StepSeconds(14.0);
    EXPECT_EQ(CountSent("DROPBALL.START"), 0u);
    EXPECT_EQ(t.GetText(kDrop + "/Auto/Text"), "Hệ thống tự động mở sau: 1");
    t.StepSeconds(1.1);
    ASSERT_EQ(CountSent("DROPBALL.START"), 1u);
    AnswerDrop(100, 1);
    Fall();
    EXPECT_TRUE(t.GetButton(kDrop + "/Side/ShowUp")->IsInteractable())
        << "the show-up button comes back after an automatic drop";
    t.StepSeconds(1.1);
    ASSERT_EQ(CountSent("DROPBALL.START"), 2u) << "the next automatic drop a second after landing";
    AnswerDrop(2000, 20);
    Fall();
    // Both balls are spent, so this waits out the closing countdown and the total panel before the
    // slot takes over again.
    t.StepSeconds(5.1);
    EXPECT_EQ(screen.State(), State::Waiting) << "auto-spin resumes with a new spin";
    EXPECT_TRUE(screen.AutoSpin());
    // The spin that won the bonus and the one auto-spin sends by itself afterwards.
    EXPECT_EQ(CountSent("69C.START"), 2u);
}

TEST_F(FishTest, ShowUpCollectsTheServersTotalAndClosesTheBonus) {
    FishGameControllUI& screen = OpenAtLevel(1);  // 500
    SpinIntoBonus(screen, 3);
    AnswerSlotValues();
    t.Click(kDrop + "/Side/ShowUp");
    t.Step();
    ASSERT_EQ(CountSent("DROPBALL.SHOWUP"), 1u);
    core::IncomingPacket show_up = SentOf("DROPBALL.SHOWUP").front();
    // The request names the balls still unplayed and the bet; no ball was dropped here, so all
    // three are left.
    EXPECT_EQ(show_up.ReadInt32(), 3);
    EXPECT_EQ(show_up.ReadInt32(), 500);
    EXPECT_EQ(show_up.ReadByte(), 0);
    t.Click(kDrop + "/Board/Port2");
    t.Step();
    EXPECT_EQ(CountSent("DROPBALL.START"), 0u) << "no drop once the show-up is out";
    Reply(Fields().Int32(45000).Reply("DROPBALL.SHOWUP"));
    // Without any drop the total was still empty, so 45,000 comes from the server's reply alone.
    EXPECT_EQ(t.GetText(kDrop + "/Side/Total"), "45,000");
    EXPECT_EQ(t.GetText(kDrop + "/WinPanel/Value"), "45,000");
    t.StepSeconds(5.1);
    EXPECT_EQ(screen.State(), State::Idle);
}

TEST_F(FishTest, ARefusedDropClosesTheBonusAndHandsTheSlotBack) {
    FishGameControllUI& screen = OpenAtLevel(0);
    SpinIntoBonus(screen, 2);
    AnswerSlotValues();
    t.Click(kDrop + "/Board/Port1");
    t.Step();
    Refuse("DROPBALL.START", "Lỗi hệ thống.");
    // One step is enough: a refusal closes the panel without the closing countdown, although both
    // balls are unplayed.
    t.Step();
    EXPECT_FALSE(t.IsActive(kDrop));
    EXPECT_EQ(screen.State(), State::Idle);
    EXPECT_TRUE(t.GetButton("Fish/Bottom/Spin")->IsInteractable());
}

}  // namespace
}  // namespace slots::test
