// One frame of the Egypt slot in the middle of a spin: five reels of eight
// cells scrolling and wrapping under their mask, with the top and bottom bars
// and the payline labels. The frame's update (the slot, its reels, routines
// and tweens) and its software render at 1706 x 960, measured apart. The
// spin's request is never answered, so every measured frame is a frame of
// turning reels.
//
// The floor to compare with, measured in the same run: copying one
// full-screen image (BM_CopyFullScreen).
//
// VELKORA_BENCH_SCREENSHOT=FILE writes a PNG of a mid-spin frame first.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AppUtils.h"
#include "core/OutgoingPacket.h"
#include "core/ServerConnection.h"
#include "core/SessionData.h"
#include "engine/AssetPaths.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/TestWorld.h"
#include "engine/net/FakeWebSocket.h"
#include "engine/net/Net.h"
#include "engine/render/SdlRenderer.h"
#include "lobby/GameBundles.h"
#include "shell/RegisterShell.h"
#include "slots/RegisterSlots.h"
#include "slots/twentyline/TwentyLineSlot.h"
#include "tests/shell/CashierStandIn.h"

#include "bench/RenderBench.h"

namespace {

void BM_CopyFullScreen(benchmark::State& state) {
    bench::CopyFullScreen(state);
}
BENCHMARK(BM_CopyFullScreen)->Unit(benchmark::kMillisecond);

// Keeps the connection's routine running.
class Runner : public engine::Component {
    ENGINE_COMPONENT(Runner)
  public:
    Runner() = default;
};

std::string EgyptScene() {
    const std::filesystem::path file = engine::AssetsDirectory().parent_path() / "tools" / "peer" /
                                       "scenarios" / "bundles" / "egypt-slot.dlc";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return lobby::BundleLayout(*lobby::FindBundleGame("bird"), bytes).value_or("{}");
}

struct Slot {
    engine::ScopedFakeNet net;
    engine::TestWorld world;
    slots::TwentyLineSlot* slot = nullptr;

    Slot() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        slots::RegisterSlotComponents(engine::ComponentRegistry::Global());
        const std::filesystem::path prefabs = world.Loader().AssetsFolder() / "prefabs";
        const std::string bird = EgyptScene();
        world->SetSceneBuilder([prefabs, bird](engine::World& target, const std::string& name,
                                               std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            if (name == "Bird") return layouts.BuildSceneFromText(bird, "egypt-slot.dlc", roots);
            if (name == "Loading") {
                return layouts.BuildSceneFromText(shell::LoadingWithCashierStandIn(),
                                                  "loading stand-in", roots);
            }
            return layouts.BuildSceneFromText(R"({"roots": [{"name": "Lobby"}]})", "lobby stand-in",
                                              roots);
        });
        world.LoadScene("Loading");
        for (int frame = 0; frame < 10 && world->ActiveSceneName() != "Lobby"; ++frame)
            world.Step();
        core::AppUtils::CreateConnection("wss://127.0.0.1:9/ws/gameServer");
        engine::Node* runner = world->CreateNode("Runner");
        world->DontDestroyOnLoad(runner);
        runner->AddComponent<Runner>()->StartRoutine(
            core::AppUtils::Connection->GetSocket().Connect());
        engine::FakeWebSocket* socket = net->LastWebSocket();
        if (!socket) return;
        socket->PushOpen();
        world.Step(2);
        world.LoadScene("Bird");
        world.Step(3);
        slot = slots::TwentyLineSlot::instance.Get();
        if (!slot) return;
        core::OutgoingPacket levels("EGYPT.GET_INFO");
        levels.WriteCommand();
        levels.WriteByte(0);
        levels.WriteByte(4);
        for (const int level : {100, 500, 1000, 10000}) levels.WriteInt32(level);
        levels.WriteByte(0);
        socket->PushMessage(levels.ToBytes());
        world.Step(2);
        slot->NewSpin();
        world.StepSeconds(1.0);  // into the spin; no answer comes
    }
    ~Slot() { core::AppUtils::Connection.reset(); }
};

void BM_EgyptSpinUpdate(benchmark::State& state) {
    Slot s;
    if (!s.slot || !s.slot->Reels().Moving()) {
        state.SkipWithError("the Egypt slot did not start its spin");
        return;
    }
    for (auto _ : state) s.world->Step(1.0f / 60);
}
BENCHMARK(BM_EgyptSpinUpdate)->Unit(benchmark::kMicrosecond);

void BM_EgyptSpinRender(benchmark::State& state) {
    Slot s;
    if (!s.slot || !s.slot->Reels().Moving()) {
        state.SkipWithError("the Egypt slot did not start its spin");
        return;
    }
    engine::SdlRenderer renderer({.headless = true, .width = 1706, .height = 960});
    if (!renderer.Open()) {
        state.SkipWithError(renderer.Problem().c_str());
        return;
    }
    renderer.Render(s.world.GetWorld());  // fill the caches
    if (const char* file = std::getenv("VELKORA_BENCH_SCREENSHOT")) renderer.SaveScreenshot(file);
    for (auto _ : state) {
        state.PauseTiming();
        s.world->Step(1.0f / 60);
        state.ResumeTiming();
        renderer.Render(s.world.GetWorld());
    }
}
BENCHMARK(BM_EgyptSpinRender)->Unit(benchmark::kMillisecond);

}  // namespace
