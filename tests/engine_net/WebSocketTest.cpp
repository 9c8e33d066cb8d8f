// The real WebSocket client against the local protocol peer on loopback.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <memory>
#include <string>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/Inbox.h"
#include "engine/net/BeastWebSocket.h"
#include "tools/peer/Peer.h"
#include "tools/peer/Pump.h"
#include "tools/peer/SocketRecorder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr const char* kScenario = R"({
  "name": "socket tests",
  "rules": [
    {"command": "LOGIN", "match": [{"Unicode": "an"}],
     "reply": {"status": 0, "fields": [{"Int64": 5000}, {"Unicode": "Chào an"}]}},
    {"command": "CHAT.SEND", "then": [{"close": 4000, "reason": "bye"}]},
    {"command": "CHAT.LOAD", "then": [{"drop": true}]},
    {"command": "CHAT.SUBS", "then": [{"push": "NOTIFY_ALL", "fields": [{"String": "late"}]}]}
  ]
})";

// Short, so that a connection the client must refuse fails the test quickly.
constexpr double kConnectTimeoutSeconds = 5;

std::unique_ptr<peer::Peer> StartPeer(peer::PeerOptions options = {},
                                      const char* scenario = kScenario) {
    auto server = std::make_unique<peer::Peer>(peer::Scenario::FromJson(scenario), options);
    server->Start();
    return server;
}

Bytes Packet(const char* command, const std::string& unicode = {}) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    if (!unicode.empty()) packet.WriteUnicodeString(unicode);
    return packet.ToBytes();
}

struct RoundTripCase {
    const char* name;
    bool tls;
    const char* host;  // as written in the URL
};

class WebSocketRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(WebSocketRoundTripTest, SendsABinaryFrameAndGetsTheReplyOnTheMainThread) {
    peer::PeerOptions options;
    options.tls = GetParam().tls;
    auto server = StartPeer(options);
    const std::string url = std::string(options.tls ? "wss://" : "ws://") + GetParam().host + ":" +
                            std::to_string(server->Port()) + "/ws/gameServer";

    BeastWebSocket socket(peer::TrustTestCa(kConnectTimeoutSeconds));
    peer::SocketRecorder recorder(socket);
    socket.Connect(url);
    ASSERT_TRUE(server->WaitForConnections(1, 10s));
    EXPECT_TRUE(recorder.events.empty()) << "events wait for the frame loop's drain";
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("open"); }));
    EXPECT_EQ(socket.State(), WebSocketState::Open);

    const Bytes request = Packet("LOGIN", "an");
    ASSERT_TRUE(socket.Send(request));
    ASSERT_TRUE(server->WaitForFrames(1, 10s));
    EXPECT_EQ(server->Frames().at(0).bytes, request);
    EXPECT_EQ(server->Frames().at(0).command_id, 302);

    ASSERT_TRUE(peer::PumpUntil([&] { return !recorder.messages.empty(); }));
    core::IncomingPacket reply(recorder.messages.at(0));
    EXPECT_EQ(reply.CommandId(), 302);
    EXPECT_EQ(reply.ReadByte(), 0);
    EXPECT_EQ(reply.ReadInt64(), 5000);
    EXPECT_EQ(reply.ReadUnicodeString(), "Chào an");
    EXPECT_FALSE(recorder.off_main_thread);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open", "message"}));

    if (options.tls) {
        // A host name goes out as SNI; an address must not.
        const std::string host = GetParam().host;
        EXPECT_EQ(server->TlsServerNames(),
                  (std::vector<std::string>{host == "localhost" ? host : ""}));
    }

    socket.Close();
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
    EXPECT_FALSE(socket.Send(request));
    peer::PumpFor(50ms);
    EXPECT_EQ(recorder.events.size(), 2u) << "Close() raises nothing";
}

INSTANTIATE_TEST_SUITE_P(Transports, WebSocketRoundTripTest,
                         ::testing::Values(RoundTripCase{"TlsToAddress", true, "127.0.0.1"},
                                           RoundTripCase{"TlsToName", true, "localhost"},
                                           RoundTripCase{"Plain", false, "127.0.0.1"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    bool untrusted_server;  // else the wrong-host certificate
    const char* host;
    const char* reason;  // part of OpenSSL's verdict
};

class WebSocketRefusalTest : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(WebSocketRefusalTest, RefusesAServerWhoseCertificateDoesNotHold) {
    const auto certificates = peer::TestCertificates::Built();
    peer::PeerOptions options;
    options.cert_file =
        (GetParam().untrusted_server ? certificates.untrusted_cert : certificates.wrong_host_cert)
            .string();
    options.key_file =
        (GetParam().untrusted_server ? certificates.untrusted_key : certificates.wrong_host_key)
            .string();
    auto server = StartPeer(options);

    BeastWebSocket socket(peer::TrustTestCa(kConnectTimeoutSeconds));
    peer::SocketRecorder recorder(socket);
    socket.Connect(std::string("wss://") + GetParam().host + ":" + std::to_string(server->Port()) +
                   "/ws/gameServer");
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("close"); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
    EXPECT_EQ(recorder.close_code, kWebSocketAbnormalClose);
    EXPECT_NE(recorder.errors.at(0).find("certificate"), std::string::npos) << recorder.errors[0];
    EXPECT_NE(recorder.errors.at(0).find(GetParam().reason), std::string::npos)
        << recorder.errors[0];
    EXPECT_EQ(server->ConnectionCount(), 0);
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

INSTANTIATE_TEST_SUITE_P(
    Certificates, WebSocketRefusalTest,
    ::testing::Values(RefusalCase{"UntrustedAuthority", true, "127.0.0.1",
                                  "unable to get local issuer"},
                      RefusalCase{"OtherHostForAddress", false, "127.0.0.1", "IP address mismatch"},
                      RefusalCase{"OtherHostForName", false, "localhost", "hostname mismatch"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebSocketTest, TheSystemStoreDoesNotTrustTheTestAuthority) {
    auto server = StartPeer();
    BeastWebSocket socket;  // no CA file: the system's trust store
    peer::SocketRecorder recorder(socket);
    socket.Connect(server->WebSocketUrl());
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("close"); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
    EXPECT_NE(recorder.errors.at(0).find("certificate"), std::string::npos);
}

TEST(WebSocketTest, AConnectThatDoesNotCompleteInTimeEndsInAnErrorAndAClose) {
    // Listens, so TCP connects, but never accepts: the TLS handshake hangs.
    boost::asio::io_context context;
    boost::asio::ip::tcp::acceptor silent(
        context, boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0));
    NetSettings settings = peer::TrustTestCa(kConnectTimeoutSeconds);
    settings.connect_timeout_seconds = 0.2;
    BeastWebSocket socket(settings);
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) +
                   "/ws/gameServer");
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("close"); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
    EXPECT_NE(recorder.errors.at(0).find("timed out"), std::string::npos) << recorder.errors[0];
    EXPECT_EQ(recorder.close_code, kWebSocketAbnormalClose);
}

TEST(WebSocketTest, AnUnusableAddressEndsInAnErrorAndAClose) {
    for (const char* url : {"https://127.0.0.1/ws/gameServer", "wss://", "not a url"}) {
        SCOPED_TRACE(url);
        BeastWebSocket socket(peer::TrustTestCa(kConnectTimeoutSeconds));
        peer::SocketRecorder recorder(socket);
        socket.Connect(url);
        EXPECT_EQ(socket.State(), WebSocketState::Connecting);
        Inbox::Main().Drain();
        EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
        EXPECT_EQ(socket.State(), WebSocketState::Closed);
    }
}

TEST(WebSocketTest, AMissingCaFileIsReportedWithWhatToCheck) {
    NetSettings settings;
    settings.ca_file = "/nonexistent/ca.pem";
    BeastWebSocket socket(settings);
    peer::SocketRecorder recorder(socket);
    socket.Connect("wss://127.0.0.1:1/ws/gameServer");
    Inbox::Main().Drain();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close"}));
    EXPECT_NE(recorder.errors.at(0).find("CA file"), std::string::npos);
}

struct EndingCase {
    const char* name;
    const char* command;
    std::vector<std::string> events;
    int close_code;
    const char* close_reason;
};

class WebSocketEndingTest : public ::testing::TestWithParam<EndingCase> {};

TEST_P(WebSocketEndingTest, TheServerEndingTheConnectionReachesTheHandlers) {
    auto server = StartPeer();
    BeastWebSocket socket(peer::TrustTestCa(kConnectTimeoutSeconds));
    peer::SocketRecorder recorder(socket);
    socket.Connect(server->WebSocketUrl());
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("open"); }));
    socket.Send(Packet(GetParam().command));
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("close"); }));
    EXPECT_EQ(recorder.events, GetParam().events);
    EXPECT_EQ(recorder.close_code, GetParam().close_code);
    if (GetParam().close_reason) {
        EXPECT_EQ(recorder.close_reason, GetParam().close_reason);
    }
    EXPECT_EQ(socket.State(), WebSocketState::Closed);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, WebSocketEndingTest,
    ::testing::Values(
        EndingCase{"CloseHandshake", "CHAT.SEND", {"open", "close"}, 4000, "bye"},
        EndingCase{
            "Dropped", "CHAT.LOAD", {"open", "error", "close"}, kWebSocketAbnormalClose, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WebSocketTest, EventsOfAClosedOrDestroyedSocketReachNobody) {
    auto server = StartPeer();
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "closed");
        auto socket = std::make_unique<BeastWebSocket>(peer::TrustTestCa(kConnectTimeoutSeconds));
        int raised = 0;
        socket->OnMessage().Add([&](const Bytes&) { ++raised; });
        socket->OnClose().Add([&](int, const std::string&) { ++raised; });
        socket->OnError().Add([&](const std::string&) { ++raised; });
        socket->Connect(server->WebSocketUrl());
        ASSERT_TRUE(peer::PumpUntil([&] { return socket->State() == WebSocketState::Open; }));
        // The server answers with a push, but the socket is let go of first.
        // The count is taken before the send: the frame may reach the peer
        // before this thread runs again.
        const std::size_t before = server->Frames().size();
        socket->Send(Packet("CHAT.SUBS"));
        ASSERT_TRUE(server->WaitForFrames(before + 1, 10s));
        if (destroy) {
            socket.reset();
        } else {
            socket->Close();
        }
        peer::PumpFor(100ms);
        EXPECT_EQ(raised, 0);
    }
}

TEST(WebSocketTest, AMessageLargerThanTheLimitEndsTheConnection) {
    auto server = StartPeer({}, R"({"rules": [{"command": "CHAT.SUBS",
        "then": [{"push": "NOTIFY_ALL", "fields": [{"ByteList": [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20]}]}]}]})");
    NetSettings settings = peer::TrustTestCa(kConnectTimeoutSeconds);
    settings.max_message_bytes = 16;
    BeastWebSocket socket(settings);
    peer::SocketRecorder recorder(socket);
    socket.Connect(server->WebSocketUrl());
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("open"); }));
    socket.Send(Packet("CHAT.SUBS"));
    ASSERT_TRUE(peer::PumpUntil([&] { return recorder.Saw("close"); }));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"open", "error", "close"}));
    EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
}  // namespace engine
