// The match screen's speed over whole selfplay matches at the highest level: the
// frame in which the computer searches must stay within a frame's budget (target:
// worst under 4 ms), and a frame of a slide must cost the engine little (target:
// under 1 ms of CPU).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "match/selfplay.hpp"
#include "platform/log.hpp"

namespace {

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

void BM_MatchFramesAtTheHighestLevel(benchmark::State& state) {
    debuglog::setQuiet(true);
    SelfplayOptions options;
    options.matches = 12;
    options.seed = 2024;
    options.level = 11;
    SelfplayReport report;
    for (auto _ : state) report = runSelfplay(options);
    const auto& search = report.searchFrames;
    const auto& slides = report.slideFrames;
    const double slideMean = slides.empty() ? 0
                                            : std::accumulate(slides.begin(), slides.end(), 0.0) /
                                                  static_cast<double>(slides.size());
    state.counters["search_frames"] = static_cast<double>(search.size());
    state.counters["worst_search_ms"] = percentile(search, 1.0) * 1e3;
    state.counters["worst_computer_turn_ms"] = report.worstComputerTurnFrame * 1e3;
    state.counters["p99_search_ms"] = percentile(search, 0.99) * 1e3;
    state.counters["slide_frame_mean_us"] = slideMean * 1e6;
    state.counters["slide_frame_p99_us"] = percentile(slides, 0.99) * 1e6;
    state.counters["failed_matches"] = report.failed;
}

BENCHMARK(BM_MatchFramesAtTheHighestLevel)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
