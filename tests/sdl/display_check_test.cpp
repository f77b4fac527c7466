// Without a display the game says so and stops, instead of running in a window
// nobody can see; an offscreen window the player asked for still opens.

#include "platform/sdl/display_check.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/engine.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"

namespace {

TEST(DisplayCheck, OnlyAnUnaskedWindowlessDriverIsNoDisplay) {
    struct Case {
        const char* current;
        const char* asked;
        bool invisible;
    };
    const Case cases[] = {
        {"offscreen", "", true},  // SDL's fallback on a machine without a display
        {"dummy", "", true},
        {"", "", true},                     // no driver at all
        {"offscreen", "offscreen", false},  // screenshots, tests, benchmarks
        {"offscreen", "x11,offscreen", false},
        {"dummy", "dummy", false},
        {"offscreen", "offscreenx", true},
        {"offscreen", "dummy", true},
        {"x11", "", false},
        {"wayland", "", false},
        {"x11", "offscreen", false},  // SDL took another than asked: it shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + c.asked);
        EXPECT_EQ(sdl::windowWouldBeInvisible(c.current, c.asked), c.invisible);
    }
}

class NoDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        debuglog::setQuiet(true);
    }
    void TearDown() override { debuglog::setQuiet(false); }
    engine::Engine engine_;
};

TEST_F(NoDisplayTest, TheWindowDoesNotOpenWhenThereIsNoDisplay) {
    sdl::SdlApp app(engine_);
    EXPECT_FALSE(app.open());
    EXPECT_FALSE(app.frame(1.0f / 60));
}

TEST_F(NoDisplayTest, AnOffscreenWindowOpensWhenAskedFor) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    sdl::SdlApp app(engine_);
    EXPECT_TRUE(app.open());
}

}  // namespace
