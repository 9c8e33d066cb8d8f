#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/World.h"
#include "shell/LoadingControl.h"
#include "shell/SmallComponents.h"
#include "shell/SoundManager.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

TEST_F(ShellTest, MainHandsOverToTheShellWhichLoadsTheLobby) {
    LoadingControl* shell = StartClient();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(platform.screen_awake.KeepAwake());
    EXPECT_TRUE(t.Exists("Shell")) << "the shell survives the load of the lobby";
    EXPECT_TRUE(t.Exists("Lobby"));
    EXPECT_EQ(platform.push.initialize_calls, 1);
    EXPECT_EQ(platform.push.in_focus, engine::PushInFocusDisplay::Notification);
    EXPECT_EQ(shell->userID, "null");
    EXPECT_TRUE(t.Logs().Contains("userId2: null"));
    ASSERT_EQ(platform.push.external_user_ids.size(), 1u);
    EXPECT_EQ(platform.push.external_user_ids[0], engine::TestPlatform::kDeviceId);
    EXPECT_TRUE(t.Logs().Contains("deviceid set"));
    EXPECT_FALSE(t.Logs().Contains(engine::TestPlatform::kDeviceId)) << "the device id is never logged";
    EXPECT_TRUE(t.IsActive(Slot(31)));
    EXPECT_FALSE(t.IsActive("Shell/LoadingOverlay")) << "the overlay hides itself at start";
    EXPECT_FALSE(t.Logs().Contains("Layout error")) << t.Logs().Text();
}

}  // namespace
}  // namespace shell
