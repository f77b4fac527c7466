// The window's renderer keeps each picture once: as a texture, the pixels of
// every picture a recipe can draw again freed from the registry, whether shown
// or not; after the graphics device lost its textures every picture is drawn
// again. And the glyph atlas, which starts small and grows, draws the same text
// whatever it held before.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/engine/headless_driver.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "temp_folder.hpp"
#include "unseen_window.hpp"

namespace {

Image filled(const std::string& name, int size, Rgba colour) {
    return Image(name, size, size, colour);
}

// A camera over a green background and one sprite filling the middle of the
// view with the picture "shown".
void layoutOnePicture(engine::Scene& scene) {
    auto* cam = scene.createCamera("Main Camera", 5.0f);
    cam->background = {0, 1, 0, 1};
    auto* sprite = scene.create("Shown")->add<engine::Sprite>();
    sprite->picture = scene.engine().assets().picture("shown");
    sprite->size = {4, 4};
}

class WindowMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdltest::useUnseenWindow(folder_);
        engine_.assets().addPictures(drawPictures(), [this] { return drawPictures(); });
        engine_.addScene(0, "One picture", layoutOnePicture);
        engine_.loadScene(0);
    }

    Rgba centreOfScreenshot(sdl::SdlApp& app) {
        return sdltest::centreOfWindow(engine_, app, folder_);
    }

    // "shown", red, and "unused", blue: a group the registry can draw again.
    std::vector<Image> drawPictures() {
        ++drawings_;
        return {filled("shown", 4, {255, 0, 0, 255}), filled("unused", 4, {0, 0, 255, 255})};
    }

    // A folder of its own: ctest runs this file's tests side by side, and each
    // reads back the screenshot it wrote.
    TempFolder folder_;
    engine::Engine engine_;
    int drawings_ = 0;
};

TEST_F(WindowMemoryTest, PicturesThatCanBeDrawnAgainKeepTheirSizesButNotTheirPixels) {
    sdl::SdlApp app(engine_, {.width = 100, .height = 100});
    ASSERT_TRUE(app.open());
    ASSERT_TRUE(app.frame(1.0f / 60));

    const Image* shown = engine_.assets().picture("shown");
    EXPECT_EQ(shown->name, "shown");
    EXPECT_EQ(shown->width, 4);
    EXPECT_EQ(shown->height, 4);
    EXPECT_TRUE(shown->pixels.empty()) << "the texture is the only copy needed";
    EXPECT_TRUE(engine_.assets().picture("unused")->pixels.empty())
        << "not drawn yet, and drawn again when it is";
    EXPECT_EQ(app.rendererMemory().pictures, 1);
    EXPECT_EQ(app.rendererMemory().pictureBytes, 4u * 4 * 4);

    EXPECT_EQ(centreOfScreenshot(app), (Rgba{255, 0, 0, 255}))
        << "later frames draw it from its texture";
    EXPECT_EQ(drawings_, 1) << "a picture that still had its pixels is not drawn again";
}

TEST_F(WindowMemoryTest, APictureNothingCanDrawAgainStaysInMemory) {
    const Image* kept = engine_.assets().addPicture(filled("shown", 4, {255, 0, 0, 255}));
    sdl::SdlApp app(engine_, {.width = 100, .height = 100});
    ASSERT_TRUE(app.open());
    ASSERT_TRUE(app.frame(1.0f / 60));
    EXPECT_EQ(kept->pixels.size(), 16u) << "needed to draw it after a device reset";
    EXPECT_TRUE(engine_.assets().picture("unused")->pixels.empty());
}

TEST_F(WindowMemoryTest, APictureReplacedAfterItsReleaseIsUploadedAgain) {
    sdl::SdlApp app(engine_, {.width = 100, .height = 100});
    ASSERT_TRUE(app.open());
    ASSERT_TRUE(app.frame(1.0f / 60));

    engine_.assets().addPictures({filled("shown", 8, {255, 255, 0, 255})}, [] {
        return std::vector<Image>{filled("shown", 8, {255, 255, 0, 255})};
    });
    EXPECT_EQ(centreOfScreenshot(app), (Rgba{255, 255, 0, 255}));
    EXPECT_TRUE(engine_.assets().picture("shown")->pixels.empty());
    EXPECT_EQ(app.rendererMemory().pictureBytes, 8u * 8 * 4) << "the old texture is gone";
}

// A GPU that lost its textures (SDL's device reset) and a page whose WebGL
// context was lost and given back: the window draws every picture again, those
// released drawn again by the registry.
TEST_F(WindowMemoryTest, AfterTheDeviceLostItsTexturesEveryPictureIsDrawnAgain) {
    struct Reset {
        const char* what;
        void (*reset)(sdl::SdlApp&);
    };
    const Reset resets[] = {
        {"SDL's device reset",
         [](sdl::SdlApp&) {
             SDL_Event event{};
             event.type = SDL_RENDER_DEVICE_RESET;
             SDL_PushEvent(&event);
         }},
        {"the graphics context given back", [](sdl::SdlApp& app) { app.graphicsReset(); }},
    };
    for (const Reset& r : resets) {
        SCOPED_TRACE(r.what);
        sdl::SdlApp app(engine_, {.width = 100, .height = 100});
        ASSERT_TRUE(app.open());
        ASSERT_TRUE(app.frame(1.0f / 60));
        const uint64_t drawn = app.framesDrawn();
        drawings_ = 0;

        r.reset(app);
        EXPECT_EQ(centreOfScreenshot(app), (Rgba{255, 0, 0, 255}));
        EXPECT_GT(app.framesDrawn(), drawn) << "an idle screen is drawn again too";
        EXPECT_EQ(drawings_, 1) << "the released picture was drawn again to upload it";
        EXPECT_EQ(app.rendererMemory().pictures, 1);
        EXPECT_TRUE(engine_.assets().picture("shown")->pixels.empty());
    }
}

// SDL's render targets reset (the window's among them on some drivers): the
// idle screen is drawn again from the textures it has.
TEST_F(WindowMemoryTest, AfterARenderTargetResetTheIdleScreenIsDrawnAgain) {
    sdl::SdlApp app(engine_, {.width = 100, .height = 100});
    ASSERT_TRUE(app.open());
    ASSERT_TRUE(app.frame(1.0f / 60));
    ASSERT_TRUE(app.frame(1.0f / 60));
    const uint64_t drawn = app.framesDrawn();
    SDL_Event event{};
    event.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&event);
    ASSERT_TRUE(app.frame(1.0f / 60));
    EXPECT_EQ(app.framesDrawn(), drawn + 1);
    EXPECT_EQ(drawings_, 1) << "the textures were kept";
}

// Many large glyphs overflow the atlas more than once in one frame; the text
// drawn before and after each overflow must come out as it does alone. The
// probe's glyphs were in the atlas before it started over, at the first size.
void layoutText(engine::Scene& scene, bool filler, bool probe) {
    scene.createCamera("Main Camera", 5.0f)->background = {0, 0, 0, 1};
    engine::GameObject* canvas = scene.createCanvas();
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    if (filler) {
        for (int row = 0; row < 12; ++row) {
            const float size = 70.0f + 6.0f * static_cast<float>(row);
            engine::ui::label(
                canvas, "Filler",
                engine::ui::at({0, 1}, {540, -60.0f - 110.0f * static_cast<float>(row)},
                               {4000, 110}),
                alphabet, size, {1, 1, 1, 1});
        }
    }
    if (probe)
        engine::ui::label(canvas, "Probe", engine::ui::at({0.5f, 0}, {0, 150}, {1000, 200}),
                          "Zoë 17", 70, {1, 1, 1, 1});
}

Image renderText(bool filler, bool probe) {
    engine::HeadlessDriver driver(1080, 1920);
    driver.engine().addScene(0, "Text",
                             [=](engine::Scene& scene) { layoutText(scene, filler, probe); });
    driver.engine().loadScene(0);
    driver.step(1);
    return sdl::renderOffscreen(driver.drawList());
}

int differingPixels(const Image& a, const Image& b, int y0, int y1) {
    int differing = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.width; ++x) differing += a.at(x, y) == b.at(x, y) ? 0 : 1;
    return differing;
}

TEST(GlyphAtlas, TextIsTheSameWhateverTheAtlasHeldBefore) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Image both = renderText(true, true);
    const Image fillerAlone = renderText(true, false);
    const Image probeAlone = renderText(false, true);
    ASSERT_EQ(both.width, 1080);
    EXPECT_EQ(differingPixels(both, fillerAlone, 0, 1400), 0)
        << "glyphs drawn before the atlas started over";
    EXPECT_EQ(differingPixels(both, probeAlone, 1500, 1920), 0) << "glyphs drawn after it";
    EXPECT_GT(differingPixels(both, fillerAlone, 1500, 1920), 500) << "the probe text is there";
}

// A stretched picture is drawn in nine slices; at a scale that puts their
// edges between pixels they must still meet, with no line of the background
// showing through.
TEST(SlicedPicture, SlicesMeetAtAnyScale) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    for (const int screenWidth : {540, 701, 1080}) {
        SCOPED_TRACE(screenWidth);
        engine::HeadlessDriver driver(screenWidth, screenWidth * 16 / 9);
        const Image* solid =
            driver.engine().assets().addPicture(filled("solid", 37, {200, 40, 40, 255}));
        driver.engine().addScene(0, "Button", [solid](engine::Scene& scene) {
            scene.createCamera("Main Camera", 5.0f)->background = {0, 0, 1, 1};
            engine::UiImage* button = engine::ui::image(
                scene.createCanvas(), "Button",
                engine::ui::at({0.5f, 0.5f}, {0.3f, 0.7f}, {361.3f, 127.7f}), solid);
            button->slice = {11.3f, 13.7f, 12.1f, 9.9f};
        });
        driver.engine().loadScene(0);
        driver.step(1);
        const Image frame = sdl::renderOffscreen(driver.drawList());
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        int slices = 0;
        for (const engine::DrawCommand& slice : driver.drawList().commands) {
            if (slice.picture != solid) continue;
            ++slices;
            x0 = std::min(x0, slice.rect.x), y0 = std::min(y0, slice.rect.y);
            x1 = std::max(x1, slice.rect.xMax()), y1 = std::max(y1, slice.rect.yMax());
        }
        ASSERT_EQ(slices, 9);
        int background = 0;
        for (int y = static_cast<int>(y0) + 2; y < static_cast<int>(y1) - 2; ++y)
            for (int x = static_cast<int>(x0) + 2; x < static_cast<int>(x1) - 2; ++x)
                background += frame.at(x, y).b > 100 ? 1 : 0;
        EXPECT_EQ(background, 0);
    }
}

}  // namespace
