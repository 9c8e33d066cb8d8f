// The BxB window over the fake socket: opening and the paytable, a spin from
// the button to its drawn lines, the line choice and the spin refused without
// a line, refused and broken spins, auto-run and the jackpot, the pots per bet
// level, the game-exit push, the glory board and history, reopening, dragging.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/LoadingControl.h"
#include "slots/bxb/ChooseLinesPanel.h"
#include "tests/slots/BxbFixture.h"

namespace slots::test {
namespace {

using core::test::Fields;
using Lines = std::vector<std::array<int, 3>>;

// Works the window through its buttons and toggles in stepped game time, while the test writes the
// server's answers. A test normally begins with OpenWindow and AnswerInfo. A spin then has three
// stages: SpinUntilAsked clicks and steps until the request is out, Reply delivers a result, and
// UntilIdle steps until the panel has finished with it. Checks placed between the stages pin down
// when something happens, not just that it happens. SentFrames hands over what the fake socket
// recorded, and pushes are raised straight on SessionData.
class BxbWindowTest : public BxbFixture<tables::test::TableTest> {
  protected:
    bxb::MiniGame3X3& OpenWindow() {
        StartShellAndLink();
        OpenBxb();
        EXPECT_TRUE(t.IsActive(kBxbWindow)) << t.Logs().Text();
        bxb::MiniGame3X3* game = Game();
        // EXPECT is used because GoogleTest's ASSERT macros return without a value, which does not
        // compile in a function that returns a reference.
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Three paytable rows follow the byte and three Int32 that the reader passes over. The last
    // row, symbol 6 with count 2, is the one whose icons the guide test counts.
    void AnswerInfo() {
        Reply(Fields().Byte(0).Int32(0).Int32(0).Int32(0).Byte(3)
                  .Byte(1).Byte(3).Unicode("Nổ hũ")
                  .Byte(2).Byte(3).Unicode("x50")
                  .Byte(6).Byte(2).Unicode("x2")
                  .Reply("PIGS.GET_INFO"));
    }
    // Nothing is checked here and the cell count is the vector's size, so a list of ten cells
    // gives the broken reply that one of the tests needs.
    static std::vector<std::uint8_t> SpinReply(const std::vector<int>& cells, const Lines& lines,
                                               std::int32_t win, bool big = false,
                                               bool jackpot = false) {
        Fields fields;
        fields.Byte(static_cast<std::int32_t>(cells.size()));
        for (const int cell : cells) fields.Byte(cell);
        fields.Byte(static_cast<std::int32_t>(lines.size()));
        for (const auto& line : lines) fields.Byte(line[0]).Byte(line[1]).Byte(line[2]);
        fields.Int32(win).Byte(0).Byte(big ? 1 : 0).Byte(jackpot ? 1 : 0);
        return fields.Reply("PIGS.START");
    }
    // Steps frames until `done` holds, for at most `seconds` of game time.
    bool StepFor(const std::function<bool()>& done, double seconds = 6) {
        // The condition is tested before each step, so one that already holds costs no game time.
        // Steps of a thirtieth of a second stop soon after it becomes true, about 180 of them for
        // the default six seconds.
        for (double left = seconds; left > 0; left -= 1.0 / 30) {
            if (done()) return true;
            t.StepSeconds(1.0 / 30);
        }
        // The loop ends on a step, so this last test catches a condition which that step made
        // true.
        return done();
    }
    // The spin button, until the reels ask for the result.
    bool SpinUntilAsked() {
        // Counted before the click, so that the wait is for this spin's own request, however many
        // went out earlier.
        const std::size_t sent = CountSent("PIGS.START");
        t.Click(W("Gameplay/Spin"));
        return StepFor([&] { return CountSent("PIGS.START") == sent + 1; });
    }
    // Cells, popups and the unlocked buttons are final only once the panel has stopped playing, so
    // checks on a finished spin come after this.
    bool UntilIdle() {
        return StepFor([&] { return !Play()->IsPlaying(); });
    }
    std::string Cell(int cell) { return Reels()->CellPicture(cell); }
    void FailedSpinSettles(const std::function<void()>& fail);
    std::vector<std::vector<std::uint8_t>> SentFrames() const override {
        // Without a socket the list is empty, so nothing is read through a null pointer.
        return socket_ ? socket_->Sent() : std::vector<std::vector<std::uint8_t>>{};
    }
};

TEST_F(BxbWindowTest, OpeningAsksForTheInfoAndThePaytableIsBuiltOnItsFirstShowing) {
    OpenWindow();
    EXPECT_EQ(CountSent("PIGS.GET_INFO"), 1u);
    AnswerInfo();
    EXPECT_EQ(t.GetText(W("Gameplay/Bet1/Label")), "100");
    EXPECT_EQ(t.GetText(W("Gameplay/Bet2/Label")), "1k");
    EXPECT_EQ(t.GetText(W("Gameplay/Bet3/Label")), "10k");
    EXPECT_FALSE(t.IsActive(W("Guide"))) << "the reply only stores the rows";

    // The second round tells building once from building on each showing: rows appended again
    // would make six instead of three.
    for (int showing = 0; showing < 2; ++showing) {
        t.Click(W("Tools/Guide"));
        t.Step();
        ASSERT_TRUE(t.IsActive(W("Guide")));
        const auto rows = t.Get<engine::RowList>(W("Guide/Rows/Content"))->Rows();
        ASSERT_EQ(rows.size(), 3u) << "built once, whatever the showings";
        // The row for symbol 6 has count 2, so one of its three icons must be off.
        // ActiveInHierarchy also depends on the parents, so the icons are counted while the guide
        // is open.
        int icons = 0;
        for (const char* icon : {"Icon0", "Icon1", "Icon2"})
            icons += rows[2]->Find(icon)->ActiveInHierarchy() ? 1 : 0;
        EXPECT_EQ(icons, 2) << "the row of count 2 shows two icons";
        EXPECT_EQ(rows[2]->Find("Icon0")->GetComponent<engine::Image>()->Sprite(), "bxb_sym_6");
        t.Click(W("Guide/Close"));
        t.Step();
        EXPECT_FALSE(t.IsActive(W("Guide")));
    }
}

TEST_F(BxbWindowTest, ASpinSendsTheBetAndLinesShowsTheCellsAndDrawsItsWinningLines) {
    bxb::MiniGame3X3& game = OpenWindow();
    AnswerInfo();
    ASSERT_TRUE(SpinUntilAsked()) << t.Logs().Text();
    EXPECT_TRUE(Play()->IsPlaying());
    EXPECT_FALSE(t.GetButton(W("Close"))->IsInteractable()) << "the window stays open while it spins";
    // Reads consume the packet, so the checks must follow the wire order: bet, line count, line
    // indexes, text. No line was touched since opening, so all twenty go out, 0 to 19.
    core::IncomingPacket sent = SentOf("PIGS.START").back();
    EXPECT_EQ(sent.ReadInt32(), 100);
    ASSERT_EQ(sent.ReadByte(), 20);
    for (int line = 0; line < 20; ++line) EXPECT_EQ(sent.ReadByte(), line);
    EXPECT_EQ(sent.ReadUnicodeString(), "hurong");

    Reply(SpinReply({2, 3, 4, 2, 5, 6, 2, 1, 1}, {{0, 2, 3}, {6, 1, 3}}, 900));
    ASSERT_TRUE(UntilIdle()) << t.Logs().Text();
    EXPECT_EQ(game.LastWin(), 900);
    const std::array<int, 9> cells = {2, 3, 4, 2, 5, 6, 2, 1, 1};
    for (int cell = 0; cell < 9; ++cell)
        EXPECT_EQ(Cell(cell), "bxb_sym_" + std::to_string(cells[cell])) << cell;
    // The pointer is kept for the second spin below, where the same drawer must have lost its
    // lines.
    bxb::LineEffectDrawer* drawer = Reels()->Drawer();
    ASSERT_EQ(drawer->DrawnCount(), 2u);
    // Line 1 (index 0) runs through the top row: three points, left to right, level.
    const std::vector<engine::Vec2> top = Reels()->LinePoints(0);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_LT(top[0].x, top[1].x);
    EXPECT_FLOAT_EQ(top[0].y, top[2].y);
    // Larger y is higher on the screen. Index 0 runs along the top row and index 2 along the
    // bottom one, so this would catch a board drawn upside down.
    EXPECT_GT(top[0].y, Reels()->LinePoints(2)[0].y) << "line 1 is above line 3";
    EXPECT_TRUE(t.IsActive(W("Gameplay/Win")));
    EXPECT_EQ(t.GetText(W("Gameplay/Win/Amount")), "900");
    EXPECT_FALSE(t.IsActive(W("Gameplay/BigWin")));
    EXPECT_TRUE(t.GetButton(W("Gameplay/Spin"))->IsInteractable());
    EXPECT_TRUE(t.GetButton(W("Close"))->IsInteractable());

    // The next spin erases the lines; a miss draws none and hides the win.
    ASSERT_TRUE(SpinUntilAsked());
    // Checked before the reply is given: the old lines go when the new spin starts, not when its
    // result arrives.
    EXPECT_EQ(drawer->DrawnCount(), 0u);
    Reply(SpinReply({1, 2, 3, 4, 5, 6, 1, 2, 3}, {}, 0));
    ASSERT_TRUE(UntilIdle());
    EXPECT_EQ(drawer->DrawnCount(), 0u);
    EXPECT_FALSE(t.IsActive(W("Gameplay/Win")));
}

TEST_F(BxbWindowTest, TheLineChoiceGoesOutWithTheNextSpinAndNoLineIsRefusedWithTheHint) {
    OpenWindow();
    AnswerInfo();
    t.Click(W("Tools/Lines"));
    t.Step();
    ASSERT_TRUE(t.IsActive(W("ChooseLines")));
    // Toggle names count from 1 and the request counts from 0, so Line1, Line6 and Line8 below go
    // out as 0, 5 and 7.
    for (int line = 1; line <= 20; ++line) EXPECT_TRUE(t.IsOn(W("ChooseLines/Line" + std::to_string(line))));
    t.Click(W("ChooseLines/None"));
    t.Click(W("ChooseLines/Close"));
    t.Step();
    auto* panel = t.Get<bxb::ChooseLinesPanel>(W("ChooseLines"));
    EXPECT_TRUE(t.IsActive(W("ChooseLines"))) << "no line: the panel stays";
    EXPECT_GT(panel->HintAlpha(), 0.9f);
    // Slightly longer than the fade, so the hint has reached zero. This also gives the last check
    // of the test its meaning: a hint seen there must have been started anew.
    t.StepSeconds(2.2);
    EXPECT_FLOAT_EQ(panel->HintAlpha(), 0.0f) << "the hint fades out in two seconds";
    for (const char* line : {"Line1", "Line6", "Line8"}) t.Toggle(W(std::string("ChooseLines/") + line));
    t.Click(W("ChooseLines/Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(W("ChooseLines")));
    ASSERT_TRUE(SpinUntilAsked());
    core::IncomingPacket sent = SentOf("PIGS.START").back();
    sent.ReadInt32();
    ASSERT_EQ(sent.ReadByte(), 3);
    EXPECT_EQ(sent.ReadByte(), 0);
    EXPECT_EQ(sent.ReadByte(), 5);
    EXPECT_EQ(sent.ReadByte(), 7);
    Reply(SpinReply({1, 2, 3, 4, 5, 6, 1, 2, 3}, {}, 0));
    ASSERT_TRUE(UntilIdle());

    // No line at all: the spin is not sent, the choice opens with its hint.
    t.Click(W("Tools/Lines"));
    t.Click(W("ChooseLines/None"));
    // Spin is called on the panel itself, with the line choice still open and empty.
    Play()->Spin();
    t.Step();
    EXPECT_FALSE(Play()->IsPlaying());
    // The one request counted is that of the three-line spin above, so the refusal happened before
    // anything was sent.
    EXPECT_EQ(CountSent("PIGS.START"), 1u);
    EXPECT_TRUE(t.IsActive(W("ChooseLines")));
    EXPECT_GT(panel->HintAlpha(), 0.9f);
}

// Auto-run on, then the spin fails: `fail` answers it.
void BxbWindowTest::FailedSpinSettles(const std::function<void()>& fail) {
    OpenWindow();
    AnswerInfo();
    // The pictures are noted before the reels roll, since a failed spin has no cells of its own to
    // show and must come back to these.
    std::array<std::string, 9> before;
    for (int cell = 0; cell < 9; ++cell) before[cell] = Cell(cell);
    // Switching auto-run on starts the first spin by itself, with no click on the spin button.
    t.Toggle(W("Gameplay/Auto"));
    ASSERT_TRUE(Play()->AutoRunMode());
    ASSERT_TRUE(StepFor([&] { return CountSent("PIGS.START") == 1; }));
    // The failure is delivered only once the request is out. A failed ASSERT above leaves just
    // this helper, not the calling test, so callers should do nothing more after it.
    fail();
    EXPECT_FALSE(Play()->IsPlaying());
    EXPECT_FALSE(Play()->AutoRunMode());
    EXPECT_FALSE(t.IsOn(W("Gameplay/Auto")));
    EXPECT_FALSE(Reels()->Rolling());
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(Cell(cell), before[cell]) << cell;
    EXPECT_TRUE(t.GetButton(W("Gameplay/Spin"))->IsInteractable());
    EXPECT_TRUE(t.GetButton(W("Close"))->IsInteractable());
    // Auto-run has to be over, not merely paused: a spin still scheduled within these three
    // seconds would raise the count to 2.
    t.StepSeconds(3);
    EXPECT_EQ(CountSent("PIGS.START"), 1u) << "nothing more is sent";
}

TEST_F(BxbWindowTest, ARefusedSpinSettlesOnThePreviousSymbolsEndsAutoRunAndUnlocks) {
    FailedSpinSettles([&] {
        // The server's own words must reach the error dialog unchanged, besides the settling that
        // the helper checks.
        Refuse("PIGS.START", "Số dư không đủ để quay.");
        EXPECT_EQ(ErrorText(), "Số dư không đủ để quay.");
    });
}

TEST_F(BxbWindowTest, ABrokenSpinReplySettlesTheSameWay) {
    FailedSpinSettles([&] {
        // Symbol 2 is valid, so the count of ten is the only thing wrong. The log entry shows that
        // the reply was turned down for that reason.
        Reply(SpinReply(std::vector<int>(10, 2), {}, 0));
        EXPECT_TRUE(t.Logs().Contains("10 result cells")) << t.Logs().Text();
    });
}

TEST_F(BxbWindowTest, AutoRunSpinsAgainUntilAJackpotWhichShowsItsPopupAloneAndSwitchesAutoRunOff) {
    OpenWindow();
    AnswerInfo();
    t.Toggle(W("Gameplay/Auto"));
    ASSERT_TRUE(StepFor([&] { return CountSent("PIGS.START") == 1; }));
    // A miss with neither flag set must not end auto-run, so the second request has to follow
    // without another click.
    Reply(SpinReply({1, 2, 3, 4, 5, 6, 1, 2, 3}, {}, 0));
    ASSERT_TRUE(StepFor([&] { return CountSent("PIGS.START") == 2; })) << "auto-run goes on";
    // Both flags are set on purpose: the jackpot has to win over the big win, in the popup and in
    // the sound.
    Reply(SpinReply({1, 1, 1, 4, 5, 6, 1, 2, 3}, {{0, 1, 3}}, 500000, true, true));
    // Checked before waiting for the panel to finish: the toggle goes off with the reply, not
    // after the reels have stopped.
    EXPECT_FALSE(t.IsOn(W("Gameplay/Auto"))) << "the jackpot switches auto-run off";
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(t.IsActive(W("Gameplay/Jackpot")));
    EXPECT_FALSE(t.IsActive(W("Gameplay/BigWin"))) << "the jackpot's popup alone";
    // With start position 0, rfind can match only at the beginning, so this asks whether the
    // clip's name starts with "big_win_".
    for (const std::string& clip : t.PlayedSounds()) EXPECT_EQ(clip.rfind("big_win_", 0), std::string::npos);
    EXPECT_FALSE(Play()->AutoRunMode());
    t.StepSeconds(3);
    EXPECT_EQ(CountSent("PIGS.START"), 2u);

    // A big win without the jackpot shows its popup and a big-win sound.
    ASSERT_TRUE(SpinUntilAsked());
    EXPECT_FALSE(t.IsActive(W("Gameplay/Jackpot"))) << "a spin hides the popups";
    Reply(SpinReply({1, 2, 3, 4, 5, 6, 1, 2, 3}, {{3, 2, 3}}, 80000, true));
    ASSERT_TRUE(UntilIdle());
    EXPECT_TRUE(t.IsActive(W("Gameplay/BigWin")));
    // The loop above found no such clip, so one found now was played for this spin.
    bool big_sound = false;
    for (const std::string& clip : t.PlayedSounds()) big_sound = big_sound || clip.rfind("big_win_", 0) == 0;
    EXPECT_TRUE(big_sound);
}

// Builds a pot push: the number of games, then for each its code, its number of pairs and the
// pairs of bet and pot. The push is raised without the socket, so the two zero bytes stand in the
// command's place here too.
std::vector<std::uint8_t> PotList(std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> games) {
    Fields fields;
    fields.Byte(static_cast<std::int32_t>(games.size()));
    for (const auto& [code, pairs] : games) {
        fields.Unicode(code).Byte(static_cast<std::int32_t>(pairs.size()));
        for (const auto& [bet, pot] : pairs) fields.Int32(bet).Int32(pot);
    }
    std::vector<std::uint8_t> body = {0, 0};
    body.insert(body.end(), fields.Bytes().begin(), fields.Bytes().end());
    return body;
}

TEST_F(BxbWindowTest, PotsAreKeptPerBetLevelAndABetChangeShowsItsLevelsOwnPot) {
    bxb::MiniGame3X3& game = OpenWindow();
    AnswerInfo();
    // The first game's pairs have to be read past to reach this game's. Of the two pairs for bet
    // 100 the first, 5000000, counts and the later 9 is ignored.
    core::SessionData::RaiseBxbPotChanged(core::IncomingPacket(PotList(
        {{"bee", {{100, 1}}}, {"hurong", {{100, 5000000}, {1000, 70000000}, {100, 9}}}})));
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("Pot/Value")), "5,000,000") << "a level listed twice counts its first pair";
    // No new push comes before this change, so the pot of bet 1000 must have been stored while bet
    // 100 was selected.
    t.Toggle(W("Gameplay/Bet2"));
    EXPECT_EQ(game.Bet().Amount, 1000);
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("Pot/Value")), "70,000,000");
    t.Toggle(W("Gameplay/Bet3"));
    EXPECT_EQ(game.Bet().Amount, 10000);
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("Pot/Value")), "70,000,000") << "no pot of 10k yet: the text stays";
    // The other game's pair has the very bet now selected, 10000, so matching on the bet without
    // the game's code would show 3.
    core::SessionData::RaiseBxbPotChanged(core::IncomingPacket(PotList({{"bee", {{10000, 3}}}})));
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(W("Pot/Value")), "70,000,000") << "another game's pots change nothing";
}

TEST_F(BxbWindowTest, TheGameExitPushForThisGameUnlocksTheCloseButtonAndLocksAutoRun) {
    OpenWindow();
    AnswerInfo();
    ASSERT_TRUE(SpinUntilAsked());
    // The code of another game comes first: a handler that ignored the code would unlock the
    // button here.
    core::SessionData::RaiseGameExit("bee", 0);
    EXPECT_FALSE(t.GetButton(W("Close"))->IsInteractable());
    core::SessionData::RaiseGameExit("hurong", 0);
    EXPECT_TRUE(t.GetButton(W("Close"))->IsInteractable()) << "even while it spins";
    EXPECT_FALSE(t.GetToggle(W("Gameplay/Auto"))->IsInteractable());
    // The spin has had no reply, so the window is closed while its reels are still rolling.
    t.Click(W("Close"));
    EXPECT_FALSE(t.IsActive(kBxbWindow));
    EXPECT_FALSE(Reels()->Rolling()) << "closing stops the reels at once";
}

TEST_F(BxbWindowTest, TheGloryBoardListsJackpotsAndBigWinsOnTheirTabsWithNamesAsPlainText) {
    OpenWindow();
    AnswerInfo();
    t.Click(W("Tools/Glory"));
    // The four entries cover the flag pairs: jackpot alone, big win alone, both, neither. The
    // entry with both goes to the big wins only and the last to no list, which gives one jackpot
    // row and two big-win rows.
    Reply(Fields().Byte(4)
              .Unicode("10:00|an|100|5,000,000|true|false")
              .Unicode("10:01|<b>binh</b>|1k|90,000|false|true")
              .Unicode("10:02|chi|10k|9,000,000|true|true")
              .Unicode("10:03|dung|100|10|false|false")
              .Reply("PIGS.GLORY_BOARD"));
    ASSERT_TRUE(t.IsActive(W("Glory")));
    auto* jackpots = t.Get<engine::RowList>(W("Glory/Jackpots/Content"));
    auto* big_wins = t.Get<engine::RowList>(W("Glory/BigWins/Content"));
    ASSERT_EQ(jackpots->Count(), 1u);
    EXPECT_EQ(t.GetText(std::string(jackpots->Rows()[0]->Path()) + "/Account"), "an");
    // Choosing the tab a second time must not add its rows again, which would make four.
    for (int again = 0; again < 2; ++again) {
        t.Click(W("Glory/BigWinTab"));
        t.Step();
        ASSERT_EQ(big_wins->Count(), 2u) << "both flags: a big win";
        EXPECT_TRUE(big_wins->Rows()[0]->ActiveInHierarchy()) << "the tab's rows are shown";
        EXPECT_FALSE(jackpots->GetNode().ActiveInHierarchy());
    }
    // The reply carries this name inside bold tags; the row must show it without them.
    EXPECT_EQ(t.GetText(std::string(big_wins->Rows()[0]->Path()) + "/Account"), "binh")
        << "a name is text, never mark-up";
    EXPECT_TRUE(t.IsActive(W("Glory/BigWinTab/Mark")));
    EXPECT_FALSE(t.IsActive(W("Glory/JackpotTab/Mark")));
    t.Click(W("Glory/Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(W("Glory")));

    t.Click(W("Tools/History"));
    // The record's number arrives as an Int32 and is shown as text in the PlayId column.
    Reply(Fields().Byte(1).Int32(77).Unicode("25/12 10:00").Unicode("100").Unicode("+900").Unicode("")
              .Reply("PIGS.GET_HISTORY"));
    ASSERT_TRUE(t.IsActive(W("History")));
    auto* history = t.Get<engine::RowList>(W("History/Rows/Content"));
    ASSERT_EQ(history->Count(), 1u);
    EXPECT_EQ(t.GetText(std::string(history->Rows()[0]->Path()) + "/PlayId"), "77");
    EXPECT_EQ(t.GetText(std::string(history->Rows()[0]->Path()) + "/Change"), "+900");
}

TEST_F(BxbWindowTest, ReopeningKeepsTheBetAndLinesAndAsksForTheInfoAgain) {
    bxb::MiniGame3X3& game = OpenWindow();
    AnswerInfo();
    t.Toggle(W("Gameplay/Bet2"));
    t.Click(W("Tools/Lines"));
    // Odd means the player's numbers 1, 3, ..., 19, which are the even indexes 0, 2, ..., 18
    // expected at the end.
    t.Click(W("ChooseLines/Odd"));
    t.Click(W("ChooseLines/Close"));
    t.Click(W("Close"));
    ASSERT_FALSE(t.IsActive(kBxbWindow));
    OpenBxb();
    ASSERT_TRUE(t.IsActive(kBxbWindow));
    // Each opening asks once. The second request is left unanswered, so the bet and lines checked
    // below come from the window itself. It is hidden and shown again, not rebuilt, which is why
    // the game reference is still used.
    EXPECT_EQ(CountSent("PIGS.GET_INFO"), 2u);
    EXPECT_EQ(game.Bet().Amount, 1000);
    EXPECT_TRUE(t.IsOn(W("Gameplay/Bet2")));
    EXPECT_EQ(game.Bet().Lines.Indexes(), (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
}

TEST_F(BxbWindowTest, EveryShowingTakesTheWindowsDrawingPlace) {
    StartShellAndLink();
    // More windows than the drawing places, so that each place can be told apart.
    engine::Node* windows = t.Find("Shell/Windows");
    for (int i = 0; i < 25; ++i) windows->CreateChild("Other" + std::to_string(i));
    engine::Node* window = t.Find(kBxbWindow);
    for (int showing = 0; showing < 2; ++showing) {
        // Moved to the front of the list before each opening, so the right index can only come
        // from that opening; otherwise the second round could pass on the place left by the first.
        window->SetAsFirstSibling();
        OpenBxb();
        ASSERT_TRUE(t.IsActive(kBxbWindow)) << t.Logs().Text();
        EXPECT_EQ(window->SiblingIndex(), shell::LoadingControl::WINDOW_SIBLING_INDEX)
            << "showing " << showing;
        t.Click(W("Close"));
        t.Step();
        ASSERT_FALSE(t.IsActive(kBxbWindow));
    }
}

TEST_F(BxbWindowTest, TheWindowIsCarriedByADragAndDrawnInFrontWhereItIsDropped) {
    OpenWindow();
    engine::Node* window = t.Find(kBxbWindow);
    const engine::Vec2 before = window->AnchoredPosition();
    // The drag takes hold of the title, yet it is the position of the whole window that must
    // change.
    const engine::Vec2 from = t.CentreOf(W("Title"));
    t.DragOnCanvas(from, {from.x - 200, from.y - 120});
    t.Step();
    const engine::Vec2 after = window->AnchoredPosition();
    // The window follows the pointer one to one: a drag of -200 and -120 moves its anchored
    // position by the same amounts, within one unit.
    EXPECT_NEAR(after.x - before.x, -200, 1);
    EXPECT_NEAR(after.y - before.y, -120, 1);
    // The flag is static and so outlives this window; the drop has to clear it.
    EXPECT_FALSE(shell::LoadingControl::isDragging);
}

}  // namespace
}  // namespace slots::test
