// Start-up cost of the game's content. (The memory the idle game holds is
// measured in sdl_idle_memory_bench.cpp, with the real game in a window.)

#include <benchmark/benchmark.h>

#include "content/content.hpp"

namespace {

// Target: under 200 ms for every picture and sound.
void BM_BuildContent(benchmark::State& state) {
    for (auto _ : state) {
        content::GameContent c = content::buildContent();
        benchmark::DoNotOptimize(c.pictures().size());
    }
}
BENCHMARK(BM_BuildContent)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
