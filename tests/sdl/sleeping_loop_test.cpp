// The window's loop on frames on demand: on a still screen it sleeps until
// something is due, wakes for it in time, and wakes for an event such as the
// window closing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "temp_folder.hpp"
#include "unseen_window.hpp"

namespace {

constexpr float kDelay = 0.6f;

// Quits the game a while after its screen starts: a timer due on a still screen.
class QuitsLater : public engine::Controller {
  public:
    bool quit = false;
    void Start() override {
        invoke("Quit", kDelay, [this] {
            quit = true;
            device().quit();
        });
    }
};

class SleepingLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdltest::useUnseenWindow(folder_);
        engine_.addScene(0, "Still", [this](engine::Scene& scene) {
            scene.createCamera("Main Camera", 5.0f)->background = {0.2f, 0.3f, 0.4f, 1};
            if (withTimer_) later_ = scene.create("Later")->add<QuitsLater>();
        });
        engine_.loadScene(0);
    }
    void TearDown() override { debuglog::setQuiet(false); }

    TempFolder folder_;
    engine::Engine engine_;
    QuitsLater* later_ = nullptr;
    bool withTimer_ = true;
};

// A loop that ran every frame would pass some 36 times before the timer; one
// asleep passes for the scene's first frames, the timer, and little else.
TEST_F(SleepingLoopTest, AStillScreenSleepsUntilItsTimerFallsDue) {
    sdl::SdlApp app(engine_);
    ASSERT_TRUE(app.open());
    const auto start = std::chrono::steady_clock::now();
    app.run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_TRUE(later_->quit) << "the loop ended before its timer";
    EXPECT_GE(seconds, kDelay - 0.05) << "the timer fell due early";
    EXPECT_LE(app.loopPasses(), 8u) << "the loop did not sleep on a still screen";
}

TEST_F(SleepingLoopTest, ASleepingLoopWakesWhenTheWindowCloses) {
    withTimer_ = false;  // nothing is due: only an event wakes it
    sdl::SdlApp app(engine_);
    ASSERT_TRUE(app.open());
    std::thread closer([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    app.run();
    closer.join();
    EXPECT_LE(app.loopPasses(), 8u) << "the loop did not sleep on a still screen";
}

}  // namespace
