// One frame of the SDL renderer, headless (the software renderer), over a
// tree of 2,000 nodes: labels, coloured blocks, placeholders of sprites
// without pictures and card faces; still (only what changed is redrawn, so
// nothing), with one counter and one card changing each frame, and redrawn
// whole. The floor to compare with: copying one full-screen image
// (BM_CopyFullScreen; the goal is a frame within 8 times that). Also the
// draw-list walk on its own.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "bench/RenderBench.h"

namespace {

constexpr int kNodes = 2000;

void BuildTree(engine::World& world) {
    engine::Node* root = world.CreateNode("Root");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    for (int i = 0; i < kNodes; ++i) {
        engine::Node* node = world.CreateNode("N" + std::to_string(i), root);
        node->SetAnchoredPosition({float(i % 50) * 34 - 840, float(i / 50) * 23 - 460});
        node->SetSizeDelta({32, 21});
        switch (i % 4) {
            case 0:
                node->AddComponent<engine::Text>(std::to_string(i))->SetFontSize(12);
                break;
            case 1:
                node->AddComponent<engine::Image>()->SetColor({0.2f, 0.5f, 0.8f, 1});
                break;
            case 2:
                node->AddComponent<engine::Image>("icon_" + std::to_string(i % 16));
                break;
            default:
                node->AddComponent<engine::Image>(std::to_string(1 + i % 52));
                break;
        }
    }
}

void BM_CopyFullScreen(benchmark::State& state) {
    bench::CopyFullScreen(state);
}
BENCHMARK(BM_CopyFullScreen)->Unit(benchmark::kMillisecond);

enum class Motion { Still, SomeChange, FullRedraw };

void HeadlessFrame(benchmark::State& state, Motion motion) {
    engine::World world;
    engine::SdlRenderer renderer({.headless = true});
    if (!renderer.Open()) {
        state.SkipWithError(renderer.Problem().c_str());
        return;
    }
    renderer.SetPartialRedraw(motion != Motion::FullRedraw);
    renderer.Attach(world);
    BuildTree(world);
    world.StepFrames(2);  // fill the caches
    engine::Node* root = world.Roots().front();
    engine::Text* counter = root->Find("N0")->GetComponent<engine::Text>();
    engine::Node* card = root->Find("N3");
    int frame = 0;
    long long redrawn = 0;
    for (auto _ : state) {
        if (motion == Motion::SomeChange) {
            ++frame;
            counter->SetText(std::to_string(frame % 1000));
            card->SetAnchoredPosition({float(frame % 40) - 738, -460});
        }
        world.Step(1.0f / 60);
        redrawn += renderer.LastRedrawnPixels();
    }
    state.counters["redrawn_px"] =
        benchmark::Counter(static_cast<double>(redrawn), benchmark::Counter::kAvgIterations);
    world.SetRenderer(nullptr);
}

void BM_HeadlessFrame(benchmark::State& state) {
    HeadlessFrame(state, Motion::Still);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameSomeChange(benchmark::State& state) {
    HeadlessFrame(state, Motion::SomeChange);
}
BENCHMARK(BM_HeadlessFrameSomeChange)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrameFullRedraw(benchmark::State& state) {
    HeadlessFrame(state, Motion::FullRedraw);
}
BENCHMARK(BM_HeadlessFrameFullRedraw)->Unit(benchmark::kMillisecond);

void BM_DrawListBuild(benchmark::State& state) {
    engine::World world;
    BuildTree(world);
    engine::SpriteFiles sprites("/nonexistent-velkora-sprites");
    engine::DrawListBuilder builder(sprites);
    engine::DrawList list;
    for (auto _ : state) {
        builder.Build(world, list);
        benchmark::DoNotOptimize(list.commands.data());
    }
}
BENCHMARK(BM_DrawListBuild)->Unit(benchmark::kMicrosecond);

}  // namespace
