// The Egypt casino-game client in the lobby's slot machine scene, over the
// fake socket and the fixed frame clock: the rules it applies to the
// server's answers (free-spin bet and lines, the balance check, the pause
// after a play), the board's colours and idle symbols, and the scene played
// through: the bet panel, a play with its curtain and lines, free spins,
// failures, the red/black bonus in auto-play, the line panel, the glory
// board and history, and the pots of the play screen and the bet panel.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "slots/egypt/BirdGamePlay.h"
#include "slots/egypt/BirdManager.h"
#include "slots/egypt/ChangerBird.h"
#include "slots/egypt/EgyptGameInfo.h"
#include "slots/egypt/EgyptPanels.h"
#include "slots/framework/BetPick.h"
#include "tests/shell/JackpotBannerChecks.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

// Checks the client in two layers. The rule tests call free functions on plain EgyptGameInfo and
// SpinOutcome values, with no scene loaded. The scene tests drive the real node tree by path: a
// screen is opened, the level list is answered, a level is chosen and its detail answered, and
// then a play is tapped and its reply fed in. That order matters, because the level buttons stay
// disabled until the list arrives. Time moves when a test steps it, so each wait is placed just
// before or just after a moment the scene must keep.
constexpr const char* kRoot = "SlotMachine";

std::string EgyptAt(const std::string& part) {
    return std::string(kRoot) + "/" + part;
}

// The fields of a start request that vary from play to play. The game code and the closing byte
// are the same in each request, so ReadSpin checks them itself and does not return them.
struct SpinSent {
    std::int32_t bet = 0;
    std::vector<int> lines;
    int trial = 0;
};

// Reads in wire order: the bet as 32 bits, a byte with the number of lines, one byte per line, the
// trial flag, the game code and a closing byte. The reads must keep this order, since the packet
// has no field names. The check that nothing remains catches a field added at the end.
SpinSent ReadSpin(core::IncomingPacket start) {
    SpinSent sent;
    sent.bet = start.ReadInt32();
    const std::int32_t count = start.ReadByte();
    for (std::int32_t i = 0; i < count; ++i) sent.lines.push_back(start.ReadByte());
    sent.trial = start.ReadByte();
    EXPECT_EQ(start.ReadUnicodeString(), "thor_lightning");
    EXPECT_EQ(start.ReadByte(), 1);
    EXPECT_EQ(start.Remaining(), 0u);
    return sent;
}

// Sets just the three fields that decide the panel. Symbols and lines keep their defaults, so the
// cases built on this show that the choice needs neither.
kit::SpinOutcome Outcome(std::int64_t won, bool big = false, bool jackpot = false) {
    kit::SpinOutcome outcome;
    outcome.won = won;
    outcome.bigWin = big;
    outcome.jackpot = jackpot;
    return outcome;
}

// ---- the rules -------------------------------------------------------------------------------

TEST(EgyptRulesTest, FreeSpinsAreSpunAtTheirOwnBetAndLinesAndSkipTheBalanceCheck) {
    EgyptGameInfo info;
    info.bet = 500;
    info.lines = {3, 0, 7};
    EXPECT_EQ(SpinOf(info).bet, 500);
    EXPECT_EQ(SpinOf(info).lines, (std::vector<int>{3, 0, 7})) << "the line panel's order";
    EXPECT_FALSE(BalanceCovers(info, 1499));
    EXPECT_TRUE(BalanceCovers(info, 1500));

    // The normal bet and lines stay in the info beside the free-spin ones, and a count above zero
    // switches SpinOf to the second set. By the normal rule this spin would cost 1,000 x 3, yet a
    // balance of 0 passes.
    info.freeSpinsLeft = 2;
    info.freeSpinBet = 1000;
    info.freeSpinLines = {0, 4, 9};
    EXPECT_EQ(SpinOf(info).bet, 1000);
    EXPECT_EQ(SpinOf(info).lines, (std::vector<int>{0, 4, 9}));
    EXPECT_TRUE(BalanceCovers(info, 0)) << "the server decides whether free spins are played";

    // A fresh info has twenty lines chosen, so the total at 10,000 is 200,000 and 199,999 is
    // refused. The two large balances catch a cut to 32 bits in different ways: 3,000,000,000
    // would turn negative, and 4,294,967,396 would become 100.
    EgyptGameInfo rich;
    rich.bet = 10000;
    EXPECT_TRUE(BalanceCovers(rich, std::int64_t{3'000'000'000})) << "a balance above 2^31 is not wrapped";
    EXPECT_TRUE(BalanceCovers(rich, std::int64_t{4'294'967'296} + 100))
        << "a balance whose low 32 bits are 100 covers it";
    EXPECT_FALSE(BalanceCovers(rich, 199'999));
    // The largest 32-bit bet on twenty lines is 42,949,672,940, so the product has to be widened
    // before the multiplication, not after it.
    rich.bet = std::numeric_limits<std::int32_t>::max();
    EXPECT_GT(rich.totalBet(), std::int64_t{std::numeric_limits<std::int32_t>::max()})
        << "bet x lines in 64 bits";
    // Trial play passes with a balance of 0 and the default lines still chosen, since no real
    // money is staked.
    EgyptGameInfo trial;
    trial.isTrial = true;
    EXPECT_TRUE(BalanceCovers(trial, 0));
}

// Both replies write the same free-spin fields, so the second detail, with no spins, must also
// clear the lines the first one left. Otherwise old lines would linger beside a count of zero.
TEST(EgyptRulesTest, RepliesSetTheFreeSpinState) {
    EgyptGameInfo info;
    ApplyInfoDetail(info, TwentyLineDetail{2, {1, 5}, 500});
    EXPECT_EQ(info.freeSpinsLeft, 2);
    EXPECT_EQ(info.freeSpinLines, (std::vector<int>{1, 5}));
    EXPECT_EQ(info.freeSpinBet, 500);
    ApplyInfoDetail(info, TwentyLineDetail{0, {}, 0});
    EXPECT_TRUE(info.freeSpinLines.empty()) << "no free spins, no free-spin lines";

    // A spin reply that grants free spins names no bet for them. The bet in force, 100, is copied
    // into freeSpinBet, so a later change of level does not alter what the free spins are played
    // at.
    kit::SpinOutcome won;
    won.freeSpinsWon = 3;
    won.freeSpinsLeft = 3;
    won.bonusMultiplier = 2;
    info.bet = 100;
    ApplySpinReply(info, won);
    EXPECT_EQ(info.freeSpinBet, 100);
    EXPECT_EQ(info.freeSpinLines, EgyptGameInfo::AllLines());
    EXPECT_EQ(info.freeSpinsLeft, 3);
    EXPECT_EQ(info.bonusMultiplier, 2);
}

TEST(EgyptRulesTest, TheOutcomeChoosesThePanelAndThePause) {
    struct Case {
        kit::SpinOutcome outcome;
        EgyptOutcome kind;
        float pause;  // after a pause of 2
    };
    // The first case sets both flags, which proves that the jackpot is tested before the big win.
    // Zero and a negative amount are different results: 0 is a miss, -1 is nothing at all.
    const Case cases[] = {
        {Outcome(900000, true, true), EgyptOutcome::Jackpot, 5.0f},
        {Outcome(250000, true), EgyptOutcome::BigWin, 5.0f},
        {Outcome(3500), EgyptOutcome::Win, 2.0f},
        {Outcome(0), EgyptOutcome::Miss, 2.0f},
        {Outcome(-1), EgyptOutcome::Nothing, 2.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OutcomeOf(c.outcome), c.kind) << c.outcome.won;
        EXPECT_EQ(PauseAfter(c.kind, 2.0f), c.pause) << c.outcome.won;
    }
    // The pause is carried from one play to the next. Starting from 5 makes this visible; in the
    // table above a kept 2 and a newly set 2 would look the same.
    EXPECT_EQ(PauseAfter(EgyptOutcome::Miss, 5.0f), 5.0f) << "a miss keeps the last pause";
}

TEST(EgyptRulesTest, LineColoursNeverRepeatAndIdleCellsNeverMatchTheirNeighbour) {
    // A fixed seed makes the draws the same on each run, so a failure can be repeated.
    engine::Random::Seed(9);
    int last = 0;
    // Each draw is fed back as the previous colour, so the loop walks one long chain of 500 picks
    // and checks each pair of neighbours in it.
    for (int i = 0; i < 500; ++i) {
        const int next = NextLineColor(last);
        ASSERT_NE(next, last);
        ASSERT_GE(next, 0);
        ASSERT_LT(next, kLineColorCount);
        last = next;
    }
    EXPECT_EQ(LineColor(9).r, LineColor(0).r);
    for (int board = 0; board < 50; ++board) {
        // A neighbour here is the previous cell in index order, not the cell beside it on the
        // screen. Cell 0 has no predecessor and is held against symbol 0 instead. With symbols
        // below 7, the fifteen cells can differ pairwise but must repeat somewhere.
        const std::vector<int> cells = RandomSymbols();
        ASSERT_EQ(cells.size(), 15u);
        EXPECT_NE(cells[0], 0);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            ASSERT_NE(cells[i], cells[i - 1]);
            ASSERT_LT(cells[i], 7);
        }
    }
}

TEST(EgyptRulesTest, BetLabelsGoOnInBillions) {
    EXPECT_EQ(core::AppUtils::ShortMoneyKM(100, false), "100");
    EXPECT_EQ(core::AppUtils::ShortMoneyKM(1000, false), "1K");
    EXPECT_EQ(core::AppUtils::ShortMoneyKM(10000, false), "10K");
    // Two billion still fits a signed 32-bit value, whose limit is 2,147,483,647, and it must read
    // as 2B rather than 2000M.
    EXPECT_EQ(core::AppUtils::ShortMoneyKM(2'000'000'000, false), "2B");
}

// ---- the scene -------------------------------------------------------------------------------

class EgyptCasinoTest : public SlotTest {
  protected:
    // The last field is the game code that ReadSpin expects in a request and PotPush sends by
    // default. If it changes here, it has to change in those two places as well.
    EgyptCasinoTest() { theme_ = SlotTheme{"SlotMachine", "bird", "egypt-slot.dlc", "EGYPT", "thor_lightning"}; }

    BirdGamePlay& Open(std::int64_t chip = 10'000'000) {
        // The balance is static and outlives a test, so it is set on each opening, and before the
        // shell starts, so that the scene never sees the value of an earlier test.
        core::SessionData::Chip = chip;
        StartShellAndLink();
        t.LoadScene("SlotMachineScene");
        t.Step(3);
        BirdGamePlay* screen = t.Find(kRoot) ? t.Find(kRoot)->GetComponent<BirdGamePlay>() : nullptr;
        EXPECT_NE(screen, nullptr) << t.Logs().Text();
        return *screen;
    }
    void AnswerLevels(std::vector<std::int32_t> levels = {100, 500, 1000, 10000}) {
        // The reply is a byte with the number of levels, the bets as 32-bit values and a closing
        // zero byte. The bets fill the buttons in order, so the defaults put 100 on Level1 and
        // 10,000 on Level4.
        Fields fields;
        fields.Byte(static_cast<std::int32_t>(levels.size()));
        for (const std::int32_t level : levels) fields.Int32(level);
        Reply(fields.Byte(0).Reply("EGYPT.GET_INFO"));
    }
    void AnswerDetail(std::int32_t free, const std::string& lines = "", std::int32_t last_bet = 0) {
        // Fields in order: free spins left, a second number that is 0 throughout these tests, the
        // free-spin lines as text joined by dashes such as "0-4-9", and the bet those spins are
        // played at.
        Reply(Fields().Int32(free).Int32(0).Unicode(lines).Int32(last_bet).Reply("EGYPT.GET_INFO_DETAIL"));
    }
    // Chooses level `index` (0-based) and answers its detail with no free spins.
    void ChooseLevel(int index) {
        // Node names count from 1, so index 2 taps Level3, which carries 1,000 in the default
        // list.
        t.Click(EgyptAt("SelectBet/Level" + std::to_string(index + 1)));
        t.Step();
        AnswerDetail(0);
    }
    // Taps play and waits out the curtain.
    void PlayAndWaitForRequest() {
        t.Click(EgyptAt("Game/Bottom/Play"));
        // The request is not out 0.5 s after the tap but is out by 1.05 s, so one wait of this
        // length always ends after the curtain has closed. A caller may look for the request, or
        // for its absence, right away.
        t.StepSeconds(1.05);
    }
    void PotPush(const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs,
                 const char* code = "thor_lightning") {
        // The push is laid out as a byte of 1, the game code, a byte with the number of pairs,
        // then a bet and a pot for each pair. Giving another code lets a test send the pots of a
        // different game.
        Fields fields;
        fields.Byte(1).Unicode(code).Byte(static_cast<std::int32_t>(pairs.size()));
        for (const auto& [bet, pot] : pairs) fields.Int32(bet).Int32(pot);
        // The lobby hands every pot push to the session's pot events.
        core::SessionData::RaiseBetPickPotChanged(fields.Reader());
        // A second reader is taken for this event, so its listeners start at the first field even
        // though those of the event before have already read the push.
        core::SessionData::RaiseBirdChestFishPotChanged(fields.Reader());
        t.Step();
    }
    ChangerBird& Board() { return *t.Find(EgyptAt("Game/Board"))->GetComponent<ChangerBird>(); }
    // True when the button is shown, exists and is enabled. A false result therefore does not tell
    // a hidden button from a disabled one; tests that care check IsActive as well.
    bool Clickable(const std::string& path) {
        engine::Button* button = t.GetButton(path);
        return t.IsActive(path) && button && button->IsInteractable();
    }
};

TEST_F(EgyptCasinoTest, TheJackpotBannerCoversNoControlOrSymbolOfThePlayScreen) {
    Open();
    AnswerLevels();
    ChooseLevel(0);
    ASSERT_TRUE(t.IsActive(EgyptAt("Game")));
    t.Find(EgyptAt("Game/FreeSpins"))->SetActive(true);  // free spins running: their strip shows too
    // Comparing with an empty list, rather than checking a flag, makes a failure print the paths
    // that are covered.
    EXPECT_EQ(shell::test::CoveredByJackpotBanner(t, kRoot), std::vector<std::string>{});
}

TEST_F(EgyptCasinoTest, TheBetPanelAsksForTheLevelsEachTimeItOpens) {
    BirdGamePlay& screen = Open();
    ASSERT_TRUE(t.IsActive(EgyptAt("SelectBet")));
    EXPECT_FALSE(t.IsActive(EgyptAt("SelectNumLine")));
    EXPECT_EQ(CountSent("EGYPT.GET_INFO"), 1u) << "showing the bet panel asks";
    EXPECT_EQ(CountSent("MINIGAME.GET_POT_ALL"), 0u) << "the pots come with the pushes";
    EXPECT_FALSE(Clickable(EgyptAt("SelectBet/Level1"))) << "no level before the server's";
    AnswerLevels({100, 500, 1000});
    EXPECT_EQ(t.GetText(EgyptAt("SelectBet/Level3/Bet")), "1K");
    EXPECT_TRUE(Clickable(EgyptAt("SelectBet/Level3")));
    // Three bets came for four buttons, so the fourth must stay disabled instead of offering a bet
    // of zero or an old one.
    EXPECT_FALSE(Clickable(EgyptAt("SelectBet/Level4"))) << "a level the server did not send";

    // Index 1 is the 500 level. The detail request carries that bet, and the total shows 500 x 20
    // lines = 10,000.
    ChooseLevel(1);
    EXPECT_FALSE(t.IsActive(EgyptAt("SelectBet")));
    EXPECT_EQ(screen.Info().bet, 500);
    ASSERT_EQ(CountSent("EGYPT.GET_INFO_DETAIL"), 1u);
    core::IncomingPacket detail = SentOf("EGYPT.GET_INFO_DETAIL")[0];
    EXPECT_EQ(detail.ReadInt32(), 500);
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/Bet/Value")), "500");
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/Total/Value")), "10,000");
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/LastWin/Value")), "0");

    t.Click(EgyptAt("Game/Top/Back"));
    t.Step();
    EXPECT_TRUE(t.IsActive(EgyptAt("SelectBet")));
    EXPECT_EQ(CountSent("EGYPT.GET_INFO"), 2u);
    // Trial play needs no detail reply: the bet of 10,000 and the trial flag are set by the tap
    // itself, one step later.
    t.Click(EgyptAt("SelectBet/Trial"));
    t.Step();
    EXPECT_EQ(screen.Info().bet, 10000);
    EXPECT_TRUE(screen.Info().isTrial);
    EXPECT_FALSE(Clickable(EgyptAt("Game/Bottom/Auto"))) << "no auto-play in trial play";
}

TEST_F(EgyptCasinoTest, APlayClosesTheCurtainAsksAndShowsTheLinesOneByOne) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    t.Click(EgyptAt("Game/Bottom/Play"));
    t.StepSeconds(0.5);
    EXPECT_EQ(CountSent("EGYPT.START"), 0u) << "the curtain closes first";
    EXPECT_FALSE(Clickable(EgyptAt("Game/Bottom/Play")));
    t.StepSeconds(0.6);
    ASSERT_EQ(CountSent("EGYPT.START"), 1u);
    const SpinSent sent = ReadSpin(SentOf("EGYPT.START")[0]);
    EXPECT_EQ(sent.bet, 100);
    EXPECT_EQ(sent.lines, EgyptGameInfo::AllLines());
    EXPECT_EQ(sent.trial, 0);

    // The first and last symbols differ, 2 and 4, so a board filled in reverse would show up in
    // the two cell checks below.
    std::vector<int> symbols = {2, 1, 3, 4, 1, 6, 7, 1, 8, 5, 1, 6, 3, 2, 4};
    Reply(SpinFrame(symbols, {{0, 1, 3}, {1, 2, 3}, {15, 1, 3}}, 3500));
    t.StepSeconds(0.15);
    EXPECT_EQ(t.GetImage(EgyptAt("Game/Board/Window/Cells/Cell0"))->Sprite(), "egypt_sym_2");
    EXPECT_EQ(t.GetImage(EgyptAt("Game/Board/Window/Cells/Cell14"))->Sprite(), "egypt_sym_4");
    // Line objects exist as soon as the board is filled, but hidden; showing them comes later.
    // Each is drawn through the five reels, which gives four segments even though the winning run
    // is three symbols long.
    ASSERT_EQ(Board().LineObjects().size(), 3u);
    EXPECT_EQ(Board().LineObjects()[0]->Name(), "0 1");
    EXPECT_EQ(Board().LineObjects()[0]->ChildCount(), 4u) << "four segments through five cells";
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(EgyptAt("Game/Win"))) << "the win panel 0.3 s after the reply";
    EXPECT_EQ(t.GetText(EgyptAt("Game/Win/Amount")), "3,500");
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/LastWin/Value")), "3,500");
    // Counted from the reply, about 0.85 s have passed here. The first line is up, the second
    // takes its place a second later, and the play ends before 3.85 s, after the pause of 2 s for
    // a normal win.
    t.StepSeconds(0.4);
    EXPECT_TRUE(Board().LineObjects()[0]->ActiveSelf()) << "the first line shows first";
    EXPECT_FALSE(Board().LineObjects()[1]->ActiveSelf());
    t.StepSeconds(1.0);
    EXPECT_TRUE(Board().LineObjects()[1]->ActiveSelf());
    EXPECT_FALSE(Board().LineObjects()[0]->ActiveSelf());
    EXPECT_TRUE(screen.IsPlaying()) << "the pause after a win";
    t.StepSeconds(2.0);
    EXPECT_FALSE(screen.IsPlaying());
    EXPECT_TRUE(Clickable(EgyptAt("Game/Bottom/Play")));
    // Play is already possible again while the lines are still being shown, so the third line must
    // appear and stay without a play running.
    t.StepSeconds(1.0);
    EXPECT_TRUE(Board().LineObjects()[2]->ActiveSelf()) << "the last line stays";

    PlayAndWaitForRequest();
    EXPECT_TRUE(Board().LineObjects().empty()) << "the next play clears the lines";
}

TEST_F(EgyptCasinoTest, FreeSpinsArePlayedAtTheirBetOnTheirLinesWhateverTheBalance) {
    BirdGamePlay& screen = Open(0);
    AnswerLevels();
    t.Click(EgyptAt("SelectBet/Level2"));
    t.Step();
    AnswerDetail(2, "0-4-9", 1000);
    EXPECT_TRUE(t.IsActive(EgyptAt("Game/FreeSpins")));
    EXPECT_EQ(t.GetText(EgyptAt("Game/FreeSpins/Count")), "Bạn Còn : 2");
    EXPECT_FALSE(Clickable(EgyptAt("Game/Bottom/Lines"))) << "the lines are the free spins'";
    PlayAndWaitForRequest();
    ASSERT_EQ(CountSent("EGYPT.START"), 1u) << ErrorText();
    const SpinSent sent = ReadSpin(SentOf("EGYPT.START")[0]);
    EXPECT_EQ(sent.bet, 1000);
    EXPECT_EQ(sent.lines, (std::vector<int>{0, 4, 9}));
    // The last argument sets the free spins left to 0 although two were open and one was played.
    // The screen must take the server's count instead of counting down by itself.
    Reply(SpinFrame(Symbols(5), {}, 0, 0, false, false, 0));
    t.StepSeconds(1.5);
    EXPECT_EQ(screen.Info().freeSpinsLeft, 0);
    EXPECT_FALSE(t.IsActive(EgyptAt("Game/FreeSpins")));
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/LastWin/Value")), "00") << "a miss shows 00";

    // With the free spins gone the normal rule applies again: 500 x 20 is more than a balance of
    // 0, so the play stops before a request is sent.
    PlayAndWaitForRequest();
    EXPECT_EQ(CountSent("EGYPT.START"), 1u) << "no free spin left, and no money";
    EXPECT_EQ(ErrorText(), BirdGamePlay::kNoMoneyText);
}

TEST_F(EgyptCasinoTest, ARefusedOrBrokenSpinOpensTheCurtainAndEndsAutoPlay) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    t.Click(EgyptAt("Game/Bottom/Auto"));
    t.StepSeconds(1.05);
    ASSERT_TRUE(screen.IsTurnOnAutoPlay());
    // The refusal answers the request that auto-play sent. Auto-play has to stop with it, or the
    // same play would be asked for and refused again and again.
    Refuse("EGYPT.START", "Số dư không đủ để quay.");
    t.StepSeconds(0.3);
    EXPECT_FALSE(screen.IsPlaying());
    EXPECT_FALSE(screen.IsTurnOnAutoPlay());
    EXPECT_FALSE(Board().IsPlaying());
    EXPECT_TRUE(Clickable(EgyptAt("Game/Bottom/Play")));

    // A second request proves that the refusal left the screen usable. It was started by hand, so
    // the broken reply is tested without auto-play.
    PlayAndWaitForRequest();
    ASSERT_EQ(CountSent("EGYPT.START"), 2u);
    Reply(SpinFrame(std::vector<int>(14, 3)));  // fourteen symbols for fifteen cells
    t.StepSeconds(0.3);
    EXPECT_FALSE(screen.IsPlaying()) << "a broken reply ends the play as well";
    EXPECT_NE(t.Logs().Text().find("14 symbols for 15 cells"), std::string::npos);
}

TEST_F(EgyptCasinoTest, TheBalanceCheckRefusesAPlayItCannotCover) {
    // One short of the 20,000 that twenty lines at 1,000 cost.
    BirdGamePlay& screen = Open(19'999);
    AnswerLevels();
    ChooseLevel(2);
    t.Click(EgyptAt("Game/Bottom/Play"));
    // Waiting past the closing of the curtain matters here: a request that was merely late would
    // otherwise go unnoticed.
    t.StepSeconds(1.1);
    EXPECT_EQ(CountSent("EGYPT.START"), 0u);
    EXPECT_EQ(ErrorText(), BirdGamePlay::kNoMoneyText);
    EXPECT_FALSE(screen.IsPlaying());
}

TEST_F(EgyptCasinoTest, ABonusInAutoPlayPausesItUntilTheEggsAreSettled) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    t.Click(EgyptAt("Game/Bottom/Auto"));
    t.StepSeconds(1.05);
    // The last argument is the bonus multiplier. A value above zero opens the red/black panel
    // after the win has been shown, and the same 3 must come back in the show-up request.
    Reply(SpinFrame(Symbols(6), {{0, 6, 3}}, 600, 3));
    t.StepSeconds(3.5);
    ASSERT_TRUE(t.IsActive(EgyptAt("RedBlack"))) << t.Logs().Text();
    EXPECT_TRUE(screen.BonusOpen());
    EXPECT_FALSE(screen.IsTurnOnAutoPlay()) << "auto-play pauses for the bonus";
    t.Click(EgyptAt("RedBlack/ShowUp"));
    t.Step();
    ASSERT_EQ(CountSent("REDBLACK.SHOWUP"), 1u);
    core::IncomingPacket show_up = SentOf("REDBLACK.SHOWUP")[0];
    EXPECT_EQ(show_up.ReadInt32(), 3) << "the spin's multiplier";
    EXPECT_EQ(show_up.ReadInt32(), 100) << "the play screen's bet";
    // The panel stays open for a while after its answer to show the result, so the wait is 5.2 s.
    // The further 1.1 s cover one closing of the curtain before auto-play's second request.
    Reply(Fields().Int32(30000).Reply("REDBLACK.SHOWUP"));
    t.StepSeconds(5.2);
    EXPECT_FALSE(t.IsActive(EgyptAt("RedBlack")));
    EXPECT_TRUE(screen.IsTurnOnAutoPlay()) << "and goes on when it closes";
    t.StepSeconds(1.1);
    EXPECT_EQ(CountSent("EGYPT.START"), 2u);
}

TEST_F(EgyptCasinoTest, InAutoPlayEveryLineShowsAtOnceAndThePlaysChain) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    t.Click(EgyptAt("Game/Bottom/Auto"));
    t.StepSeconds(1.05);
    ASSERT_EQ(CountSent("EGYPT.START"), 1u);
    Reply(SpinFrame(Symbols(2), {{0, 2, 3}, {1, 2, 3}}, 1200));
    // The two checks bracket the moment the lines appear, between 0.35 s and 0.45 s after the
    // reply. In a play by hand the lines take turns of about a second instead.
    t.StepSeconds(0.35);
    EXPECT_FALSE(Board().LineObjects()[0]->ActiveSelf());
    t.StepSeconds(0.1);
    EXPECT_TRUE(Board().LineObjects()[0]->ActiveSelf());
    EXPECT_TRUE(Board().LineObjects()[1]->ActiveSelf()) << "no line waits for another";
    EXPECT_FALSE(Board().IsPlaying()) << "the roll ends with the lines";
    // About 2.55 s after the reply the pause of 2 s is over and the next curtain is closing, so
    // there is still one request. A second later the curtain has closed and the next one is out.
    t.StepSeconds(2.1);
    EXPECT_TRUE(screen.IsTurnOnAutoPlay());
    EXPECT_EQ(CountSent("EGYPT.START"), 1u) << "the curtain closes before the next request";
    t.StepSeconds(1.0);
    EXPECT_EQ(CountSent("EGYPT.START"), 2u) << "the pause after a win, then the next play";
}

TEST_F(EgyptCasinoTest, AJackpotEndsAutoPlayAndItsPanelStaysUntilTheNextPlay) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    t.Click(EgyptAt("Game/Bottom/Auto"));
    t.StepSeconds(1.05);
    // Both the big-win and the jackpot flag are set, as in the rule test, so the panel check
    // proves the same precedence on the screen.
    Reply(SpinFrame(Symbols(3), {{0, 3, 5}}, 612500, 0, true, true));
    t.StepSeconds(0.5);
    EXPECT_TRUE(t.IsActive(EgyptAt("Game/Jackpot")));
    EXPECT_FALSE(t.IsActive(EgyptAt("Game/BigWin"))) << "a jackpot shows only its own panel";
    EXPECT_FALSE(screen.IsTurnOnAutoPlay());
    // Eight seconds outlast the 5 s jackpot pause and one curtain, so an auto-play that had merely
    // paused would have sent a second request by now.
    t.StepSeconds(8);
    EXPECT_TRUE(t.IsActive(EgyptAt("Game/Jackpot")));
    EXPECT_EQ(CountSent("EGYPT.START"), 1u);
    t.Click(EgyptAt("Game/Bottom/Play"));
    t.Step();
    EXPECT_FALSE(t.IsActive(EgyptAt("Game/Jackpot")));
}

TEST_F(EgyptCasinoTest, TheLinePanelOpensOnTheLinesAndSavesThemInItsOrder) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    // Written straight into the screen's info, which the panel reads when it opens. The buttons
    // are named by line index from 0, so these are buttons 0, 2 and 5.
    screen.Info().lines = {0, 2, 5};
    t.Click(EgyptAt("Game/Bottom/Lines"));
    t.Step();
    ASSERT_TRUE(t.IsActive(EgyptAt("SelectNumLine")));
    for (int n = 0; n < 20; ++n) {
        const bool on = n == 0 || n == 2 || n == 5;
        EXPECT_EQ(t.GetText(EgyptAt("SelectNumLine/Buttons/" + std::to_string(n) + "/State")),
                  on ? "Selected" : "Deselect")
            << n;
    }
    t.Click(EgyptAt("SelectNumLine/Buttons/7"));
    t.Click(EgyptAt("SelectNumLine/Buttons/7"));
    EXPECT_EQ(t.GetText(EgyptAt("SelectNumLine/Buttons/7/State")), "Deselect") << "two toggles restore it";
    // All changes the panel's own selection, and Cancel throws it away. The info is written by
    // Save alone.
    t.Click(EgyptAt("SelectNumLine/All"));
    t.Click(EgyptAt("SelectNumLine/Cancel"));
    t.Step();
    EXPECT_EQ(screen.Info().lines, (std::vector<int>{0, 2, 5})) << "Cancel keeps the lines";

    t.Click(EgyptAt("Game/Bottom/Lines"));
    t.Step();
    t.Click(EgyptAt("SelectNumLine/Odd"));
    t.Click(EgyptAt("SelectNumLine/Save"));
    t.Step();
    EXPECT_EQ(screen.Info().lines, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
    EXPECT_EQ(t.GetText(EgyptAt("Game/Bottom/Total/Value")), "1,000");

    t.Click(EgyptAt("Game/Bottom/Lines"));
    t.Step();
    // An empty selection can be saved. The screen then blocks Play and Auto and shows the notice,
    // so no request with zero lines can be started from these buttons.
    t.Click(EgyptAt("SelectNumLine/None"));
    t.Click(EgyptAt("SelectNumLine/Save"));
    t.Step();
    EXPECT_TRUE(t.IsActive(EgyptAt("Game/NoLine")));
    EXPECT_FALSE(Clickable(EgyptAt("Game/Bottom/Play")));
    EXPECT_FALSE(Clickable(EgyptAt("Game/Bottom/Auto")));
}

TEST_F(EgyptCasinoTest, ADuplicateBetPanelRemovesItself) {
    Open();
    SelectBet* first = SelectBet::instanse.Get();
    ASSERT_NE(first, nullptr);
    // The copy is made while the first panel holds the static instance, and is activated so that
    // its start-up code runs. The pointer is not used after the steps, since the node may be
    // destroyed by then; the checks go by path instead.
    engine::Node* copy = t.Find(EgyptAt("SelectBet"))->Clone();
    copy->SetActive(true);
    t.Step(2);
    EXPECT_EQ(SelectBet::instanse.Get(), first);
    EXPECT_EQ(t.Find(EgyptAt("SelectBet")), &first->GetNode());
    EXPECT_EQ(t.TryFind(EgyptAt("SelectBet(Clone)")), nullptr) << "the duplicate is gone";
}

TEST_F(EgyptCasinoTest, GloryTabsAndTheHistoryPage) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    ChooseLevel(0);
    screen.ShowGlory();
    t.Step();
    // Each entry is text split at the bars: time, name, bet, amount, then the jackpot and big-win
    // flags. The four cover a jackpot that is also a big win, a plain big win, an entry with
    // neither flag, which shows on no tab, and one with too few fields, which is dropped.
    Reply(Fields()
              .Byte(4)
              .Unicode("12:30-25/12|<b>lan</b>|1,000|4,900,000|true|true")
              .Unicode("2019-12-25 10:00|minh|500|250,000|false|true")
              .Unicode("13:05-25/12|khach|100|60,000|false|false")
              .Unicode("short|entry")
              .Reply("EGYPT.GLORY_BOARD"));
    ASSERT_TRUE(t.IsActive(EgyptAt("Glory")));
    engine::RowList* rows = t.Find(EgyptAt("Glory/List"))->GetComponent<engine::RowList>();
    ASSERT_EQ(rows->Count(), 1u) << "the jackpot tab";
    // The dash between clock and date becomes a space here, while the dashes of the full date in
    // the other tab stay. A plain replacement of dashes would spoil the second form.
    EXPECT_EQ(t.GetText(rows->Rows()[0]->Path() + "/Time"), "12:30 25/12");
    EXPECT_EQ(t.GetText(rows->Rows()[0]->Path() + "/Account"), "lan") << "a name is plain text";
    // Switching back and forth rebuilds the list several times, so rows left from an earlier tab
    // would raise the count above 1.
    for (int i = 0; i < 2; ++i) {
        t.Click(EgyptAt("Glory/ThangLon"));
        t.Click(EgyptAt("Glory/NoHu"));
    }
    t.Click(EgyptAt("Glory/ThangLon"));
    ASSERT_EQ(rows->Count(), 1u) << "rows are never doubled; a jackpot shows on its tab only";
    EXPECT_EQ(t.GetText(rows->Rows()[0]->Path() + "/Time"), "2019-12-25 10:00");

    // Opening the page twice shows that the page number starts at 1 on each opening and does not
    // move on from the last request.
    for (int i = 0; i < 2; ++i) {
        t.Click(EgyptAt("Game/Top/History"));
        t.Step();
    }
    ASSERT_EQ(CountSent("MATCH.HISTORY"), 2u);
    for (core::IncomingPacket request : SentOf("MATCH.HISTORY")) {
        EXPECT_EQ(request.ReadUnicodeString(), "thor_lightning");
        EXPECT_EQ(request.ReadByte(), 1) << "always the first page";
    }
    Reply(Fields()
              .Byte(1)
              .Int64(900101)
              .Unicode("25/12 13:10")
              .Unicode("")
              .Unicode("2,000")
              .Unicode("+3,500")
              .Unicode("1,203,500")
              .Reply("MATCH.HISTORY"));
    ASSERT_TRUE(t.IsActive(EgyptAt("History")));
    engine::RowList* history = t.Find(EgyptAt("History/List"))->GetComponent<engine::RowList>();
    ASSERT_EQ(history->Count(), 1u);
    EXPECT_EQ(t.GetText(history->Rows()[0]->Path() + "/Playid"), "900101");
    EXPECT_EQ(t.GetText(history->Rows()[0]->Path() + "/Balance"), "1,203,500");
}

TEST_F(EgyptCasinoTest, PotsFollowThePushesForTheBetAndEveryLevelOnTheBetPanel) {
    BirdGamePlay& screen = Open();
    AnswerLevels();
    // 250 is the bet of no level. Its pot must be skipped without shifting the next one, so
    // 880,000 still lands on Level4 and Level2 stays at 0.
    PotPush({{100, 5000}, {250, 9000}, {10000, 880000}});
    t.StepSeconds(0.6);
    const BetPick* pick = t.Find(EgyptAt("SelectBet"))->GetComponent<BirdBetPick>();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(t.GetText(EgyptAt("SelectBet/Level1/Pot")), "5,000") << "counted up from 0";
    EXPECT_EQ(t.GetText(EgyptAt("SelectBet/Level4/Pot")), "880,000");
    EXPECT_EQ(t.GetText(EgyptAt("SelectBet/Level2/Pot")), "0") << "a bet of no level is skipped";

    // Choosing a level hides the picker, which stops listening. The play screen starts from the
    // pot already known, 5,000, with no count up from 0.
    ChooseLevel(0);
    EXPECT_FALSE(pick->Listening()) << "a hidden picker does not listen";
    EXPECT_EQ(t.GetText(EgyptAt("Game/Top/Pot/Value")), "5,000") << "the level's pot at once";
    PotPush({{500, 7000}});
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(EgyptAt("Game/Top/Pot/Value")), "5,000") << "another level's pot";
    // A new pot for the level in play is counted up from the old one. After about 0.2 s the number
    // lies strictly between 5,000 and 5,600, and by 0.6 s it has arrived.
    PotPush({{100, 5600}});
    t.StepSeconds(0.2);
    const std::int64_t midway = core::AppUtils::ParseGrouped(t.GetText(EgyptAt("Game/Top/Pot/Value")));
    EXPECT_GT(midway, 5000);
    EXPECT_LT(midway, 5600);
    t.StepSeconds(0.4);
    EXPECT_EQ(t.GetText(EgyptAt("Game/Top/Pot/Value")), "5,600");
    EXPECT_EQ(screen.ShownPot(), 5600);
    // The bet matches the level in play, so the game code is all that keeps this pot of 1 off the
    // screen.
    PotPush({{100, 1}}, "12congiap");
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(EgyptAt("Game/Top/Pot/Value")), "5,600") << "another game's pots";
    // The picker keeps the last pot it heard, 5,000, because the push of 5,600 came while it was
    // hidden.
    EXPECT_EQ(pick->ShownPot(0), 5000) << "missed while hidden";
}

}  // namespace
}  // namespace slots::test
