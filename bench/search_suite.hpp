#pragma once
// Root searches of the computer over a fixed suite of positions from seeded random play,
// the production search against the literal transcription kept as the test oracle, both
// measured in the same run, position by position, with the same floats, and once more
// each in a pass of its own (see SuiteTimings). Shared by the desktop's benchmark and the
// browser build's timing of the same searches in WebAssembly, so that both time the same
// positions the same way. Shallow searches take well under a microsecond, so there a
// position is searched several times back to back within one reading of the clock, and
// the clock's own cost does not weigh on the figures.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "ai/minimax.hpp"
#include "ai/minimax_oracle.hpp"
#include "ai/random_play.hpp"

namespace search_suite {

constexpr Sides kSides{0, 1};
constexpr size_t kPerKind = 40;

// Forty openings (at most ten turns in), forty middle games with at least one king and
// sixteen or more pieces, forty endgames with at most eight pieces.
inline const std::vector<Position>& positions() {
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

// Passes over the suite and searches per position and timed stretch, by depth 0 to 5:
// the transcription's deep searches are slow, and every depth gets enough passes for a
// stable mean; the batch keeps one timed stretch above a few microseconds for both.
constexpr int kDepths = 6;
constexpr int kPasses[kDepths] = {100, 50, 40, 15, 6, 4};
constexpr size_t kBatch[kDepths] = {16, 4, 1, 1, 1, 1};

struct Timing {
    double total = 0;
    std::vector<double> best;  // per position, seconds
};

// Interleaved, each position is searched by the one and then by the other: these are the
// main figures. Alone, each search then has a pass over the whole suite to itself, as in
// the game, where the transcription never runs: its code and tables are many times the
// production search's, and interleaved they push the production search out of the
// caches before every position it searches. The alone figures show how much that costs;
// the worst position is taken from the interleaved run.
struct SuiteTimings {
    explicit SuiteTimings(size_t positions)
        : production{0, std::vector<double>(positions, 1e9)},
          oracle(production),
          productionAlone(production),
          oracleAlone(production) {}
    Timing production, oracle, productionAlone, oracleAlone;
    double passes = 0;

    double searches() const { return passes * static_cast<double>(production.best.size()); }
    double productionMeanUs() const { return production.total / searches() * 1e6; }
    double oracleMeanUs() const { return oracle.total / searches() * 1e6; }
    double productionAloneMeanUs() const { return productionAlone.total / searches() * 1e6; }
    double oracleAloneMeanUs() const { return oracleAlone.total / searches() * 1e6; }
    static double worstUs(const Timing& t) {
        return *std::max_element(t.best.begin(), t.best.end()) * 1e6;
    }
    double speedup() const { return oracle.total / production.total; }
    double speedupAlone() const { return oracleAlone.total / productionAlone.total; }
};

// Keeps a search's score alive, so that the compiler cannot drop the search.
inline void keep(int32_t score) {
    asm volatile("" : : "r"(score) : "memory");
}

// The time of one search, from `sources.size()` searches timed together, each drawing
// from its own source (made beforehand, so that no allocation is timed).
template <class SearchOne>
double timeOne(std::vector<ScriptedRandom>& sources, SearchOne&& search) {
    const auto begin = std::chrono::steady_clock::now();
    for (ScriptedRandom& random : sources) keep(search(random));
    const auto seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    return seconds / static_cast<double>(sources.size());
}

inline void record(Timing& timing, size_t index, double seconds) {
    timing.total += seconds;
    timing.best[index] = std::min(timing.best[index], seconds);
}

// The 13 floats a root search draws, taken from a seeded source before any timing so
// that seeding the generator is not counted as search time.
inline std::vector<std::vector<float>> rootDraws(size_t count) {
    std::vector<std::vector<float>> draws(count);
    for (size_t i = 0; i < count; ++i) {
        SeededRandom source(i);
        for (int k = 0; k < 13; ++k) draws[i].push_back(source.value());
    }
    return draws;
}

// Fresh sources for every position of the suite, `batch` per position, all made before
// a pass so that no allocation falls between two timed searches.
inline std::vector<std::vector<ScriptedRandom>> sourcesFor(
    const std::vector<std::vector<float>>& draws, size_t batch) {
    std::vector<std::vector<ScriptedRandom>> sources;
    sources.reserve(draws.size());
    for (const std::vector<float>& floats : draws)
        sources.emplace_back(batch, ScriptedRandom(floats));
    return sources;
}

// One pass over the suite at `depth`, interleaved and then alone, added to `t`. Returns
// the seconds the production search took in the interleaved part, per search.
inline double timePass(int32_t depth, size_t batch, const std::vector<std::vector<float>>& draws,
                       SuiteTimings& t) {
    const std::vector<Position>& suite = positions();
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
    t.passes += 1;
    return pass;
}

}  // namespace search_suite
