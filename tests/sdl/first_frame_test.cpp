// A screen opened from another is drawn for the first time once its controllers
// have started: a panel its Start hides, or a picture its Start fills in, never
// shows as laid out, not even for one frame.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/sdl_app.hpp"
#include "temp_folder.hpp"
#include "unseen_window.hpp"

namespace {

// Sets the picture of the screen's sprite when the screen starts, as the main
// menu fills in the player's avatar.
class FillsIn : public engine::Controller {
  public:
    engine::Sprite* sprite = nullptr;
    void Start() override { sprite->picture = engine().assets().picture("filled"); }
};

// Opens scene 1 from its Update when told to, as a button would.
class Opener : public engine::Controller {
  public:
    bool go = false;
    void Update(float) override {
        if (go) loadScene(1);
        go = false;
    }
};

void layoutPicture(engine::Scene& scene, const char* picture) {
    scene.createCamera("Main Camera", 5.0f)->background = {0, 0, 0, 1};
    auto* sprite = scene.create("Shown")->add<engine::Sprite>();
    sprite->picture = scene.engine().assets().picture(picture);
    sprite->size = {10, 10};
}

class FirstFrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sdltest::useUnseenWindow(folder_);
        engine_.assets().addPicture(Image("before", 4, 4, {0, 0, 255, 255}));
        engine_.assets().addPicture(Image("laid_out", 4, 4, {255, 0, 0, 255}));
        engine_.assets().addPicture(Image("filled", 4, 4, {0, 255, 0, 255}));
        engine_.addScene(0, "First", [this](engine::Scene& scene) {
            layoutPicture(scene, "before");
            opener_ = scene.create("Opener")->add<Opener>();
        });
        engine_.addScene(1, "Next", [](engine::Scene& scene) {
            layoutPicture(scene, "laid_out");
            scene.create("Filler")->add<FillsIn>()->sprite =
                scene.engine().find("Shown")->get<engine::Sprite>();
        });
        engine_.loadScene(0);
    }

    Rgba centreOfWindow(sdl::SdlApp& app) { return sdltest::centreOfWindow(engine_, app, folder_); }

    TempFolder folder_;
    engine::Engine engine_;
    Opener* opener_ = nullptr;
};

TEST_F(FirstFrameTest, TheNextScreenIsFirstDrawnAsItsStartLeftIt) {
    sdl::SdlApp app(engine_, {.width = 100, .height = 100});
    ASSERT_TRUE(app.open());
    ASSERT_TRUE(app.frame(1.0f / 60));
    const uint64_t drawn = app.framesDrawn();
    EXPECT_EQ(drawn, 1u);

    opener_->go = true;
    ASSERT_TRUE(app.frame(1.0f / 60));
    ASSERT_EQ(engine_.sceneName(), "Next");
    EXPECT_FALSE(engine_.sceneStarted());
    EXPECT_EQ(app.framesDrawn(), drawn) << "the window keeps the last picture";

    EXPECT_EQ(centreOfWindow(app), (Rgba{0, 255, 0, 255}));
    EXPECT_TRUE(engine_.sceneStarted());
    EXPECT_EQ(app.framesDrawn(), drawn + 1);
}

}  // namespace
