// The peer's game-server side, driven by a real WebSocket client.

#include "tools/peer/Peer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "engine/DataFolder.h"
#include "engine/SharedClock.h"
#include "engine/net/BeastWebSocket.h"
#include "engine/net/BeastHttpClient.h"
#include "tools/peer/Pump.h"
#include "tools/peer/SocketRecorder.h"

namespace peer {
namespace {

using namespace std::chrono_literals;
using engine::Bytes;

// An empty `unicode` leaves the string field out altogether, so `Request("PING")` is the command
// id alone, and a frame carrying an empty string cannot be made here.
Bytes Request(const char* command, const std::string& unicode = {}) {
    core::OutgoingPacket packet(command);
    packet.WriteCommand();
    if (!unicode.empty()) packet.WriteUnicodeString(unicode);
    return packet.ToBytes();
}

// Looks the number up through the same packet class that `Request` uses, so an expectation follows
// the command table instead of repeating a number.
std::uint16_t IdOf(const char* command) {
    return core::OutgoingPacket(command).CommandId();
}

// A started peer and one client connected to it.
class Session {
  public:
    // The recorder is attached to the socket before `Connect`, so the "open" event cannot slip by
    // unrecorded. The checks are EXPECT because googletest's ASSERT macros return from the
    // function, which a constructor does not allow.
    explicit Session(const char* scenario, PeerOptions options = {})
        : server_(Scenario::FromJson(scenario), std::move(options)),
          socket_(TrustTestCa()),
          recorder_(socket_) {
        server_.Start();
        socket_.Connect(server_.WebSocketUrl());
        EXPECT_TRUE(PumpUntil([&] { return recorder_.Saw("open"); }));
    }

    // Sends and waits until `count` messages have arrived in all.
    void SendAndWait(const Bytes& frame, std::size_t count) {
        EXPECT_TRUE(socket_.Send(frame));
        // `count` is the total since the session began, not the number of new messages: after one
        // push on connect, three more messages means passing 4. Extra messages satisfy the wait
        // too, so a test that needs an exact number checks the size itself.
        EXPECT_TRUE(PumpUntil([&] { return recorder_.messages.size() >= count; }));
    }

    Peer& server() { return server_; }
    engine::BeastWebSocket& socket() { return socket_; }
    SocketRecorder& recorder() { return recorder_; }
    // Each call wraps the recorded bytes in a new packet, so reading starts over after the command
    // id. To read successive fields, keep the returned packet in a variable. `at` throws when that
    // message has not arrived.
    core::IncomingPacket Message(std::size_t index) {
        return core::IncomingPacket(recorder_.messages.at(index));
    }

  private:
    // Declaration order matters: `recorder_` is built from `socket_`, so it must come after it.
    // Destruction runs the other way, so the client side is gone before the peer it talks to.
    Peer server_;
    engine::BeastWebSocket socket_;
    SocketRecorder recorder_;
};

TEST(PeerTest, AnswersTheFirstRuleWhoseCommandFieldsAndUsesFit) {
    Session session(R"({"rules": [
        {"command": "LOGIN", "match": [{"Unicode": "an"}], "times": 1,
         "reply": {"status": 0, "fields": [{"Int64": 5000}]}},
        {"command": "LOGIN", "match": [{"Unicode": "an"}], "reply": {"error": "Hết lượt"}},
        {"command": "LOGIN", "reply": {"status": 2, "fields": [{"Unicode": "Sai mật khẩu"}]}}
    ]})");
    // "bình" fails the match of the first two rules and falls to the third, which has none. The
    // first "an" takes rule one and spends its single use, so the second "an" passes on to rule
    // two.
    session.SendAndWait(Request("LOGIN", "bình"), 1);
    session.SendAndWait(Request("LOGIN", "an"), 2);
    session.SendAndWait(Request("LOGIN", "an"), 3);

    auto wrong = session.Message(0);
    // A reply carries the command id of the request it answers. The id is written as a number
    // here, so a change in the command table shows up.
    EXPECT_EQ(wrong.CommandId(), 302);
    EXPECT_EQ(wrong.ReadByte(), 2);
    EXPECT_EQ(wrong.ReadUnicodeString(), "Sai mật khẩu");
    auto right = session.Message(1);
    EXPECT_EQ(right.ReadByte(), 0);
    EXPECT_EQ(right.ReadInt64(), 5000);
    auto used_up = session.Message(2);
    // Rule two gives an "error" instead of a status: it goes out as status 1 followed by the text.
    EXPECT_EQ(used_up.ReadByte(), 1);
    EXPECT_EQ(used_up.ReadUnicodeString(), "Hết lượt");
}

TEST(PeerTest, PushesOnConnectAndRunsActionsAfterTheReplyInOrder) {
    Session session(R"({
      "on_connect": [{"push": "NOTIFY_ALL", "fields": [{"Unicode": "Xin chào"}]}],
      "rules": [{"command": "CHAT.SEND", "reply": {"status": 0},
                 "then": [{"wait": 0.05},
                          {"push": "BALANCE_CHANGED", "fields": [{"Int64": 6000}]},
                          {"raw": [1]}]}]
    })");
    // The push on connect has to be in before the request goes out; otherwise the total of 4 below
    // (push, reply, balance, raw frame) would not fix which message sits at which index.
    ASSERT_TRUE(PumpUntil([&] { return session.recorder().messages.size() == 1; }));
    session.SendAndWait(Request("CHAT.SEND"), 4);

    EXPECT_EQ(session.Message(0).CommandId(), IdOf("NOTIFY_ALL"));
    // Compared as raw bytes, not through the packet reader, so the layout itself is held: two
    // bytes of command id, one of status, nothing after.
    EXPECT_EQ(session.recorder().messages.at(1), (Bytes{0x01, 0x4B, 0x00}));  // CHAT.SEND, status 0
    auto balance = session.Message(2);
    EXPECT_EQ(balance.CommandId(), IdOf("BALANCE_CHANGED"));
    EXPECT_EQ(balance.ReadInt64(), 6000);
    EXPECT_EQ(session.recorder().messages.at(3), (Bytes{1}));  // the broken frame, as scripted
}

TEST(PeerTest, OnTheFollowedClockAWaitEndsWhenTheClockPassesItNotTheWallClock) {
    Session session(R"({"rules": [{"command": "CHAT.SEND", "reply": {"status": 0},
                 "then": [{"wait": 60}, {"push": "NOTIFY_ALL", "fields": [{"Unicode": "một"}]},
                          {"wait": 30}, {"push": "NOTIFY_ALL", "fields": [{"Unicode": "hai"}]}]}]})",
                    OnFollowedClock());
    // The reply does not wait for the clock, which still stands at 0; the 60 s wait comes after
    // it, so it is due at 60.
    session.SendAndWait(Request("CHAT.SEND"), 1);
    // Minutes of waits pass in no time, and only as the clock says.
    session.server().FollowClock(59.9);
    // Proving that nothing was sent takes real time: without this pump, a push released too early
    // could still be on its way when the size is checked.
    PumpFor(100ms);
    EXPECT_EQ(session.recorder().messages.size(), 1u)
        << "59.9 s of the followed clock: still waiting";
    session.server().FollowClock(60);
    ASSERT_TRUE(PumpUntil([&] { return session.recorder().messages.size() == 2; }));
    EXPECT_EQ(session.Message(1).ReadUnicodeString(), "một");
    // The second wait began at 60 and so is due at 60 + 30 = 90. The step to 10 is ignored, 89.9
    // is still short of it, and 200 passes it.
    session.server().FollowClock(10);  // the clock never goes back
    session.server().FollowClock(89.9);
    PumpFor(100ms);
    EXPECT_EQ(session.recorder().messages.size(), 2u);
    session.server().FollowClock(200);
    ASSERT_TRUE(PumpUntil([&] { return session.recorder().messages.size() == 3; }));
    EXPECT_EQ(session.Message(2).ReadUnicodeString(), "hai");
}

// Through the shared file the peer says how many frames it has read, each
// counted once what answers it on receipt is on its way and its waits are
// published, answered or not: a client owed a reply knows when it is not coming.
TEST(PeerTest, OnTheSharedClockEveryFrameReadIsCountedAfterItsAnswer) {
    // Declared before the session, so the folder that holds the clock file is removed after the
    // peer has stopped using it.
    engine::ScratchFolder folder;
    PeerOptions options = OnFollowedClock();
    options.clock_file = (folder.Path() / "frame-clock").string();
    Session session(R"({"rules": [{"command": "CHAT.SEND", "reply": {"status": 0},
                 "then": [{"wait": 5}, {"push": "NOTIFY_ALL", "fields": [{"Unicode": "một"}]}]}]})",
                    options);
    engine::SharedClock shared;
    std::string error;
    ASSERT_TRUE(shared.Open(options.clock_file, error)) << error;
    // The connection is already open at this point, so connecting does not count as a frame.
    EXPECT_EQ(shared.Handled(), 0u);

    EXPECT_TRUE(session.socket().Send(Request("LOGIN")));  // no rule: never answered
    ASSERT_TRUE(PumpUntil([&] { return shared.Handled() == 1; }));
    // The count reaching 1 is what makes this check meaningful: the peer has finished with the
    // frame, and no answer came of it.
    EXPECT_TRUE(session.recorder().messages.empty());

    EXPECT_TRUE(session.socket().Send(Request("CHAT.SEND")));
    ASSERT_TRUE(PumpUntil([&] { return shared.Handled() == 2; }));
    // The clock is never moved in this test, so the wait is due at 0 + 5. The value is read right
    // after the count reaches 2, with no further pumping; were the count raised first, this could
    // still see the state before the wait.
    EXPECT_DOUBLE_EQ(shared.NextDue(), 5) << "the frame's wait is published before it is counted";
    // One message is all that can come: the push stays behind its wait as long as the clock stands
    // at 0.
    ASSERT_TRUE(PumpUntil([&] { return session.recorder().messages.size() == 1; }));
    EXPECT_EQ(session.Message(0).CommandId(), IdOf("CHAT.SEND"));
}

TEST(PeerTest, WritesEveryFieldKindAsTheClientReadsIt) {
    Session session(R"({"rules": [{"command": "PING", "then": [{"push": "ALERT", "fields": [
        {"Byte": -1}, {"Int16": -2}, {"Int32": 70000}, {"Int64": -5}, {"String": "Gold"},
        {"LongString": "ab"}, {"Unicode": "Số lượt ${HOST}:${PORT}"}, {"ByteList": [1, -1, 300]},
        {"StringList": ["a", "đã hết"]}
    ]}]}]})");
    // The rule has no reply, so the push is the first and sole message.
    session.SendAndWait(Request("PING"), 1);
    auto push = session.Message(0);
    EXPECT_EQ(push.CommandId(), IdOf("ALERT"));
    EXPECT_EQ(push.ReadByte(), -1);
    EXPECT_EQ(push.ReadInt16(), -2);
    EXPECT_EQ(push.ReadInt32(), 70000);
    EXPECT_EQ(push.ReadInt64(), -5);
    EXPECT_EQ(push.ReadString(), "Gold");
    EXPECT_EQ(push.ReadInt32(), 2);  // LongString: a 32-bit count, then ASCII
    EXPECT_EQ(push.ReadByte(), 'a');
    EXPECT_EQ(push.ReadByte(), 'b');
    // Placeholders in a scenario's text are expanded when the frame is built, which lets a
    // scenario name a port that is known only once the peer runs.
    EXPECT_EQ(push.ReadUnicodeString(),
              "Số lượt 127.0.0.1:" + std::to_string(session.server().Port()));
    // List items are sent as single signed bytes, so 300 keeps its low byte: 300 - 256 = 44.
    EXPECT_EQ(push.ReadByteList(), (std::vector<std::int32_t>{1, -1, 44}));
    EXPECT_EQ(push.ReadStringList(), (std::vector<std::string>{"a", "đã hết"}));
    // The reads above must use up the whole frame; a field written too wide or twice would leave
    // bytes here.
    EXPECT_EQ(push.Remaining(), 0u);
}

TEST(PeerTest, RecordsEveryFrameAndStopsAnsweringOnCue) {
    Session session(R"({"rules": [
        {"command": "CHAT.LOAD", "then": [{"stop_answering": true}]},
        {"command": "LOGIN", "reply": {"status": 0}}
    ]})");
    // Shows that the LOGIN rule works, so the silence after the same request further down can be
    // put down to "stop_answering".
    session.SendAndWait(Request("LOGIN"), 1);
    session.socket().Send(Request("CHAT.LOAD"));
    session.socket().Send({7});  // too short for a command id: recorded, never answered
    session.socket().Send(Request("LOGIN"));
    // Waiting for the peer to have all four frames comes first, then a pump long enough for a
    // wrongly sent answer to arrive. Checking the message count sooner would pass without proving
    // anything.
    ASSERT_TRUE(session.server().WaitForFrames(4, 10s));
    PumpFor(100ms);
    EXPECT_EQ(session.recorder().messages.size(), 1u);

    const auto frames = session.server().Frames();
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[1].command_id, IdOf("CHAT.LOAD"));
    EXPECT_EQ(frames[2].bytes, Bytes{7});
    // A frame too short for a command id is recorded with id 0, and its bytes are kept as they
    // came.
    EXPECT_EQ(frames[2].command_id, 0);
    EXPECT_EQ(frames[3].bytes, Request("LOGIN"));
    for (const auto& frame : frames) EXPECT_EQ(frame.connection, 1);
}

TEST(PeerTest, TheTestCanPushToAndDropEveryConnection) {
    Session session(R"({})");
    engine::BeastWebSocket second(TrustTestCa());
    SocketRecorder second_recorder(second);
    second.Connect(session.server().WebSocketUrl());
    ASSERT_TRUE(PumpUntil([&] { return second_recorder.Saw("open"); }));
    second.Send(Request("PING"));
    ASSERT_TRUE(session.server().WaitForFrames(1, 10s));
    // Connections are numbered from 1 in the order they open. The session's own socket was open
    // before `second` connected, so this frame belongs to 2.
    EXPECT_EQ(session.server().Frames().at(0).connection, 2);
    EXPECT_EQ(session.server().ConnectionCount(), 2);

    // The scenario is empty and PING got no answer, so this is the first message on either socket,
    // and a size of 1 on both is exact.
    session.server().SendToAll(Request("ALERT", "mọi người"));
    ASSERT_TRUE(PumpUntil([&] {
        return session.recorder().messages.size() == 1 && second_recorder.messages.size() == 1;
    }));
    session.server().DropAll();
    ASSERT_TRUE(
        PumpUntil([&] { return session.recorder().Saw("close") && second_recorder.Saw("close"); }));
    // A drop is not a closing handshake: the client reports an error first and then the close.
    EXPECT_EQ(session.recorder().events,
              (std::vector<std::string>{"open", "message", "error", "close"}));
}

TEST(PeerTest, TheDemoServesTheStartUpDocumentsAndAnswersTheStartUpRequests) {
    Peer server(Scenario::FromFile(ScenarioDir() / "demo.json"));
    server.Start();
    engine::BeastHttpClient http(TrustTestCa());
    auto address = http.Get(server.HttpUrl("/server-address.txt"));
    auto country = http.Get(server.HttpUrl("/country"));
    // Both requests are started before pumping, so they run side by side and one wait covers the
    // two.
    ASSERT_TRUE(PumpUntil([&] { return address->IsDone() && country->IsDone(); }));
    EXPECT_NE(address->Text().find(server.WebSocketUrl()), std::string::npos) << address->Text();
    EXPECT_EQ(country->Text(), "VN\n");

    engine::BeastWebSocket socket(TrustTestCa());
    SocketRecorder recorder(socket);
    socket.Connect(server.WebSocketUrl());
    ASSERT_TRUE(PumpUntil([&] { return recorder.Saw("open"); }));
    socket.Send(Request("IP_LOOKUP.URL", "client"));
    ASSERT_TRUE(PumpUntil([&] { return !recorder.messages.empty(); }));
    core::IncomingPacket reply(recorder.messages.at(0));
    EXPECT_EQ(reply.ReadByte(), 0);
    // The reply hands the client the address of the document fetched above, with the running
    // peer's own host and port filled in.
    EXPECT_EQ(reply.ReadUnicodeString(), server.HttpUrl("/country"));
}

TEST(PeerTest, StartFailsWithTheReasonWhenThePortIsTaken) {
    Peer first(Scenario::FromJson("{}"));
    first.Start();
    PeerOptions options;
    options.port = first.Port();
    // Constructing a peer does not bind its port; `Start` does, so the failure is expected there
    // and not on this line.
    Peer second(Scenario::FromJson("{}"), options);
    try {
        second.Start();
        ADD_FAILURE() << "a second peer bound the same port";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("cannot listen"), std::string::npos);
    }
}

}  // namespace
}  // namespace peer
