/*
 * Starts the client in a test world and checks what the shell does from the first scene on: layout
 * validation, push set-up, stored sound settings, the single-instance rule and the reply watchdog.
 * StartClient runs the start-up and returns the shell that the tests then drive, so the platform's
 * answers have to be set before it. The watchdog tests share a counter that is armed through
 * ShellHooks and that the shell advances with time; -1 means off.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ShellHooks.h"
#include "engine/Layout.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/net/FakeWebSocket.h"
#include "shell/LoadingControl.h"
#include "shell/SmallComponents.h"
#include "shell/SoundManager.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

// The shell's own layout with one slot entry taken out, loaded as a scene
// with the cashier's place filled as the app's "Loading" fills it.
bool LoadShellWithout(engine::TestWorld& t, const std::string& list, const std::string& slot,
                      std::string& errors) {
    std::ifstream in(t.Loader().PrefabPath("Shell"));
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json shell = nlohmann::json::parse(text.str());
    for (auto& component : shell["components"]) {
        // Slots are keyed by their number as text, so erasing one leaves the others under their
        // own keys.
        if (component["type"] == "LoadingControl") component["refs"][list].erase(slot);
    }
    for (auto& child : shell["children"]) {
        if (child["name"] == "Panels") {
            child["children"].push_back(nlohmann::json::parse(kCashierPanelsStandIn));
        }
        if (child["name"] == "Windows") {
            // The windows come as comma-separated objects, which the brackets turn into an array
            // that can be parsed.
            for (auto& window : nlohmann::json::parse("[" + FloatingWindowStandIns() + "]")) {
                child["children"].push_back(window);
            }
        }
        if (child["name"] == "FloatingButtons") {
            child["children"].push_back(nlohmann::json::parse(kLauncherStandIn));
        }
    }
    // A loader of its own keeps the errors of this load apart from those of the test world's
    // loader.
    engine::LayoutLoader loader(t.GetWorld(), t.Loader().AssetsFolder() / "prefabs");
    std::vector<std::unique_ptr<engine::Node>> roots;
    // roots owns the built nodes and ends with this function, so the trial shell goes when the
    // call returns.
    const bool loaded = loader.BuildSceneFromText(shell.dump(), "shell", roots);
    for (const auto& error : loader.Errors()) errors += error.ToString() + "\n";
    return loaded;
}

TEST_F(ShellTest, AShellLayoutThatLeavesANamedSlotEmptyFailsNamingTheSlot) {
    struct Case {
        const char* list;
        const char* slot;
        const char* named;
    };
    // Each case gives the list, the key to erase and the text expected after "LoadingControl.",
    // which must carry both the number and the slot name.
    for (const Case& c :
         {Case{"loadingGojList", "2", "loadingGojList[2]: the slot LoginPanel"},
          Case{"loadingGojList", "42", "loadingGojList[42]: the slot CheckVersionDialog"},
          Case{"ldTextList", "14", "ldTextList[14]: the slot LuckySpins"},
          Case{"ldIpfList", "5", "ldIpfList[5]: the slot LostPasswordName"},
          Case{"ldTogList", "0", "ldTogList[0]: the slot RememberPassword"},
          Case{"ldBtns", "1", "ldBtns[1]: the slot SimpleConfirmOk"}}) {
        SCOPED_TRACE(std::string(c.list) + " " + c.slot);
        std::string errors;
        EXPECT_FALSE(LoadShellWithout(t, c.list, c.slot, errors));
        EXPECT_NE(errors.find(std::string("LoadingControl.") + c.named), std::string::npos)
            << errors;
    }
    // A slot no screen names may stay empty.
    std::string errors;
    EXPECT_TRUE(LoadShellWithout(t, "loadingGojList", "0", errors)) << errors;
}

TEST_F(ShellTest, MainHandsOverToTheShellWhichLoadsTheLobby) {
    LoadingControl* shell = StartClient();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(platform.screen_awake.KeepAwake());
    EXPECT_TRUE(t.Exists("Shell")) << "the shell survives the load of the lobby";
    EXPECT_TRUE(t.Exists("Lobby"));
    EXPECT_EQ(platform.push.initialize_calls, 1);
    EXPECT_EQ(platform.push.in_focus, engine::PushInFocusDisplay::Notification);
    // Without a push subscription the id is the word null as text, not an empty string.
    EXPECT_EQ(shell->userID, "null");
    EXPECT_TRUE(t.Logs().Contains("userId2: null"));
    ASSERT_EQ(platform.push.external_user_ids.size(), 1u);
    // The device id serves as the external push id; the log confirms the link without showing the
    // id.
    EXPECT_EQ(platform.push.external_user_ids[0], engine::TestPlatform::kDeviceId);
    EXPECT_TRUE(t.Logs().Contains("deviceid set"));
    EXPECT_FALSE(t.Logs().Contains(engine::TestPlatform::kDeviceId))
        << "the device id is never logged";
    EXPECT_TRUE(t.IsActive(Slot(ShellObject::StartUpObject)));
    EXPECT_FALSE(t.IsActive("Shell/LoadingOverlay")) << "the overlay hides itself at start";
    EXPECT_FALSE(t.Logs().Contains("Layout error")) << t.Logs().Text();
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST_F(ShellTest, AShellMadeWhileOneLivesRemovesItselfAndTheFirstKeepsItsState) {
    LoadingControl* shell = StartClient();
    shell->userID = "kept";
    // Loading brings a second shell into the active scene while the first lives in the persistent
    // one.
    t.LoadScene("Loading");
    t.Step(3);
    EXPECT_EQ(LoadingControl::instance.Get(), shell);
    EXPECT_EQ(shell->userID, "kept");
    // The first start went on to the lobby; staying on Loading shows that the duplicate stopped
    // before that step.
    EXPECT_EQ(t->ActiveSceneName(), "Loading") << "the second shell loads nothing";
    EXPECT_EQ(t->ActiveScene().FindRoot("Shell"), nullptr) << "the second shell is gone";
    EXPECT_NE(t->PersistentScene().FindRoot("Shell"), nullptr);
    EXPECT_EQ(platform.push.initialize_calls, 1);
}

TEST_F(ShellTest, APushSubscriptionIdIsKeptForTheLoginButNotLogged) {
    // Set before the client starts, since the id is read during start-up.
    platform.push.subscription_user_id = "5e0c6a0e-push-user";
    LoadingControl* shell = StartClient();
    EXPECT_EQ(shell->userID, "5e0c6a0e-push-user");
    EXPECT_TRUE(t.Logs().Contains("userId1: "));
    EXPECT_FALSE(t.Logs().Contains("5e0c6a0e-push-user"));
}

TEST_F(ShellTest, ARefusedDeviceLinkIsLoggedAndStartUpGoesOn) {
    platform.push.external_id_error = "no network";
    StartClient();
    EXPECT_TRUE(t.Logs().Contains("set fail: no network"));
    EXPECT_FALSE(t.Logs().Contains("deviceid set"));
}

TEST_F(ShellTest, TheStoredMuteSettingsReachTheSoundManager) {
    struct Case {
        int mute;  // -1: not stored
        int mute_bg;
        bool muted_effects;
        bool muted_music;
        bool sounds_on;
        bool music_on;
    };
    // mute governs the effects and mute_bg the music. The muted flag and the switch are not strict
    // opposites: a stored 2 is neither 1 nor 0, so the shell counts it as not muted while the
    // manager keeps the sounds off. A missing key gives not muted and on.
    const Case cases[] = {
        {1, 0, true, false, false, true},
        {0, 1, false, true, true, false},
        {-1, -1, false, false, true, true},
        {2, 0, false, false, false, true},  // only 1 counts as muted, only 0 as on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mute " << c.mute << ", mute_bg " << c.mute_bg);
        engine::Prefs& prefs = engine::Prefs::Default();
        // Without this, the case with nothing stored would see the values of the case before it.
        prefs.DeleteAll();
        if (c.mute >= 0) prefs.SetInt("mute", c.mute);
        if (c.mute_bg >= 0) prefs.SetInt("mute_bg", c.mute_bg);
        // Each case starts a client of its own, because the settings are read at start-up.
        engine::TestWorld world;
        InstallLobbyStandIn(world);
        world.LoadScene("Main");
        world.Step(4);
        LoadingControl* shell = LoadingControl::instance.Get();
        ASSERT_NE(shell, nullptr);
        EXPECT_EQ(shell->mute[0], c.muted_effects);
        EXPECT_EQ(shell->mute[1], c.muted_music);
        EXPECT_EQ(SoundManager::instance->isEnableMusic(), c.sounds_on);
        EXPECT_EQ(SoundManager::instance->isEnableBGM(), c.music_on);
    }
}

TEST_F(ShellTest, TheSettingsPanelsSwitchesAndTheFrameRateGoThroughTheShell) {
    LoadingControl* shell = StartClient();
    // The first argument picks the entry of mute, 0 for effects and 1 for music, and the second is
    // the muted state. Entry 0 is set and cleared again, which leaves {false, true}.
    shell->ChangeSound(1, true);
    shell->ChangeSound(0, true);
    shell->ChangeSound(0, false);
    shell->ChangeSound(2, true);  // no such switch: logged, nothing changes
    EXPECT_EQ(shell->mute, (std::array<bool, 2>{false, true}));
    EXPECT_TRUE(t.Logs().Contains("no sound switch 2"));
    // The argument goes to the target frame rate, whatever the name suggests.
    shell->changeVisibility(30);
    EXPECT_EQ(t->GetTime().TargetFrameRate(), 30);
    shell->openSettingPanel();
    EXPECT_TRUE(t.IsActive(Slot(ShellObject::SettingsPanel)));
}

TEST_F(ShellTest, TheScreenStartRoutineHidesTheOverlayUnlessItsScreenGoesFirst) {
    StartClient();
    engine::Node* overlay = t.Find("Shell/LoadingOverlay");
    struct Case {
        bool destroy_screen;
        bool overlay_after;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        overlay->SetActive(true);
        engine::Node* screen = t->CreateNode("Screen");
        // The routine belongs to the screen's runner, so destroying the screen ends it before it
        // can hide the overlay.
        screen->AddComponent<TestRunner>()->StartRoutine(LoadingControl::_start());
        // The overlay goes between 0.4 s and 0.6 s, so a screen destroyed at 0.4 s is gone before
        // the routine gets there.
        t.StepSeconds(0.4);
        EXPECT_TRUE(overlay->ActiveSelf());
        if (c.destroy_screen) engine::Destroy(screen);
        t.StepSeconds(0.2);
        EXPECT_EQ(overlay->ActiveSelf(), c.overlay_after);
        if (!c.destroy_screen) engine::Destroy(screen);
        t.Step();
    }
}

// Puts a counter on the disconnect panel, which tells one showing from several where a check for
// active could not.
class WatchdogTest : public ShellTest {
  protected:
    void SetUp() override {
        shell = StartClient();
        ASSERT_NE(shell, nullptr);
        counter = t.Find(Slot(ShellObject::DisconnectPanel))->AddComponent<ShowCounter>();
    }
    // Zero starts the count from the beginning; -1 switches it off.
    void Arm() { core::ShellHooks::Current().SetReplyWatchdogSeconds(0); }

    LoadingControl* shell = nullptr;
    ShowCounter* counter = nullptr;
};

TEST_F(WatchdogTest, TheSocketClientMovesTheShellsCounter) {
    EXPECT_FLOAT_EQ(shell->currMessTime, -1);
    Arm();
    EXPECT_FLOAT_EQ(shell->currMessTime, 0);
    t.StepSeconds(1);
    EXPECT_NEAR(core::ShellHooks::Current().ReplyWatchdogSeconds(), 1, 0.02);
    core::ShellHooks::Current().SetReplyWatchdogSeconds(-1);
    t.StepSeconds(1);
    EXPECT_FLOAT_EQ(shell->currMessTime, -1);
}

TEST_F(WatchdogTest, AMissingReplyShowsTheDisconnectPanelOnceAfterThreeHundredSeconds) {
    // Set by hand, as this test opens no socket, so that the change to false can be seen.
    core::AppUtils::Connected = true;
    Arm();
    t.StepSeconds(299.9);
    EXPECT_EQ(counter->shown, 0);
    EXPECT_TRUE(core::AppUtils::Connected);
    t.StepSeconds(0.2);
    EXPECT_EQ(counter->shown, 1);
    EXPECT_FLOAT_EQ(shell->currMessTime, -1);
    EXPECT_FALSE(core::AppUtils::Connected);
    EXPECT_TRUE(t.IsActive(Slot(ShellObject::DisconnectPanel)));
    EXPECT_EQ(t.GetText(Slot(ShellObject::DisconnectPanel) + "/Content/Message"),
              "Mất kết nối, vui lòng thử lại.");
    // Longer than a whole limit, so a watchdog still running would show the panel again.
    t.StepSeconds(400);
    EXPECT_EQ(counter->shown, 1) << "the watchdog is off until it is armed again";
}

TEST_F(WatchdogTest, APushEveryHundredSecondsKeepsTheWatchdogQuiet) {
    engine::ScopedFakeNet net;
    engine::FakeWebSocket* socket = ConnectFake(net);
    ASSERT_NE(socket, nullptr);
    core::OutgoingPacket command("BALANCE_CHANGED");
    command.WriteCommand();
    int handled = 0;
    core::AppUtils::Connection->SubscribeForSession(command.ToBytes(),
                                                    [&handled](core::IncomingPacket&) { ++handled; });
    core::OutgoingPacket push("BALANCE_CHANGED");
    push.WriteCommand();
    push.WriteInt32(1);
    push.WriteInt64(500);
    push.WriteInt64(7);
    Arm();  // a request waits for its reply
    // Six rounds make 600 s, twice the limit; each push sets the count back, so it does not get
    // far past 100.
    for (int pushes = 0; pushes < 6; ++pushes) {
        t.StepSeconds(100);
        socket->PushMessage(push.ToBytes());
        t.Step();
    }
    EXPECT_EQ(handled, 6);
    EXPECT_EQ(counter->shown, 0);
    // Counted from the last push, not from Arm.
    t.StepSeconds(300.1);
    EXPECT_EQ(counter->shown, 1) << "without pushes the reply is missed after 300 s";
}

TEST_F(WatchdogTest, FiringClosesTheOldConnectionSoItCanRaiseNoSecondDialog) {
    engine::ScopedFakeNet net;
    engine::FakeWebSocket* socket = ConnectFake(net);
    ASSERT_NE(socket, nullptr);
    Arm();
    t.StepSeconds(300.1);
    EXPECT_EQ(counter->shown, 1);
    // Firing must close the socket as well as show the panel, or its later close could report the
    // same loss again.
    EXPECT_GE(socket->CloseCount(), 1);
    EXPECT_FALSE(core::AppUtils::Connection->GetSocket().IsConnected());
    // A late close event of the old socket is the client's own close: no dialog.
    socket->PushClose(1006, "gone");
    t.Step(3);
    EXPECT_EQ(counter->shown, 1);
}

}  // namespace
}  // namespace shell
