// Where rectangles land: the canvas scaler over several screens, anchors and
// offsets inside parents, pivots and scales.

#include <cmath>

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// The failures are reported at these lines whoever calls, so the text in what has to tell which
// rectangle was wrong. Each side may be off by a thousandth of a unit.
void expectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

struct ScreenCase {
    int width, height;
    // The smaller of width / 1080 and height / 1920, so the 1080 x 1920 reference fits on the
    // screen whole and the other direction gains units.
    float scale;      // pixels per canvas unit
    // The screen size divided by scale: at least 1080 x 1920 in both directions, and exactly that
    // in one of them.
    Vec2 canvasSize;  // canvas units
};

class CanvasScalerTest : public EngineTest, public ::testing::WithParamInterface<ScreenCase> {};

// A button anchored to the top-right corner 40 units in, 200 x 100; a bar
// stretched along the bottom with 20 units of margin, 80 high; a centred panel.
TEST_P(CanvasScalerTest, AnchorsAndOffsetsPlaceRectanglesWhereTheScalerSays) {
    const ScreenCase c = GetParam();
    driver.setScreenSize(c.width, c.height);
    engine::Scene scene(eng(), 0, "S");
    engine::GameObject* canvas = scene.createCanvas();
    // The arguments are anchor, position, size and pivot. With anchor and pivot both at the top
    // right, the position is the gap between the two corners.
    auto* corner = engine::ui::element(canvas, "Corner",
                                       engine::ui::at({1, 1}, {-40, -40}, {200, 100}, {1, 1}))
                       ->rect();
    // Two anchors and two offsets: the left edge lies 20 right of the parent's left, the right
    // edge 20 short of its right, and the top 100 above the bottom, which leaves a height of 80.
    auto* bar = engine::ui::element(canvas, "Bar",
                                    engine::ui::corners({0, 0}, {1, 0}, {20, 20}, {-20, 100}))
                    ->rect();
    auto* panel =
        engine::ui::element(canvas, "Panel", engine::ui::at({0.5f, 0.5f}, {0, 0}, {800, 600}))
            ->rect();

    EXPECT_NEAR(canvas->get<engine::Canvas>()->scaleFactor(), c.scale, 1e-5);
    const Vec2 size = canvas->get<engine::Canvas>()->size();
    EXPECT_NEAR(size.x, c.canvasSize.x, 1e-2);
    EXPECT_NEAR(size.y, c.canvasSize.y, 1e-2);
    EXPECT_NEAR(canvas->rect()->height(), c.canvasSize.y, 1e-2)
        << "screens read the canvas height from its rectangle";

    const float w = c.canvasSize.x, h = c.canvasSize.y, s = c.scale;
    // The top right corner lies at (w - 40, h - 40), and taking off the size of 200 x 100 gives
    // the origin. On 540 x 960 that is (840, 1780) in canvas units and (420, 890) in pixels.
    expectRect(corner->canvasRect(), {w - 240, h - 140, 200, 100}, "corner");
    expectRect(bar->canvasRect(), {20, 20, w - 40, 80}, "bar");
    expectRect(panel->canvasRect(), {w / 2 - 400, h / 2 - 300, 800, 600}, "panel");
    expectRect(corner->screenRect(), {(w - 240) * s, (h - 140) * s, 200 * s, 100 * s},
               "corner on screen");
    // The corner stays glued to the corner of the real screen, whatever its shape.
    EXPECT_NEAR(corner->screenRect().xMax(), static_cast<float>(c.width) - 40 * s, 1e-2);
    EXPECT_NEAR(corner->screenRect().yMax(), static_cast<float>(c.height) - 40 * s, 1e-2);
}

// For 1920 x 1080 the ratios are 1.78 and 0.5625. The smaller one wins, so the canvas is 1920 high
// and about 3413 wide.
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScalerTest,
    ::testing::Values(ScreenCase{1080, 1920, 1.0f, {1080, 1920}},
                      ScreenCase{540, 960, 0.5f, {1080, 1920}},
                      ScreenCase{1080, 2340, 1.0f, {1080, 2340}},  // 9:19.5, taller
                      ScreenCase{1536, 2048, 2048.0f / 1920, {1536 * 1920.0f / 2048, 1920}},  // 3:4
                      ScreenCase{1920, 1080, 1080.0f / 1920, {1920 * 1920.0f / 1080, 1920}}));

// A canvas that turns sideways takes its reference on its side on a screen wider
// than high, so its units keep their size there; the elements of its arrangement
// stand in their sideways places there and go back upright when the screen does.
TEST_F(EngineTest, ATurningCanvasAndItsArrangementFollowTheScreen) {
    struct Turn {
        int width, height;
        float scale;
        bool sideways;
    };
    engine::GameObject* canvas = nullptr;
    RectTransform* undo = nullptr;
    RectTransform* fixed = nullptr;
    eng().addScene(0, "S", [&](engine::Scene& scene) {
        canvas = scene.createCanvas();
        // Swaps the reference to 1920 x 1080 on wide screens. On 2532 x 1170 the scale is then
        // min(1.319, 1.083) = 1.083; with the upright reference it would drop to about 0.61.
        canvas->get<engine::Canvas>()->turnsSideways = true;
        engine::GameObject* button =
            engine::ui::element(canvas, "Undo", engine::ui::at({1, 0}, {-150, 150}, {200, 200}));
        // Gives the button a second placement beside its upright one: at mid-height on the right
        // edge instead of near the bottom right corner.
        engine::ui::sideways(button, engine::ui::at({1, 0.5f}, {-150, 0}, {200, 200}));
        undo = button->rect();
        fixed =
            engine::ui::element(canvas, "Fixed", engine::ui::at({0, 1}, {100, -100}, {100, 100}))
                ->rect();
    });
    eng().loadScene(0);
    driver.step();
    // Two upright and two sideways screens. The last is upright again, which shows that the first
    // placement was kept and comes back.
    for (const Turn& t : {Turn{1080, 1920, 1, false}, Turn{2532, 1170, 1170.0f / 1080, true},
                          Turn{1920, 1440, 1, true}, Turn{540, 960, 0.5f, false}}) {
        driver.setScreenSize(t.width, t.height);
        // The arrangement gets a frame to notice the new screen shape before anything is measured.
        driver.step();
        const std::string what = std::to_string(t.width) + "x" + std::to_string(t.height);
        EXPECT_NEAR(canvas->get<engine::Canvas>()->scaleFactor(), t.scale, 1e-5) << what;
        const Vec2 size = canvas->get<engine::Canvas>()->size();
        const Vec2 middle = t.sideways ? Vec2{size.x - 150, size.y / 2} : Vec2{size.x - 150, 150};
        // The middle less half of 200 in each direction. On 1920 x 1440 the middle is (1770, 720),
        // so the rectangle starts at (1670, 620).
        expectRect(undo->canvasRect(), {middle.x - 100, middle.y - 100, 200, 200}, what);
        expectRect(fixed->canvasRect(), {50, size.y - 150, 100, 100},
                   what + ": an element left out of the arrangement keeps its place");
    }
}

TEST_F(EngineTest, TheOtherScaleModesCropOrBlend) {
    driver.setScreenSize(1080, 2340);  // 1 across, 1.21875 down
    auto* canvas = eng().createObject("Canvas")->add<engine::Canvas>();
    canvas->mode = engine::Canvas::ScaleMode::Shrink;
    // Shrink takes the larger of the two ratios. The canvas is then about 886 units wide, less
    // than the reference's 1080.
    EXPECT_NEAR(canvas->scaleFactor(), 1.21875f, 1e-5);
    EXPECT_NEAR(canvas->size().x, 1080 / 1.21875f, 1e-2) << "the sides are cropped";
    canvas->mode = engine::Canvas::ScaleMode::MatchWidthOrHeight;
    canvas->match = 0.5f;
    // The blend is geometric: sqrt(1 * 1.21875) is about 1.1040, where a plain average would give
    // 1.1094. The tolerance is tight enough to tell them apart.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(1.21875f), 1e-5);
    canvas->match = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 1, 1e-5);
}

TEST_F(EngineTest, ChildrenLayOutInsideTheirParentAndScaleAboutTheirPivot) {
    engine::Scene scene(eng(), 0, "S");
    engine::GameObject* canvas = scene.createCanvas();
    engine::GameObject* panel =
        engine::ui::element(canvas, "Panel", engine::ui::at({0.5f, 0.5f}, {0, 0}, {600, 400}));
    // The panel spans x 240 to 840 and y 760 to 1160. The box takes its left half less 10 on every
    // side: x 250 to 530 and y 770 to 1150.
    auto* box = engine::ui::element(panel, "Box",
                                    engine::ui::corners({0, 0}, {0.5f, 1}, {10, 10}, {-10, -10}))
                    ->rect();
    expectRect(box->canvasRect(), {250, 770, 280, 380}, "box in panel");

    // The screens slide boxes by moving both offsets.
    box->offsetMin.x -= 600;
    // Both offsets move by the same amount. Moving one alone would change the width.
    box->offsetMax.x -= 600;
    expectRect(box->canvasRect(), {-350, 770, 280, 380}, "box slid left");

    // Scaling the panel by 0.5 about its centre shrinks the box towards it.
    panel->localScale = {0.5f, 0.5f, 1};
    // With the slide undone the box is back at (250, 770). Halving its distance to the panel's
    // centre (540, 960) gives 540 - 290 / 2 = 395 and 960 - 190 / 2 = 865, and its size halves
    // too.
    box->offsetMin.x += 600;
    box->offsetMax.x += 600;
    expectRect(box->canvasRect(), {395, 865, 140, 190}, "box in half-size panel");
}

// The two offsets are what is stored; size and position are derived from them. The size is
// offsetMax - offsetMin, and the position is offsetMin + size * pivot, here (10, -110 + 100). Each
// setter has to leave the other derived value unchanged.
TEST_F(EngineTest, DerivedPositionAndSizeKeepTheFourNumbersConsistent) {
    RectTransform r;
    r.pivot = {0, 1};
    r.offsetMin = {10, -110};
    r.offsetMax = {210, -10};
    EXPECT_EQ(r.sizeDelta(), (Vec2{200, 100}));
    EXPECT_EQ(r.anchoredPosition(), (Vec2{10, -10}));
    r.setSizeDelta({100, 50});
    EXPECT_EQ(r.offsetMin, (Vec2{10, -60})) << "the pivot (top left) stays put";
    EXPECT_EQ(r.offsetMax, (Vec2{110, -10}));
    r.setAnchoredPosition({0, 0});
    EXPECT_EQ(r.offsetMin, (Vec2{0, -50}));
    EXPECT_EQ(r.offsetMax, (Vec2{100, 0}));
}

}  // namespace
}  // namespace enginetest
