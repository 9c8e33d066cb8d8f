// The tween stage: how long a frame with many running tweens takes, what making
// and finishing tweens costs, and the cost of the easing curves themselves.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Ease.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace {

using namespace engine;

// A frame of a screen whose nodes all pulse, slide, turn or shake without end.
void BM_FrameWithRunningTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    Random::Seed(1);
    Node* root = world.CreateNode("Canvas");
    for (int i = 0; i < count; ++i) {
        Node* node = root->CreateChild("n");  // names need not be unique
        switch (i % 4) {
            case 0:
                Tweens::Scale(node, 1.2f, 0.125f).SetLoops(kEndlessLoops, LoopType::Yoyo);
                break;
            case 1:
                Tweens::AnchoredPosition(node, {300, 40}, 0.5f)
                    .SetEase(Ease::OutBack)
                    .SetLoops(kEndlessLoops, LoopType::Yoyo);
                break;
            case 2:
                Tweens::LocalRotate(node, {0, 0, -360}, 5, RotateMode::Beyond360)
                    .SetEase(Ease::Linear)
                    .SetLoops(kEndlessLoops);
                break;
            default:
                Tweens::ShakePosition(node, 5, 50.0f, 20, 90).SetLoops(kEndlessLoops);
                break;
        }
    }
    world.StepFrames(2);
    for (auto _ : state) world.StepFrames(1);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(200)->Arg(2000);

// Pop-ins made and run to their end: creation, completion callbacks and removal.
void BM_PopInsToTheEnd(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    std::vector<Node*> nodes;
    for (int i = 0; i < count; ++i) nodes.push_back(world.CreateNode("panel"));
    int completed = 0;
    for (auto _ : state) {
        for (Node* node : nodes) {
            node->SetLocalScale({0, 0, 0});
            Tweens::Scale(node, 1.0f, 0.25f).SetEase(Ease::OutBack).OnComplete([&] {
                ++completed;
            });
        }
        world.StepFrames(16);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PopInsToTheEnd)->Arg(200);

void BM_EveryEase(benchmark::State& state) {
    float sum = 0;
    for (auto _ : state) {
        for (int e = 0; e < kEaseCount; ++e) {
            for (int i = 1; i < 16; ++i) sum += EaseValue(static_cast<Ease>(e), i / 16.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEaseCount * 15);
}
BENCHMARK(BM_EveryEase);

}  // namespace
