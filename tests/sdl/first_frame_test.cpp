// A screen opened from another is drawn for the first time once its controllers
// have started: a panel its Start hides, or a picture its Start fills in, never
// shows as laid out, not even for one frame.

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <string>

#include "platform/log.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"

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
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        debuglog::setQuiet(true);
        storage::overrideFolder(folder_.path());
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

    Rgba centreOfWindow(sdl::SdlApp& app) {
        engine_.requestScreenshot("shot.png");
        EXPECT_TRUE(app.frame(1.0f / 60));
        app.waitForScreenshots();
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(folder_.file("shot.png").c_str(), &w, &h, &channels, 4);
        if (data == nullptr) {
            ADD_FAILURE() << "no screenshot was written";
            return {};
        }
        const unsigned char* p = data + (static_cast<size_t>(h / 2) * w + w / 2) * 4;
        const Rgba centre{p[0], p[1], p[2], p[3]};
        stbi_image_free(data);
        return centre;
    }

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
