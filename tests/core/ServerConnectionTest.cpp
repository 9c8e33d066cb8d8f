// The connection as screens use it: handlers with an owner, the standing
// handlers of the session, and the one request helper.

#include "core/ServerConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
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
    void OnFailed(const RequestFailure& failure) { failures.push_back(failure); }
    std::vector<std::int32_t> values;
    std::vector<RequestFailure> failures;
};

std::vector<RequestFailure::Kind> KindsOf(const std::vector<RequestFailure>& failures) {
    std::vector<RequestFailure::Kind> kinds;
    for (const RequestFailure& failure : failures) kinds.push_back(failure.kind);
    return kinds;
}

std::vector<std::uint8_t> LoginRequest() {
    OutgoingPacket request("LOGIN");
    request.WriteCommand();
    return request.ToBytes();
}

class ServerConnectionTest : public test::LinkTest {
  protected:
    ServerConnectionTest() {
        Reconnect();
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

    // A new connection, open, as after a fresh sign-in.
    void Reconnect() {
        AppUtils::CreateConnection("wss://game.example:8443/ws/gameServer");
        connection_ = AppUtils::Connection.get();
        screen_->StartRoutine(connection_->GetSocket().Connect());
        socket_ = net_->LastWebSocket();
        socket_->PushOpen();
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

// Every way a request can end without its reply reaches its failure
// handler once, and never its reply handler; success reaches only the reply
// handler.
TEST_F(ServerConnectionTest, AFailureHandlerHearsEachWayARequestEndsWithoutItsReply) {
    using Kind = RequestFailure::Kind;
    OutgoingPacket login("LOGIN");
    login.WriteCommand();
    struct Case {
        const char* name;
        std::function<void()> after_send;
        std::vector<Kind> failures;
        std::vector<std::int32_t> values;
    } cases[] = {
        {"answered", [this] { Receive(Hex("01 2E 00 00 00 00 05")); }, {}, {5}},
        {"refused", [this] { Receive(test::ErrorReply("LOGIN", "Bàn đầy", 3)); },
         {Kind::Refused}, {}},
        {"no reply in time", [this] { world_.StepSeconds(ShellHooks::kReplyTimeoutSeconds + 0.1); },
         {Kind::TimedOut}, {}},
        {"connection lost", [this] { socket_->PushClose(1006, "gone"); Step(); },
         {Kind::Lost}, {}},
        {"closed by the client", [this] { connection_->GetSocket().Close(); Step(); },
         {Kind::Lost}, {}},
        {"asked again", [this] {
             EXPECT_TRUE(Request(*panel_, [] { OutgoingPacket p("LOGIN"); p.WriteCommand(); return p; }(),
                                 [](Panel&, IncomingPacket&) {}));
             Step();
         },
         {Kind::Replaced}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reconnect();
        panel_->values.clear();
        panel_->failures.clear();
        EXPECT_TRUE(Request(*panel_, login, &Panel::OnValue, &Panel::OnFailed));
        Step();
        c.after_send();
        Step();
        EXPECT_EQ(KindsOf(panel_->failures), c.failures);
        EXPECT_EQ(panel_->values, c.values);
    }

    // A request that cannot go out is lost too, heard at the next drain.
    Reconnect();
    connection_->GetSocket().Close();
    panel_->failures.clear();
    EXPECT_FALSE(Request(*panel_, login, &Panel::OnValue, &Panel::OnFailed));
    EXPECT_TRUE(panel_->failures.empty());
    Step();
    EXPECT_EQ(KindsOf(panel_->failures), std::vector<Kind>{Kind::Lost});
}

// A refusal carries the status and the text as the player reads it, and the
// handler runs once the dialog is up; a lambda failure handler gets its owner.
TEST_F(ServerConnectionTest, ARefusalReachesItsHandlerAfterTheDialogWithStatusAndText) {
    OutgoingPacket transfer("LOGIN");
    transfer.WriteCommand();
    std::vector<std::string> seen_calls;
    std::optional<RequestFailure> heard;
    Request(*panel_, transfer, &Panel::OnValue, [&](Panel& panel, const RequestFailure& failure) {
        EXPECT_EQ(&panel, panel_);
        seen_calls = shell_.calls;
        heard = failure;
    });
    Receive(test::ErrorReply("LOGIN", "NotEnoughAmount", 7));
    ASSERT_TRUE(heard);
    EXPECT_TRUE(heard->Refused());
    EXPECT_EQ(heard->status, 7);
    EXPECT_EQ(heard->text, "Bạn không đủ Gold.");
    EXPECT_NE(std::find(seen_calls.begin(), seen_calls.end(), "ShowErrorLandscape:Bạn không đủ Gold."),
              seen_calls.end())
        << "the player saw the text first";
}

// A request that is never answered, or whose owner has gone, gives up its
// reply slot: the next push of its command reaches the push handler instead
// of being taken as the old reply.
TEST_F(ServerConnectionTest, AReplySlotEndsAtItsTimeOutOrWithItsOwnerAndThePushReachesItsHandler) {
    struct Case {
        const char* name;
        std::function<void()> end_slot;
        bool wait_ended_by_push;
    } cases[] = {
        {"no reply in time",
         [this] { world_.StepSeconds(ShellHooks::kReplyTimeoutSeconds + 0.1); }, false},
        {"owner gone", [this] { DestroyPanel(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reconnect();
        panel_ = world_.CreateNode("Panel")->AddComponent<Panel>();
        std::vector<std::int32_t> pushed;
        connection_->SubscribeForSession(test::Command("KICK_PLAYER"),
                                         [&](IncomingPacket& push) { pushed.push_back(push.ReadInt32()); });
        OutgoingPacket kick("KICK_PLAYER");
        kick.WriteCommand();
        int replies = 0;
        Request(*panel_, kick, [&](IncomingPacket&) { ++replies; });
        Step();
        c.end_slot();
        Receive(ServerFrame("KICK_PLAYER", Hex("00 00 00 2A")));
        EXPECT_EQ(pushed, std::vector<std::int32_t>{42});
        EXPECT_EQ(replies, 0);
        EXPECT_FALSE(connection_->GetSocket().AwaitsReply());
        if (c.wait_ended_by_push) {
            EXPECT_EQ(Watchdog(), -1.0f) << "nobody waits for that reply any more";
        }
    }
}

// Commands that are both a request and a standing push: whichever of the
// server's reply and its push comes first, the push reaches the push handler
// once and the reply only ends the reques No frame of theirs closes the
// connection.
TEST_F(ServerConnectionTest, ACommandThatIsAlsoAPushGetsItsAnswerToThePushHandlerOnce) {
    using Kind = RequestFailure::Kind;
    struct Case {
        const char* name;
        const char* command;
        std::vector<const char*> bodies;  // what the server sends, in order
        std::vector<const char*> pushed;  // what the push handler reads
        int replies;
        std::vector<Kind> failures;
    } cases[] = {
        {"reply, then push", "FOLD", {"00", "02 00 00 00 64"}, {"02 00 00 00 64"}, 1, {}},
        {"push of seat 0, then reply", "FOLD", {"00 00 00 00 64", "00"}, {"00 00 00 00 64"}, 1, {}},
        {"push alone", "START_MATCH", {"03 01 02"}, {"03 01 02"}, 0, {}},
        {"empty push, then reply", "ASK_DRAW", {"", "00"}, {""}, 1, {}},
        {"pushes shaped nearly like a refusal", "CHECK", {"01 00", "01 00 09 00 41"},
         {"01 00", "01 00 09 00 41"}, 0, {}},
        {"refused", "SIDE_BET", {"01 00 02 00 4B 00 4F"}, {}, 0, {Kind::Refused}},
        {"reply in the push's layout", "CAOTHAP.END_GAME", {"00 00 00 00 07"}, {"00 00 00 00 07"}, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reconnect();
        panel_->failures.clear();
        std::vector<std::vector<std::uint8_t>> pushed;
        connection_->Subscribe(test::Command(c.command), *panel_,
                               [&](IncomingPacket& push) {
                                   // What is left to read, without the two id bytes a clone starts with.
                                   const std::vector<std::uint8_t> rest = push.CloneRemaining();
                                   pushed.emplace_back(rest.begin() + 2, rest.end());
                               });
        OutgoingPacket action(c.command);
        action.WriteCommand();
        int replies = 0;
        EXPECT_TRUE(Request(*panel_, action, [&](IncomingPacket&) { ++replies; }, &Panel::OnFailed));
        Step();
        ASSERT_EQ(Watchdog(), 0.0f);
        for (const char* body : c.bodies) Receive(ServerFrame(c.command, Hex(body)));

        std::vector<std::vector<std::uint8_t>> expected;
        for (const char* body : c.pushed) expected.push_back(Hex(body));
        EXPECT_EQ(pushed, expected);
        EXPECT_EQ(replies, c.replies);
        EXPECT_EQ(KindsOf(panel_->failures), c.failures);
        EXPECT_EQ(Watchdog(), -1.0f) << "the answer ended the wait";
        EXPECT_FALSE(connection_->GetSocket().AwaitsReply());
        EXPECT_TRUE(connection_->GetSocket().IsConnected());
        EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);

        // An answered request that the server never replies to ends quietly.
        world_.StepSeconds(ShellHooks::kReplyTimeoutSeconds + 0.1);
        EXPECT_EQ(KindsOf(panel_->failures), c.failures);
        EXPECT_FALSE(connection_->GetSocket().HasReplyHandler(test::Command(c.command)));
    }
}

}  // namespace
}  // namespace core
