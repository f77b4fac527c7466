// perft from the starting position: every turn counted is made and taken back, also at
// the last depth, so turns per second is the speed of making moves. The bitboard walk at
// depth 10 and the walk through the grid functions (perft --grid) at depth 8, in the same
// run, so their speeds can be compared.

#include <benchmark/benchmark.h>

#include "rules/grid_turns.hpp"
#include "rules/notation.hpp"

namespace {

template <class Count>
void countTurns(benchmark::State& state, Count count) {
    const int depth = static_cast<int>(state.range(0));
    const Position start = startingPosition(kNotationSides);
    uint64_t turns = 0;
    for (auto _ : state) {
        turns = count(start, depth);
        benchmark::DoNotOptimize(turns);
    }
    state.counters["turns"] = static_cast<double>(turns);
    state.counters["moves_per_s"] =
        benchmark::Counter(static_cast<double>(turns) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_Perft(benchmark::State& state) {
    countTurns(state, [](const Position& start, int depth) {
        return perft(start.board, start.menInfo, kNotationSides, kBlack, depth);
    });
}
BENCHMARK(BM_Perft)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PerftGrid(benchmark::State& state) {
    countTurns(state, [](const Position& start, int depth) {
        return gridPerft(start.board, start.menInfo, kNotationSides, kBlack, depth);
    });
}
BENCHMARK(BM_PerftGrid)->Arg(8)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
