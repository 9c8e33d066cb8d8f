// One software-rendered frame of the signed-in lobby at 1706 x 960, headless:
// still (only what changed is redrawn), with the balance changing every
// frame, and redrawn whole; and redrawn whole with eight of the lobby's
// panels open over it at once. The floor to compare with: copying one
// full-screen image (BM_CopyFullScreen; the goal is a frame within 8 times
// that, and 12 times with the eight panels).
//
// The lobby is loaded as the client loads it, from "Main", with a session
// that is signed in and a network that answers nothing (the fake one).

#include <benchmark/benchmark.h>

#include <string>

#include "app/ClientApp.h"
#include "core/SessionData.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/net/Net.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyControl.h"

#include "bench/RenderBench.h"

namespace {

void SignIn() {
    core::SessionData::LoggedIn = true;
    core::SessionData::UserId = 1234567;
    core::SessionData::UserName = "player_one";
    core::SessionData::DisplayName = "Người chơi";
    core::SessionData::Chip = 98'765'432;
    core::SessionData::ManAmount = 1'000'000;
}

void BM_CopyFullScreen(benchmark::State& state) {
    bench::CopyFullScreen(state);
}
BENCHMARK(BM_CopyFullScreen)->Unit(benchmark::kMillisecond);

// Centred boxes, some over a shade of the whole screen.
constexpr const char* kEightPanels[] = {
    "Lobby/Mailbox",
    "Shell/Panels/FeedbackForm",
    "Shell/Panels/PlayerInfoCard",
    "Shell/Panels/ReportPanel",
    "Shell/Panels/EventsPanel",
    "Shell/Panels/SettingsPanel",
    "Shell/Panels/ChatBox",
    "Shell/Panels/LeaderboardPanel",
};

enum class Motion { Still, BalanceChanges, FullRedraw, EightPanels };

void LobbyFrame(benchmark::State& state, Motion motion) {
    velkora::RegisterClientComponents();
    engine::ScopedFakeNet net;
    SignIn();
    engine::World world;
    engine::SceneLoader().Install(world);
    engine::SdlRenderer renderer({.headless = true});
    if (!renderer.Open()) {
        state.SkipWithError(renderer.Problem().c_str());
        return;
    }
    renderer.SetPartialRedraw(motion != Motion::FullRedraw && motion != Motion::EightPanels);
    renderer.Attach(world);
    world.LoadScene("Main");
    for (int frame = 0; frame < 30 && world.ActiveSceneName() != "Lobby"; ++frame) {
        world.Step(1.0f / 60);
    }
    if (world.ActiveSceneName() != "Lobby") {
        state.SkipWithError("the lobby did not load");
        world.SetRenderer(nullptr);
        return;
    }
    world.StepFrames(30);  // start-up animations settle
    engine::Node* box = world.FindNode("Lobby/Top/TopBar/ProfileBox");
    engine::Node* balance_node = box ? box->Find("Balance") : nullptr;
    engine::Text* balance = balance_node ? balance_node->GetComponent<engine::Text>() : nullptr;
    if (!balance) {
        state.SkipWithError("the lobby has no balance text");
        world.SetRenderer(nullptr);
        return;
    }
    box->SetActive(true);
    if (motion == Motion::EightPanels) {
        // A player opens one panel at a time, each shading what lies behind
        // it; here their nodes are switched on together, in their own
        // places of the draw order. The full-screen opaque ones (the
        // profile screen, the cashier) would hide everything beneath them
        // and are left out.
        for (const char* path : kEightPanels) {
            engine::Node* panel = world.FindNode(path);
            if (!panel) {
                state.SkipWithError((std::string("no panel ") + path).c_str());
                world.SetRenderer(nullptr);
                return;
            }
            panel->SetActive(true);
        }
    }
    world.StepFrames(motion == Motion::EightPanels ? 60 : 2);  // panels finish opening
    long long redrawn = 0;
    std::int64_t chips = core::SessionData::Chip;
    for (auto _ : state) {
        if (motion == Motion::BalanceChanges) balance->SetText(std::to_string(++chips));
        world.Step(1.0f / 60);
        redrawn += renderer.LastRedrawnPixels();
    }
    state.counters["redrawn_px"] =
        benchmark::Counter(static_cast<double>(redrawn), benchmark::Counter::kAvgIterations);
    state.counters["commands"] = static_cast<double>(renderer.LastFrame().Size());
    world.SetRenderer(nullptr);
}

void BM_LobbyFrame(benchmark::State& state) {
    LobbyFrame(state, Motion::Still);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameBalanceChanges(benchmark::State& state) {
    LobbyFrame(state, Motion::BalanceChanges);
}
BENCHMARK(BM_LobbyFrameBalanceChanges)->Unit(benchmark::kMillisecond);

void BM_LobbyFrameFullRedraw(benchmark::State& state) {
    LobbyFrame(state, Motion::FullRedraw);
}
BENCHMARK(BM_LobbyFrameFullRedraw)->Unit(benchmark::kMillisecond);

void BM_LobbyEightPanelsFullRedraw(benchmark::State& state) {
    LobbyFrame(state, Motion::EightPanels);
}
BENCHMARK(BM_LobbyEightPanelsFullRedraw)->Unit(benchmark::kMillisecond);

}  // namespace
