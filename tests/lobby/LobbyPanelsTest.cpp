// The mailbox and settings openers of the lobby, and the settings panel: its
// switches, what it stores, and signing out from it.

#include <gtest/gtest.h>

#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Image.h"
#include "shell/SettingControl.h"
#include "tests/lobby/LobbyFixture.h"

namespace lobby {
namespace {

// Drives the lobby's mailbox and settings buttons as taps and checks three places where their
// effect shows: the node tree, the shell's flags and the stored preferences. The tests build on
// one another's helpers: a connected lobby is turned into a signed-in one, and the settings are
// then opened by a click on the top bar. Preferences and the invitation flag outlive a single
// test, so the fixture clears them around each one. Time is stepped by hand, and a check placed
// before or after a step tells an immediate effect from one that waits for an animation.
constexpr const char* kPanelsLoginPanel = "Shell/Panels/SignInPanels/LoginPanel";
constexpr const char* kSettingsPanel = "Shell/Panels/SettingsPanel";
constexpr const char* kSoundSwitch = "Shell/Panels/SettingsPanel/Body/Sound/Switch";
constexpr const char* kMusicSwitch = "Shell/Panels/SettingsPanel/Body/Music/Switch";
constexpr const char* kInviteSwitch = "Shell/Panels/SettingsPanel/Body/Invite/Switch";

class LobbyPanelsTest : public test::LobbyTest {
  protected:
    // The stored switches are wiped before the lobby starts, because the panel opens with whatever
    // is stored; a leftover "mute" of 1 would turn the first click of a test into switching off.
    LobbyPanelsTest() { engine::Prefs::Default().DeleteAll(); }
    ~LobbyPanelsTest() override {
        engine::Prefs::Default().DeleteAll();
        // This flag is static, so a test that switches invitations off would otherwise make later
        // tests in the same process drop theirs.
        shell::LoadingControl::bandInvitation = false;
    }

    // Signs in by setting the session flag directly, without a login exchange, so no profile is
    // loaded. That is enough for the openers, which choose between their panel and the login form.
    LobbyControl* SignedInLobby() {
        LobbyControl* lobby = StartConnected();
        core::SessionData::LoggedIn = true;
        lobby->settingBtnGO->SetActive(true);  // as a sign-in shows it
        return lobby;
    }
    LobbyControl* OpenSettings() {
        LobbyControl* lobby = SignedInLobby();
        t.Click("Lobby/Top/TopBar/Settings");
        t.StepSeconds(0.3);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value; a test goes on after a failure here.
        EXPECT_TRUE(t.IsActive(kSettingsPanel));
        return lobby;
    }
    shell::SettingControl* Settings() {
        return t.Find(kSettingsPanel)->GetComponent<shell::SettingControl>();
    }
    // The knob rests at x = 27 when the switch is on and at x = 81 when it is off. For the two
    // sound switches "on" means muted.
    float KnobX(const std::string& switch_path) {
        return t.Find(switch_path + "/Knob")->AnchoredPosition().x;
    }
    std::string Background(const char* switch_path) {
        return t.Find(switch_path)->GetComponent<engine::Image>()->Sprite();
    }
    engine::Node* Launcher() { return Shell()->Slot(shell::ShellObject::MiniGameLauncher); }
};

TEST_F(LobbyPanelsTest, AGuestGetsTheLoginFormInsteadOfEitherPanel) {
    LobbyControl* lobby = StartConnected();
    lobby->OpenInbox();
    EXPECT_TRUE(t.IsActive(kPanelsLoginPanel));
    // Hidden again so that the second check proves ShowSettingPanel opened the form itself, and
    // doesn't pass on what OpenInbox left behind.
    Shell()->Slot(shell::ShellObject::LoginPanel)->SetActive(false);
    lobby->ShowSettingPanel(true);
    t.Step();
    EXPECT_TRUE(t.IsActive(kPanelsLoginPanel));
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox"));
    EXPECT_FALSE(t.IsActive(kSettingsPanel));
}

TEST_F(LobbyPanelsTest, TheMailboxHidesTheLauncherWhileItIsOpen) {
    SignedInLobby();
    // The launcher is made visible first; otherwise its being hidden with the mailbox open, and
    // coming back on close, would prove nothing.
    Launcher()->SetActive(true);
    t.Click("Lobby/Top/TopBar/Mail");
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox"));
    EXPECT_FALSE(Launcher()->ActiveSelf());
    t.Click("Lobby/Mailbox/Close");
    t.StepSeconds(0.2);  // the panel shrinks, then hides
    EXPECT_FALSE(t.IsActive("Lobby/Mailbox")) << "a closed mailbox catches no taps";
    EXPECT_TRUE(Launcher()->ActiveSelf());
    t.Click("Lobby/Top/TopBar/Mail");
    EXPECT_TRUE(t.IsActive("Lobby/Mailbox")) << "the button is not covered by the closed panel";
}

TEST_F(LobbyPanelsTest, ShowingTheSettingsWithFalseLeavesThemAsTheyAre) {
    LobbyControl* lobby = OpenSettings();
    // False is no request to close. It is tried on an open panel, which stays open, and then on a
    // closed one, which stays closed.
    lobby->ShowSettingPanel(false);
    EXPECT_TRUE(t.IsActive(kSettingsPanel));
    t.Click("Shell/Panels/SettingsPanel/Body/Close");
    lobby->ShowSettingPanel(false);
    EXPECT_FALSE(t.IsActive(kSettingsPanel));
}

TEST_F(LobbyPanelsTest, TheSwitchesOpenWithTheStoredStates) {
    // Stored before the panel opens. "mute_bg" is left out on purpose, so the music switch shows
    // the state for a missing key, which is off.
    engine::Prefs::Default().SetInt("mute", 1);
    engine::Prefs::Default().SetInt("invite", 1);
    OpenSettings();
    EXPECT_FLOAT_EQ(KnobX(kSoundSwitch), 27.0f);
    EXPECT_EQ(Background(kSoundSwitch), "switch_on");
    EXPECT_FLOAT_EQ(KnobX(kMusicSwitch), 81.0f);
    EXPECT_EQ(Background(kMusicSwitch), "switch_off");
    EXPECT_FLOAT_EQ(KnobX(kInviteSwitch), 27.0f);
    EXPECT_TRUE(shell::LoadingControl::bandInvitation);
    EXPECT_TRUE(t.IsActive("Shell/Panels/SettingsPanel/Body/Exit")) << "sign-out is offered in the lobby";
}

TEST_F(LobbyPanelsTest, BothSoundSwitchesReachTheShellBothWays) {
    OpenSettings();
    struct Case {
        const char* switch_path;
        int index;
        const char* key;
    };
    // Each row ties a switch to its index in the shell's mute array and to its preference key, for
    // example music to index 1 and "mute_bg".
    for (const Case& c : {Case{kSoundSwitch, 0, "mute"}, Case{kMusicSwitch, 1, "mute_bg"}}) {
        SCOPED_TRACE(c.key);
        t.Click(c.switch_path);
        t.StepSeconds(0.2);
        EXPECT_TRUE(Shell()->mute[static_cast<std::size_t>(c.index)]);
        EXPECT_TRUE(Settings()->SwitchFlag(c.index));
        EXPECT_FLOAT_EQ(KnobX(c.switch_path), 27.0f);
        // The default of -1 is a value the switches don't store, so it tells "nothing written yet"
        // from a stored 0.
        EXPECT_EQ(engine::Prefs::Default().GetInt(c.key, -1), -1) << "stored only on closing";
        t.Click(c.switch_path);
        t.StepSeconds(0.2);
        EXPECT_FALSE(Shell()->mute[static_cast<std::size_t>(c.index)]) << "the shell hears the 0";
        EXPECT_FLOAT_EQ(KnobX(c.switch_path), 81.0f);
        EXPECT_EQ(Background(c.switch_path), "switch_off");
    }
    // A third click on the music leaves it on while the sound is back at off, so closing must
    // write two different values, 1 and 0. A mix-up of the keys would show.
    t.Click(kMusicSwitch);
    t.StepSeconds(0.2);
    t.Click("Shell/Panels/SettingsPanel/Body/Close");
    EXPECT_FALSE(t.IsActive(kSettingsPanel));
    EXPECT_EQ(engine::Prefs::Default().GetInt("mute", -1), 0) << "twice flipped: unchanged";
    EXPECT_EQ(engine::Prefs::Default().GetInt("mute_bg", -1), 1);
}

TEST_F(LobbyPanelsTest, TheInviteSwitchIsStoredOnceItHasMoved) {
    OpenSettings();
    t.Click(kInviteSwitch);
    EXPECT_TRUE(shell::LoadingControl::bandInvitation);
    EXPECT_TRUE(LobbyHooks::bandInvitation) << "the lobby reads the same flag";
    // The flag changes with the click, but the preference is written after the knob's move; 0.2
    // seconds later it is there, with the panel still open.
    EXPECT_EQ(engine::Prefs::Default().GetInt("invite", -1), -1);
    t.StepSeconds(0.2);
    EXPECT_EQ(engine::Prefs::Default().GetInt("invite", -1), 1);
    EXPECT_TRUE(t.IsActive(kSettingsPanel));
}

TEST_F(LobbyPanelsTest, WhichCommandsCloseThePanel) {
    SignedInLobby();
    struct Case {
        const char* command;
        bool closes;
    };
    for (const Case& c : {Case{"changeFx", false}, Case{"changeSound", false}, Case{"top", true},
                          Case{"reply", true}, Case{"", true}, Case{"unknown", true}}) {
        SCOPED_TRACE(c.command);
        // Opened anew for each command, because the one before may have closed it. The empty and
        // the unknown command close it too; of those listed, just the two change commands keep it
        // open.
        Shell()->openSettingPanel();
        t.Step();
        Settings()->DoAction(c.command);
        EXPECT_EQ(!t.IsActive(kSettingsPanel), c.closes);
    }
}

TEST_F(LobbyPanelsTest, TheReplyButtonOpensTheFeedbackFormOverTheBackdrop) {
    OpenSettings();
    t.Click("Shell/Panels/SettingsPanel/Body/Reply");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive(kSettingsPanel));
    EXPECT_TRUE(t.IsActive("Shell/Panels/FeedbackForm"));
    EXPECT_TRUE(Shell()->Slot(shell::ShellObject::ModalBackdrop)->ActiveSelf());
    EXPECT_EQ(t.GetText("Shell/Panels/FeedbackForm/Title"), "PHẢN HỒI, GÓP Ý");
    t.Click("Shell/Panels/FeedbackForm/Close");
    t.StepSeconds(0.3);
    EXPECT_FALSE(t.IsActive("Shell/Panels/FeedbackForm"));
    EXPECT_FALSE(Shell()->Slot(shell::ShellObject::ModalBackdrop)->ActiveSelf());
}

TEST_F(LobbyPanelsTest, SigningOutStoresTheSwitchesClosesThePanelAndRestarts) {
    OpenSettings();
    t.Click(kSoundSwitch);
    Launcher()->SetActive(true);
    // Taken before the click, so that the close count is read from the connection being signed out
    // of and not from one the restarted client may open.
    engine::FakeWebSocket* socket = Socket();
    t.Click("Shell/Panels/SettingsPanel/Body/Exit/Logout");
    // The panel's own close button isn't used here, so these values show that signing out stores
    // the switches as well: sound clicked once gives 1, untouched music gives 0.
    EXPECT_EQ(engine::Prefs::Default().GetInt("mute", -1), 1);
    EXPECT_EQ(engine::Prefs::Default().GetInt("mute_bg", -1), 0);
    EXPECT_FALSE(core::SessionData::LoggedIn);
    EXPECT_EQ(socket->CloseCount(), 1) << "the connection is closed, not lost";
    // Bounded to 30 frames, so a restart that doesn't reach the lobby fails the check below
    // instead of hanging the test.
    for (int frame = 0; frame < 30 && t->ActiveSceneName() != "Lobby"; ++frame) t.Step();
    t.Step(2);
    EXPECT_EQ(t->ActiveSceneName(), "Lobby");
    EXPECT_FALSE(t.IsActive(kSettingsPanel)) << "the new shell starts with the settings closed";
}

}  // namespace
}  // namespace lobby
