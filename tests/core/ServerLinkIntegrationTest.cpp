// The whole server link against the local protocol peer over wss on
// loopback: the real WebSocket with certificate checks, the socket client,
// the main-thread queue and the shell seam, driven by the frame loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "core/AppUtils.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/Inbox.h"
#include "core/ShellHooks.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "tests/core/LinkFixture.h"
#include "tools/peer/Peer.h"

namespace core {
namespace {

using namespace std::chrono_literals;

constexpr const char* kScenario = R"({
  "name": "server link",
  "rules": [
    {"command": "LOGIN", "match": [{"Unicode": "an"}],
     "reply": {"status": 0, "fields": [{"Int64": 5000}, {"Unicode": "Chào an"}]},
     "then": [{"wait": 0.05},
              {"push": "BALANCE_CHANGED", "fields": [{"Int32": 3}, {"Int64": 6000}, {"Int64": 12}]}]},
    {"command": "PLAYER_PROFILE", "reply": {"error": "<b>NotEnoughAmount</b>"}},
    {"command": "FOLD", "reply": {"status": 0},
     "then": [{"push": "FOLD", "fields": [{"Byte": 2}, {"Int64": 100}]}]},
    {"command": "CHECK",
     "then": [{"push": "CHECK", "fields": [{"Byte": 0}, {"Int64": 0}]}, {"raw": [2, 45, 0]}]},
    {"command": "START_MATCH", "then": [{"push": "START_MATCH", "fields": [{"Byte": 3}]}]},
    {"command": "SIDE_BET", "reply": {"error": "Hết giờ cược"}},
    {"command": "CHAT.LOAD",
     "then": [{"push": "CHAT.MSG", "repeat": 16000, "fields": [{"LongString": "${FLOOD_LINE}"}]}]}
  ]
})";

// A flood push: 2000 letters of text behind the id and a 32-bit length.
constexpr std::size_t kFloodPushes = 16000;
constexpr std::size_t kFloodFrameBytes = 2 + 4 + 2000;

std::string Scenario() {
    std::string text = kScenario;
    const std::string mark = "${FLOOD_LINE}";
    text.replace(text.find(mark), mark.size(), std::string(2000, 'a'));
    return text;
}

// Waits, without running frames, until the condition holds.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Runs frames, as the client's main loop does, until the condition holds.
bool RunFramesUntil(engine::World& world, const std::function<bool()>& condition,
                    std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        world.StepFrames(1);
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class ServerLinkIntegrationTest : public ::testing::Test {
  protected:
    ServerLinkIntegrationTest() : previous_settings_(engine::Net::Settings()) {
        engine::Net::Configure(peer::TrustTestCa(10));
        Loom::DiscardPending();
        SessionData::WaitingCommandKey.clear();
        screen_ = world_.CreateNode("Lobby")->AddComponent<test::Screen>();
        server_.Start();
    }

    ~ServerLinkIntegrationTest() override {
        AppUtils::Connection.reset();
        AppUtils::Connected = false;
        SessionData::WaitingCommandKey.clear();
        Loom::DiscardPending();
        server_.Stop();
        engine::Net::Configure(previous_settings_);
    }

    engine::NetSettings previous_settings_;
    engine::LogCapture log_;
    peer::Peer server_{peer::Scenario::FromJson(Scenario())};
    engine::World world_;
    test::RecordingShellHooks shell_;
    test::Screen* screen_ = nullptr;
};

TEST_F(ServerLinkIntegrationTest, RequestReplyPushAndDropOverWss) {
    const std::thread::id main_thread = std::this_thread::get_id();
    ASSERT_EQ(server_.WebSocketUrl().rfind("wss://", 0), 0u);

    AppUtils::CreateConnection(server_.WebSocketUrl());
    ASSERT_TRUE(AppUtils::Connected);
    ServerConnection& connection = *AppUtils::Connection;
    bool connected = false;
    screen_->StartRoutine(connection.GetSocket().Connect([&] { connected = true; }));
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return connected; })) << log_.Text();

    // A standing push handler, as the lobby registers BALANCE_CHANGED.
    OutgoingPacket balance("BALANCE_CHANGED");
    balance.WriteCommand();
    std::optional<std::int64_t> pushed_gold;
    bool push_on_main = false;
    connection.Subscribe(
        balance.ToBytes(), *screen_,
        [&](IncomingPacket& push) {
            push_on_main = std::this_thread::get_id() == main_thread;
            push.ReadInt32();
            pushed_gold = push.ReadInt64();
        },
        "");

    // A request with its reply handler and the waiting flag.
    OutgoingPacket login("LOGIN");
    login.WriteCommand();
    login.WriteUnicodeString("an");
    std::optional<std::int64_t> user_id;
    std::string greeting;
    bool reply_on_main = false;
    ASSERT_TRUE(connection.Send(
        login.ToBytes(), *screen_,
        [&](IncomingPacket& reply) {
            reply_on_main = std::this_thread::get_id() == main_thread;
            user_id = reply.ReadInt64();
            greeting = reply.ReadUnicodeString();
        },
        true, true));
    // Only the queue runs here: a whole frame could route a quick reply too,
    // and the watchdog would be off again before it is looked at.
    Loom::Current()->Update();
    EXPECT_EQ(shell_.ReplyWatchdogSeconds(), 0.0f);
    EXPECT_EQ(SessionData::WaitingCommandKey, "146");

    ASSERT_TRUE(RunFramesUntil(world_, [&] { return user_id && pushed_gold; })) << log_.Text();
    EXPECT_TRUE(reply_on_main);
    EXPECT_EQ(*user_id, 5000);
    EXPECT_EQ(greeting, "Chào an");
    EXPECT_TRUE(push_on_main);
    EXPECT_EQ(*pushed_gold, 6000);
    EXPECT_EQ(shell_.ReplyWatchdogSeconds(), -1.0f) << "the reply stopped it; the push left it off";

    // A server error text reaches the error popup, tags stripped and translated.
    OutgoingPacket profile("PLAYER_PROFILE");
    profile.WriteCommand();
    bool profile_handled = false;
    connection.Send(
        profile.ToBytes(), *screen_, [&](IncomingPacket&) { profile_handled = true; }, true, true);
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return shell_.Count("ShowError") > 0; }));
    EXPECT_FALSE(profile_handled);
    EXPECT_EQ(shell_.calls.back(), "ShowErrorLandscape:NotEnoughAmount")
        << "only the exact machine text is translated";

    // The peer drops the connection: the disconnect path, through the seam.
    shell_.calls.clear();
    server_.DropAll();
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return shell_.Count("ShowDisconnectPanel") > 0; }))
        << log_.Text();
    world_.StepFrames(2);
    EXPECT_EQ(shell_.calls, (std::vector<std::string>{"HideProcessing", "ShowDisconnectPanel"}));
    EXPECT_FALSE(AppUtils::Connected);
    EXPECT_FALSE(connection.GetSocket().IsConnected());

    const auto frames = server_.Frames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].command_id, 302);
    EXPECT_EQ(frames[1].command_id, 604);
}

// Commands that are both a request and a push, against a server that
// replies before its push (FOLD), pushes before its reply (CHECK), only
// pushes (START_MATCH) or refuses (SIDE_BET): each push reaches its handler
// once, the refusal its failure handler, and the connection stays up.
TEST_F(ServerLinkIntegrationTest, ACommandThatIsAlsoAPushIsAnsweredOnceInEitherOrder) {
    AppUtils::CreateConnection(server_.WebSocketUrl());
    ServerConnection& connection = *AppUtils::Connection;
    bool connected = false;
    screen_->StartRoutine(connection.GetSocket().Connect([&] { connected = true; }));
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return connected; })) << log_.Text();

    struct Seen {
        std::vector<std::int32_t> pushed_seats;
        int replies = 0;
        std::vector<RequestFailure> failures;
    };
    const char* commands[] = {"FOLD", "CHECK", "START_MATCH", "SIDE_BET"};
    std::map<std::string, Seen> seen;
    for (const char* command : commands) {
        connection.Subscribe(CommandOnly(command), *screen_, [&seen, command](IncomingPacket& push) {
            seen[command].pushed_seats.push_back(push.ReadByte());
        });
        OutgoingPacket action(command);
        action.WriteCommand();
        ASSERT_TRUE(Request(
            *screen_, action, [&seen, command](IncomingPacket&) { ++seen[command].replies; },
            [&seen, command](const RequestFailure& failure) {
                seen[command].failures.push_back(failure);
            },
            Waiting::Silent));
    }
    // The peer answers in order on the one connection: once the answer to a
    // request sent last has come, every frame before it has been routed.
    OutgoingPacket profile("PLAYER_PROFILE");
    profile.WriteCommand();
    bool profile_refused = false;
    Request(*screen_, profile, nullptr, [&](const RequestFailure&) { profile_refused = true; });
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return profile_refused; })) << log_.Text();

    EXPECT_EQ(seen["FOLD"].pushed_seats, std::vector<std::int32_t>{2});
    EXPECT_EQ(seen["FOLD"].replies, 1);
    EXPECT_EQ(seen["CHECK"].pushed_seats, std::vector<std::int32_t>{0}) << "seat 0 is no status";
    EXPECT_EQ(seen["CHECK"].replies, 1) << "the reply behind the push was still taken";
    EXPECT_EQ(seen["START_MATCH"].pushed_seats, std::vector<std::int32_t>{3});
    EXPECT_EQ(seen["START_MATCH"].replies, 0);
    EXPECT_TRUE(seen["SIDE_BET"].pushed_seats.empty());
    ASSERT_EQ(seen["SIDE_BET"].failures.size(), 1u);
    EXPECT_EQ(seen["SIDE_BET"].failures[0].text, "Hết giờ cược");
    for (const char* command : {"FOLD", "CHECK", "START_MATCH"}) {
        EXPECT_TRUE(seen[command].failures.empty()) << command;
    }
    EXPECT_TRUE(connection.GetSocket().IsConnected());
    EXPECT_FALSE(connection.GetSocket().AwaitsReply());
    EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);
}

// A server that sends far faster than the frame loop handles: the socket
// stops reading once the frames waiting reach the inbox's bound, so TCP
// holds the server back, and each frame handles at most its budget; nothing
// is lost and the connection stays up.
TEST_F(ServerLinkIntegrationTest, AFloodIsReadNoFasterThanTheFrameLoopHandlesIt) {
    engine::NetSettings settings = peer::TrustTestCa(10);
    settings.inbox = {.max_queued_bytes = 256 * 1024, .frames_per_drain = 64};
    engine::Net::Configure(settings);
    AppUtils::CreateConnection(server_.WebSocketUrl());
    ServerConnection& connection = *AppUtils::Connection;
    bool connected = false;
    screen_->StartRoutine(connection.GetSocket().Connect([&] { connected = true; }));
    ASSERT_TRUE(RunFramesUntil(world_, [&] { return connected; })) << log_.Text();
    std::size_t pushes = 0;
    connection.Subscribe(CommandOnly("CHAT.MSG"), *screen_, [&](IncomingPacket&) { ++pushes; });
    connection.Send(CommandOnly("CHAT.LOAD"), false, false);

    // The frame loop stalls: the socket reads until the inbox is full.
    engine::Inbox& inbox = engine::Inbox::Main();
    ASSERT_TRUE(WaitUntil([&] { return inbox.ReadingPaused(); })) << log_.Text();
    EXPECT_GE(inbox.QueuedBytes(), settings.inbox.max_queued_bytes);
    EXPECT_LT(inbox.QueuedBytes(), settings.inbox.max_queued_bytes + kFloodFrameBytes);
    EXPECT_LT(server_.SentFrameCount(), kFloodPushes) << "the peer could send it all";

    // Each frame takes at most its budget, and the reading resumes.
    std::size_t most_in_a_frame = 0;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (pushes < kFloodPushes && std::chrono::steady_clock::now() < deadline) {
        const std::size_t before = pushes;
        world_.StepFrames(1);
        most_in_a_frame = std::max(most_in_a_frame, pushes - before);
        ASSERT_LT(inbox.QueuedBytes(), settings.inbox.max_queued_bytes + kFloodFrameBytes);
        if (pushes == before) std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(pushes, kFloodPushes);
    EXPECT_EQ(most_in_a_frame, settings.inbox.frames_per_drain);
    EXPECT_TRUE(connection.GetSocket().IsConnected());
    EXPECT_EQ(shell_.Count("ShowDisconnectPanel"), 0);
}

}  // namespace
}  // namespace core
