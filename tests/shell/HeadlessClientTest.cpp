// The client started at "Main" against the local protocol peer on loopback:
// the shell survives the lobby's load, a request that is never answered ends
// in the disconnect panel once after 300 s of game time, and its button
// starts the client again with a fresh shell.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "engine/net/Net.h"
#include "shell/LoadingControl.h"
#include "tests/shell/ShellFixture.h"
#include "tools/peer/Peer.h"

namespace shell {
namespace {

using namespace std::chrono_literals;

class HeadlessClientTest : public ShellTest {
  protected:
    HeadlessClientTest() : server_(peer::Scenario::FromJson(R"({"name": "silent", "rules": []})")) {
        engine::Net::Configure(peer::TrustTestCa());
        server_.Start();
    }
    ~HeadlessClientTest() override {
        core::AppUtils::Connection.reset();
        server_.Stop();
        engine::Net::Configure(engine::NetSettings{});
    }

    // Steps frames while the network works, until `done` or 10 s of real time.
    bool StepUntil(const std::function<bool()>& done) { return t.StepUntil(done, 10s); }

    peer::Peer server_;
};

TEST_F(HeadlessClientTest, AnUnansweredRequestEndsInOneDisconnectPanelAndARestart) {
    LoadingControl* shell = StartClient();
    ASSERT_NE(shell, nullptr);
    ASSERT_TRUE(t.Exists("Shell")) << "the shell survives the load of the lobby";
    engine::Ref<LoadingControl> first(shell);
    auto* shown = t.Find(Slot(ShellObject::DisconnectPanel))->AddComponent<ShowCounter>();

    // What the lobby will do: make the one connection and open it.
    core::AppUtils::CreateConnection(server_.WebSocketUrl());
    core::SocketClient& socket = core::AppUtils::Connection->GetSocket();
    t->CreateNode("Connector")->AddComponent<TestRunner>()->StartRoutine(socket.Connect());
    ASSERT_TRUE(StepUntil([&] { return socket.IsConnected(); })) << t.Logs().Text();

    // A request with the waiting flag that the peer never answers.
    core::OutgoingPacket request("PLAYER_PROFILE");
    request.WriteCommand();
    request.WriteInt64(42);
    request.WriteByte(15);
    request.WriteString("");
    bool answered = false;
    ASSERT_TRUE(socket.Send(
        request.ToBytes(), [&](core::IncomingPacket&) { answered = true; }, true, true));
    ASSERT_TRUE(server_.WaitForFrames(1, 5s));
    t.Step();
    EXPECT_GE(shell->currMessTime, 0) << "the send starts the watchdog";

    t.StepSeconds(299.5);
    EXPECT_EQ(shown->shown, 0);
    t.StepSeconds(0.6);
    EXPECT_EQ(shown->shown, 1);
    EXPECT_TRUE(t.IsActive(Slot(ShellObject::DisconnectPanel)));
    EXPECT_EQ(t.GetText(Slot(ShellObject::DisconnectPanel) + "/Content/Message"),
              "Mất kết nối, vui lòng thử lại.");
    EXPECT_FALSE(core::AppUtils::Connected);
    EXPECT_FALSE(socket.IsConnected()) << "the old connection is closed";
    EXPECT_FALSE(answered);
    // Nothing more comes of the old connection.
    ASSERT_TRUE(StepUntil([&] { return server_.ConnectionCount() >= 1; }));
    t.StepSeconds(2);
    EXPECT_EQ(shown->shown, 1) << "exactly once";

    t.Click(Slot(ShellObject::DisconnectPanel) + "/Content/Restart");
    EXPECT_EQ(t->ActiveSceneName(), "Main");
    ASSERT_TRUE(StepUntil([&] { return t->ActiveSceneName() == "Lobby"; }));
    EXPECT_FALSE(first) << "the old shell is gone";
    LoadingControl* fresh = LoadingControl::instance.Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->Id() == first.Id());
    EXPECT_FLOAT_EQ(fresh->currMessTime, -1);
    EXPECT_FALSE(t.IsActive(Slot(ShellObject::DisconnectPanel)));
    EXPECT_TRUE(t.Exists("Shell"));
    EXPECT_TRUE(t.Exists("Lobby"));
}

}  // namespace
}  // namespace shell
