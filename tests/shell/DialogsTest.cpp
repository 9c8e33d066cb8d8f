/*
 * Runs the shell's dialogs on a started client: messages, version notices, confirm boxes, the
 * not-enough-money notice and the restart after a disconnect. Most tests open a dialog through a
 * hook or a shell method, step past its animation, click a button by path and check which nodes
 * are active. Session data and the table registry are shared static state, so the table tests set
 * the game code before they send a notice. The restart tests go furthest: they replace the whole
 * scene and follow the client back to the lobby.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/SessionData.h"
#include "core/ShellHooks.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/LoadingControl.h"
#include "shell/TableController.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

using O = ShellObject;
using T = ShellText;

class DialogsTest : public ShellTest {
  protected:
    void SetUp() override {
        shell = StartClient();
        ASSERT_NE(shell, nullptr);
    }

    LoadingControl* shell = nullptr;
};

TEST_F(DialogsTest, AMessageGoesToTheDialogOfTheScreensOrientation) {
    struct Case {
        engine::Vec2 screen;
        ShellObject panel;
        ShellText text;
        ShellObject other_panel;
    };
    // The same client is turned from landscape to portrait, and each pass also checks that the
    // dialog of the other orientation stays hidden.
    for (const Case& c :
         {Case{{1706, 960}, O::ErrorDialog, T::ErrorMessage, O::ErrorDialogPortrait},
          Case{{960, 1706}, O::ErrorDialogPortrait, T::ErrorMessagePortrait, O::ErrorDialog}}) {
        t->SetScreenSize(c.screen);
        // The overlay is shown first so that its disappearance is a real change made by the
        // message.
        shell->showProcessing(true);
        core::AppUtils::ShowMessage("Bạn không đủ Gold.", false);
        EXPECT_FALSE(t.IsActive("Shell/Processing")) << "the processing overlay goes first";
        EXPECT_TRUE(t.IsActive(Slot(c.panel)));
        EXPECT_FALSE(t.IsActive(Slot(c.other_panel)));
        EXPECT_EQ(shell->Slot(c.text)->VisibleText(), "Bạn không đủ Gold.");
        t.StepSeconds(0.3);
        EXPECT_FLOAT_EQ(t.Find(Slot(c.panel))->LocalScale().x, 1) << "popped in";
        // Hidden directly, without the pop-out, or the next pass would find this panel still
        // active as its other_panel.
        shell->Slot(c.panel)->SetActive(false);
    }
}

TEST_F(DialogsTest, AScreenThatCannotBeOpenedIsExplained) {
    t->LoadScene("NoSuchScreen");
    t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_TRUE(t.IsActive(Slot(O::ErrorDialog)));
    EXPECT_EQ(shell->Slot(T::ErrorMessage)->VisibleText(), LoadingControl::kSceneLoadFailedText);
}

TEST_F(DialogsTest, AServerTextShowsAsReceivedNeverAsMarkUp) {
    // The visible text has no colour tags but keeps the bare ampersand.
    shell->showError("<color=red>x</color> & y");
    EXPECT_EQ(shell->Slot(T::ErrorMessage)->VisibleText(), "x & y");
}

TEST_F(DialogsTest, AClosedDialogIsHiddenWhenItsPopOutEnds) {
    shell->showError("Sai mật khẩu");
    t.StepSeconds(0.3);
    t.Click(Slot(O::ErrorDialog) + "/Close");
    // The pop-out is sampled twice: at 0.1 s the panel is still active, by 0.3 s it has been
    // switched off.
    t.StepSeconds(0.1);
    EXPECT_TRUE(t.IsActive(Slot(O::ErrorDialog))) << "still shrinking";
    t.StepSeconds(0.2);
    EXPECT_FALSE(t.IsActive(Slot(O::ErrorDialog)))
        << "not left at scale 0 where it would catch taps";
}

TEST_F(DialogsTest, TheCheckVersionDialogsShowTheirTextAndClose) {
    for (const bool portrait : {false, true}) {
        const ShellObject panel = portrait ? O::CheckVersionDialogPortrait : O::CheckVersionDialog;
        // The conditional only picks which of the two calls to make; the methods ending in 2 serve
        // the portrait panel, and the close below has to use the same pair.
        portrait ? shell->showCheckVer2("Hệ thống đang bảo trì")
                 : shell->showCheckVer("Hệ thống đang bảo trì");
        EXPECT_TRUE(t.IsActive(Slot(panel)));
        EXPECT_EQ(shell->Slot(portrait ? T::CheckVersionMessagePortrait : T::CheckVersionMessage)
                      ->GetText(),
                  "Hệ thống đang bảo trì");
        EXPECT_NE(shell->Slot(portrait ? O::CheckVersionActionPortrait : O::CheckVersionAction),
                  nullptr)
            << "its action button is there";
        portrait ? shell->closeCheckVerPanel2() : shell->closeCheckVerPanel();
        t.StepSeconds(0.3);
        EXPECT_FALSE(t.IsActive(Slot(panel)));
    }
}

TEST_F(DialogsTest, HidingTheProcessingOverlayWhenItIsHiddenChangesNothing) {
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
    // Hiding comes first on purpose: if hides were counted against shows, this one would cancel
    // the show that follows.
    shell->showProcessing(false);
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
    shell->showProcessing(true);
    EXPECT_TRUE(t.IsActive("Shell/Processing"));
    shell->showProcessing(false);
    EXPECT_FALSE(t.IsActive("Shell/Processing"));
}

TEST_F(DialogsTest, TheConfirmDialogOpensRunsItsActionAndCloses) {
    int ok = 0;
    // The action closes the dialog itself through closeConfirmDialog(), which is what the checks
    // after the click rely on.
    core::ShellHooks::Current().OpenConfirmDialog("Xác thực?", [&] {
        ++ok;
        shell->closeConfirmDialog();
    });
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/BlackPanel"));
    EXPECT_EQ(t.GetAnimator("Shell/Dialogs/ConfirmDialog")->CurrentState(), "DialogAnim");
    t.StepSeconds(0.3);
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Message"), "Xác thực?");
    t.Click("Shell/Dialogs/ConfirmDialog/Box/Ok");
    EXPECT_EQ(ok, 1);
    // The backdrop goes at once, while the box stays until its closing animation has had 0.3 s to
    // play.
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/BlackPanel"));
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/ConfirmDialog/Box"));

    // The next opener replaces the action.
    int second = 0;
    shell->OpenConfirmDialog("Lần hai", [&] { ++second; });
    t.StepSeconds(0.3);
    t.Click("Shell/Dialogs/ConfirmDialog/Box/Ok");
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(DialogsTest, ClosingTheConfirmDialogWithTheBackdropHiddenStillRollsBack) {
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/BlackPanel"));
    shell->closeConfirmDialog();
    // Asks the animator's record of calls, so no time has to pass before the check.
    EXPECT_TRUE(t.GetAnimator("Shell/Dialogs/ConfirmDialog")->WasCalled("Play:DialogAnimRollBack"));
}

TEST_F(DialogsTest, TheSimpleConfirmBoxRunsOnlyTheLatestAction) {
    std::vector<std::string> ran;
    core::AppUtils::ShowConfirm("Một", [&] { ran.push_back("one"); });
    // Opened over the first box without closing it; the single entry "two" shows that the actions
    // are neither queued nor both run.
    core::AppUtils::ShowConfirm("Hai", [&] { ran.push_back("two"); });
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/SimpleConfirm"));
    EXPECT_EQ(shell->Slot(T::SimpleConfirmMessage)->GetText(), "Hai");
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Ok");
    EXPECT_EQ(ran, std::vector<std::string>{"two"});
    t.Click("Shell/Dialogs/SimpleConfirm/Buttons/Close");
    EXPECT_FALSE(t.IsActive("Shell/Dialogs/SimpleConfirm"));
}

// A table controller of a given game code; `own_flag` stands for the Tien
// Len controller's second registration flag.
class FakeTable : public TableController {
  public:
    explicit FakeTable(std::string code, bool own_flag = false) : own_flag_(own_flag) {
        // Registering in the constructor makes a table on the stack reachable through
        // TableControllers until it goes out of scope.
        RegisterTable(std::move(code));
    }
    // Runs the base step first, then raises the extra flag just for tables built with own_flag, so
    // a test can see that the call reached the override.
    void RegisterToQuit() override {
        TableController::RegisterToQuit();
        if (own_flag_) regToQuit = true;
    }
    // Keeps the slot and the first amount for the test to read; the last amount is ignored.
    void balanceChanged(std::int32_t slot, std::int64_t gold, std::int64_t) override {
        last_slot = slot;
        last_gold = gold;
    }
    // Records "sender: text" and adds " +" with the picture only when there is one, so a chat line
    // without a picture ends at its text.
    void showChatPanels(const std::string& sender, const std::string& text, const std::string&,
                        const std::optional<std::string>& picture) override {
        chat.push_back(sender + ": " + text + (picture ? " +" + *picture : ""));
    }
    bool regToQuit = false;
    // -1 stands for no balance push received yet.
    std::int32_t last_slot = -1;
    std::int64_t last_gold = 0;
    std::vector<std::string> chat;

  private:
    bool own_flag_;
};

TEST_F(DialogsTest, NotEnoughMoneyMarksTheTablesOfCodesThatLeaveAfterTheMatch) {
    struct Case {
        const char* code;
        bool marked;
    };
    const Case cases[] = {{"1", true},      {"0", true},      {"maubinh", true},
                          {"xocdia", true}, {"xito", true},   {"blackjack", true},
                          {"chan", true},   {"poker", false}, {"xiangqi", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both tables are built anew for each code, so their flags start unset and the last pass
        // leaves nothing registered. The one called "other" matches none of the codes and shows
        // that the notice marks by code, not everyone.
        FakeTable table(c.code);
        FakeTable other("other");
        // Has to be set before the notice, which carries no game code of its own.
        core::SessionData::GameCode = c.code;
        core::ShellHooks::Current().NotEnoughChip("Bạn không được vào chơi do không đủ Gold");
        // The text is kept as pending for every code in the list, also for "poker" and "xiangqi",
        // whose tables are not marked.
        EXPECT_EQ(core::SessionData::PendingNotEnoughMoney,
                  "Bạn không được vào chơi do không đủ Gold");
        EXPECT_EQ(table.regQuit, c.marked);
        EXPECT_FALSE(other.regQuit);
    }
    EXPECT_EQ(TableControllers::Count(), 0u) << "destroyed tables leave the registry";
}

TEST_F(DialogsTest, AtATienLenTableBothControllersAreMarked) {
    FakeTable board("1");
    // Registered under the same code as board, so one notice has to reach two controllers.
    FakeTable tlmn("1", true);
    core::SessionData::GameCode = "1";
    shell->notEnoughChip("x");
    EXPECT_TRUE(board.regQuit);
    EXPECT_TRUE(tlmn.regQuit);
    EXPECT_TRUE(tlmn.regToQuit);

    // The same registry carries the balance push and table chat to them.
    EXPECT_EQ(TableControllers::BalanceChanged("1", 3, 5'000'000'000LL, 7), 2);
    // 5,000,000,000 does not fit in 32 bits, so a narrowing on the way to the table would show
    // here.
    EXPECT_EQ(tlmn.last_gold, 5'000'000'000LL);
    EXPECT_EQ(TableControllers::ShowChatPanels("1", "an", "Nhanh lên", "", std::nullopt), 2);
    EXPECT_EQ(board.chat, std::vector<std::string>{"an: Nhanh lên"});
    // No table is registered under "0", and the returned count of tables reached is 0.
    EXPECT_EQ(TableControllers::BalanceChanged("0", 3, 1, 1), 0);
}

TEST_F(DialogsTest, TheNotEnoughMoneyConfirmOffersPhoneVerification) {
    int offers = 0;
    // The callback refers to offers, which is declared before the registration and so is destroyed
    // after it.
    const engine::Registration offer_hook =
        LoadingControl::doAuthenAction.Register([&] { ++offers; });
    // Starts non-empty so that the clearing by _showNotEnoughMoney can be seen.
    core::SessionData::PendingNotEnoughMoney = "pending";
    shell->_showNotEnoughMoney("Bạn không đủ Gold");
    EXPECT_EQ(core::SessionData::PendingNotEnoughMoney, "");
    EXPECT_EQ(t.GetText("Shell/Dialogs/ConfirmDialog/Box/Ok/Label"), "OK");
    EXPECT_TRUE(t.IsActive("Shell/Dialogs/BlackPanel"));
    t.StepSeconds(0.3);
    t.Click("Shell/Dialogs/ConfirmDialog/Box/Ok");
    EXPECT_EQ(offers, 1);
}

// Stands in for a loaded bundle and writes each unload to a list owned by the test. The list is
// held by reference, so it has to outlive any call to Unload.
class RecordingBundle : public LoadedBundle {
  public:
    explicit RecordingBundle(std::vector<std::string>& log, std::string name)
        : log_(log), name_(std::move(name)) {}
    // Writes the flag into the entry, so the log tells a full unload from a plain one.
    void Unload(bool all) override { log_.push_back(name_ + (all ? " with objects" : "")); }

  private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST_F(DialogsTest, TheRestartPathEndsTheSessionAndStartsAFreshShellAtMain) {
    engine::ScopedFakeNet net;
    // The fake network has to be in place first, because the connection is made through it.
    engine::FakeWebSocket* socket = ConnectFake(net);
    std::vector<std::string> unloaded;
    shell->asbs[0] = std::make_shared<RecordingBundle>(unloaded, "bundle 0");
    shell->asbs[1] = std::make_shared<RecordingBundle>(unloaded, "bundle 1");
    // The third bundle is there to be left alone: the list expected after the restart names just
    // slots 0 and 1.
    shell->asbs[2] = std::make_shared<RecordingBundle>(unloaded, "bundle 2");
    core::SessionData::UserId = 42;
    core::SessionData::Chip = 1000;
    // The restart destroys the shell, so the raw pointer must not be used after the click; this
    // Ref can still be asked whether the object lives.
    engine::Ref<LoadingControl> old(shell);
    // A 4 s count-up is still running when the restart comes at 0.3 s. Without it, the later check
    // for zero tweens would prove nothing.
    shell->TweenNum(shell->Slot(T::ErrorMessage), 0, 100, 4, 1.2f, 0);
    ASSERT_GT(t->Tweens().ActiveCount(), 0u);

    // With true as its second argument the message brings up the disconnect panel, whose Restart
    // button is clicked next.
    core::AppUtils::ShowMessage("", true);
    t.StepSeconds(0.3);
    t.Click(Slot(O::DisconnectPanel) + "/Content/Restart");

    EXPECT_EQ(unloaded,
              (std::vector<std::string>{"bundle 0 with objects", "bundle 1 with objects"}));
    EXPECT_EQ(core::SessionData::UserId, 0);
    EXPECT_EQ(core::SessionData::Chip, 0);
    EXPECT_GE(socket->CloseCount(), 1) << "the old connection is closed";
    EXPECT_FALSE(old) << "the old shell is gone before Main replaces the scene";
    EXPECT_EQ(t->Tweens().ActiveCount(), 0u) << "every tween of the client stopped";
    EXPECT_EQ(t->ActiveSceneName(), "Main");
    // Waits at most five frames, so a start-up that gets stuck fails the next check instead of
    // looping for ever.
    for (int frame = 0; frame < 5 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    // Read again from the static instance, since the restart has built a new shell.
    LoadingControl* fresh = LoadingControl::instance.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(t.IsActive(Slot(O::DisconnectPanel)));
    EXPECT_EQ(fresh->currMessTime, -1);
    // One call comes from the fixture's StartClient and one from the restart.
    EXPECT_EQ(platform.push.initialize_calls, 2) << "the start-up runs again";
}

TEST_F(DialogsTest, TheRestartPathWithNoBundleOrConnectionStillReachesMain) {
    // Nothing is clicked here: with false the call leads to Main by itself within one step, with
    // no bundle placed in asbs and no fake connection made.
    shell->showDisconnectPanel(false);
    t.Step();
    EXPECT_EQ(t->ActiveSceneName(), "Main");
    t.Step(3);
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_NE(LoadingControl::instance.Get(), nullptr);
}

}  // namespace
}  // namespace shell
