// The computer's root search against the literal transcription on the suite of
// bench/search_suite.hpp. Per depth it reports, for each: the mean time of one root
// search, the worst position (the slowest position's best repetition, so a preempted run
// does not count as the position's cost), positions searched per second, and the ratio;
// and the mean and the ratio of the passes alone.

#include <benchmark/benchmark.h>

#include <string>

#include "search_suite.hpp"

namespace {

using namespace search_suite;

void report(benchmark::State& state, const char* prefix, const Timing& timing, double meanUs) {
    const std::string name(prefix);
    state.counters[name + "_mean_us"] = meanUs;
    state.counters[name + "_worst_us"] = SuiteTimings::worstUs(timing);
    state.counters[name + "_pos_per_s"] = 1e6 / meanUs;
}

void rootSearch(benchmark::State& state, int32_t depth) {
    const std::vector<std::vector<float>> draws = rootDraws(positions().size());
    SuiteTimings t(positions().size());
    for (auto _ : state) {
        const double pass = timePass(depth, kBatch[depth], draws, t);
        state.SetIterationTime(pass * static_cast<double>(kBatch[depth]));
    }
    report(state, "prod", t.production, t.productionMeanUs());
    report(state, "oracle", t.oracle, t.oracleMeanUs());
    state.counters["speedup"] = t.speedup();
    state.counters["prod_alone_mean_us"] = t.productionAloneMeanUs();
    state.counters["oracle_alone_mean_us"] = t.oracleAloneMeanUs();
    state.counters["speedup_alone"] = t.speedupAlone();
    state.counters["positions"] = static_cast<double>(positions().size());
}

const bool registered = [] {
    for (int32_t depth = 0; depth < kDepths; ++depth) {
        benchmark::RegisterBenchmark(("BM_RootSearch/depth:" + std::to_string(depth)).c_str(),
                                     rootSearch, depth)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(kPasses[depth]);
    }
    return true;
}();

}  // namespace
