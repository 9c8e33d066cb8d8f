// The twenty-line slot on its downloaded scene, over the fake socket and the
// fixed frame clock: opening, a spin from the button to the presentation,
// free-spin lines, spins that fail, the bonus gate and both bonuses, pots per
// level, and the glory board's rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "slots/twentyline/GoldRush.h"
#include "slots/twentyline/RedBlackBonus.h"
#include "tests/engine/Footprints.h"
#include "tests/shell/JackpotBannerChecks.h"
#include "tests/slots/SlotFixture.h"

namespace slots::test {
namespace {

using State = TwentyLineSlot::SpinState;

// Runs the slot on a fixed frame clock with the test as its server: a tap goes through the scene's
// buttons, the request is read back from the fake socket, and the reply is written by hand. The
// order is the same throughout: OpenSlot, AnswerInfo, Spin, Reply, SettleReels. Without AnswerInfo
// no spin is sent, and without a reply the reels keep turning. The stepped times are part of the
// checks, because the request's delay, the reel stop, the win display and the bonuses all run on
// that clock. Tests on the theme parameter run for Egypt and for Goblins; the bonus tests use the
// one theme that has the bonus.
bool Clickable(engine::TestWorld& t, const std::string& path) {
    engine::Button* button = t.GetButton(path);
    return t.IsActive(path) && button->IsInteractable();
}

// Reads a START body to its end and returns its lines, with the bet as an extra result when asked
// for. The packet is taken by value, so the caller's copy stays unread.
std::vector<int> LinesOf(core::IncomingPacket start, std::int32_t* bet = nullptr) {
    const std::int32_t written_bet = start.ReadInt32();
    if (bet) *bet = written_bet;
    const std::int32_t count = start.ReadByte();
    std::vector<int> lines;
    for (std::int32_t i = 0; i < count; ++i) lines.push_back(start.ReadByte());
    // The trial flag and the game code are read only to reach the closing byte.
    start.ReadByte();
    start.ReadUnicodeString();
    EXPECT_EQ(start.ReadByte(), 1);
    EXPECT_EQ(start.Remaining(), 0u) << "the count byte says how many line bytes follow";
    return lines;
}

// Line indexes as the request writes them, 0 to 19, while the screen counts 20 lines.
std::vector<int> AllLines() {
    std::vector<int> lines;
    for (int i = 0; i < 20; ++i) lines.push_back(i);
    return lines;
}

class TwentyLineThemeTest : public SlotTest, public ::testing::WithParamInterface<SlotTheme> {};

TEST_P(TwentyLineThemeTest, OpeningAsksForLevelsAndNothingSpinsBeforeThem) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    EXPECT_EQ(CountSent(Command("GET_INFO")), 1u);
    EXPECT_EQ(CountSent("MINIGAME.GET_POT_ALL"), 1u);
    EXPECT_EQ(CountSent("HONOUR"), 1u);
    EXPECT_EQ(t.GetText(Path("Bottom/Lines/Value")), "20");
    // The box already reads 2,000, which is 20 lines at 100, before any level has arrived, so a
    // filled label does not mean that a bet is known.
    EXPECT_EQ(t.GetText(Path("Bottom/Total/Value")), "2,000");
    Spin();
    EXPECT_EQ(CountSent(Command("START")), 0u) << "no bet of 0 before the levels";
    EXPECT_FALSE(t.GetButton(Path("BetPicker/Level1"))->Interactable());

    AnswerInfo();
    EXPECT_EQ(slot.CurrentBet(), 100);
    EXPECT_EQ(t.GetText(Path("Bottom/Bet/Value")), "100");
    for (const char* level : {"BetPicker/Level1", "BetPicker/Level3", "BetPicker/Trial"}) {
        EXPECT_TRUE(t.GetButton(Path(level))->Interactable()) << level;
    }
    Spin();
    // Exactly one START also shows that the tap made before the levels was dropped, not kept for
    // later.
    ASSERT_EQ(CountSent(Command("START")), 1u);
    std::int32_t bet = 0;
    EXPECT_EQ(LinesOf(SentOf(Command("START"))[0], &bet), AllLines());
    EXPECT_EQ(bet, 100);
}

TEST_P(TwentyLineThemeTest, ASpinScrollsUntilTheAnswerAndStopsOnTheServersSymbols) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    AnswerInfo();
    // A bare click instead of Spin, because Spin would step past the moment in which the reels
    // already turn while the request still waits for its delay.
    t.Click(Path("Bottom/Spin"));
    t.Step();
    EXPECT_TRUE(slot.Reels().Moving()) << "the reels turn at once";
    EXPECT_FALSE(Clickable(t, Path("Bottom/Spin")));
    t.Click(Path("Bottom/Spin"));
    t.StepSeconds(3.0);  // a slow server: the reels keep turning
    EXPECT_EQ(CountSent(Command("START")), 1u) << "one request for two taps";
    EXPECT_EQ(slot.Reels().CurrentPhase(), kit::ReelSet::Phase::Spinning);

    // Three symbols go to each reel in turn: reel 1 takes 1, 2, 3 and reel 5 takes the last three,
    // 5, 6, 7. A reel's first symbol lands in Cell3 and its third in Cell1, so Reel5/Cell1 must
    // show 7.
    std::vector<int> symbols = {1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7};
    Reply(SpinFrame(symbols, {{0, 2, 3}, {3, 5, 3}, {12, 1, 3}}, 3500));
    EXPECT_EQ(slot.State(), State::Stopping);
    SettleReels();
    EXPECT_EQ(slot.Reels().CurrentPhase(), kit::ReelSet::Phase::AtRest);
    const std::string prefix =
        std::string(GetParam().scene) == "Bird" ? "egypt_sym_" : "goblins_sym_";
    // Cell 3(r-1)+k is row k of reel r; the rows are cells 3, 2, 1 of each reel's ring.
    EXPECT_EQ(t.GetImage(Path("Board/Reels/Reel1/Cell3"))->Sprite(), prefix + "1");
    EXPECT_EQ(t.GetImage(Path("Board/Reels/Reel1/Cell1"))->Sprite(), prefix + "3");
    EXPECT_EQ(t.GetImage(Path("Board/Reels/Reel5/Cell1"))->Sprite(), prefix + "7");
    EXPECT_EQ(slot.DrawnSegments(), 15u) << "three paylines of five segments together";
    EXPECT_TRUE(t.WasPlayed("win_1"));
    t.StepSeconds(1.0);
    EXPECT_EQ(t.GetText(Path("Bottom/LastWin/Value")), "3,500");
    EXPECT_TRUE(Clickable(t, Path("Bottom/Spin")));
    EXPECT_EQ(slot.State(), State::Idle);
    t.StepSeconds(2.0);  // the one-at-a-time cycle: one payline at a time
    EXPECT_EQ(slot.DrawnSegments(), 5u);
}

TEST_P(TwentyLineThemeTest, ARefusedOrBrokenSpinStopsOnTheSymbolsShownAndUnlocks) {
    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case c : {Case{"refused", true}, Case{"broken", false}}) {
        TwentyLineSlot& slot = OpenSlot(GetParam());
        AnswerInfo();
        // A failed spin brings no usable symbols, so the reels must come to rest on the picture
        // noted here, before the spin.
        const std::string before = t.GetImage(Path("Board/Reels/Reel2/Cell2"))->Sprite();
        t.Click(Path("Bottom/Auto"));
        t.StepSeconds(0.6);
        ASSERT_TRUE(slot.AutoSpin()) << c.name;
        if (c.refused) {
            Refuse(Command("START").c_str(), "Số dư không đủ để quay.");
            EXPECT_EQ(ErrorText(), "Số dư không đủ để quay.");
        } else {
            // The frame is well formed, with a count byte of 14 that matches its symbols, so it is
            // the check for fifteen cells that turns it down.
            Reply(SpinFrame(std::vector<int>(14, 2)));
            EXPECT_TRUE(t.Logs().Contains("15 cells")) << t.Logs().Text();
        }
        EXPECT_FALSE(slot.AutoSpin()) << c.name << ": a failed spin ends auto-spin";
        SettleReels();
        EXPECT_EQ(slot.Reels().CurrentPhase(), kit::ReelSet::Phase::AtRest) << c.name;
        EXPECT_EQ(slot.State(), State::Idle) << c.name;
        EXPECT_EQ(t.GetImage(Path("Board/Reels/Reel2/Cell2"))->Sprite(), before) << c.name;
        if (c.refused) {
            EXPECT_TRUE(Clickable(t, Path("Bottom/Spin"))) << c.name;
        }
        // Leaving for the lobby lets the next case open a new slot instead of going on with this
        // one.
        t.LoadScene("Lobby");
        t.Step(2);
    }
}

TEST_P(TwentyLineThemeTest, FreeSpinLinesAreBetWhileTheyLastAndCountedInTheRequest) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    AnswerInfo();
    t.Click(Path("Bottom/Lines"));
    t.Step();
    t.Click(Path("LinePanel/Odd"));
    t.Step();
    EXPECT_EQ(t.GetText(Path("Bottom/Total/Value")), "1,000");
    // Choosing a level, even the current one, asks for that level's details, and the free spins
    // arrive with them.
    slot.ChangeBet(0);
    t.Step();
    ASSERT_EQ(CountSent(Command("GET_INFO_DETAIL")), 1u);
    Reply(Fields().Int32(3).Int32(0).Unicode("0-4-9").Int32(0).Reply(
        Command("GET_INFO_DETAIL").c_str()));
    EXPECT_EQ(t.GetText(Path("FreeSpins/Count")), "3");
    Spin();
    EXPECT_EQ(LinesOf(SentOf(Command("START")).back()), (std::vector<int>{0, 4, 9}));
    // The total follows the free-spin lines, three at 100, and not the ten the player chose.
    EXPECT_EQ(slot.TotalBet(), 300);
    // The reply's own count of 0 ends the free spins although 3 were shown: the server's number
    // counts, not one taken off per spin.
    Reply(SpinFrame(Symbols(5), {}, 0, 0, false, false, 0));
    SettleReels();
    EXPECT_FALSE(t.IsActive(Path("FreeSpins")));
    Spin();
    EXPECT_EQ(LinesOf(SentOf(Command("START")).back()),
              (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}))
        << "spent free spins bet on the player's lines again, counted as written";
}

TEST_P(TwentyLineThemeTest, AJackpotInAutoSpinEndsItBeforeTheReelsStop) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    AnswerInfo();
    slot.DoAction("changeAutoSpin");
    t.StepSeconds(0.6);
    ASSERT_TRUE(slot.AutoSpin());
    // Both flags are set, so the test also decides which popup wins.
    Reply(SpinFrame(Symbols(3), {{0, 3, 5}}, 612500, 0, true, true));
    // Checked before SettleReels on purpose: auto-spin must end with the reply, not when the reels
    // have stopped.
    EXPECT_FALSE(slot.AutoSpin());
    SettleReels();
    EXPECT_TRUE(t.IsActive(Path("Jackpot")));
    EXPECT_FALSE(t.IsActive(Path("BigWin"))) << "a jackpot shows only the jackpot popup";
    t.StepSeconds(2.5);
    EXPECT_EQ(t.GetText(Path("Jackpot/Amount")), "612,500");
    // Long enough for another automatic spin to have gone out if auto-spin were still on.
    t.StepSeconds(5.0);
    EXPECT_EQ(CountSent(Command("START")), 1u) << "no further auto spin";
    EXPECT_TRUE(Clickable(t, Path("Bottom/Spin")));
}

TEST_P(TwentyLineThemeTest, EachLevelShowsItsOwnPot) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    AnswerInfo();
    // The lobby hands every pot push to the session's pot events.
    core::SessionData::RaiseBirdChestFishPotChanged(Fields()
                                                        .Byte(2)
                                                        .Unicode("wild")
                                                        .Byte(1)
                                                        .Int32(100)
                                                        .Int32(1)
                                                        .Unicode(GetParam().code)
                                                        .Byte(2)
                                                        .Int32(100)
                                                        .Int32(640000)
                                                        .Int32(500)
                                                        .Int32(5800000)
                                                        .Reader());
    // The label gets time to reach a pushed pot; after the level change below a single step must
    // do.
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(Path("Top/Pot/Value")), "640,000");
    EXPECT_EQ(slot.PotOf(500), 5800000);
    slot.ChangeBet(1);
    t.Step();
    EXPECT_EQ(t.GetText(Path("Top/Pot/Value")), "5,800,000") << "the level's own pot, at once";
}

TEST_P(TwentyLineThemeTest, TheGloryBoardSortsItsTabsAndShowsNamesAsPlainText) {
    TwentyLineSlot& slot = OpenSlot(GetParam());
    // The fields are time, account, two numbers and two flags. The first flag puts an entry on tab
    // 0, the second on tab 1, and an entry with too few fields is left out.
    const std::vector<std::string> entries = {"12:30-25/12|user1|1000|50000|true|false",
                                              "2019-12-25 10:00|<b>khach</b>|100|60000|false|true",
                                              "13:00-25/12|both|100|70000|true|true",
                                              "short|entry"};
    for (const int tab : {0, 1}) {
        slot.OpenGlory(true);
        if (tab == 1) slot.GetDataGlory(1);
        t.Step();
        Fields reply;
        reply.Byte(static_cast<std::int32_t>(entries.size()));
        for (const std::string& entry : entries) reply.Unicode(entry);
        Reply(reply.Reply(Command("GLORY_BOARD").c_str()), 2);
        const std::vector<engine::Node*> rows = t.Get<engine::RowList>(Path("Glory/List"))->Rows();
        // Tab 0 has two rows, "user1" and "both". Tab 1 has only the account with mark-up, because
        // an entry with both flags is listed on tab 0 alone.
        ASSERT_EQ(rows.size(), 2u - static_cast<std::size_t>(tab)) << "tab " << tab;
        auto* first = rows[0]->GetComponent<kit::GloryRowView>();
        if (tab == 0) {
            EXPECT_EQ(first->account->GetText(), "user1");
            EXPECT_EQ(first->time->GetText(), "12:30 25/12");
        } else {
            EXPECT_EQ(first->account->VisibleText(), "khach")
                << "a name's mark-up is dropped, never drawn";
            // More than one run would mean that the mark-up still styled part of the name.
            EXPECT_TRUE(first->account->Runs().size() <= 1u);
            EXPECT_EQ(first->time->GetText(), "2019-12-25 10:00");
        }
    }
}

// A jackpot anywhere drops the shell's banner below the slot's top bar: it
// leaves the bar's buttons, balance and pot, the free-spins strip and the reels' top
// row in sight.
TEST_P(TwentyLineThemeTest, TheJackpotBannerCoversNoControlOrSymbol) {
    OpenSlot(GetParam());
    AnswerInfo();
    t.Find(Path("FreeSpins"))->SetActive(true);  // free spins running: their strip shows too
    // The helper returns the paths the banner covers, so a failure prints them by name.
    EXPECT_EQ(shell::test::CoveredByJackpotBanner(t, GetParam().scene), std::vector<std::string>{});
}

// A banner that dropped over the screen before (the lobby, the loading
// screen) moves to the slot's place when the slot opens under it.
TEST_F(SlotTest, ABannerShowingWhenTheSlotOpensMovesToTheSlotsPlace) {
    StartShellAndLink();
    // Raised before any slot is open, so the banner first takes the place it has on the other
    // screens.
    shell::ShellAnnouncements::JackpotWon.Call("lan_anh", "WILD", "10,000", "118,250,000");
    t.StepSeconds(0.6);
    engine::Node* banner = t.Find("Shell/BannerPlace/JackpotBanner");
    ASSERT_TRUE(banner->ActiveInHierarchy());
    // The banner node belongs to the shell and outlives the scene change, which is why the pointer
    // taken above can still be used below.
    OpenSlot(Egypt);
    ASSERT_TRUE(banner->ActiveInHierarchy()) << "the eight seconds are not over";
    // The position is set on the banner's parent and the size on the banner itself, so both nodes
    // are checked.
    EXPECT_EQ(banner->Parent()->AnchoredPosition(), shell::ShellAnnouncements::kSlotBannerPlace.position);
    EXPECT_EQ(banner->SizeDelta(), shell::ShellAnnouncements::kSlotBannerPlace.size);
}

// The won amount grows to twice its size in the last-win box and stays there
// until the next spin: never over the box's caption, and never beside a
// second copy of itself.
TEST_P(TwentyLineThemeTest, TheFlyingWinGrowsClearOfItsCaptionAndStandsAlone) {
    using engine::testing::Overlap;
    using engine::testing::TextFootprint;
    // A small one-line win, with neither the big-win nor the jackpot flag, so that only the flying
    // amount is shown.
    OpenSlot(GetParam());
    AnswerInfo();
    Spin();
    Reply(SpinFrame(Symbols(1), {{0, 2, 3}}, 3500));
    SettleReels();
    const engine::Rect caption = TextFootprint(*t.Find(Path("Bottom/LastWin/Caption")));
    // Looked up anew at each call, since the amounts come and go. Only active children with a text
    // count as shown.
    const auto flying = [&] {
        std::vector<engine::Node*> shown;
        for (const auto& child : t.Find(Path("WinFly"))->Children()) {
            if (child->ActiveInHierarchy() && child->GetComponent<engine::Text>()) shown.push_back(child.get());
        }
        return shown;
    };
    // Fifteen steps of 0.1 s follow the growth itself, so an overlap on the way is caught too, not
    // just one at the final size.
    for (int step = 0; step < 15; ++step) {
        t.StepSeconds(0.1);
        for (engine::Node* amount : flying()) {
            EXPECT_FALSE(Overlap(TextFootprint(*amount), caption)) << "at " << (step + 1) * 0.1 << " s";
        }
    }
    ASSERT_EQ(flying().size(), 1u);
    EXPECT_EQ(flying().front()->GetComponent<engine::Text>()->VisibleText(), "3,500");
    // The value's text is already set while its node is hidden; the next spin only has to show it
    // again.
    EXPECT_EQ(t.GetText(Path("Bottom/LastWin/Value")), "3,500");
    EXPECT_FALSE(t.IsActive(Path("Bottom/LastWin/Value"))) << "the big amount stands for the value";
    Spin();
    EXPECT_TRUE(flying().empty());
    EXPECT_TRUE(t.IsActive(Path("Bottom/LastWin/Value")));
}

// The scene name becomes the suffix of each test, such as Bird or Chest. Test names must be unique
// and may hold only letters and digits, which these names meet.
INSTANTIATE_TEST_SUITE_P(BothThemes, TwentyLineThemeTest, ::testing::Values(Egypt, Goblins),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST_F(SlotTest, ControlsThatWouldDisturbASpinWaitAndTrialPlayBetsOnEveryLine) {
    TwentyLineSlot& slot = OpenSlot(Egypt);
    AnswerInfo();
    // All twenty lines start chosen, so a tap on a line takes it off: 20 less 3 leaves 17.
    for (const int line : {0, 2, 4}) slot.OnLineButton(line);
    EXPECT_EQ(t.GetText("Bird/Bottom/Lines/Value"), "17");
    slot.DoAction("changeAutoSpin");  // auto-spin on: a spin starts
    t.StepSeconds(0.6);
    // Four controls are tried while the request is unanswered. A change to the bet, the lines or
    // the play mode now would leave the screen at odds with the request already sent.
    slot.DoAction("changeRealPlay");
    slot.ChangeBet(2);
    slot.OnLineButton(5);
    slot.DoAction("openChangeBet");
    EXPECT_TRUE(slot.RealPlay()) << "no switch to trial play while a spin runs";
    EXPECT_EQ(slot.CurrentBet(), 100) << "no bet change while a spin runs";
    EXPECT_EQ(slot.Lines().Count(), 17);
    EXPECT_FALSE(t.IsActive("Bird/BetPicker"));
    // Turning auto-spin off does not call back the running spin; it still needs its reply and the
    // reel stop before the slot is idle.
    slot.DoAction("changeAutoSpin");  // off again; the spin still ends
    Reply(SpinFrame(Symbols(7)));
    SettleReels();
    ASSERT_EQ(slot.State(), TwentyLineSlot::SpinState::Idle);

    // The switch is accepted now that the slot is idle. It brings back the three lines taken off
    // above, and the bet stays at 100, hence 2,000.
    slot.DoAction("changeRealPlay");
    EXPECT_FALSE(slot.RealPlay());
    EXPECT_EQ(slot.Lines().Count(), 20) << "trial play bets on all twenty lines";
    EXPECT_EQ(t.GetText("Bird/Bottom/Total/Value"), "2,000");
    slot.DoAction("changeAutoSpin");
    EXPECT_FALSE(slot.AutoSpin()) << "no auto-spin in trial play";
    slot.ChangeBetTrial();
    EXPECT_EQ(slot.CurrentBet(), 10000);
    Spin();
    core::IncomingPacket trial = SentOf("EGYPT.START").back();
    EXPECT_EQ(trial.ReadInt32(), 10000);
    // Passes over 21 bytes, the count and the twenty lines, to reach the trial flag.
    for (int i = 0; i < 21; ++i) trial.ReadByte();
    EXPECT_EQ(trial.ReadByte(), 1) << "the trial byte";
}

TEST_F(SlotTest, AGameExitForThisGameReopensTheSceneFromTheBetPicker) {
    TwentyLineSlot& slot = OpenSlot(Egypt);
    AnswerInfo();
    core::SessionData::RaiseGameExit("wild", 0);
    slot.DoAction("openChangeBet");
    t.Step(2);
    EXPECT_TRUE(t.IsActive("Bird/BetPicker")) << "another game's exit changes nothing";
    slot.DoAction("closeChangeBet");
    // The amount does not fit in 32 bits, so the event has to carry it as a 64-bit number.
    core::SessionData::RaiseGameExit("thor_lightning", 5'000'000'000LL);
    // After this game's own exit the same button loads the scene again instead of opening the
    // picker. From here on the old slot is compared by address only.
    slot.DoAction("openChangeBet");
    t.Step(3);
    ASSERT_NE(TwentyLineSlot::instance.Get(), nullptr);
    EXPECT_NE(TwentyLineSlot::instance.Get(), &slot) << "the scene loaded again";
    EXPECT_EQ(CountSent("EGYPT.GET_INFO"), 2u);
}

// The Egypt slot after a spin without a line that grants the red/black bonus.
class RedBlackTest : public SlotTest {
  protected:
    TwentyLineSlot& OpenBonus() {
        TwentyLineSlot& slot = OpenSlot(Egypt);
        AnswerInfo();
        Spin();
        // No winning lines, nothing won, and a bonus of 2.
        Reply(SpinFrame(Symbols(6), {}, 0, 2));
        SettleReels();
        // With no line to present the bonus opens soon after the reels stop; the tests whose spin
        // has a line wait 2.1 s instead.
        t.StepSeconds(0.6);
        return slot;
    }
};

TEST_F(RedBlackTest, TheRedBlackBonusOpensWithoutALineAndPlaysToAMiss) {
    TwentyLineSlot& slot = OpenBonus();
    ASSERT_EQ(slot.State(), State::Bonus) << "a bonus the server grants opens, lines or not";
    ASSERT_TRUE(t.IsActive("Bird/RedBlack"));
    EXPECT_FALSE(Clickable(t, "Bird/Bottom/Spin"));

    t.Click("Bird/RedBlack/Egg2");
    t.Step();
    ASSERT_EQ(CountSent("REDBLACK.START"), 1u);
    core::IncomingPacket pick = SentOf("REDBLACK.START")[0];
    EXPECT_EQ(pick.ReadInt32(), 100);
    EXPECT_EQ(pick.ReadUnicodeString(), "redblack");
    EXPECT_EQ(pick.ReadInt32(), 2);
    EXPECT_EQ(pick.ReadByte(), 0);
    EXPECT_EQ(pick.ReadByte(), 1) << "the first pick";
    // RED is a hit and keeps the bonus open; BLACK, further down, is the miss that ends it.
    Reply(Fields().Int32(5000).Unicode("RED").Byte(0).Reply("REDBLACK.START"));
    t.StepSeconds(1.0);
    EXPECT_EQ(t.GetText("Bird/RedBlack/Egg2/Label"), "5,000");
    // The next egg accepts a tap only after the first one's reveal is over.
    t.StepSeconds(1.6);
    t.Click("Bird/RedBlack/Egg4");
    t.Step();
    core::IncomingPacket second = SentOf("REDBLACK.START")[1];
    // Reads past the bet, the name, a number and a byte to reach the first-pick flag, which must
    // be 0 from the second pick on.
    second.ReadInt32();
    second.ReadUnicodeString();
    second.ReadInt32();
    second.ReadByte();
    EXPECT_EQ(second.ReadByte(), 0);
    Reply(Fields().Int32(700).Unicode("BLACK").Byte(0).Reply("REDBLACK.START"));
    t.StepSeconds(2.2);
    // The prize of the miss counts as well: 5,000 and 700 make 5,700.
    EXPECT_EQ(t.GetText("Bird/RedBlack/Total/Text"), "TỔNG SỐ TIỀN BẠN NHẬN: 5,700");
    t.StepSeconds(5.1);
    EXPECT_FALSE(t.IsActive("Bird/RedBlack"));
    EXPECT_EQ(slot.State(), State::Idle);
    EXPECT_TRUE(Clickable(t, "Bird/Bottom/Spin"));
}

TEST_F(SlotTest, AnUnansweredBonusPickClosesTheBonusAndResumesAutoSpin) {
    TwentyLineSlot& slot = OpenSlot(Egypt);
    AnswerInfo();
    slot.DoAction("changeAutoSpin");
    t.StepSeconds(0.6);
    // A winning line together with the bonus, so the line is shown first and the bonus opens after
    // it.
    Reply(SpinFrame(Symbols(6), {{0, 6, 3}}, 600, 3));
    SettleReels();
    t.StepSeconds(2.1);
    ASSERT_EQ(slot.State(), State::Bonus);
    EXPECT_FALSE(slot.AutoSpin()) << "auto-spin pauses for the bonus";
    t.Click("Bird/RedBlack/Egg1");
    t.Step();
    // The server refuses the pick, so no prize will ever come; the bonus has to close itself, or
    // the slot would stay in its Bonus state.
    Refuse("REDBLACK.START", "Lỗi");
    t.Step(2);
    EXPECT_FALSE(t.IsActive("Bird/RedBlack"));
    EXPECT_TRUE(slot.AutoSpin()) << "the paused auto-spin resumes";
    t.StepSeconds(0.6);
    // The first automatic spin and the one that auto-spin starts by itself after the bonus.
    EXPECT_EQ(CountSent("EGYPT.START"), 2u);
}

TEST_F(RedBlackTest, ABonusReplyWithAnAmountBelowZeroOrCutShortClosesTheBonus) {
    struct Case {
        const char* name;
        bool showUp;
        std::vector<std::uint8_t> frame;
        const char* logged;
    };
    // Each case expects a log text of its own, so a message left by an earlier case cannot pass
    // for this one. The lowest 32-bit number comes with a miss, to show that the amount is checked
    // on the reply that ends the bonus too.
    const Case cases[] = {
        {"prize -1", false, Fields().Int32(-1).Unicode("RED").Byte(0).Reply("REDBLACK.START"),
         "The prize of the pick is -1"},
        {"lowest prize on a miss", false,
         Fields().Int32(INT32_MIN).Unicode("BLACK").Byte(0).Reply("REDBLACK.START"),
         "The prize of the pick is -2147483648"},
        {"pick cut short", false, Fields().Int32(5000).Reply("REDBLACK.START"),
         "REDBLACK.START cannot be used"},
        {"show-up total -30000", true, Fields().Int32(-30000).Reply("REDBLACK.SHOWUP"),
         "The total of the bonus is -30000"},
    };
    for (const Case& c : cases) {
        TwentyLineSlot& slot = OpenBonus();
        ASSERT_TRUE(t.IsActive("Bird/RedBlack")) << c.name;
        // The button decides which request goes out, and so which command the prepared frame
        // answers.
        t.Click(c.showUp ? "Bird/RedBlack/ShowUp" : "Bird/RedBlack/Egg2");
        t.Step();
        Reply(c.frame);
        t.Step(2);
        EXPECT_TRUE(t.Logs().Contains(c.logged)) << c.name << "\n" << t.Logs().Text();
        EXPECT_FALSE(t.IsActive("Bird/RedBlack")) << c.name << ": the bonus closes";
        EXPECT_EQ(slot.State(), State::Idle) << c.name;
        EXPECT_TRUE(Clickable(t, "Bird/Bottom/Spin")) << c.name;
    }
}

TEST_F(SlotTest, GoldRushOpensFaceDownCardsByItselfUntilTheLastCard) {
    // A fixed seed makes the random choices the same on each run.
    engine::Random::Seed(11);
    TwentyLineSlot& slot = OpenSlot(Goblins);
    AnswerInfo();
    Spin();
    Reply(SpinFrame(Symbols(6), {{0, 6, 3}}, 600, 3));
    SettleReels();
    t.StepSeconds(2.1);
    ASSERT_TRUE(t.IsActive("Chest/GoldRush"));
    auto* rush = t.Get<GoldRush>("Chest/GoldRush");
    // 17.0 s is still inside the player's 18 s; the 1.2 s added below passes that limit and sets
    // off the first automatic pick.
    t.StepSeconds(17.0);
    EXPECT_EQ(CountSent("XBOX.START"), 0u) << "the player has 18 s";
    t.StepSeconds(1.2);
    ASSERT_EQ(CountSent("XBOX.START"), 1u);
    for (const std::int32_t prize : {4500, 2500}) {
        Reply(Fields().Int32(prize).Reply("XBOX.START"));  // above 100 x 3: the bonus goes on
        // Long enough to open the card and send the next pick, so two replies bring the requests
        // from one to three.
        t.StepSeconds(6.0);
    }
    EXPECT_EQ(rush->OpenCards(), 2);
    ASSERT_EQ(CountSent("XBOX.START"), 3u) << "each automatic pick on a face-down card";
    // 300 is not above 100 x 3, so this card is the last. The total is 4500 + 2500 + 300 = 7300.
    Reply(Fields().Int32(300).Reply("XBOX.START"));
    t.StepSeconds(1.0);
    EXPECT_EQ(rush->OpenCards(), 3) << "three picks, three different cards";
    EXPECT_TRUE(t.IsActive("Chest/GoldRush/Banner"));
    EXPECT_EQ(rush->TotalWon(), 7300);
    t.StepSeconds(7.5);
    EXPECT_FALSE(t.IsActive("Chest/GoldRush"));
    EXPECT_EQ(slot.State(), State::Idle);
    // Still three: no automatic pick is sent once the last card is open.
    EXPECT_EQ(CountSent("XBOX.START"), 3u);
}

}  // namespace
}  // namespace slots::test
