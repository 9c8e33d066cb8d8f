// The main thread's share of every received frame: the event crosses the
// inbox and is checked against the socket's generation before its handler
// runs. Measured with the fake socket, which posts exactly as the network
// thread does, so no network time is mixed in.

#include <benchmark/benchmark.h>

#include "engine/Inbox.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/net/Url.h"

namespace {

void BM_MessageDelivery(benchmark::State& state) {
    const auto batch = static_cast<int>(state.range(0));
    const auto frame_size = static_cast<std::size_t>(state.range(1));
    engine::FakeWebSocket socket;
    std::size_t bytes = 0;
    socket.OnMessage().Add([&](const engine::Bytes& frame) { bytes += frame.size(); });
    socket.Connect("wss://127.0.0.1/ws/gameServer");
    socket.PushOpen();
    engine::Inbox::Main().Drain();
    const engine::Bytes frame(frame_size, 0x2A);
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) socket.PushMessage(frame);
        engine::Inbox::Main().Drain();
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_MessageDelivery)->Args({1, 16})->Args({64, 16})->Args({64, 1024});

void BM_ParseServerUrl(benchmark::State& state) {
    for (auto _ : state) {
        auto url = engine::ParseUrl("wss://game.example.org:8443/ws/gameServer");
        benchmark::DoNotOptimize(url);
    }
}
BENCHMARK(BM_ParseServerUrl);

}  // namespace
