// How often the desktop game's loop wakes on a still screen: the real game in an
// SDL window on the offscreen video driver, run by the window's own loop for a
// few seconds on the main menu and on a match waiting for the player's move.
// Target: at most one wake-up a second.
//
//   loop_wakes_per_s     passes of the window's loop (each one a frame)
//   thread_wakes_per_s   the main thread's context switches; on the offscreen
//                        driver SDL polls for events every millisecond while
//                        the loop waits (a desktop's X11 or Wayland wakes only
//                        for its events), so this is SDL's figure, not the game's
//
// web/tools/bench.mjs measures the same game in a real X server beside the
// baseline build's.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "app/game/game_session.hpp"
#include "match/game_logic.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"

namespace {

constexpr double kSeconds = 4;
constexpr float kFrame = 1.0f / 60.0f;

long threadSwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

bool stepUntil(sdl::SdlApp& app, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        if (!app.frame(kFrame)) return false;
    }
    return done();
}

bool onMenu(engine::Engine& engine) {
    return engine.sceneName() == "MainMenu" && engine.nextFrameIn() > 1;
}

bool matchWaitsForPlayer(engine::Engine& engine) {
    if (engine.sceneName() != "GameScene" || !engine.sceneStarted()) return false;
    const GameLogic* match = engine.findComponent<GameLogic>();
    return match && match->playerTurn && match->choosingStone && engine.nextFrameIn() > 1;
}

// Runs the window's loop for kSeconds (a second thread closes the window then)
// and reports its wake-ups.
void measureLoop(benchmark::State& state, sdl::SdlApp& app) {
    const uint64_t passes = app.loopPasses();
    const long switches = threadSwitches();
    const auto start = std::chrono::steady_clock::now();
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    app.run();
    closer.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["loop_wakes_per_s"] = static_cast<double>(app.loopPasses() - passes) / seconds;
    state.counters["thread_wakes_per_s"] =
        static_cast<double>(threadSwitches() - switches) / seconds;
}

// The game from its loading screen to the still screen `arrange` leads to.
void idleWakeUps(benchmark::State& state,
                 const std::function<bool(sdl::SdlApp&, engine::Engine&)>& arrange) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("checkers-wakeups-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    storage::overrideFolder(folder.string());
    for (auto _ : state) {
        GameSession game(1);
        sdl::SdlApp app(game.engine());
        if (!app.open() || !arrange(app, game.engine())) {
            state.SkipWithError("the game did not reach its still screen in an offscreen window");
            break;
        }
        measureLoop(state, app);
    }
    std::filesystem::remove_all(folder);
}

void BM_IdleMainMenuWakeUps(benchmark::State& state) {
    idleWakeUps(state, [](sdl::SdlApp& app, engine::Engine& engine) {
        return stepUntil(
            app, [&] { return onMenu(engine); }, 600);
    });
}
BENCHMARK(BM_IdleMainMenuWakeUps)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_IdleMatchWakeUps(benchmark::State& state) {
    idleWakeUps(state, [](sdl::SdlApp& app, engine::Engine& engine) {
        if (!stepUntil(
                app, [&] { return onMenu(engine); }, 600))
            return false;
        engine.loadScene("GameScene");
        return stepUntil(
            app, [&] { return matchWaitsForPlayer(engine); }, 1200);
    });
}
BENCHMARK(BM_IdleMatchWakeUps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
