#include "platform/sdl/offscreen.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "content/content.hpp"
#include "content/fonts.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/sdl/png_file.hpp"
#include "temp_folder.hpp"

namespace {

// A red camera background, a green square sprite one unit across at the world
// origin and a white caption at the top of the canvas.
void layoutProbe(engine::Scene& scene) {
    auto* cam = scene.createCamera("Main Camera", 5.0f);
    cam->background = {1, 0, 0, 1};
    auto* square = scene.create("Square")->add<engine::Sprite>();
    square->color = {0, 1, 0, 1};
    auto* canvas = scene.createCanvas();
    engine::ui::label(canvas, "Caption", engine::ui::at({0.5f, 1}, {0, -100}, {1000, 200}),
                      "Zoë 中", 120, {1, 1, 1, 1});
}

class OffscreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before any rendering, so that SDL starts with its windowless driver and the tests
        // run on a machine without a display.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        content::provideFonts();
        driver_.engine().addScene(0, "Probe", layoutProbe);
        driver_.engine().loadScene(0);
        driver_.step(1);
    }
    engine::HeadlessDriver driver_{270, 480};
};

TEST_F(OffscreenTest, FrameHasTheScreenSizeAndTheColoursWhereTheyBelong) {
    const Image frame = sdl::renderOffscreen(driver_.drawList());
    ASSERT_EQ(frame.width, 270);
    ASSERT_EQ(frame.height, 480);
    EXPECT_EQ(frame.at(5, 470), (Rgba{255, 0, 0, 255})) << "background in a corner";
    // Ten units of height over 480 pixels: the unit square spans 48 pixels.
    EXPECT_EQ(frame.at(135, 240), (Rgba{0, 255, 0, 255})) << "sprite at the centre";
    // The square reaches 24 pixels to each side of the centre, so 30 pixels away is already
    // background.
    EXPECT_EQ(frame.at(135 + 30, 240), (Rgba{255, 0, 0, 255})) << "just beside the sprite";
}

TEST_F(OffscreenTest, TextIsDrawnIncludingAccentsAndMissingGlyphs) {
    const Image frame = sdl::renderOffscreen(driver_.drawList());
    int white = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < frame.width; ++x)
            white += frame.at(x, y).g > 200 && frame.at(x, y).r > 200 ? 1 : 0;
    EXPECT_GT(white, 50);
}

// In a folder of its own, which stays until the end: a run beside this one
// cannot remove it between the write and the size check, and an empty picture
// is refused for being empty, not for a missing folder.
TEST_F(OffscreenTest, WritesAPng) {
    const TempFolder folder;
    const std::string path = folder.file("frame.png");
    ASSERT_TRUE(sdl::writePng(sdl::renderOffscreen(driver_.drawList()), path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    EXPECT_FALSE(sdl::writePng(Image("empty", 0, 0), path)) << "nothing to write";
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Offscreen, ContentPicturesReachTheFrame) {
    engine::HeadlessDriver driver(200, 200);
    content::loadContent(driver.engine().assets());
    driver.engine().addScene(0, "Board", [](engine::Scene& scene) {
        // 8.25 world units over 200 pixels are about 24 pixels per unit, which puts the pixel
        // sampled below about 3.5 units left of and below the centre of the board.
        scene.createCamera("Main Camera", 4.125f);
        auto* board = scene.create("Board")->add<engine::Sprite>();
        board->picture = scene.engine().assets().picture("board_tournament");
        board->size = {content::kBoardWorldSize, content::kBoardWorldSize};
    });
    driver.engine().loadScene(0);
    driver.step(1);
    const Image frame = sdl::renderOffscreen(driver.drawList());
    // The bottom-left square is a playing square: tournament green.
    const Rgba p = frame.at(15, 185);
    // Green has to lead by a margin rather than match an exact colour, so shading in the picture
    // does not matter.
    EXPECT_GT(p.g, p.r + 40);
    EXPECT_GT(p.g, p.b + 20);
}

}  // namespace
