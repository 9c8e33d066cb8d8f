// One frame of the SDL renderer, headless (the software renderer), over a
// tree of 2,000 nodes: labels, coloured blocks, placeholders of sprites
// without pictures and card faces. Also the draw-list walk on its own.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/Node.h"
#include "engine/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFiles.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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

void BM_HeadlessFrame(benchmark::State& state) {
    engine::World world;
    engine::SdlRenderer renderer({.headless = true});
    if (!renderer.Open()) {
        state.SkipWithError(renderer.Problem().c_str());
        return;
    }
    renderer.Attach(world);
    BuildTree(world);
    world.StepFrames(2);  // fill the caches
    for (auto _ : state) world.Step(1.0f / 60);
    world.SetRenderer(nullptr);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMillisecond);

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
