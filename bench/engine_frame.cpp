// One frame of a busy screen: 2,000 nodes (images and texts in rows), 200
// running tweens and 50 routines, headless (no renderer attached).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// Gives the bench its routines: Run never returns, so a started Ticker keeps its routine going
// through the timed loop.
class Ticker : public Behaviour {
    ENGINE_COMPONENT(Ticker)
  public:
    int ticks = 0;
    Routine Run() {
        for (;;) {
            ++ticks;
            // At the 1/60 s step this wait spans about three frames, and NextFrame then adds one
            // more before the next tick.
            co_await WaitSeconds(0.05f);
            co_await NextFrame();
        }
    }
};

void BM_FrameOfTwoThousandNodes(benchmark::State& state) {
    World world;
    Node* canvas = world.CreateNode("Canvas");
    canvas->SetAnchors({0, 0}, {1, 1});
    canvas->SetSizeDelta({0, 0});
    std::vector<Node*> rows;
    // 100 rows of 1 row node + 19 cells = 2,000 nodes.
    for (int r = 0; r < 100; ++r) {
        Node* row = canvas->CreateChild("row" + std::to_string(r));
        row->AddComponent<Image>("row_bg");
        rows.push_back(row);
        for (int c = 0; c < 19; ++c) {
            Node* cell = row->CreateChild("cell" + std::to_string(c));
            // Even columns make 10 images and odd ones 9 texts; with the row backgrounds that is
            // 1,100 images and 900 texts.
            if (c % 2 == 0) {
                cell->AddComponent<Image>("icon");
            } else {
                cell->AddComponent<Text>()->SetText("<color=yellow>" + std::to_string(c * 1000) +
                                                    "</color>");
            }
        }
    }
    for (int i = 0; i < 200; ++i) {
        // Tweens i and i + 100 share a row but land 5 columns apart modulo 19, so no node gets
        // two: 0 takes cell0, 100 takes cell5.
        Node* target = rows[i % rows.size()]->Child(i % 19);
        // Endless loops keep the load constant; a single 2 s pass would end after about 120
        // frames.
        Tweens::LocalMoveX(target, 300.0f, 2.0f).SetLoops(kEndlessLoops, LoopType::Yoyo);
    }
    for (int i = 0; i < 50; ++i) {
        auto* ticker = rows[i]->AddComponent<Ticker>();
        ticker->StartRoutine(ticker->Run());
    }
    // Runs the first frames outside the timing.
    world.StepFrames(2);
    for (auto _ : state) {
        world.Step(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOfTwoThousandNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
