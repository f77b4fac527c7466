// The frames of the computer's turn at the highest level while the profile is
// saved to a folder on disk (the end of every computer turn saves it): with the
// save written inside the frame, as the browser does, and handed to the writer
// thread, as the window's game does. Target for the writer thread: the worst
// computer-turn frame at most 2 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "match/selfplay.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"

namespace {

void BM_ComputerTurnFramesSavingToDisk(benchmark::State& state) {
    debuglog::setQuiet(true);
    const bool writerThread = state.range(0) != 0;
    // The working folder (the build folder) is on the machine's disk, unlike a
    // temporary folder that may live in memory.
    const std::filesystem::path folder =
        std::filesystem::absolute(writerThread ? "bench-saves-thread" : "bench-saves-frame");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    savewriter::setMode(writerThread ? savewriter::Mode::Background
                                     : savewriter::Mode::Synchronous);
    SelfplayOptions options;
    options.matches = 12;
    options.seed = 2024;
    options.level = 11;
    options.dataDir = folder.string();
    SelfplayReport report;
    for (auto _ : state) report = runSelfplay(options);
    savewriter::setMode(savewriter::Mode::Synchronous);
    std::filesystem::remove_all(folder);
    state.counters["worst_computer_turn_ms"] = report.worstComputerTurnFrame * 1e3;
    // The search's own worst frame, to tell a frame that waited for the disk
    // from one that searched long.
    const auto& search = report.searchFrames;
    state.counters["worst_search_ms"] =
        search.empty() ? 0 : *std::max_element(search.begin(), search.end()) * 1e3;
    state.counters["frames"] = static_cast<double>(report.frames);
    state.counters["failed_matches"] = report.failed;
}

BENCHMARK(BM_ComputerTurnFramesSavingToDisk)
    ->ArgName("writer_thread")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
