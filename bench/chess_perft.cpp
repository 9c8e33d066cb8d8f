// The board games' hints through the tests' legality filter, counting positions
// from the start: xiangqi to depth 4 (3,290,240) for the speed of the hints,
// and depth 5, whose count (133,312,995) is checked here, too slow for the
// test suite.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "chess/ChessRules.h"
#include "chess/XiangqiRules.h"
#include "tests/chess/LegalityFilter.h"

namespace {

void Perft(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::uint64_t expected = depth == 5 ? 133'312'995ULL : 3'290'240ULL;
    auto position = chess::test::ReadPosition(chess::test::kStartPosition);
    for (auto _ : state) {
        const std::uint64_t count =
            chess::test::Perft(position->board, position->toMove, depth, chess::GameRules::Standard);
        if (count != expected) state.SkipWithError("the count differs from the known one");
        benchmark::DoNotOptimize(count);
    }
}

BENCHMARK(Perft)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

// The chess hints the same way: depth 5 from the start (4,865,609), checked
// here, is too slow for the test suite, which counts up to depth 4.
void ChessPerft(benchmark::State& state) {
    const int depth = static_cast<int>(state.range(0));
    const std::uint64_t expected = depth == 5 ? 4'865'609ULL : 197'281ULL;
    for (auto _ : state) {
        const std::uint64_t count =
            chess::test::vua::Perft(chess::vua::StartPosition(), chess::Side::Red, depth);
        if (count != expected) state.SkipWithError("the count differs from the known one");
        benchmark::DoNotOptimize(count);
    }
}

BENCHMARK(ChessPerft)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
