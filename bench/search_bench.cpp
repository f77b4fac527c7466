// Root searches of the computer over a fixed suite of positions from seeded random play,
// the production search against the literal transcription kept as the test oracle, both
// measured in the same run, position by position, with the same floats. Per depth it
// reports, for each: the mean time of one root search, the worst position (the slowest
// position's best repetition, so a preempted run does not count as the position's cost),
// positions searched per second, and the ratio. Shallow searches take well under a
// microsecond, so there a position is searched several times back to back within one
// reading of the clock, and the clock's own cost does not weigh on the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "ai/minimax.hpp"
#include "ai/minimax_oracle.hpp"
#include "ai/random_play.hpp"

namespace {

constexpr Sides kSides{0, 1};
constexpr size_t kPerKind = 40;

// Forty openings (at most ten turns in), forty middle games with at least one king and
// sixteen or more pieces, forty endgames with at most eight pieces.
const std::vector<Position>& searchSuite() {
    static const std::vector<Position> suite = [] {
        std::vector<Position> openings, middles, endings;
        for (uint64_t seed = 1;
             openings.size() < kPerKind || middles.size() < kPerKind || endings.size() < kPerKind;
             ++seed) {
            SeededRandom play(seed);
            for (const PlayedPosition& p : playRandomGame(kSides, play)) {
                if (p.turnsPlayed <= 10 && p.turnsPlayed % 5 == 4 && openings.size() < kPerKind) {
                    openings.push_back(p.position);
                } else if (p.kings >= 1 && p.pieces >= 16 && middles.size() < kPerKind) {
                    middles.push_back(p.position);
                    break;
                } else if (p.pieces <= 8 && p.pieces >= 3 && endings.size() < kPerKind) {
                    endings.push_back(p.position);
                    break;
                }
            }
        }
        std::vector<Position> all = openings;
        all.insert(all.end(), middles.begin(), middles.end());
        all.insert(all.end(), endings.begin(), endings.end());
        return all;
    }();
    return suite;
}

struct Timing {
    double total = 0;
    std::vector<double> best;  // per position, seconds
};

// The time of one search, from `batch` searches timed together, each drawing from its
// own source (made beforehand, so that no allocation of the bench is timed).
template <class SearchOne>
double timeOne(std::vector<ScriptedRandom>& sources, SearchOne&& search) {
    const auto begin = std::chrono::steady_clock::now();
    for (ScriptedRandom& random : sources) benchmark::DoNotOptimize(search(random));
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return seconds / static_cast<double>(sources.size());
}

void record(Timing& timing, size_t index, double seconds) {
    timing.total += seconds;
    timing.best[index] = std::min(timing.best[index], seconds);
}

void report(benchmark::State& state, const char* prefix, const Timing& timing, double searches) {
    const double mean = timing.total / searches;
    const std::string name(prefix);
    state.counters[name + "_mean_us"] = mean * 1e6;
    state.counters[name + "_worst_us"] =
        *std::max_element(timing.best.begin(), timing.best.end()) * 1e6;
    state.counters[name + "_pos_per_s"] = 1.0 / mean;
}

// The 13 floats a root search draws, taken from a seeded source before any timing so
// that seeding the generator is not counted as search time.
std::vector<std::vector<float>> rootDraws(size_t count) {
    std::vector<std::vector<float>> draws(count);
    for (size_t i = 0; i < count; ++i) {
        SeededRandom source(i);
        for (int k = 0; k < 13; ++k) draws[i].push_back(source.value());
    }
    return draws;
}

void rootSearch(benchmark::State& state, int64_t depthArg, size_t batch) {
    const int32_t depth = static_cast<int32_t>(depthArg);
    const std::vector<Position>& suite = searchSuite();
    const std::vector<std::vector<float>> draws = rootDraws(suite.size());
    Timing production{0, std::vector<double>(suite.size(), 1e9)};
    Timing oracle = production;
    for (auto _ : state) {
        double pass = 0;
        for (size_t i = 0; i < suite.size(); ++i) {
            Position live = suite[i];
            std::vector<ScriptedRandom> productionRandom(batch, ScriptedRandom(draws[i]));
            std::vector<ScriptedRandom> oracleRandom = productionRandom;
            const double seconds = timeOne(productionRandom, [&](RandomSource& random) {
                return minimax(live.board, live.menInfo, kSides, depth, random).score;
            });
            record(production, i, seconds);
            pass += seconds;
            record(oracle, i, timeOne(oracleRandom, [&](RandomSource& random) {
                       return minimaxOracleRoot(live.board, live.menInfo, depth, kSides, random)
                           .score;
                   }));
        }
        state.SetIterationTime(pass * static_cast<double>(batch));
    }
    const double searches = static_cast<double>(state.iterations() * suite.size());
    report(state, "prod", production, searches);
    report(state, "oracle", oracle, searches);
    state.counters["speedup"] = oracle.total / production.total;
    state.counters["positions"] = static_cast<double>(suite.size());
}

// Fixed repetitions per depth: the oracle's deep searches are slow, and every depth gets
// enough passes for a stable mean. The batch keeps one timed stretch above a few
// microseconds for both searches.
const bool registered = [] {
    const int64_t repetitions[] = {100, 50, 40, 15, 6, 4};
    const size_t batch[] = {16, 4, 1, 1, 1, 1};
    for (int64_t depth = 0; depth <= 5; ++depth) {
        benchmark::RegisterBenchmark(("BM_RootSearch/depth:" + std::to_string(depth)).c_str(),
                                     rootSearch, depth, batch[depth])
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(repetitions[depth]);
    }
    return true;
}();

}  // namespace
