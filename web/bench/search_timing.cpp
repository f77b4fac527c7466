// The computer's search timed in WebAssembly, for make bench-web, on the desktop
// benchmark's suite (bench/search_suite.hpp), run in the browser on a page of its own.
// The browser's clock counts in steps of up to a tenth of a millisecond, too coarse for
// one search, so every figure here is one reading over many searches: each search's
// passes over the whole suite, each alone, and for the worst position, every position
// searched a number of times back to back. The desktop's interleaved figures need a
// reading per position and have no counterpart here. Prints one line of JSON, a record
// per depth.

#include <cstdio>

#include "search_suite.hpp"

namespace {

using namespace search_suite;

// Whole passes over the suite per search, and searches of one position back to back for
// the worst, by depth from 3: enough for tens of milliseconds per reading.
constexpr int32_t kFirstDepth = 3;
constexpr int kWholePasses[] = {40, 12, 4};
constexpr size_t kRepeats[] = {400, 150, 50};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int32_t productionSearch(const Position& live, int32_t depth, RandomSource& random) {
    return minimax(live.board, live.menInfo, kSides, depth, random).score;
}

int32_t oracleSearch(Position& live, int32_t depth, RandomSource& random) {
    return minimaxOracleRoot(live.board, live.menInfo, depth, kSides, random).score;
}

// The mean seconds of one search over `passes` whole passes, timed as one.
template <class SearchOne>
double wholePasses(int32_t depth, int passes, const std::vector<std::vector<float>>& draws,
                   SearchOne search) {
    std::vector<Position> live = positions();
    std::vector<std::vector<ScriptedRandom>> sources;
    for (int pass = 0; pass < passes; ++pass) {
        for (auto& perPosition : sourcesFor(draws, 1)) sources.push_back(std::move(perPosition));
    }
    const auto begin = std::chrono::steady_clock::now();
    for (size_t s = 0; s < sources.size(); ++s)
        keep(search(live[s % live.size()], depth, sources[s][0]));
    return seconds(begin) / static_cast<double>(sources.size());
}

// The slowest position's mean over `repeats` searches of it back to back.
double worstPosition(int32_t depth, size_t repeats, const std::vector<std::vector<float>>& draws) {
    double worst = 0;
    for (size_t i = 0; i < positions().size(); ++i) {
        std::vector<ScriptedRandom> sources(repeats, ScriptedRandom(draws[i]));
        worst = std::max(worst, timeOne(sources, [&](RandomSource& random) {
                             return productionSearch(positions()[i], depth, random);
                         }));
    }
    return worst;
}

}  // namespace

int main() {
    const std::vector<std::vector<float>> draws = rootDraws(positions().size());
    // The browser first runs new code unoptimised and optimises what runs often, so the
    // searches get a pass untimed before any figure is read.
    for (int32_t depth = kFirstDepth; depth < kDepths; ++depth) {
        wholePasses(depth, 1, draws, productionSearch);
        wholePasses(depth, 1, draws, oracleSearch);
    }
    std::printf("{\"positions\": %zu, \"depths\": [", positions().size());
    for (int32_t depth = kFirstDepth; depth < kDepths; ++depth) {
        const int passes = kWholePasses[depth - kFirstDepth];
        const double production = wholePasses(depth, passes, draws, productionSearch);
        const double oracle = wholePasses(depth, passes, draws, oracleSearch);
        const double worst = worstPosition(depth, kRepeats[depth - kFirstDepth], draws);
        std::printf(
            "%s{\"depth\": %d, \"prod_alone_mean_us\": %.4f, \"oracle_alone_mean_us\": %.4f, "
            "\"speedup_alone\": %.3f, \"prod_worst_us\": %.4f}",
            depth == kFirstDepth ? "" : ", ", depth, production * 1e6, oracle * 1e6,
            oracle / production, worst * 1e6);
    }
    std::printf("]}\n");
    return 0;
}
