// The connection as screens use it: handlers with an owner, the standing
// handlers of the session, and the one request helper.

#include "core/ServerConnection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/core/HexBytes.h"
#include "tests/core/LinkFixture.h"

namespace core {
namespace {

using test::Hex;
using test::ServerFrame;

// A screen whose handlers count what reached it.
class Panel : public engine::Behaviour {
    ENGINE_COMPONENT(Panel)

  public:
    void OnValue(IncomingPacket& packet) { values.push_back(packet.ReadInt32()); }
    std::vector<std::int32_t> values;
};

std::vector<std::uint8_t> LoginRequest() {
    OutgoingPacket request("LOGIN");
    request.WriteCommand();
    return request.ToBytes();
}

class ServerConnectionTest : public test::LinkTest {
  protected:
    ServerConnectionTest() {
        AppUtils::CreateConnection("wss://game.example:8443/ws/gameServer");
        connection_ = AppUtils::Connection.get();
        screen_->StartRoutine(connection_->GetSocket().Connect());
        socket_ = net_->LastWebSocket();
        socket_->PushOpen();
        Step();
        panel_ = world_.CreateNode("Panel")->AddComponent<Panel>();
    }

    void Receive(const std::vector<std::uint8_t>& frame) {
        socket_->PushMessage(frame);
        Step();
    }

    void DestroyPanel() {
        engine::Destroy(&panel_->GetNode());
        Step();
    }

    ServerConnection* connection_ = nullptr;
    Panel* panel_ = nullptr;
};

TEST_F(ServerConnectionTest, AHandlerGetsItsOwnerAsAMemberALambdaOrNotAtAll) {
    std::vector<std::int32_t> lambda_values;
    std::vector<std::int32_t> plain_values;
    connection_->Send(LoginRequest(), *panel_, &Panel::OnValue, true, true);
    Receive(Hex("01 2E 00 00 00 00 05"));
    connection_->Send(
        LoginRequest(), *panel_,
        [&](Panel& panel, IncomingPacket& reply) {
            EXPECT_EQ(&panel, panel_);
            lambda_values.push_back(reply.ReadInt32());
        },
        true, true);
    Receive(Hex("01 2E 00 00 00 00 06"));
    connection_->Subscribe(test::Command("LOGIN"), *panel_,
                           [&](IncomingPacket& push) { plain_values.push_back(push.ReadInt32()); });
    Receive(Hex("01 2E 00 00 00 07"));

    EXPECT_EQ(panel_->values, (std::vector<std::int32_t>{5}));
    EXPECT_EQ(lambda_values, (std::vector<std::int32_t>{6}));
    EXPECT_EQ(plain_values, (std::vector<std::int32_t>{7}));
}

TEST_F(ServerConnectionTest, AReplyForAGoneOwnerIsConsumedAndEndsTheWaitWithoutItsHandler) {
    int plain_calls = 0;
    connection_->Send(LoginRequest(), *panel_, &Panel::OnValue, true, true);
    OutgoingPacket profile("PLAYER_PROFILE");
    profile.WriteCommand();
    connection_->Send(
        profile.ToBytes(), *panel_, [&](IncomingPacket&) { ++plain_calls; }, true, false);
    DestroyPanel();
    ASSERT_EQ(Watchdog(), 0.0f);

    Receive(ServerFrame("PLAYER_PROFILE", Hex("00")));
    Receive(Hex("01 2E 00 00 00 00 05"));
    EXPECT_EQ(plain_calls, 0);
    EXPECT_FALSE(log_.Contains("No Handler")) << "both replies were still the replies";
    EXPECT_EQ(Watchdog(), -1.0f);

    // Its error text is still the player's to read.
    connection_->Send(LoginRequest(), true, true);
    Receive(test::ErrorReply("LOGIN", "Bàn đầy"));
    EXPECT_EQ(shell_.Count("ShowErrorLandscape:Bàn đầy"), 1);
}

TEST_F(ServerConnectionTest, AnOwnersSubscriptionsEndWithItAndTheSessionsStay) {
    int session_calls = 0;
    connection_->Subscribe(test::Command("LOGIN"), *panel_, &Panel::OnValue);
    connection_->SubscribeForSession(test::Command("ALERT"),
                                     [&](IncomingPacket&) { ++session_calls; });
    Receive(Hex("01 2E 00 00 00 01"));
    EXPECT_EQ(panel_->values, (std::vector<std::int32_t>{1}));

    DestroyPanel();
    EXPECT_FALSE(connection_->GetSocket().HasPushHandler(test::Command("LOGIN")));
    EXPECT_TRUE(connection_->GetSocket().HasPushHandler(test::Command("ALERT")));
    log_.Clear();
    Receive(Hex("01 2E 00 00 00 02"));
    EXPECT_TRUE(log_.Contains("No Handler or Mess with cmd = 146 (LOGIN)"));
    Receive(ServerFrame("ALERT", Hex("00 00")));
    EXPECT_EQ(session_calls, 1);

    // A push of a gone owner's command no longer keeps the watchdog alive.
    shell_.SetReplyWatchdogSeconds(120.0f);
    Receive(Hex("01 2E 00 00 00 03"));
    EXPECT_EQ(Watchdog(), 120.0f);
}

TEST_F(ServerConnectionTest, ASubscriptionTakenOverByAnotherOwnerOutlivesTheFirst) {
    Panel* second = world_.CreateNode("Second")->AddComponent<Panel>();
    connection_->Subscribe(test::Command("LOGIN"), *panel_, &Panel::OnValue);
    connection_->Subscribe(test::Command("LOGIN"), *second, &Panel::OnValue);
    DestroyPanel();
    Receive(Hex("01 2E 00 00 00 04"));
    EXPECT_EQ(second->values, (std::vector<std::int32_t>{4}));
}

TEST_F(ServerConnectionTest, RequestExpectsTheReplyAndShowsWaitingUnlessSilent) {
    OutgoingPacket login("LOGIN");
    login.WriteCommand();
    EXPECT_TRUE(Request(*panel_, login, &Panel::OnValue));
    Step();
    EXPECT_EQ(SessionData::WaitingCommandKey, "146");
    EXPECT_EQ(Watchdog(), 0.0f);
    Receive(Hex("01 2E 00 00 00 00 09"));
    EXPECT_EQ(panel_->values, (std::vector<std::int32_t>{9}));
    EXPECT_EQ(Watchdog(), -1.0f);

    EXPECT_TRUE(Request(*panel_, login, &Panel::OnValue, Waiting::Silent));
    Step();
    EXPECT_EQ(Watchdog(), -1.0f) << "a table action starts no watchdog";
    EXPECT_TRUE(connection_->GetSocket().HasReplyHandler(test::Command("LOGIN")));
}

TEST_F(ServerConnectionTest, RequestSaysWhyARequestCouldNotGo) {
    OutgoingPacket login("LOGIN");
    login.WriteCommand();
    struct Case {
        const char* name;
        void (*prepare)();
        const char* logged;
    } cases[] = {
        {"socket closed", [] { AppUtils::Connection->GetSocket().Close(); },
         "Request LOGIN was not sent: the connection to the game server is not open"},
        {"no socket yet",
         [] { AppUtils::CreateConnection("wss://game.example:8443/ws/gameServer"); },
         "LOGIN was not sent: Cannot send before the connection has a socket"},
        {"no connection", [] { AppUtils::Connection.reset(); },
         "LOGIN was not sent: there is no server connection yet"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_FALSE(Request(*panel_, login, &Panel::OnValue));
        EXPECT_TRUE(log_.Contains(c.logged)) << log_.Text();
    }
}

}  // namespace
}  // namespace core
