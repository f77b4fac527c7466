// Start-up cost of the game's content, and the memory the idle game holds.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "content/content.hpp"
#include "platform/engine/headless_driver.hpp"

namespace {

// Target: under 200 ms for every picture and sound.
void BM_BuildContent(benchmark::State& state) {
    for (auto _ : state) {
        content::GameContent c = content::buildContent();
        benchmark::DoNotOptimize(c.pictures().size());
    }
}
BENCHMARK(BM_BuildContent)->Unit(benchmark::kMillisecond)->Iterations(5);

long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1;
}

// What an idle screen holds: the match background, a board, its 24 pieces and
// a few widgets.
void layoutIdleScreen(engine::Scene& scene) {
    engine::Assets& assets = scene.engine().assets();
    scene.createCamera("Main Camera", 7.4f);
    auto* bg = scene.create("Background")->add<engine::Sprite>();
    bg->picture = assets.picture("background_match");
    bg->size = {content::kBackgroundWorldWidth, content::kBackgroundWorldHeight};
    auto* board = scene.create("Board")->add<engine::Sprite>();
    board->picture = assets.picture(content::boardName(0));
    board->size = {content::kBoardWorldSize, content::kBoardWorldSize};
    for (int i = 0; i < 24; ++i) {
        auto* piece = scene.create("Piece");
        piece->localPosition = {static_cast<float>(i % 8) - 3.5f, static_cast<float>(i / 8) - 3.5f, 0};
        piece->add<engine::Sprite>()->picture = assets.picture(content::pieceName(0, i >= 12, false));
    }
    engine::GameObject* canvas = scene.createCanvas();
    engine::ui::label(canvas, "Title", engine::ui::at({0.5f, 1}, {0, -100}, {1000, 120}), "Checkers", 96);
    engine::ui::button(canvas, "Play", engine::ui::at({0.5f, 0}, {0, 200}, {360, 128}), assets.picture("button_green"));
    engine::ui::image(canvas, "Avatar", engine::ui::at({0, 1}, {130, -320}, {170, 170}), assets.picture("avatar_0"));
}

// The idle game: content in the registry and an idle screen running headless
// for a second. Reports the process's resident memory (target under 80 MB); a
// window adds the renderer's textures (on the GPU, or a copy in memory with
// the software renderer).
void BM_IdleGameResidentMemory(benchmark::State& state) {
    for (auto _ : state) {
        engine::HeadlessDriver driver(1080, 1920);
        content::loadContent(driver.engine().assets());
        driver.engine().addScene(0, "Idle", layoutIdleScreen);
        driver.engine().loadScene(0);
        driver.step(60);
        state.counters["rss_MB"] = static_cast<double>(residentKilobytes()) / 1024.0;
    }
}
BENCHMARK(BM_IdleGameResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
