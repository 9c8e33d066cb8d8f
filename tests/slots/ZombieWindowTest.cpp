// The Zombie slot's window in the shell, over the fake socket: opening and the
// bet buttons, a spin from the button to the presentation, the phases that
// wait for the reply, refused and broken spins, the balance check, auto-spin
// and the jackpot, the pot per bet level, closing, and the glory board.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RowList.h"
#include "engine/ui/Text.h"
#include "shell/GameOpeners.h"
#include "shell/LoadingControl.h"
#include "slots/zombie/SlotZombie.h"
#include "tests/slots/SlotFixture.h"

namespace slots::zombie {
namespace {

using core::test::Fields;

constexpr const char* kZombieWindow = "Shell/Windows/ZombieWindow";
// Symbols 10 to 15, which fill the two mini columns. SpinFrame adds them to a grid of nine to
// reach the fifteen symbols a reply must have.
const std::vector<std::string> kMini = {"gem", "coin", "key", "skull", "bomb", "map"};

std::string ZombieAt(const std::string& part) { return std::string(kZombieWindow) + "/" + part; }

// The shell's "Loading" with the real Zombie window among the stand-ins.
std::string LoadingWithZombie() {
    return std::string(R"({"roots": [{"prefab": "Shell", "into": {"Panels": [)") +
           shell::kCashierPanelsStandIn + R"(], "Windows": [)" +
           shell::FloatingWindowStandIns({"ZombieWindow"}) + R"(], "FloatingButtons": [)" +
           shell::kLauncherStandIn +
           "]}}]}";
}

class ZombieWindowTest : public test::SlotTest {
  protected:
    ZombieWindowTest() {
        // The folder is a local, so the scene builder captures it by value: the builder is called
        // after this constructor has returned. Scenes other than "Loading" become a single root
        // with an Image.
        const std::filesystem::path prefabs = t.Loader().AssetsFolder() / "prefabs";
        t->SetSceneBuilder([prefabs](engine::World& target, const std::string& name,
                                     std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            if (name == "Loading") {
                return layouts.BuildSceneFromText(LoadingWithZombie(), "loading with zombie", roots);
            }
            return layouts.BuildSceneFromText(
                R"({"roots": [{"name": ")" + name + R"(", "components": [{"type": "Image"}]}]})",
                "stand-in", roots);
        });
    }

    // The default balance covers the highest level of AnswerInfo, 10000, many times over, so spins
    // are not refused for lack of money unless a test lowers it.
    SlotZombie& Open(std::int64_t chip = 1300000) {
        StartShellAndLink();
        return Show(chip);
    }
    // Opened as the lobby's button opens it, on a shell already started.
    SlotZombie& Show(std::int64_t chip = 1300000) {
        // The sign-in is written straight into the session before the opener runs, so no login
        // exchange has to be played.
        core::SessionData::LoggedIn = true;
        core::SessionData::UserName = "demo";
        core::SessionData::Chip = chip;
        shell::GameOpeners::OpenZombieSlot();
        t.Step(2);
        EXPECT_TRUE(t.IsActive(kZombieWindow)) << t.Logs().Text();
        EXPECT_NE(SlotZombie::instance.Get(), nullptr) << t.Logs().Text();
        return *SlotZombie::instance;
    }
    // This gives the window its bet levels, which BetButton then picks by index: 0 for 100, 1 for
    // 1000 and 2 for 10000. The first level is the bet until another is chosen.
    void AnswerInfo() {
        Reply(Fields().Byte(3).Int32(100).Int32(1000).Int32(10000).Reply("KEOHOLO.GET_INFO"));
    }
    // The grid is taken by value because the mini symbols are added to it. Callers pass the nine
    // big cells, column by column from top to bottom, and the symbol and line counts are taken
    // from the lists, so they agree with the content.
    static std::vector<std::uint8_t> SpinFrame(std::vector<std::string> grid, std::int32_t start,
                                               std::int32_t win,
                                               const std::vector<std::string>& lines,
                                               bool big = false, bool jackpot = false) {
        grid.insert(grid.end(), kMini.begin(), kMini.end());
        Fields fields;
        fields.Int32(static_cast<std::int32_t>(grid.size()));
        for (const std::string& name : grid) fields.Unicode(name);
        fields.Int32(start).Int32(win).Int32(static_cast<std::int32_t>(lines.size()));
        for (const std::string& line : lines) fields.Unicode(line);
        return fields.Byte(big ? 1 : 0).Byte(jackpot ? 1 : 0).Reply("KEOHOLO.START");
    }
    // The zombies stand at positions 1, 4 and 7, the top cell of each big column, which is the
    // line the reply names.
    static std::vector<std::uint8_t> OneLineWin() {
        return SpinFrame({"zombie", "skull", "chest", "zombie", "key", "bomb", "zombie", "map", "coin"},
                         0, 1200, {"1-4-7"});
    }
    // Taps spin and steps until column 1 has sent the request.
    void SpinToRequest() {
        t.Click(ZombieAt("Spin"));
        // Column 1 sends the request after one second at normal speed; the extra 0.05 s leaves
        // about three frames of margin.
        t.StepSeconds(1.05);
    }
    // The reply, then every column's stop.
    void Answer(const std::vector<std::uint8_t>& reply) {
        Reply(reply);
        // Column 5 stops 2.3 s into the spin. After SpinToRequest this wait ends at about 2.55 s,
        // so all columns stand but the one second rest, which lasts until 3.3 s, is still running.
        // Tests that need an idle window must step further.
        t.StepSeconds(1.5);
    }
    void BetButton(std::size_t index) {
        engine::Node* list = t.Find(ZombieAt("Bets/List"));
        auto rows = list->GetComponent<engine::RowList>()->Rows();
        // The index counts from zero. A failed assertion leaves this helper only, and the calling
        // test runs on.
        ASSERT_LT(index, rows.size());
        rows[index]->GetComponent<engine::Button>()->Press();
        t.Step();
    }
    std::vector<std::string> BetLabels() {
        std::vector<std::string> labels;
        for (engine::Node* row : t.Find(ZombieAt("Bets/List"))->GetComponent<engine::RowList>()->Rows()) {
            labels.push_back(row->Find("Label")->GetComponent<engine::Text>()->GetText());
        }
        return labels;
    }
};

TEST_F(ZombieWindowTest, TheFirstShowingMakesABetButtonPerLevelAndReopeningAsksNoMore) {
    // Opening alone sends the request for the levels; the bet buttons appear once AnswerInfo has
    // delivered them.
    SlotZombie& window = Open();
    EXPECT_EQ(CountSent("KEOHOLO.GET_INFO"), 1u);
    AnswerInfo();
    EXPECT_EQ(BetLabels(), (std::vector<std::string>{"100", "1K", "10K"}));
    EXPECT_EQ(window.CurrentBet(), 100);
    BetButton(2);
    EXPECT_EQ(window.CurrentBet(), 10000);
    const auto rows = t.Find(ZombieAt("Bets/List"))->GetComponent<engine::RowList>()->Rows();
    EXPECT_EQ(rows[2]->GetComponent<engine::Image>()->Sprite(), "zb_bet_on");
    EXPECT_EQ(rows[0]->GetComponent<engine::Image>()->Sprite(), "zb_bet");

    t.Click(ZombieAt("Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(kZombieWindow));
    shell::GameOpeners::OpenZombieSlot();
    t.Step(2);
    EXPECT_TRUE(t.IsActive(kZombieWindow));
    EXPECT_EQ(CountSent("KEOHOLO.GET_INFO"), 1u) << "the levels are asked for once";
    // The choice of 10000 made before closing is dropped, though the window and its levels are the
    // same ones as before.
    EXPECT_EQ(window.CurrentBet(), 100) << "a reopened window bets the first level again";
}

TEST_F(ZombieWindowTest, ASpinSendsItsBetAsColumnOneWaitsAndShowsTheServersResult) {
    SlotZombie& window = Open();
    AnswerInfo();
    BetButton(1);
    t.Click(ZombieAt("Spin"));
    // At 0.9 s column 1 is still running, so nothing may have been sent; the 0.15 s step further
    // down carries the spin past the one second mark.
    t.StepSeconds(0.9);
    EXPECT_EQ(CountSent("KEOHOLO.START"), 0u) << "column 1 runs a second first";
    EXPECT_FALSE(t.Find(ZombieAt("Spin"))->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_TRUE(t.IsActive(ZombieAt("Spin/Turning")));
    t.StepSeconds(0.15);
    ASSERT_EQ(CountSent("KEOHOLO.START"), 1u);
    core::IncomingPacket sent = SentOf("KEOHOLO.START").front();
    EXPECT_EQ(sent.ReadInt32(), 1000);
    EXPECT_EQ(sent.ReadUnicodeString(), "timkhobau");

    Answer(OneLineWin());
    EXPECT_EQ(window.CellPicture(1), "zb_sym_zombie");
    EXPECT_EQ(window.CellPicture(2), "zb_sym_skull");
    EXPECT_EQ(window.CellPicture(9), "zb_sym_coin");
    // ColumnPicture counts columns and rows from zero, unlike CellPicture, which counts from 1.
    // Column 4, row 2 is the last cell of the fifth column, symbol 15, and that is the final entry
    // of kMini.
    EXPECT_EQ(window.ColumnPicture(4, 2), "zb_sym_map") << "the mini columns show symbols 13 to 15";
    EXPECT_EQ(window.DrawnSegments(), 2u) << "1-4 and 4-7";
    for (int cell = 1; cell <= 9; ++cell) {
        EXPECT_EQ(window.CellLit(cell), cell == 1 || cell == 4 || cell == 7) << "cell " << cell;
    }
    // A new window starts with 0, red, as its last colour, and the next colour has to differ from
    // it.
    EXPECT_NE(window.LastLineColor(), 0) << "a window's first line is never red";
    EXPECT_TRUE(t.IsActive(ZombieAt("Win")));
    // The win counts up to its amount, so the text is read after a further 0.6 s. That is about
    // 3.15 s into the spin, just before the rest ends at 3.3 s.
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(ZombieAt("Win/Amount")), "1,200");
    EXPECT_TRUE(window.Spinning()) << "the reels rest a second";
    t.StepSeconds(1.0);
    EXPECT_FALSE(window.Spinning());
    EXPECT_TRUE(t.Find(ZombieAt("Spin"))->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_FALSE(t.IsActive(ZombieAt("Spin/Turning")));

    // The next spin clears the lines, the lit cells and the win.
    SpinToRequest();
    EXPECT_EQ(window.DrawnSegments(), 0u);
    EXPECT_FALSE(window.CellLit(1));
    EXPECT_FALSE(t.IsActive(ZombieAt("Win")));
}

TEST_F(ZombieWindowTest, EveryColumnTurnsUntilTheReplyHowEverLateItComes) {
    SlotZombie& window = Open();
    AnswerInfo();
    SpinToRequest();
    // Four seconds into the spin every column's own stop time, at most 2.3 s, has long passed, so
    // the missing reply is all that holds them.
    t.StepSeconds(3.0);
    for (std::size_t n = 0; n < kColumns; ++n) {
        EXPECT_EQ(window.Clock().ColumnPhase(n), SpinClock::Phase::Waiting) << "column " << n + 1;
    }
    Reply(OneLineWin());
    // The columns stop ten sixtieths of a second after the reply, about 0.17 s: still waiting at
    // 0.1 s and stopped at 0.2 s.
    t.StepSeconds(0.1);
    EXPECT_EQ(window.Clock().ColumnPhase(0), SpinClock::Phase::Waiting) << "a few frames more";
    t.StepSeconds(0.1);
    for (std::size_t n = 0; n < kColumns; ++n) {
        EXPECT_EQ(window.Clock().ColumnPhase(n), SpinClock::Phase::Stopped) << "column " << n + 1;
    }
    EXPECT_EQ(window.CellPicture(4), "zb_sym_zombie");
}

TEST_F(ZombieWindowTest, ARefusedLostOrBrokenSpinStopsOnTheOldSymbolsAndGivesTheSpinBack) {
    SlotZombie& window = Open();
    AnswerInfo();
    SpinToRequest();
    // A finished win comes first, so there are old symbols on the reels that a refused spin could
    // wrongly replace.
    Answer(OneLineWin());
    t.StepSeconds(1.5);
    ASSERT_FALSE(window.Spinning());

    t.Click(ZombieAt("Auto"));  // auto-spin starts a spin
    ASSERT_TRUE(window.AutoSpin());
    // Switching auto-spin on has already begun the spin, so the spin button is not tapped; this
    // step only carries it to its request.
    t.StepSeconds(1.05);
    Refuse("KEOHOLO.START", "Số dư không đủ để quay.");
    t.Step();
    EXPECT_EQ(ErrorText(), "Số dư không đủ để quay.");
    EXPECT_FALSE(window.Spinning());
    EXPECT_FALSE(window.AutoSpin()) << "a refused spin ends auto-spin";
    EXPECT_TRUE(t.Find(ZombieAt("Spin"))->GetComponent<engine::Button>()->IsInteractable());
    EXPECT_EQ(window.CellPicture(1), "zb_sym_zombie") << "the old symbols stay";

    // A reply that breaks the frame's rules: the same, and the link closes.
    SpinToRequest();
    // A count of 14 is refused by the reader. The spin must end here too, or the window would wait
    // for a reply that does not come.
    Reply(Fields().Int32(14).Reply("KEOHOLO.START"));
    t.Step();
    EXPECT_FALSE(window.Spinning());
    EXPECT_NE(t.Logs().Text().find("KEOHOLO.START cannot be read"), std::string::npos);
}

// The bet is the first level, 100, so a balance of exactly 100 still spins and 99 does not.
TEST_F(ZombieWindowTest, TheBalanceIsCheckedAgainstTheBetInSixtyFourBits) {
    struct Case {
        std::int64_t chip;
        bool spins;
    };
    // 2^31 and 2^32 + 50 would be refused, or wrap, in 32 bits.
    const Case cases[] = {{100, true}, {std::int64_t{1} << 31, true}, {(std::int64_t{1} << 32) + 50, true},
                          {99, false}};
    SlotZombie& window = Open();
    AnswerInfo();
    for (const Case& c : cases) {
        core::SessionData::PreviousChip = core::SessionData::Chip;
        core::SessionData::Chip = c.chip;
        // The event carries only the name "chip", so the new balance has to be in the session
        // before it is raised.
        core::SessionData::BalanceChanged.Invoke("chip");
        EXPECT_EQ(window.Balance(), c.chip);
        t.Click(ZombieAt("Spin"));
        t.Step();
        EXPECT_EQ(window.Spinning(), c.spins) << c.chip;
        if (c.spins) {
            // The steps add up to about four seconds, past the end of the rest at 3.3 s, so the
            // next case starts from an idle window.
            t.StepSeconds(1.05);
            Answer(OneLineWin());
            t.StepSeconds(1.5);
        } else {
            // The check is made at the tap: no column has turned and the error is already up one
            // frame later.
            EXPECT_EQ(ErrorText(), "Không đủ tiền cược.");
        }
    }
}

TEST_F(ZombieWindowTest, AJackpotShowsItsPanelAndSwitchesAutoSpinOff) {
    SlotZombie& window = Open();
    AnswerInfo();
    t.Click(ZombieAt("Auto"));
    ASSERT_TRUE(window.AutoSpin());
    EXPECT_EQ(t.Find(ZombieAt("Auto"))->GetComponent<engine::Image>()->Sprite(), "slot_auto_on");
    t.StepSeconds(1.05);
    // Five lines of two segments each make the ten segments checked below. The big win flag stays
    // off, so the jackpot panel and the long rest come from the jackpot flag alone.
    Answer(SpinFrame(std::vector<std::string>(9, "gem"), 0, 512000,
                     {"1-4-7", "2-5-8", "3-6-9", "1-5-9", "3-5-7"}, false, true));
    EXPECT_TRUE(t.IsActive(ZombieAt("JackpotWin")));
    EXPECT_FALSE(t.IsActive(ZombieAt("BigWin")));
    EXPECT_EQ(window.DrawnSegments(), 10u);
    EXPECT_FALSE(window.AutoSpin());
    EXPECT_EQ(t.Find(ZombieAt("Auto"))->GetComponent<engine::Image>()->Sprite(), "slot_auto_off");
    t.StepSeconds(0.6);
    EXPECT_EQ(t.GetText(ZombieAt("JackpotWin/Amount")), "512,000");
    EXPECT_EQ(t.GetText(ZombieAt("Win/Amount")), "512,000") << "shown at once, without counting";
    // The last column stops at 2.3 s and the rest runs to 7.3 s. This step reaches about 6.15 s
    // and the next one about 8.65 s, on either side of that end.
    t.StepSeconds(3.0);
    EXPECT_TRUE(window.Spinning()) << "a jackpot rests five seconds";
    t.StepSeconds(2.5);
    EXPECT_FALSE(window.Spinning());
    // A new auto-spin would need one second to send its request, so the wait has to go well beyond
    // the end of the rest before the count means anything.
    t.StepSeconds(2.0);
    EXPECT_EQ(CountSent("KEOHOLO.START"), 1u) << "no further spin";
}

TEST_F(ZombieWindowTest, SuperSpeedStopsTheColumnsTogetherAndShowsAWinAtOnce) {
    SlotZombie& window = Open();
    AnswerInfo();
    t.Click(ZombieAt("Turbo"));
    ASSERT_TRUE(window.SuperSpeed());
    EXPECT_TRUE(t.IsActive(ZombieAt("Turbo/On")));
    t.Click(ZombieAt("Spin"));
    // With super speed the request leaves at 0.1 s and all columns stop together at 0.4 s. The two
    // steps end at 0.12 s and 0.42 s, just after each of these moments.
    t.StepSeconds(0.12);
    ASSERT_EQ(CountSent("KEOHOLO.START"), 1u);
    Reply(OneLineWin());
    t.StepSeconds(0.3);
    for (std::size_t n = 0; n < kColumns; ++n) {
        EXPECT_EQ(window.Clock().ColumnPhase(n), SpinClock::Phase::Stopped) << "column " << n + 1;
    }
    EXPECT_EQ(t.GetText(ZombieAt("Win/Amount")), "1,200");
    // The columns stand, but the rest of one second is still running, so this tap falls within the
    // spin and changes nothing.
    t.Click(ZombieAt("Turbo"));
    EXPECT_TRUE(window.SuperSpeed()) << "super speed changes only between spins";
}

TEST_F(ZombieWindowTest, ThePotOfTheChosenLevelIsShownOnEveryPushAndBetChange) {
    SlotZombie& window = Open();
    AnswerInfo();
    const auto push = [&](std::int32_t p100, std::int32_t p1k) {
        // The push lists games, each with its code, a level count and pairs of bet and pot.
        // Another game comes first with a pot for the same bet of 100, so a reader that ignored
        // the code would show 77,000.
        core::SessionData::RaiseZombiePotChanged(Fields()
                 .Byte(2)
                 .Unicode("hurong")
                 .Byte(1)
                 .Int32(100)
                 .Int32(77000)
                 .Unicode("timkhobau")
                 .Byte(2)
                 .Int32(100)
                 .Int32(p100)
                 .Int32(1000)
                 .Int32(p1k)
                 .Reader());
        // The shown pot needs a moment to reach a pushed value, while a bet change, which steps a
        // single frame, shows the new level's pot directly.
        t.StepSeconds(0.6);
    };
    push(512000, 5230000);
    EXPECT_EQ(t.GetText(ZombieAt("Jackpot/Value")), "512,000");
    BetButton(1);
    EXPECT_EQ(t.GetText(ZombieAt("Jackpot/Value")), "5,230,000") << "the level's own pot at once";
    // The pushes name no pot for 10000, so the old figure stays instead of falling to zero.
    BetButton(2);
    EXPECT_EQ(t.GetText(ZombieAt("Jackpot/Value")), "5,230,000") << "no pot known for 10K yet";
    BetButton(0);
    // The pot for 100 falls from 512,000 to 100,000, as after a jackpot, and the display has to
    // follow it down as well as up.
    push(100000, 5240000);
    EXPECT_EQ(t.GetText(ZombieAt("Jackpot/Value")), "100,000");
    EXPECT_EQ(window.CurrentBet(), 100);
}

TEST_F(ZombieWindowTest, CloseWaitsForTheSpinUnlessTheGameHasExited) {
    SlotZombie& window = Open();
    AnswerInfo();
    t.Click(ZombieAt("Spin"));
    t.Step();
    t.Click(ZombieAt("Close"));
    t.Step();
    EXPECT_TRUE(t.IsActive(kZombieWindow)) << "not during a spin";
    // The lobby raises the session's game exit for every GAME.EXIT push.
    core::SessionData::RaiseGameExit("taixiu", 0);
    t.Click(ZombieAt("Close"));
    t.Step();
    EXPECT_TRUE(t.IsActive(kZombieWindow)) << "another game's exit changes nothing";
    // The code has to match the game code the window sends with its spins; after that, closing
    // works even though this spin has had no reply.
    core::SessionData::RaiseGameExit("timkhobau", 0);
    t.Click(ZombieAt("Close"));
    t.Step();
    EXPECT_FALSE(t.IsActive(kZombieWindow));
    EXPECT_FALSE(window.Spinning()) << "closing stops the spin";
    // The window is hidden by now, so the button's own flag is read, where the tests on a shown
    // window ask IsInteractable. The flag must be set again here, or a reopened window could not
    // spin.
    EXPECT_TRUE(t.Find(ZombieAt("Spin"))->GetComponent<engine::Button>()->Interactable());
}

TEST_F(ZombieWindowTest, TheWindowIsDraggedByItsBodyAndNotByItsButtons) {
    Open();
    AnswerInfo();
    engine::Node* window = t.Find(kZombieWindow);
    const engine::Vec2 before = window->AnchoredPosition();
    t.Drag(kZombieWindow, {-200, -100});
    t.Step();
    EXPECT_NEAR(window->AnchoredPosition().x, before.x - 200, 1.0f);
    EXPECT_NEAR(window->AnchoredPosition().y, before.y - 100, 1.0f);
    // The dragging flag is shared by the whole shell, so it has to be cleared on the drop and not
    // stay set for other windows.
    EXPECT_FALSE(shell::LoadingControl::isDragging) << "the drop lets go";
}

TEST_F(ZombieWindowTest, TheFirstShowingTakesItsDrawingPlaceAndLaterOpeningsAreTheOpenersAlone) {
    // The shell is started apart from Show, because the extra windows must exist before the Zombie
    // window is first opened.
    StartShellAndLink();
    // More windows than the drawing places, so that each place can be told apart.
    engine::Node* windows = t.Find("Shell/Windows");
    for (int i = 0; i < 25; ++i) windows->CreateChild("Other" + std::to_string(i));
    Show();
    engine::Node* window = t.Find(kZombieWindow);
    EXPECT_EQ(window->SiblingIndex(), shell::LoadingControl::WINDOW_SIBLING_INDEX);

    t.Click(ZombieAt("Close"));
    t.Step();
    ASSERT_FALSE(t.IsActive(kZombieWindow));
    // Moving the window to the bottom means the place checked next can only come from the second
    // opening, not be left over from the first.
    window->SetAsFirstSibling();
    Show();
    EXPECT_EQ(window->SiblingIndex(), shell::LoadingControl::MAX_SIBLING_INDEX);
}

TEST_F(ZombieWindowTest, TheGloryBoardSplitsItsTabsAndShowsNamesAsPlainText) {
    Open();
    AnswerInfo();
    t.Click(ZombieAt("Glory"));
    t.Step();
    EXPECT_TRUE(t.IsActive(ZombieAt("GloryPanel")));
    // Neither record is a jackpot, so the first tab stays empty and both rows appear under the big
    // wins, in reply order.
    Reply(Fields()
              .Byte(2)
              .Unicode("20:41|<b>khach</b>|1,000|250,000|false")
              .Unicode("20:12|minh|100|60,000|false")
              .Reply("KEOHOLO.GLORY_BOARD"));
    engine::RowList* rows = t.Find(ZombieAt("GloryPanel/List"))->GetComponent<engine::RowList>();
    EXPECT_EQ(rows->Count(), 0u) << "the jackpot tab first, and there is no jackpot";
    t.Click(ZombieAt("GloryPanel/BigWins"));
    t.Step();
    ASSERT_EQ(rows->Count(), 2u);
    auto* first = rows->Rows()[0]->GetComponent<kit::GloryRowView>();
    EXPECT_EQ(first->time->GetText(), "20:41");
    EXPECT_EQ(first->won->GetText(), "250,000");
    // The account name comes from the server, so its tags must not reach the text as markup that
    // would style the row.
    EXPECT_EQ(first->account->GetText().find("<b>"), std::string::npos);
    // The label of the chosen tab is drawn in yellow, which shows that the tap changed the tab's
    // look along with the rows.
    EXPECT_EQ(t.GetTextComponent(ZombieAt("GloryPanel/BigWins/Label"))->Color(),
              (engine::Color{1.0f, 237.0f / 255.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace slots::zombie
