// The engine's own cost per frame, rendering excluded: a match-sized scene of
// 300 sprites (each with a controller that moves it, more than any screen has)
// and 100 UI elements, stepped and turned into a draw list. Target: well under
// 1 ms a frame. (The idle game's memory is measured by sdl_idle_memory_bench.cpp,
// in a process of its own.)

#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/engine/engine.hpp"
#include "platform/engine/headless_driver.hpp"

namespace {

using namespace engine;

class Wobble : public Controller {
  public:
    float phase = 0;
    void Update(float dt) override {
        phase += dt;
        Vec3 p = gameObject()->localPosition;
        p.x += 0.001f * std::sin(phase);
        gameObject()->localPosition = p;
        get<Sprite>()->color.a = 0.5f + 0.5f * std::cos(phase);
    }
};

// Pictures of the sizes the game uses: a board, pieces, a panel.
void addPictures(Assets& assets) {
    assets.addPicture(Image("board", 1024, 1024, {120, 80, 40, 255}));
    for (const char* name : {"man_white", "man_black", "glow", "panel", "button"})
        assets.addPicture(Image(name, 256, 256, {200, 200, 200, 255}));
}

void buildScene(Scene& scene) {
    Assets& assets = scene.engine().assets();
    scene.createCamera("Main Camera", 7.4f);
    scene.create("Board")->add<Sprite>()->picture = assets.picture("board");
    for (int i = 0; i < 299; ++i) {
        GameObject* piece = scene.create("Piece" + std::to_string(i));
        piece->localPosition = {static_cast<float>(i % 8) - 3.5f,
                                static_cast<float>((i / 8) % 8) - 3.5f, 0};
        auto* sprite = piece->add<Sprite>();
        sprite->picture = assets.picture(i % 3 == 0 ? "glow" : i % 2 ? "man_white" : "man_black");
        sprite->order = i % 3;
        piece->add<Wobble>()->phase = static_cast<float>(i);
    }
    GameObject* canvas = scene.createCanvas();
    // 25 panels, each with an image, a button with its caption, and a label.
    for (int i = 0; i < 25; ++i) {
        auto* panel =
            ui::image(canvas, "Panel" + std::to_string(i),
                      ui::at({0.5f, 0.5f}, {0, static_cast<float>(i * 60 - 700)}, {900, 50}),
                      assets.picture("panel"));
        panel->slice = {16, 16, 16, 16};
        Button* b =
            ui::button(panel->gameObject(), "Button", ui::at({1, 0.5f}, {-100, 0}, {180, 44}),
                       assets.picture("button"), [] {});
        ui::label(b->gameObject(), "Caption", ui::stretch(), "Play", 30);
        ui::label(panel->gameObject(), "Text", ui::stretch(8), "Level " + std::to_string(i), 30);
    }
}

void BM_EngineFrame_300Sprites_100UiElements(benchmark::State& state) {
    HeadlessDriver driver(1080, 1920);
    addPictures(driver.engine().assets());
    driver.engine().addScene(0, "Bench", buildScene);
    driver.engine().loadScene(0);
    driver.step(2);
    size_t commands = 0;
    for (auto _ : state) {
        driver.engine().frame(1.0f / 60.0f);
        commands = driver.engine().buildDrawList().commands.size();
        benchmark::DoNotOptimize(commands);
    }
    state.counters["draw_commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_EngineFrame_300Sprites_100UiElements)->Unit(benchmark::kMicrosecond);

}  // namespace
