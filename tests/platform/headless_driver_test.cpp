// The headless driver: its clock follows the frames, gestures play one after
// another, and taps can be aimed at objects by name or at world points.

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Scene;
namespace ui = engine::ui;

TEST_F(EngineTest, TheClockMovesOnWithTheFrames) {
    const uint64_t start = 638000000000000000ull;  // some day in 2022
    driver.setClock(start);
    driver.step(60);
    EXPECT_EQ(driver.clock(), start + 10'000'000ull)
        << "60 frames of 1/60 s are one second of ticks";
}

TEST_F(EngineTest, GesturesPlayInTurnAndTapsFindTheirTargets) {
    std::vector<std::string> clicks;
    GameObject* piece = nullptr;
    eng().addScene(0, "S", [&](Scene& s) {
        s.createCamera("cam", 7.4f);
        piece = s.create("Piece");
        piece->localPosition = {-3.5f, -3.5f, 0};
        piece->add<engine::Sprite>();
        GameObject* canvas = s.createCanvas();
        ui::button(canvas, "Play", ui::at({0.5f, 0}, {0, 200}, {300, 120}), nullptr,
                   [&] { clicks.push_back("Play"); });
        ui::button(canvas, "Store", ui::at({0.5f, 1}, {0, -200}, {300, 120}), nullptr,
                   [&] { clicks.push_back("Store"); });
    });
    eng().loadScene(0);
    driver.step();

    EXPECT_TRUE(driver.tapOn("Store"));
    EXPECT_TRUE(driver.tapOn("Play"));
    EXPECT_FALSE(driver.tapOn("Settings"));
    EXPECT_TRUE(driver.stepUntil([&] { return clicks.size() == 2; }, 10));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Store", "Play"}));

    // A tap on the world lands on the square under it.
    EXPECT_TRUE(driver.tapOn("Piece"));
    driver.step();
    const engine::Camera* cam = eng().mainCamera();
    const engine::Vec3 world = cam->screenPointToRay(eng().input().mouseDownPosition()).origin;
    EXPECT_NEAR(world.x, -3.5f, 1e-3);
    EXPECT_NEAR(world.y, -3.5f, 1e-3);
    EXPECT_FALSE(driver.stepUntil([] { return false; }, 3));
}

}  // namespace
}  // namespace enginetest
