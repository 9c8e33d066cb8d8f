// The leaderboard opened where no screen makes room for it (a table): it
// opens at once over the screen as it is and closes the same way.

#include <gtest/gtest.h>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/net/Net.h"
#include "shell/ChartControl.h"
#include "tests/shell/ShellFixture.h"

namespace shell {
namespace {

class ChartControlTest : public ShellTest {};

TEST_F(ChartControlTest, WithoutALobbyItOpensAtOnceAndClosesCleanly) {
    engine::ScopedFakeNet net;
    LoadingControl* shell = StartClient();
    engine::FakeWebSocket* socket = ConnectFake(net);
    engine::Node* panel = shell->Slot(ShellObject::LeaderboardPanel);
    engine::Node* launcher = shell->Slot(ShellObject::MiniGameLauncher);
    launcher->SetActive(true);

    OpenLeaderboard();
    t.Step();
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FALSE(launcher->ActiveSelf());
    ASSERT_FALSE(socket->Sent().empty());
    core::IncomingPacket request(socket->Sent().back());
    EXPECT_EQ(request.CommandId(), core::OutgoingPacket("UTIL.TOP_GAME_PLAYER").CommandId());
    EXPECT_EQ(request.ReadUnicodeString(), "minipoker");
    EXPECT_EQ(request.ReadByte(), 2);

    panel->GetComponent<ChartControl>()->Close();
    t.StepSeconds(0.4);
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_TRUE(launcher->ActiveSelf());
}

}  // namespace
}  // namespace shell
