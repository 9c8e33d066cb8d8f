// One frame of the Tien Len table in the middle of a deal: four seated
// players, the own thirteen cards flying in and turning over, the backs
// flying to the other seats. The frame's update (the table, the hand,
// routines and tweens) and its software render at 1706 x 960, measured
// apart. Every second of frames the match starts again, outside the timing,
// so every measured frame is a frame of a deal.
//
// The Man board's busiest moment: the coins of game over flying from the
// losers' avatars to the winner's while a move still flies to the centre,
// update and render likewise.
//
// The floor to compare with, measured in the same run: copying one
// full-screen image (BM_CopyFullScreen).
//
// VELKORA_BENCH_SCREENSHOT=FILE writes a PNG of a mid-deal frame first.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/IncomingPacket.h"
#include "core/OutgoingPacket.h"
#include "core/SessionData.h"
#include "engine/ComponentRegistry.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/TestWorld.h"
#include "engine/render/SdlRenderer.h"
#include "shell/LoadingControl.h"
#include "shell/RegisterShell.h"
#include "tables/RegisterTables.h"
#include "tables/manboard/BoardManager.h"
#include "tables/tienlen/TLMNControler.h"
#include "tests/shell/CashierStandIn.h"

#include "bench/RenderBench.h"

namespace {

using tables::tienlen::TLMNControler;

constexpr int kFramesPerDeal = 60;

void BM_CopyFullScreen(benchmark::State& state) {
    bench::CopyFullScreen(state);
}
BENCHMARK(BM_CopyFullScreen)->Unit(benchmark::kMillisecond);

core::IncomingPacket Reader(core::OutgoingPacket packet) {
    return core::IncomingPacket(packet.ToBytes());
}

// The snapshot of a table of four, the player at slot 0, no match yet;
// `third_amount` for the Man board's entries.
core::OutgoingPacket Snapshot(bool third_amount = false) {
    core::OutgoingPacket p("GET_TABLE_DATA_EX");
    p.WriteCommand();
    p.WriteByte(1);
    p.WriteByte(5);
    p.WriteString("turn");
    p.WriteByte(0);
    p.WriteByte(0);
    p.WriteByte(5);
    const char* nicks[] = {"demo", "lan", "minh", "tuan"};
    p.WriteByte(0);
    p.WriteByte(0);
    p.WriteByte(4);
    for (int slot = 0; slot < 4; ++slot) {
        p.WriteByte(slot);
        p.WriteInt64(10001 + slot);
        p.WriteString(nicks[slot]);
        p.WriteInt16(0);
        p.WriteString("");
        p.WriteByte(0);
        p.WriteInt64(1'250'000 * (slot + 1));
        p.WriteInt64(0);
        if (third_amount) p.WriteInt64(0);
        p.WriteByte(0);
        p.WriteByte(slot == 1 ? 1 : 0);
    }
    p.WriteByte(1);
    p.WriteInt16(20);
    p.WriteInt16(4);
    p.WriteByte(5);
    p.WriteByte(0);  // match points
    p.WriteByte(0);  // board
    return p;
}

core::OutgoingPacket StartMatch() {
    core::OutgoingPacket p("START_MATCH");
    p.WriteCommand();
    p.WriteByte(0);
    p.WriteByte(4);
    for (int slot = 0; slot < 4; ++slot) {
        p.WriteByte(slot);
        p.WriteByte(1);
        p.WriteByte(1);
        if (slot == 0) {
            p.WriteByte(-1);
            p.WriteByteList({2, 15, 28, 5, 18, 31, 8, 21, 34, 11, 24, 38, 51});
        } else {
            p.WriteByte(13);
        }
    }
    return p;
}

struct Table {
    engine::TestWorld world;
    TLMNControler* table = nullptr;

    Table() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        tables::RegisterTableComponents(engine::ComponentRegistry::Global());
        core::SessionData::UserName = "demo";
        core::SessionData::TableBet = "10000";
        world.LoadScene("TLMN");
        world.Step();
        table = TLMNControler::instance.Get();
        core::IncomingPacket snapshot = Reader(Snapshot());
        table->recvGetTableDataEx(snapshot);
    }
    void Deal() {
        core::IncomingPacket start = Reader(StartMatch());
        table->recvStartMatch(start);
        world.StepSeconds(0.5);  // into the deal
    }
};

// The timed loops every table bench shares: `again` puts the table back
// into the measured moment every `every` frames, outside the timing.
template <typename T>
void UpdateFrames(benchmark::State& state, T& t, int every, void (T::*again)()) {
    int frame = 0;
    (t.*again)();
    for (auto _ : state) {
        if (++frame % every == 0) {
            state.PauseTiming();
            (t.*again)();
            state.ResumeTiming();
        }
        t.world->Step(1.0f / 60);
    }
}

template <typename T>
void RenderFrames(benchmark::State& state, T& t, int every, void (T::*again)(), const char* screenshot_env) {
    engine::SdlRenderer renderer({.headless = true, .width = 1706, .height = 960});
    if (!renderer.Open()) {
        state.SkipWithError(renderer.Problem().c_str());
        return;
    }
    (t.*again)();
    renderer.Render(t.world.GetWorld());  // fill the caches
    if (const char* file = std::getenv(screenshot_env)) renderer.SaveScreenshot(file);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++frame % every == 0) (t.*again)();
        t.world->Step(1.0f / 60);
        state.ResumeTiming();
        renderer.Render(t.world.GetWorld());
    }
}

void BM_TienLenDealUpdate(benchmark::State& state) {
    Table t;
    if (!t.table) {
        state.SkipWithError("the scene TLMN did not load");
        return;
    }
    UpdateFrames(state, t, kFramesPerDeal, &Table::Deal);
}
BENCHMARK(BM_TienLenDealUpdate)->Unit(benchmark::kMicrosecond);

void BM_TienLenDealRender(benchmark::State& state) {
    Table t;
    if (!t.table) {
        state.SkipWithError("the scene TLMN did not load");
        return;
    }
    RenderFrames(state, t, kFramesPerDeal, &Table::Deal, "VELKORA_BENCH_SCREENSHOT");
}
BENCHMARK(BM_TienLenDealRender)->Unit(benchmark::kMillisecond);

// ---- the Man board: a move in flight while the coins fly ----

core::OutgoingPacket Gameover() {
    core::OutgoingPacket p("GAMEOVER");
    p.WriteCommand();
    p.WriteByte(4);
    const std::int64_t amounts[] = {-20000, 190000, -130000, -40000};
    for (int slot = 0; slot < 4; ++slot) {
        p.WriteByte(slot);
        p.WriteByte(slot == 1 ? 1 : 2);
        p.WriteInt64(amounts[slot]);
    }
    p.WriteUnicodeString("");
    return p;
}

core::OutgoingPacket Move() {
    core::OutgoingPacket p("MOVE");
    p.WriteCommand();
    p.WriteByteList({9, 22, 35, 48});
    for (int i = 0; i < 5; ++i) p.WriteByte(i == 0 ? 3 : 0);
    return p;
}

struct ManTable {
    engine::TestWorld world;
    tables::manboard::BoardManager* table = nullptr;

    ManTable() {
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        shell::RegisterShellComponents(engine::ComponentRegistry::Global());
        tables::RegisterTableComponents(engine::ComponentRegistry::Global());
        // The shell as the table tests run it: plain panels in the cashier's
        // place (this program does not link the cashier) and an empty lobby.
        const std::filesystem::path prefabs = world.Loader().AssetsFolder() / "prefabs";
        const engine::SceneLoader loader = world.Loader();
        world->SetSceneBuilder([prefabs, loader](engine::World& target, const std::string& name,
                                                 std::vector<std::unique_ptr<engine::Node>>& roots) {
            engine::LayoutLoader layouts(target, prefabs);
            if (name == "Loading") {
                return layouts.BuildSceneFromText(shell::LoadingWithCashierStandIn(), "loading stand-in", roots);
            }
            if (name == "Lobby") {
                return layouts.BuildSceneFromText(R"({"roots": [{"name": "Lobby"}]})", "lobby stand-in", roots);
            }
            return layouts.BuildScene(loader.ScenePath(name), roots);
        });
        world.LoadScene("Loading");
        for (int frame = 0; frame < 10 && world->ActiveSceneName() != "Lobby"; ++frame) world.Step();
        core::SessionData::UserName = "demo";
        core::SessionData::TableBet = "10000";
        core::SessionData::PreviousScene = "TableList";
        world.LoadScene("ManBoard");
        world.Step();
        table = tables::manboard::BoardManager::instance.Get();
        if (!table) return;
        core::IncomingPacket snapshot = Reader(Snapshot(true));
        table->recvGetTableDataEx(snapshot);
    }
    // Game over, then a move 0.2 s into the coins' flight.
    void Busiest() {
        core::IncomingPacket over = Reader(Gameover());
        table->recvManGameover(over);
        world.StepSeconds(0.2);
        core::IncomingPacket move = Reader(Move());
        table->recvManMove(move);
        world.Step(2);
    }
};

constexpr int kBusyFrames = 15;

void BM_ManBoardMoveWhileCoinsFlyUpdate(benchmark::State& state) {
    ManTable t;
    if (!t.table) {
        state.SkipWithError("the scene ManBoard did not load");
        return;
    }
    UpdateFrames(state, t, kBusyFrames, &ManTable::Busiest);
}
BENCHMARK(BM_ManBoardMoveWhileCoinsFlyUpdate)->Unit(benchmark::kMicrosecond);

void BM_ManBoardMoveWhileCoinsFlyRender(benchmark::State& state) {
    ManTable t;
    if (!t.table) {
        state.SkipWithError("the scene ManBoard did not load");
        return;
    }
    RenderFrames(state, t, kBusyFrames, &ManTable::Busiest, "VELKORA_BENCH_MAN_SCREENSHOT");
}
BENCHMARK(BM_ManBoardMoveWhileCoinsFlyRender)->Unit(benchmark::kMillisecond);

}  // namespace
