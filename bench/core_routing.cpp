// Cost of the server link's own work per frame: encoding a request and
// sending it through the socket client, routing a reply to its one-shot
// handler, and routing a burst of pushes to their standing handler, with the
// main-thread queue drained by the frame loop as in the client.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/BenchFrames.h"
#include "core/IncomingPacket.h"
#include "core/Loom.h"
#include "core/OutgoingPacket.h"
#include "core/SocketClient.h"
#include "engine/World.h"
#include "engine/net/Net.h"

namespace {

using core::IncomingPacket;
using core::OutgoingPacket;

class Starter : public engine::Behaviour {
    ENGINE_COMPONENT(Starter)
};

// A connected client on the engine's fake socket, inside a running world.
struct Link {
    Link() {
        starter = world.CreateNode("Screen")->AddComponent<Starter>();
        client = std::make_unique<core::SocketClient>("wss://bench.example/ws/gameServer");
        starter->StartRoutine(client->Connect());
        socket = net->LastWebSocket();
        socket->PushOpen();
        world.StepFrames(1);
    }
    ~Link() {
        client.reset();
        core::Loom::DiscardPending();
    }

    engine::ScopedFakeNet net;
    engine::World world;
    Starter* starter = nullptr;
    std::unique_ptr<core::SocketClient> client;
    engine::FakeWebSocket* socket = nullptr;
};

std::vector<std::uint8_t> LoginRequest() {
    OutgoingPacket packet("LOGIN_EX");
    packet.WriteCommand();
    packet.WriteString("player_one");
    packet.WriteString("0123456789abcdef");
    packet.WriteUnicodeString("Người chơi số một");
    packet.WriteString("Z730V2_ANDROID");
    packet.WriteString("z730android-2.0.2");
    packet.WriteInt64(1234567);
    return packet.ToBytes();
}

std::vector<std::uint8_t> BalancePush(std::int64_t gold) {
    OutgoingPacket packet("BALANCE_CHANGED");
    packet.WriteCommand();
    packet.WriteInt32(3);
    packet.WriteInt64(gold);
    packet.WriteInt64(12);
    return packet.ToBytes();
}

void BM_EncodeRequest(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> frame = LoginRequest();
        benchmark::DoNotOptimize(frame.data());
    }
}
BENCHMARK(BM_EncodeRequest);

// One request and its reply per iteration: encode, send (the reply entry and
// the waiting step), route the reply, and the frame that runs its handler.
void BM_RequestReplyRoundTrip(benchmark::State& state) {
    Link link;
    const std::vector<std::uint8_t> reply = bench::LoginReplyFrame();
    std::int64_t user_id = 0;
    for (auto _ : state) {
        link.client->Send(
            LoginRequest(), [&](IncomingPacket& packet) { user_id = packet.ReadInt64(); }, true,
            true);
        link.client->OnMessage(reply);
        link.world.StepFrames(1);
        link.socket->ClearSent();
    }
    benchmark::DoNotOptimize(user_id);
}
BENCHMARK(BM_RequestReplyRoundTrip);

// Routing alone: a burst of pushes routed and queued, then one frame that
// runs every handler; items are pushes.
void BM_RoutePushBurst(benchmark::State& state) {
    Link link;
    const std::size_t burst = static_cast<std::size_t>(state.range(0));
    std::vector<std::vector<std::uint8_t>> pushes;
    for (std::size_t i = 0; i < burst; ++i) pushes.push_back(BalancePush(1000 + i));
    OutgoingPacket command("BALANCE_CHANGED");
    command.WriteCommand();
    std::int64_t gold = 0;
    link.client->Subscribe(
        command.ToBytes(),
        [&](IncomingPacket& packet) {
            packet.ReadInt32();
            gold += packet.ReadInt64();
        },
        "");
    for (auto _ : state) {
        for (const auto& push : pushes) link.client->OnMessage(push);
        link.world.StepFrames(1);
    }
    benchmark::DoNotOptimize(gold);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(burst));
}
BENCHMARK(BM_RoutePushBurst)->Arg(1)->Arg(64);

}  // namespace
