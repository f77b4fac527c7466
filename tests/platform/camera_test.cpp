// The match camera: fitted as the match screen fits it, the ray under a screen
// point lands on the square the board places there, at several screen shapes.

#include <cmath>

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Vec2;
using engine::Vec3;

struct Shape {
    int width, height;
};

class CameraSquaresTest : public EngineTest, public ::testing::WithParamInterface<Shape> {
  protected:
    engine::Camera* cam = nullptr;
    void SetUp() override {
        driver.setScreenSize(GetParam().width, GetParam().height);
        engine::Scene scene(eng(), 0, "GameScene");
        cam = scene.createCamera("Main Camera");
        // The match's fit: half-width 4.1625 on screens up to 9:16.
        cam->orthographicSize = 4.1625f / std::min(cam->aspect(), 0.5625f);
    }
};

// Square (x, y) is centred at world (x - 3.5, y - 3.5).
Vec2 squareCentre(int x, int y) {
    return {static_cast<float>(x) - 3.5f, static_cast<float>(y) - 3.5f};
}

// Also with the view turned half round, where each square stands where its mirror
// square stood.
TEST_P(CameraSquaresTest, TheRayUnderEachSquareCentreFindsThatSquare) {
    for (bool turned : {false, true}) {
        for (int x = 0; x < 8; ++x) {
            for (int y = 0; y < 8; ++y) {
                cam->halfTurned = false;
                const Vec2 mirror = squareCentre(7 - x, 7 - y);
                const Vec2 mirrorScreen = cam->worldToScreenPoint({mirror.x, mirror.y, 0});
                cam->halfTurned = turned;
                const Vec2 centre = squareCentre(x, y);
                const Vec2 screen = cam->worldToScreenPoint({centre.x, centre.y, 0});
                const Vec3 world = cam->screenPointToRay(screen).origin;
                EXPECT_EQ(static_cast<int>(std::floor(world.x + 4)), x) << x << "," << y;
                EXPECT_EQ(static_cast<int>(std::floor(world.y + 4)), y) << x << "," << y;
                if (turned) {
                    EXPECT_NEAR(screen.x, mirrorScreen.x, 1e-2) << x << "," << y;
                    EXPECT_NEAR(screen.y, mirrorScreen.y, 1e-2) << x << "," << y;
                }
            }
        }
    }
}

TEST_P(CameraSquaresTest, TheBoardFitsTheViewAndTheScreenCentreIsTheBoardCentre) {
    const engine::Rect view = cam->visibleWorld();
    EXPECT_LE(view.x, -4.0f);
    EXPECT_GE(view.xMax(), 4.0f);
    EXPECT_LE(view.y, -4.0f);
    EXPECT_GE(view.yMax(), 4.0f);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    const Vec3 middle = cam->screenPointToRay({w / 2, h / 2}).origin;
    EXPECT_NEAR(middle.x, 0, 1e-4);
    EXPECT_NEAR(middle.y, 0, 1e-4);
    // Off the board: the left screen edge maps below square 0.
    const Vec3 left = cam->screenPointToRay({0, h / 2}).origin;
    EXPECT_LT(std::floor(left.x + 4), 0);
}

INSTANTIATE_TEST_SUITE_P(Aspects, CameraSquaresTest,
                         ::testing::Values(Shape{1080, 1920}, Shape{1080, 2340}, Shape{1536, 2048},
                                           Shape{540, 960}, Shape{1920, 1080}));

TEST_F(EngineTest, TheCameraFitMatchesTheMatchScreensNumbers) {
    struct Case {
        int width, height;
        float halfHeight;
    };
    for (const Case c :
         {Case{900, 1950, 9.01875f}, Case{900, 1600, 7.4f}, Case{1200, 1600, 7.4f}}) {
        driver.setScreenSize(c.width, c.height);
        engine::Camera* cam = eng().createObject("cam")->add<engine::Camera>();
        cam->orthographicSize = 4.1625f / std::min(cam->aspect(), 0.5625f);
        EXPECT_NEAR(cam->orthographicSize, c.halfHeight, 1e-3) << c.width << "x" << c.height;
    }
}

TEST_F(EngineTest, AViewportLimitsTheCameraToPartOfTheScreen) {
    engine::Camera* cam = eng().createObject("cam")->add<engine::Camera>();
    cam->viewport = {0, 0, 1, 0.5f};  // the bottom half of 1080 x 1920
    EXPECT_NEAR(cam->aspect(), 1080.0f / 960.0f, 1e-5);
    const Vec3 top = cam->screenPointToRay({540, 960}).origin;
    EXPECT_NEAR(top.y, cam->orthographicSize, 1e-4);
}

}  // namespace
}  // namespace enginetest
