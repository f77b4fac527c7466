// Resident memory of the idle game: the real game (content, services, every
// scene) in an SDL window on the offscreen video driver, idle on the main menu
// for five seconds of frames. Target: at most 30 MB resident.
//
// Earlier benchmarks in this process leave memory behind, and the C library
// keeps much of it, so the game runs in a fresh copy of this program started
// for it alone (this benchmark, selected by name, with the report file in the
// environment); the copy writes its figures to the file and this one reports
// them as counters:
//   rss_MB, peak_MB        resident now, and the most ever (content drawing)
//   pictures_MB            the pictures' pixels still in memory
//   textures_MB            the renderer's picture textures
//   glyph_atlas_MB         the texture of rasterised text
//   sounds_MB              the synthesised clips

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/game/game_session.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"

extern char** environ;

namespace {

constexpr const char* kReportVariable = "CHECKERS_IDLE_MEMORY_REPORT";
constexpr const char* kBenchmarkName = "BM_IdleMainMenuResidentMemory";
constexpr int kFrames = 300;  // five seconds at 60 frames a second
constexpr double kMegabyte = 1024.0 * 1024.0;

// A line of /proc/self/status ("VmRSS:", "VmHWM:") in bytes.
double statusBytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) * 1024.0;
    }
    return -1;
}

std::map<std::string, double> measureIdleGame() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("checkers-idle-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    storage::overrideFolder(folder.string());

    std::map<std::string, double> figures;
    {
        GameSession game(1);
        sdl::SdlApp app(game.engine());
        if (!app.open()) return figures;
        for (int i = 0; i < kFrames; ++i) app.frame(1.0f / 60.0f);
        if (game.engine().sceneName() != "MainMenu") return figures;

        const engine::Assets& assets = game.engine().assets();
        double pictures = 0, sounds = 0;
        for (const std::string& name : assets.pictureNames())
            pictures += 4.0 * static_cast<double>(assets.picture(name)->pixels.size());
        for (const std::string& name : assets.soundNames())
            sounds += 2.0 * static_cast<double>(assets.sound(name)->samples.size());
        const sdl::TextureMemory textures = app.rendererMemory();
        figures["rss_MB"] = statusBytes("VmRSS:") / kMegabyte;
        figures["peak_MB"] = statusBytes("VmHWM:") / kMegabyte;
        figures["pictures_MB"] = pictures / kMegabyte;
        figures["textures_MB"] = static_cast<double>(textures.pictureBytes) / kMegabyte;
        figures["glyph_atlas_MB"] = static_cast<double>(textures.glyphAtlasBytes) / kMegabyte;
        figures["sounds_MB"] = sounds / kMegabyte;
    }
    std::filesystem::remove_all(folder);
    return figures;
}

// Runs this benchmark alone in a fresh copy of the program; empty if it failed.
std::map<std::string, double> measureInFreshProcess() {
    const std::filesystem::path report = std::filesystem::temp_directory_path() /
                                         ("checkers-idle-report-" + std::to_string(getpid()));
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) env.emplace_back(*e);
    env.push_back(std::string(kReportVariable) + "=" + report.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "checkers-bench",
                filter = std::string("--benchmark_filter=^") + kBenchmarkName + "(/|$)";
    char* argv[] = {self.data(), filter.data(), nullptr};

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &quiet, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return {};

    std::map<std::string, double> figures;
    std::ifstream in(report);
    std::string name;
    double value = 0;
    while (in >> name >> value) figures[name] = value;
    std::filesystem::remove(report);
    return figures;
}

void BM_IdleMainMenuResidentMemory(benchmark::State& state) {
    const char* reportPath = std::getenv(kReportVariable);
    for (auto _ : state) {
        const std::map<std::string, double> figures =
            reportPath ? measureIdleGame() : measureInFreshProcess();
        if (figures.empty()) {
            state.SkipWithError("the idle game did not reach the main menu in an offscreen window");
            break;
        }
        if (reportPath) {
            std::ofstream out(reportPath);
            for (const auto& [name, value] : figures) out << name << ' ' << value << '\n';
        }
        for (const auto& [name, value] : figures) state.counters[name] = value;
    }
}
BENCHMARK(BM_IdleMainMenuResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
