// The one-line slot's window over the lobby, the test playing the server:
// the join and the bet shown, a spin end to end, refused and broken spins,
// auto-run with a big win and a jackpot, pots per level, the game-exit push,
// closing and reopening, and the glory and history panels.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameCatalogue.h"
#include "core/SessionData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/GameOpeners.h"
#include "slots/oneline/MiniGameOneLineSlot.h"
#include "slots/oneline/OneLineReels.h"
#include "slots/oneline/OneLineRules.h"
#include "slots/oneline/SlotOneLineGameplayPanel.h"
#include "tests/slots/SlotFixture.h"

namespace slots::oneline {
namespace {

using core::test::Fields;

constexpr const char* kOneLineWindow = "Shell/Windows/OneLineWindow";
constexpr float kReelsStop = 2.5f;  // from the reply to the last column's stop

// Splits a spin into PressRun, which brings out the request, and Answer, which supplies the reply.
// A test can therefore look at the window while the spin is still waiting.
class OneLineWindowTest : public test::SlotTest {
  protected:
    static std::string At(const std::string& part) { return std::string(kOneLineWindow) + "/" + part; }

    // The window opened from the shell, its join answered with `levels`.
    void Open(const std::vector<std::int32_t>& levels = {500, 1000, 10000}) {
        // The shell is started on the first call. A later Open in the same test reuses the link,
        // so the packet counts run on across a close and reopen.
        if (!socket_) StartShellAndLink();
        core::SessionData::LoggedIn = true;
        ASSERT_TRUE(shell::GameOpeners::OpenWindow("bee"));
        t.Step();
        ASSERT_TRUE(t.IsActive(kOneLineWindow));
        // An empty list leaves the join unanswered, which lets a test act before the bet levels
        // are known.
        if (!levels.empty()) Reply(BetLevelsReply(levels));
    }
    SlotOneLineGameplayPanel& Panel() { return *t.Get<SlotOneLineGameplayPanel>(At("Play")); }
    MiniGameOneLineSlot& Game() { return *t.Get<MiniGameOneLineSlot>(kOneLineWindow); }
    // Columns count from 1 here, while winning places count from 0: place "0" is Result(1).
    CharacterSwapper& Result(int column) {
        return *t.Get<CharacterSwapper>(At("Reels/Column" + std::to_string(column) + "/Strip/Item1"));
    }
    bool Interactable(const std::string& part) {
        return t.Get<engine::Selectable>(At(part))->IsInteractable();
    }
    // The run button, then the reels' request loops.
    void PressRun() {
        t.Click(At("Play/Run"));
        // The click does not send GUMMY.START itself; the rolling reels ask for the result after
        // some loops. Without this wait a test would answer a request that has not gone out.
        t.StepSeconds(0.8);
    }
    void Answer(const char* item, std::int32_t won, const char* places, bool big = false,
                bool jackpot = false) {
        Reply(SpinReply({item, won, places, big, jackpot}));
    }
    // Collects the bet of every spin request in sending order, so a list such as {500, 10000}
    // shows both how many spins went out and at which level.
    std::vector<std::int32_t> SentBets() {
        std::vector<std::int32_t> bets;
        for (core::IncomingPacket& body : SentOf("GUMMY.START")) {
            bets.push_back(body.ReadInt32());
            EXPECT_EQ(body.ReadUnicodeString(), "bee");
        }
        return bets;
    }
    void PushPots(const Fields& pairs) {
        // The push is raised on SessionData directly rather than sent as a packet through the
        // link, so these tests cover what the window does with it and not its routing.
        core::SessionData::RaisePotChanged(core::PotEvent::OneLine, pairs.Reader());
        t.StepSeconds(0.6);
    }
};

TEST_F(OneLineWindowTest, TheJoinLabelsTheBetsAndTheBetSentIsTheFirstLevelShown) {
    Open({});
    EXPECT_EQ(CountSent("GUMMY.GET_INFO"), 1);
    // The click has no effect yet: without levels there is no bet to send, and the reels must not
    // start rolling for a reply that nobody will give.
    PressRun();
    EXPECT_FALSE(Panel().IsSpinning()) << "no spin before the levels have come";
    EXPECT_EQ(CountSent("GUMMY.START"), 0);

    Reply(BetLevelsReply({500, 1000, 10000}));
    // Whole thousands are shortened on the labels, so 1000 reads "1K" and 10000 reads "10K", while
    // 500 stays as it is.
    EXPECT_EQ(t.GetText(At("Play/Bets/Bet0/Label")), "500");
    EXPECT_EQ(t.GetText(At("Play/Bets/Bet1/Label")), "1K");
    EXPECT_EQ(t.GetText(At("Play/Bets/Bet2/Label")), "10K");
    EXPECT_TRUE(t.IsActive(At("Play/Bets/Bet0/Highlight")));
    EXPECT_FALSE(t.IsActive(At("Play/Bets/Bet1/Highlight")));
    PressRun();
    EXPECT_EQ(SentBets(), (std::vector<std::int32_t>{500})) << "the first level, as highlighted";
}

TEST_F(OneLineWindowTest, ASpinStopsOnTheServersSymbolsAndShowsTheWinForItsTime) {
    Open();
    PressRun();
    EXPECT_TRUE(Panel().IsSpinning());
    EXPECT_FALSE(Interactable("Play/Bets/Bet1")) << "the bets are locked while the reels run";
    ASSERT_EQ(CountSent("GUMMY.START"), 1);
    // 'b' is symbol 1 and 'h' is symbol 7. The places "0-1" light columns 1 and 2, which leaves
    // column 3 dimmed.
    Answer("b-b-h", 12000, "0-1");
    t.StepSeconds(kReelsStop);
    EXPECT_EQ(Result(1).Shown(), "oneline_sym_1");
    EXPECT_EQ(Result(2).Shown(), "oneline_sym_1");
    EXPECT_EQ(Result(3).Shown(), "oneline_sym_0") << "'h' has no picture: the first one";
    EXPECT_FALSE(Result(1).Dimmed());
    EXPECT_FALSE(Result(2).Dimmed());
    EXPECT_TRUE(Result(3).Dimmed());
    EXPECT_TRUE(t.IsActive(At("Play/Win")));
    EXPECT_EQ(t.GetText(At("Play/Win/Amount")), "12,000");
    EXPECT_FALSE(t.IsActive(At("Play/BigWin")));

    // This is 2.5 + 1.6 = 4.1 s after the reply. By then the plain win has had its time, and the
    // spin counts as over, which unlocks the bets and the side buttons.
    t.StepSeconds(1.6);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_FALSE(t.IsActive(At("Play/Win")));
    EXPECT_TRUE(Interactable("Play/Bets/Bet1"));
    EXPECT_TRUE(Interactable("Play/Glory"));

    // A miss: nothing won, every symbol dimmed, no win shown.
    PressRun();
    EXPECT_FALSE(Result(1).Dimmed()) << "a new spin lights the symbols again";
    // Empty places are a valid miss, not a broken reply: no column is named as a winner, so all
    // three are dimmed.
    Answer("a-c-e", 0, "");
    t.StepSeconds(kReelsStop);
    EXPECT_TRUE(Result(1).Dimmed() && Result(2).Dimmed() && Result(3).Dimmed());
    EXPECT_FALSE(t.IsActive(At("Play/Win")));
    EXPECT_EQ(Panel().WinText(), "");
}

TEST_F(OneLineWindowTest, ARefusedOrBrokenSpinStopsTheReelsAndGivesTheControlsBack) {
    Open();
    t.Toggle(At("Play/Auto"));  // auto-run starts a spin
    t.StepSeconds(0.8);
    ASSERT_TRUE(Panel().IsAutoRun());
    // Taken while the reels are still rolling and before the refusal. No result will arrive to
    // replace these symbols, so the stop has to keep them.
    const std::string before = Result(2).Shown();
    Refuse("GUMMY.START", "Không đủ tiền");
    EXPECT_EQ(ErrorText(), "Không đủ tiền");
    t.StepSeconds(kReelsStop);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_FALSE(Panel().IsAutoRun());
    EXPECT_FALSE(t.IsOn(At("Play/Auto")));
    EXPECT_EQ(Result(2).Shown(), before) << "the reels stop on the symbols they showed";
    EXPECT_TRUE(Interactable("Play/Run"));
    EXPECT_TRUE(Interactable("Play/Bets/Bet2"));
    // Auto-run would normally start the next spin by itself. A refusal has to switch it off first,
    // or the same refused request would go out again and again.
    EXPECT_EQ(CountSent("GUMMY.START"), 1) << "no retry";

    t.Click("Shell/Dialogs/ErrorDialog/Close");
    t.StepSeconds(0.5);
    PressRun();
    ASSERT_EQ(CountSent("GUMMY.START"), 2);
    // The symbols and the money are readable, yet the bad place makes ReadSpinResult refuse the
    // entire reply. The window then ends the spin as it does for a refusal and leaves a line in
    // the log.
    Answer("a-a-a", 100, "0-5");  // a place off the line
    t.StepSeconds(kReelsStop);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_TRUE(t.Logs().Contains("GUMMY.START cannot be read"));
}

TEST_F(OneLineWindowTest, ABigWinKeepsAutoRunGoingAndAJackpotEndsItWithItsToggle) {
    Open();
    t.Toggle(At("Play/Auto"));
    t.StepSeconds(0.8);
    Answer("d-d-d", 900000, "0-1-2", /*big=*/true);
    t.StepSeconds(kReelsStop);
    EXPECT_TRUE(t.IsActive(At("Play/BigWin")));
    EXPECT_EQ(t.GetText(At("Play/BigWin/Amount")), "900,000");
    // Any of the three sounds is accepted, since the test does not fix which one is played.
    EXPECT_TRUE(t.WasPlayed("big_win_1") || t.WasPlayed("big_win_2") ||
                t.WasPlayed("big_win_3"));
    // Now 4.5 s past the stop, the big win is still up and holds back auto-run. The next 2.0 s
    // take it beyond its time and bring out the second request without a click.
    t.StepSeconds(4.5);
    EXPECT_TRUE(t.IsActive(At("Play/BigWin")));
    EXPECT_EQ(CountSent("GUMMY.START"), 1) << "a big win is shown for 6.5 s";
    t.StepSeconds(2.0);
    ASSERT_EQ(CountSent("GUMMY.START"), 2) << "then auto-run spins on";

    t.Click(At("Close"));
    EXPECT_TRUE(t.IsActive(kOneLineWindow)) << "a spin in auto-run cannot be closed";

    // Both flags are set. Auto-run and its toggle must go off as soon as the reply is read, so
    // they are checked before the reels have stopped.
    Answer("a-a-a", 5000000, "0-1-2", true, /*jackpot=*/true);
    EXPECT_FALSE(Panel().IsAutoRun());
    EXPECT_FALSE(t.IsOn(At("Play/Auto"))) << "the jackpot switches the toggle off too";
    // 2.5 + 6.6 = 9.1 s is longer than auto-run needed after the big win to send its next request,
    // so a count still at 2 shows that it has really ended.
    t.StepSeconds(kReelsStop + 6.6);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_TRUE(t.IsActive(At("Play/Jackpot")));
    EXPECT_EQ(t.GetText(At("Play/Jackpot/Amount")), "5,000,000");
    EXPECT_EQ(CountSent("GUMMY.START"), 2);
    // The close that was refused during auto-run works now, because the jackpot ended auto-run and
    // the spin is over.
    t.Click(At("Close"));
    EXPECT_FALSE(t.IsActive(kOneLineWindow));
}

TEST_F(OneLineWindowTest, EachLevelShowsItsOwnPot) {
    Open();
    // The push holds a count of games, then for each a name, a count of pairs, and the pairs of
    // level and pot. The block of "hurong" comes first, so its pairs must be read past to reach
    // those of "bee".
    PushPots(Fields()
                 .Byte(2)
                 .Unicode("hurong")
                 .Byte(1)
                 .Int32(500)
                 .Int32(1)
                 .Unicode("bee")
                 .Byte(3)
                 .Int32(500)
                 .Int32(250000)
                 .Int32(1000)
                 .Int32(600000)
                 .Int32(500)
                 .Int32(7));
    EXPECT_EQ(t.GetText(At("Jackpot/Amount")), "250,000") << "the first pair of a level named twice";
    // No push comes between the two readings, so the pots of all levels have to be kept from the
    // last one. Choosing a level shows its stored pot and also sets the bet of the next spin.
    t.Click(At("Play/Bets/Bet1"));
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(At("Jackpot/Amount")), "600,000") << "the level's own pot, at once";
    PressRun();
    EXPECT_EQ(SentBets(), (std::vector<std::int32_t>{1000}));
    // A push without this game changes nothing.
    PushPots(Fields().Byte(1).Unicode("hurong").Byte(1).Int32(1000).Int32(3));
    EXPECT_EQ(t.GetText(At("Jackpot/Amount")), "600,000");
}

TEST_F(OneLineWindowTest, AGameExitLetsTheSpinFinishAndRefusesTheNextUntilABetIsChosen) {
    Open();
    PressRun();
    core::SessionData::RaiseGameExit("hurong", 0);
    EXPECT_FALSE(Panel().ExitMode()) << "another game's exit";
    // The exit arrives while a spin is waiting for its reply. It sets exit mode at once but must
    // not cancel that spin, whose bet has already been sent.
    core::SessionData::RaiseGameExit("bee", 0);
    t.Step();
    EXPECT_TRUE(Panel().ExitMode());
    Answer("c-c-a", 300, "0-1");
    t.StepSeconds(kReelsStop + 1.6);
    EXPECT_EQ(Result(1).Shown(), "oneline_sym_2") << "the running spin completes";
    PressRun();
    EXPECT_EQ(CountSent("GUMMY.START"), 1) << "no spin in exit mode";
    EXPECT_TRUE(Interactable("Close"));
    // Choosing a bet is what clears exit mode. The blocked press before it sent nothing, so the
    // bets are 500 from the first spin and 10000 from this one.
    t.Click(At("Play/Bets/Bet2"));
    EXPECT_FALSE(Panel().ExitMode());
    PressRun();
    EXPECT_EQ(SentBets(), (std::vector<std::int32_t>{500, 10000}));
}

TEST_F(OneLineWindowTest, ClosingDuringASpinStopsItAndReopeningStartsAfresh) {
    Open();
    // A level other than the first is chosen so that reopening can be seen to go back to the first
    // one, 500.
    t.Click(At("Play/Bets/Bet2"));
    PressRun();
    t.Click(At("Close"));
    EXPECT_FALSE(t.IsActive(kOneLineWindow)) << "a manual spin can be closed";
    // The reply arrives after the window has closed, and must neither reopen the spin nor carry
    // over into the next opening.
    Answer("a-b-c", 0, "");  // the reply of the closed spin
    // SessionData is shared by the whole client and outlives the window. A handler left behind
    // would be called for a closed window, and reopening would add a second one.
    EXPECT_EQ(core::SessionData::GameExitReceived.HandlerCount(), 0u);

    Open();
    EXPECT_EQ(CountSent("GUMMY.GET_INFO"), 2);
    EXPECT_FALSE(Panel().IsSpinning());
    EXPECT_FALSE(Panel().IsAutoRun());
    EXPECT_TRUE(t.IsActive(At("Play/Bets/Bet0/Highlight")));
    EXPECT_EQ(Game().Bet(), 500);
    PressRun();
    EXPECT_EQ(SentBets(), (std::vector<std::int32_t>{10000, 500}));
}

TEST_F(OneLineWindowTest, TheGloryBoardOpensOnItsJackpotTabAndNamesArePlainText) {
    Open();
    t.Click(At("Play/Glory"));
    ASSERT_EQ(CountSent("GUMMY.GLORY_BOARD"), 1);
    // The last two parts of an entry are the jackpot and big-win flags. "lan" has both, "minh" has
    // the big win alone, and "an" has neither and appears on neither tab. "broken|entry" has too
    // few parts and is dropped without losing the others.
    Reply(Fields()
              .Byte(4)
              .Unicode("10/05/2019-21:03:11|<b>lan</b>|1000|5,000,000|true|true")
              .Unicode("11/05/2019-08:00:00|minh|500|90,000|false|true")
              .Unicode("12/05/2019|an|500|100|false|false")
              .Unicode("broken|entry")
              .Reply("GUMMY.GLORY_BOARD"));
    ASSERT_TRUE(t.IsActive(At("GloryPanel")));
    const std::string rows = At("GloryPanel/Rows/Content");
    // The row template is a child of the content node too, so each count here is one more than the
    // number of rows shown.
    ASSERT_EQ(t.Find(rows)->ChildCount(), 2u) << "the template and the one jackpot";
    EXPECT_EQ(t.GetText(rows + "/Row(Clone)/Cell0"), "lan") << "a name is plain text";
    EXPECT_EQ(t.GetText(rows + "/Row(Clone)/Cell1"), "10/05/2019 21:03:11");
    EXPECT_EQ(t.GetImage(At("GloryPanel/NoHu"))->Color(), engine::Color::FromRgba8(178, 3, 119));

    // The second click checks that the rows are replaced and not appended: "minh" must still be
    // listed once.
    t.Click(At("GloryPanel/ThangLon"));
    t.Click(At("GloryPanel/ThangLon"));
    t.Step();
    ASSERT_EQ(t.Find(rows)->ChildCount(), 2u) << "the big win that was no jackpot, once";
    EXPECT_EQ(t.GetText(rows + "/Row(Clone)/Cell0"), "minh");
    // The jackpot tab's colour shows whether it is the chosen tab, so it has to change when the
    // other one is picked.
    EXPECT_EQ(t.GetImage(At("GloryPanel/NoHu"))->Color(), engine::Color::FromRgba8(141, 79, 120));

    t.Click(At("GloryPanel/Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(At("GloryPanel")));
    EXPECT_EQ(t.Find(rows)->ChildCount(), 1u) << "closing drops the rows";
}

TEST_F(OneLineWindowTest, TheHistoryAsksForThisGameAndListsItsRows) {
    Open();
    t.Click(At("Play/History"));
    std::vector<core::IncomingPacket> sent = SentOf("MATCH.HISTORY");
    ASSERT_EQ(sent.size(), 1u);
    // The reads follow the order of the request's fields, with the game's name first, and each
    // read moves on to the next field.
    EXPECT_EQ(sent[0].ReadUnicodeString(), "bee");
    EXPECT_EQ(sent[0].ReadByte(), 1);
    EXPECT_EQ(sent[0].ReadUnicodeString(), "");
    EXPECT_EQ(sent[0].ReadUnicodeString(), "");
    // A count byte, then six fields for each row: a 64-bit number and five texts.
    Reply(Fields()
              .Byte(2)
              .Int64(8812345)
              .Unicode("10/05/2019 21:03")
              .Unicode("bee")
              .Unicode("1,000")
              .Unicode("+9,000")
              .Unicode("1,250,000")
              .Int64(8812346)
              .Unicode("10/05/2019 21:04")
              .Unicode("bee")
              .Unicode("1,000")
              .Unicode("+9,000")
              .Unicode("1,250,000")
              .Reply("MATCH.HISTORY"));
    ASSERT_TRUE(t.IsActive(At("HistoryPanel")));
    EXPECT_EQ(t.Find(At("HistoryPanel/Rows/Content"))->ChildCount(), 3u) << "the template and two rows";
    // Both rows carry the same node name, and the path finds the first, 8812345.
    const std::string row = At("HistoryPanel/Rows/Content/Row(Clone)");
    EXPECT_EQ(t.GetText(row + "/Cell0"), "8812345");
    // Cells do not follow the packet's numbering: the fifth field goes to Cell3 and the sixth to
    // Cell4.
    EXPECT_EQ(t.GetText(row + "/Cell3"), "+9,000");
    EXPECT_EQ(t.GetText(row + "/Cell4"), "1,250,000");

    t.Click(At("HistoryPanel/Close"));
    t.Click(At("Play/Guide"));
    EXPECT_TRUE(t.IsActive(At("GuidePanel")));
}

}  // namespace
}  // namespace slots::oneline
