// Root searches of the computer over a fixed suite of positions from seeded random play,
// the production search against the literal transcription kept as the test oracle, both
// measured in the same run, position by position, with the same floats, and once more
// each in a pass of its own (see SuiteTimings). Per depth it reports, for each: the mean
// time of one root search, the worst position (the slowest position's best repetition,
// so a preempted run does not count as the position's cost), positions searched per
// second, and the ratio; and the mean and the ratio of the passes alone. Shallow searches
// take well under a microsecond, so there a position is searched several times back to
// back within one reading of the clock, and the clock's own cost does not weigh on the
// figures.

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

// Fresh sources for every position of the suite, `batch` per position, all made before
// a pass so that no allocation falls between two timed searches.
std::vector<std::vector<ScriptedRandom>> sourcesFor(const std::vector<std::vector<float>>& draws,
                                                    size_t batch) {
    std::vector<std::vector<ScriptedRandom>> sources;
    sources.reserve(draws.size());
    for (const std::vector<float>& floats : draws) sources.emplace_back(batch, ScriptedRandom(floats));
    return sources;
}

// The two searches on the suite, twice. Interleaved, each position is searched by the one
// and then by the other: these are the main figures. Alone, each search then has a pass
// over the whole suite to itself, as in the game, where the transcription never runs: its
// code and tables are many times the production search's, and interleaved they push the
// production search out of the caches before every position it searches. The alone
// figures show how much that costs; the worst position is taken from the interleaved run.
struct SuiteTimings {
    Timing production, oracle, productionAlone, oracleAlone;
};

void rootSearch(benchmark::State& state, int64_t depthArg, size_t batch) {
    const int32_t depth = static_cast<int32_t>(depthArg);
    const std::vector<Position>& suite = searchSuite();
    const std::vector<std::vector<float>> draws = rootDraws(suite.size());
    const Timing blank{0, std::vector<double>(suite.size(), 1e9)};
    SuiteTimings t{blank, blank, blank, blank};
    const auto production = [&](const Position& live) {
        return [&](RandomSource& random) {
            return minimax(live.board, live.menInfo, kSides, depth, random).score;
        };
    };
    const auto oracle = [&](Position& live) {
        return [&](RandomSource& random) {
            return minimaxOracleRoot(live.board, live.menInfo, depth, kSides, random).score;
        };
    };
    for (auto _ : state) {
        double pass = 0;
        std::vector<Position> live = suite;
        auto productionSources = sourcesFor(draws, batch);
        auto oracleSources = sourcesFor(draws, batch);
        for (size_t i = 0; i < suite.size(); ++i) {
            const double seconds = timeOne(productionSources[i], production(suite[i]));
            record(t.production, i, seconds);
            pass += seconds;
            record(t.oracle, i, timeOne(oracleSources[i], oracle(live[i])));
        }
        live = suite;
        productionSources = sourcesFor(draws, batch);
        oracleSources = sourcesFor(draws, batch);
        for (size_t i = 0; i < suite.size(); ++i)
            record(t.productionAlone, i, timeOne(productionSources[i], production(suite[i])));
        for (size_t i = 0; i < suite.size(); ++i)
            record(t.oracleAlone, i, timeOne(oracleSources[i], oracle(live[i])));
        state.SetIterationTime(pass * static_cast<double>(batch));
    }
    const double searches = static_cast<double>(state.iterations() * suite.size());
    report(state, "prod", t.production, searches);
    report(state, "oracle", t.oracle, searches);
    state.counters["speedup"] = t.oracle.total / t.production.total;
    state.counters["prod_alone_mean_us"] = t.productionAlone.total / searches * 1e6;
    state.counters["oracle_alone_mean_us"] = t.oracleAlone.total / searches * 1e6;
    state.counters["speedup_alone"] = t.oracleAlone.total / t.productionAlone.total;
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
