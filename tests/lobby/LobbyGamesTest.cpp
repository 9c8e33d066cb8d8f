// Game launch from the lobby, the shell's openers of the floating games and
// the top-up screen, and the cashier panels' slides.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "core/GameCatalogue.h"
#include "engine/Input.h"
#include "engine/NamedSlots.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "shell/GameOpeners.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Opens games and cashier screens by the lobby's buttons, by calls on the lobby and by the shell's
// openers, then looks at which windows are active, where the lobby's parts stand and which scene
// is waiting to load. Most of what is checked hangs on time: some effects come with the call,
// others only at the end of a slide, fade or delay, so the steps between calls are part of each
// test. The sign-in state is a shared session flag, which the tests set directly.
constexpr const char* kGamesLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";

class LobbyGamesTest : public test::LobbyTest {
  protected:
    // Only the flag is set; no login or profile is exchanged, so nothing that follows a real
    // sign-in gets in the way of the test.
    LobbyControl* SignedInLobby() {
        LobbyControl* lobby = StartConnected();
        core::SessionData::LoggedIn = true;
        return lobby;
    }
    // Serves for any object of the shell, so panels, the launcher and single buttons are looked up
    // here as well as windows.
    engine::Node* Window(shell::ShellObject slot) { return Shell()->Slot(slot); }
};

TEST_F(LobbyGamesTest, AGuestGetsTheLoginFormExceptForTheFaceGame) {
    StartConnected();
    for (const char* button :
         {"Lobby/Center/Games/TLMN", "Lobby/Center/Games/Fish", "Lobby/Center/Games/TaiXiu",
          "Lobby/Center/Games/OneLine", "Lobby/Bottom/BottomBar/TopUp",
          "Lobby/Bottom/BottomBar/GiftCode"}) {
        SCOPED_TRACE(button);
        // Hidden before each click, so that finding it active proves this button opened it and not
        // the one before.
        Shell()->Slot(shell::ShellObject::LoginPanel)->SetActive(false);
        t.Click(button);
        t.StepSeconds(0.3);
        EXPECT_TRUE(t.IsActive(kGamesLoginPanel));
        EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    }
    EXPECT_FALSE(t.IsActive("Shell/Windows/TaiXiuWindow"));
    EXPECT_FALSE(t.IsActive("Shell/Windows/OneLineWindow")) << "a floating slot asks for the sign-in too";
    // The guest is still signed out here, yet gets the notice for this game instead of the login
    // form.
    LobbyControl::instance->EnterGame("FACE");
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Tính năng đang phát triển.");
}

TEST_F(LobbyGamesTest, ZonesStoreTheGameAndLoadItsScene) {
    struct Case {
        const char* zone;
        const char* code;
        const char* title;
        const char* scene;
    };
    LobbyControl* lobby = SignedInLobby();
    // The zone name is not always the code that is stored: phom becomes 0 and cotuong becomes
    // xiangqi. Three zones share the table list, and the chess zone has a scene of its own.
    for (const Case& c : {Case{"phom", "0", "PHỎM", "TableList"},
                          Case{"tlmn", "1", "TIẾN LÊN MIỀN NAM", "TableList"},
                          Case{"xidach", "blackjack", "XÌ DZÁCH", "TableList"},
                          Case{"cotuong", "xiangqi", "Cờ Tướng", "WaitChessScene"}}) {
        SCOPED_TRACE(c.zone);
        // Cleared for each zone, as the value left by the previous one would otherwise satisfy the
        // check.
        core::SessionData::PreviousScene.clear();
        lobby->enterZone(c.zone);
        EXPECT_EQ(core::SessionData::GameCode, c.code);
        EXPECT_EQ(core::SessionData::GameTitle, c.title);
        EXPECT_EQ(core::SessionData::PreviousScene, "Lobby");
        // The session fields change within the call, but the scene is only queued. No frame is
        // stepped in this loop, so the lobby stays alive for the next zone.
        EXPECT_TRUE(t->HasPendingSceneLoad());
    }
    // The last load asked for wins: the chess scene, which does not exist
    // here, so the load fails and the lobby stays.
    t.Step();
    EXPECT_TRUE(t.Logs().Contains("WaitChessScene"));
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
}

TEST_F(LobbyGamesTest, UnknownAndEmptyZonesAndGames) {
    LobbyControl* lobby = SignedInLobby();
    // Zone names are case-sensitive: "Phom" matches nothing, so no code is stored and no load is
    // queued.
    lobby->enterZone("Phom");
    EXPECT_EQ(core::SessionData::GameCode, "");
    EXPECT_FALSE(t->HasPendingSceneLoad());
    // The empty name has a notice of its own, different from the one for an unknown game below.
    lobby->enterZone("");
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Coming soon");
    // The same holds for games: "bird" is refused here, while "Bird" is the name that starts a
    // download in the next test.
    lobby->EnterGame("bird");
    t.Step();
    EXPECT_EQ(t.GetText("Shell/Dialogs/ErrorDialog/Message"), "Tính năng đang phát triển.");
}

TEST_F(LobbyGamesTest, ADownloadableGameGoesThroughItsBundleAfterASecond) {
    LobbyControl* lobby = SignedInLobby();
    lobby->EnterGame("Bird");
    EXPECT_TRUE(t.IsActive("Lobby/GameCaption"));
    EXPECT_EQ(t.GetText("Lobby/GameCaption"), "BIRD");
    auto asked_for_bundle = [&] {
        // Start-up makes HTTP requests too, so the whole record is searched, and by the end of the
        // URL, which leaves the host open.
        for (const std::string& url : net->FakeHttp().Requests()) {
            if (url.ends_with("data-release-android-bird.dlc")) return true;
        }
        return false;
    };
    // The two steps stand on either side of the one-second delay: nothing is asked for at 0.9
    // seconds, and the bundle is at 1.1.
    t.StepSeconds(0.9);
    EXPECT_FALSE(asked_for_bundle());
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    t.StepSeconds(0.2);
    EXPECT_TRUE(asked_for_bundle()) << "no bundle yet: it is downloaded first";
}

TEST_F(LobbyGamesTest, FloatingWindowsOpenInFront) {
    LobbyControl* lobby = SignedInLobby();
    lobby->OpenTaiXiu();
    t.StepSeconds(0.5);
    engine::Node* tai_xiu = Window(shell::ShellObject::TaiXiuWindow);
    EXPECT_TRUE(tai_xiu->ActiveSelf());
    // The opening animation does not end at one size for all windows: this one stops at 0.8, while
    // Bau Cua below grows to 1.
    EXPECT_NEAR(tai_xiu->LocalScale().x, 0.8f, 1e-3) << "Tai Xiu ends at 0.8";
    lobby->OpenMiniPoker();
    engine::Node* mini_poker = Window(shell::ShellObject::MiniPokerWindow);
    EXPECT_TRUE(mini_poker->ActiveSelf());
    // Among siblings a higher index is drawn later, so it lies on top.
    EXPECT_GT(mini_poker->SiblingIndex(), tai_xiu->SiblingIndex()) << "the newest is in front";

    int scrolled = 0;
    // The handle is declared after the counter its callback writes to, so it is destroyed first.
    const engine::Registration scroll_hook =
        shell::GameOpeners::FeastScrollToTop.Register([&] { ++scrolled; });
    lobby->OpenBauCua();
    t.StepSeconds(0.5);
    EXPECT_EQ(scrolled, 1);
    EXPECT_NEAR(Window(shell::ShellObject::BauCuaWindow)->LocalScale().x, 1.0f, 1e-3);

    // The egg game is the exception: its opener shows the window but leaves it at its place among
    // the siblings.
    const int egg_index = Window(shell::ShellObject::EggBreakWindow)->SiblingIndex();
    shell::GameOpeners::OpenEggBreak();
    EXPECT_TRUE(Window(shell::ShellObject::EggBreakWindow)->ActiveSelf());
    EXPECT_EQ(Window(shell::ShellObject::EggBreakWindow)->SiblingIndex(), egg_index);
}

// A floating game is one catalogue row: its window is an object of the
// shell's layout and the lobby opens it by the row's code alone.
TEST_F(LobbyGamesTest, EveryFloatingGameOfTheCatalogueOpensByItsCode) {
    LobbyControl* lobby = SignedInLobby();
    int windows = 0;
    for (const core::GameRow& game : core::GameCatalogue()) {
        if (game.entry != core::GameEntry::Window) continue;
        SCOPED_TRACE(std::string(game.code));
        ++windows;
        // The catalogue names the window's slot as text, and this turns the text into the enum
        // value. A misspelt name stops the test here, before the empty optional is used.
        const std::optional<shell::ShellObject> slot =
            engine::SlotNamed(shell::kShellObjectSlots, game.window.slot);
        ASSERT_TRUE(slot.has_value()) << game.window.slot << " is no object of the shell";
        // Closed before the call, so that only this call can make it active, and closed again
        // afterwards so that windows do not pile up over the rows still to come.
        Window(*slot)->SetActive(false);
        lobby->OpenGame(std::string(game.code));
        t.StepSeconds(0.5);
        EXPECT_TRUE(Window(*slot)->ActiveSelf());
        Window(*slot)->SetActive(false);
    }
    // Keeps the loop from passing with too few rows, since a catalogue without window games would
    // check nothing. A floating game added to or taken from the catalogue changes this number.
    EXPECT_EQ(windows, 9);

    // An unknown code ends in a log line.
    lobby->OpenGame("bida");
    t.Step();
    EXPECT_TRUE(t.Logs().Contains("no game has the code \"bida\""));
}

// The floating windows still without their game open after every login
// (Tai Xiu) and from the lobby's buttons: each says which game it is, closes
// with its own button and covers none of the lobby's buttons meanwhile.
TEST_F(LobbyGamesTest, APlaceholderWindowNamesItsGameClosesAndLeavesTheLobbyUsable) {
    LobbyControl* lobby = SignedInLobby();
    // The launcher is made visible so that the check for covered buttons runs with it on the
    // screen.
    Window(shell::ShellObject::MiniGameLauncher)->SetActive(true);
    struct Case {
        shell::ShellObject slot;
        const char* path;
        const char* title;
        std::function<void()> open;
    };
    const Case cases[] = {
        {shell::ShellObject::TaiXiuWindow, "Shell/Windows/TaiXiuWindow", "TÀI XỈU",
         [&] { lobby->OpenTaiXiu(); }},
        {shell::ShellObject::MiniPokerWindow, "Shell/Windows/MiniPokerWindow", "MINI POKER",
         [&] { lobby->OpenMiniPoker(); }},
        {shell::ShellObject::BauCuaWindow, "Shell/Windows/BauCuaWindow", "BẦU CUA",
         [&] { lobby->OpenBauCua(); }},
        {shell::ShellObject::LuckyWheelWindow, "Shell/Windows/LuckyWheelWindow", "VÒNG QUAY",
         [] { shell::GameOpeners::OpenLuckyWheel(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        c.open();
        t.StepSeconds(0.5);
        ASSERT_TRUE(Window(c.slot)->ActiveSelf());
        EXPECT_EQ(t.GetText(std::string(c.path) + "/Title"), c.title);
        EXPECT_EQ(t.GetText(std::string(c.path) + "/Close/Label"), "X");

        const std::vector<engine::Button*> buttons =
            t.Find("Lobby")->GetComponentsInChildren<engine::Button>();
        // An empty or short list would let the loop below pass without proving much.
        ASSERT_GT(buttons.size(), 20u);
        for (engine::Button* widget : buttons) {
            engine::Node* button = &widget->GetNode();
            const engine::Vec2 centre = button->LocalToWorld(button->LocalRect().Center());
            // Asks the input system what a tap on the button's centre would reach. A child, such
            // as a label, counts as the button; another node or no hit at all fails.
            engine::Node* hit = t->Input().TopHitAtCanvas(centre);
            EXPECT_TRUE(hit == button || (hit && hit->IsChildOf(button)))
                << button->Path() << " is covered by " << (hit ? hit->Path() : "nothing");
        }

        t.Click(std::string(c.path) + "/Close");
        EXPECT_FALSE(Window(c.slot)->ActiveSelf());
    }
}

TEST_F(LobbyGamesTest, TheTopUpOpenerChecksTheSignInAndTheLuckyEvent) {
    StartConnected();
    // Shown first, so that both its staying for a guest and its hiding after the sign-in can be
    // seen.
    Window(shell::ShellObject::MiniGameLauncher)->SetActive(true);
    shell::GameOpeners::OpenRecharge(true);
    t.StepSeconds(0.3);
    EXPECT_TRUE(t.IsActive(kGamesLoginPanel));
    EXPECT_TRUE(Window(shell::ShellObject::MiniGameLauncher)->ActiveSelf())
        << "the launcher stays while signed out";

    core::SessionData::LoggedIn = true;
    Window(shell::ShellObject::LuckyEventButton)->SetActive(true);
    shell::GameOpeners::OpenRecharge(true);
    // Checked without a step: this opener acts at once, whereas the lobby's own OpenRecharge
    // slides its parts away first.
    EXPECT_FALSE(Window(shell::ShellObject::MiniGameLauncher)->ActiveSelf());
    EXPECT_TRUE(Window(shell::ShellObject::LuckyEventButton)->ActiveSelf())
        << "without the event the lucky button is left alone";
    EXPECT_TRUE(Window(shell::ShellObject::TopUpPanel)->ActiveSelf());
    core::SessionData::LuckyEventOpen = true;
    // Closing brings the launcher back, and the next opening then runs with the event on, which is
    // the case that hides the lucky button.
    shell::GameOpeners::OpenRecharge(false);
    EXPECT_TRUE(Window(shell::ShellObject::MiniGameLauncher)->ActiveSelf());
    shell::GameOpeners::OpenRecharge(true);
    EXPECT_FALSE(Window(shell::ShellObject::LuckyEventButton)->ActiveSelf());
}

TEST_F(LobbyGamesTest, TheFadedTopUpRestartsFromTransparent) {
    StartConnected();
    engine::Image* fade = Window(shell::ShellObject::TopUpFade)->GetComponent<engine::Image>();
    ASSERT_NE(fade, nullptr);
    // No sign-in is set in this test: unlike OpenRecharge, this opener shows the top-up screen to
    // a guest too.
    shell::GameOpeners::showRecharge(true);
    t.StepSeconds(0.2);
    EXPECT_GT(fade->Alpha(), 0.5f);
    // Called in the middle of the first fade. The alpha is read with no step between, so it has to
    // be reset by the call itself, not by the next frame.
    shell::GameOpeners::showRecharge(true);
    EXPECT_EQ(fade->Alpha(), 0.0f);
    t.StepSeconds(0.6);
    EXPECT_TRUE(Window(shell::ShellObject::TopUpPanel)->ActiveSelf());
    // The fade rises and falls again, so it ends transparent with the panel open beneath, and its
    // node stays active.
    EXPECT_NEAR(fade->Alpha(), 0.0f, 1e-3);
    EXPECT_TRUE(Window(shell::ShellObject::TopUpFade)->ActiveSelf());
}

// Whatever the panel, sliding the lobby away and back puts every part where
// it stood: the game grid does not end lower than it began.
TEST_F(LobbyGamesTest, ASlideAwayAndBackReturnsEveryPartToItsPlace) {
    LobbyControl* lobby = SignedInLobby();
    // Taken before the first slide; every later check compares with these positions, so a small
    // drift on each trip would add up and show.
    std::vector<engine::Vec2> start;
    for (const auto& part : lobby->lobbyRtfListl) start.push_back(part->AnchoredPosition());
    const auto expect_in_place = [&] {
        for (std::size_t part = 0; part < start.size(); ++part) {
            const engine::Vec2 now = lobby->lobbyRtfListl[part]->AnchoredPosition();
            EXPECT_NEAR(now.x, start[part].x, 0.5) << "part " << part;
            EXPECT_NEAR(now.y, start[part].y, 0.5) << "part " << part;
        }
    };
    struct Opener {
        const char* name;
        void (LobbyControl::*open)(bool);
    };
    const Opener openers[] = {{"leaderboard", &LobbyControl::OpenChart},
                              {"free chips", &LobbyControl::OpenFreeChip},
                              {"top-up", &LobbyControl::OpenRecharge},
                              {"money transfer", &LobbyControl::OpenMoneyTransfer}};
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.name);
        (lobby->*opener.open)(true);
        t.StepSeconds(0.6);
        (lobby->*opener.open)(false);
        t.StepSeconds(0.6);
        expect_in_place();
    }
    // Each panel opened while the lobby is still sliding back from the last.
    for (const Opener& opener : openers) {
        (lobby->*opener.open)(true);
        t.StepSeconds(0.6);
        (lobby->*opener.open)(false);
        // Only 0.2 seconds, so the next panel opens with the parts still on their way. A slide
        // that took their position at that moment for their home would bring them back to the
        // wrong place.
        t.StepSeconds(0.2);
    }
    // Lets the last slide back finish, as it too was given only 0.2 seconds.
    t.StepSeconds(0.6);
    expect_in_place();
}

TEST_F(LobbyGamesTest, CashierPanelsOpenAtTheEndOfTheSlide) {
    LobbyControl* lobby = SignedInLobby();
    lobby->OpenRecharge(true);
    // The launcher goes at once, but the panel waits until the parts are out of the way; opening
    // it earlier would show it over the moving lobby.
    EXPECT_FALSE(Window(shell::ShellObject::MiniGameLauncher)->ActiveSelf());
    EXPECT_FALSE(Window(shell::ShellObject::TopUpPanel)->ActiveSelf());
    t.StepSeconds(0.6);
    EXPECT_TRUE(Window(shell::ShellObject::TopUpPanel)->ActiveSelf());
    EXPECT_NEAR(t.Find("Lobby/Center")->AnchoredPosition().x, -2700, 1);
    lobby->OpenRecharge(false);
    t.StepSeconds(0.6);
    EXPECT_NEAR(t.Find("Lobby/Center")->AnchoredPosition().x, 0, 1);
    EXPECT_TRUE(Window(shell::ShellObject::MiniGameLauncher)->ActiveSelf());

    // From here each screen is opened without closing the one before, so the lobby is already away
    // when the next call comes.
    lobby->OpenGiftCode();
    t.StepSeconds(0.6);
    // The gift code has no panel of its own to look for here; the call leaves this flag in the
    // session.
    EXPECT_TRUE(core::SessionData::OpenGiftCodeTab);
    lobby->OpenFreeChip(true);
    t.StepSeconds(0.6);
    EXPECT_TRUE(t.IsActive("Lobby/FreeChipPanel"));
    // Passes false on purpose: for this screen the argument does not mean closing, unlike in
    // OpenRecharge above.
    lobby->OpenExchange(false);
    t.StepSeconds(0.6);
    EXPECT_TRUE(Shell()->Slot(shell::ShellObject::CashOutPanel)->ActiveSelf())
        << "the cash-out screen always opens";
}

}  // namespace
}  // namespace lobby
