// What the renderer is handed: world sprites through the camera in drawing
// order, then the UI, all in top-left pixels, with fills, tints and clips.

#include <map>

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::DrawCommand;
using engine::GameObject;
using engine::Rect;
namespace ui = engine::ui;

// Scene and pictures for the drawing tests. The driver belongs to the base class, so it exists
// before `scene` is built on its engine. Two pictures of different colours let a test tell
// commands apart by picture pointer.
class DrawListTest : public EngineTest {
  protected:
    engine::Scene scene{eng(), 0, "S"};
    Image red{"red", 4, 4, {255, 0, 0, 255}};
    Image blue{"blue", 4, 4, {0, 0, 255, 255}};

    // Creates an object at a world position with a sprite on it. Creation order matters to
    // callers, since it decides between sprites of equal `order`.
    engine::Sprite* sprite(const std::string& name, const Image* picture, int order,
                           engine::Vec3 at) {
        GameObject* o = scene.create(name);
        o->localPosition = at;
        auto* s = o->add<engine::Sprite>();
        s->picture = picture;
        s->order = order;
        return s;
    }
    // The pointers lead into the driver's own command list, so they are good for the scene as it
    // stands now. After changing the scene, call this again, as the tests below do, and don't keep
    // an earlier result.
    std::vector<const DrawCommand*> quadsOf(const Image* picture) {
        std::vector<const DrawCommand*> found;
        for (const auto& c : driver.drawList().commands)
            if (c.kind == DrawCommand::Kind::Quad && c.picture == picture) found.push_back(&c);
        return found;
    }
};

TEST_F(DrawListTest, SpritesDrawByOrderThenByCreationAfterTheCameraBackground) {
    engine::Camera* cam = scene.createCamera("cam", 8);  // 1080 x 1920: 9 x 16 units across
    cam->background = {0.1f, 0.2f, 0.3f, 1};
    sprite("late", &red, 1, {0, 0, 0});
    sprite("early", &blue, 0, {0, 0, 0});
    sprite("sameOrderLater", &blue, 1, {0, 0, 0});
    const auto& commands = driver.drawList().commands;
    // One command for the camera's background, which has no picture, and one for each of the three
    // sprites.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].picture, nullptr);
    EXPECT_EQ(commands[0].color, cam->background);
    // Order 0 goes first although it was created second; of the two with order 1, the red one was
    // created earlier and so is drawn earlier.
    EXPECT_EQ(commands[1].picture, &blue);
    EXPECT_EQ(commands[2].picture, &red);
    EXPECT_EQ(commands[3].picture, &blue);
}

TEST_F(DrawListTest, SpritesLandInTopLeftPixelsThroughTheCamera) {
    scene.createCamera("cam", 8);  // 120 pixels per world unit on 1080 x 1920
    engine::Sprite* s = sprite("piece", &red, 0, {-3.5f, 3.5f, 0});  // the top-left square's centre
    s->color = {1, 1, 1, 0.5f};
    auto quads = quadsOf(&red);
    ASSERT_EQ(quads.size(), 1u);
    const Rect r = quads[0]->rect;
    // An unscaled sprite is one world unit wide, whatever its picture's pixel size. Centred at
    // -3.5 it starts at -4, so its left edge is 540 - 480 = 60; its top edge is at world y 4,
    // which is 960 - 480 = 480 from the top.
    EXPECT_NEAR(r.x, 540 - 4 * 120, 1e-2);
    EXPECT_NEAR(r.y, 960 - 4 * 120, 1e-2) << "y counts down from the top";
    EXPECT_NEAR(r.width, 120, 1e-2);
    EXPECT_NEAR(quads[0]->color.a, 0.5f, 1e-6);
    s->gameObject()->localScale = {2, 2, 1};
    // The list is asked for again because the scale changed: two units at 120 pixels make 240.
    EXPECT_NEAR(quadsOf(&red)[0]->rect.width, 240, 1e-2);
    s->gameObject()->setActive(false);
    EXPECT_TRUE(quadsOf(&red).empty());
}

// Turned half round, the top-left square lands bottom right, still one square wide
// and high: the picture is drawn upright, not mirrored into a negative size.
TEST_F(DrawListTest, AHalfTurnedCameraMirrorsPlacesAndKeepsPicturesUpright) {
    scene.createCamera("cam", 8)->halfTurned = true;
    sprite("piece", &red, 0, {-3.5f, 3.5f, 0});
    auto quads = quadsOf(&red);
    ASSERT_EQ(quads.size(), 1u);
    const Rect r = quads[0]->rect;
    // The half turn takes the centre (-3.5, 3.5) to where (3.5, -3.5) would stand. The left edge
    // is then 3 units right of the middle, 540 + 360 = 900, and the top edge 3 units below it, 960
    // + 360 = 1320.
    EXPECT_NEAR(r.x, 540 + 3 * 120, 1e-2);
    EXPECT_NEAR(r.y, 960 + 3 * 120, 1e-2);
    EXPECT_NEAR(r.width, 120, 1e-2);
    EXPECT_NEAR(r.height, 120, 1e-2);
}

TEST_F(DrawListTest, UiComesAfterTheWorldInTreeOrderAndCanvasOrder) {
    scene.createCamera("cam", 8);
    sprite("piece", &red, 100, {0, 0, 0});
    // The higher canvas is created first, so creation order alone would put its card under the
    // main canvas; the canvas order has to win.
    GameObject* top = scene.createCanvas("Popups", 1);
    GameObject* canvas = scene.createCanvas();
    ui::image(top, "Card", ui::stretch(), &blue);
    ui::image(canvas, "Back", ui::stretch(), &red);
    ui::label(canvas, "Title", ui::at({0.5f, 1}, {0, -100}, {800, 120}), "Checkers", 80);
    const auto& commands = driver.drawList().commands;
    // Camera background, sprite, then Back and Title of the main canvas, then the pop-up's Card.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[1].picture, &red);  // the sprite, whatever its order
    EXPECT_EQ(commands[2].picture, &red);  // the main canvas's back
    EXPECT_EQ(commands[3].kind, DrawCommand::Kind::Text);
    EXPECT_EQ(commands[3].text, "Checkers");
    EXPECT_NEAR(commands[3].fontSize, 80, 1e-3);
    // The title's centre is 100 units below the top edge and its box is 120 high, so it starts at
    // 100 - 60 = 40. At 1080 x 1920 a canvas unit is one pixel, which also keeps the font at 80.
    EXPECT_NEAR(commands[3].rect.y, 40, 1e-3);
    EXPECT_EQ(commands[4].picture, &blue) << "the higher canvas draws last";
}

TEST_F(DrawListTest, ASiblingMovedLastDrawsAboveTheOthers) {
    GameObject* canvas = scene.createCanvas();
    GameObject* popup = ui::image(canvas, "Popup", ui::stretch(), &blue)->gameObject();
    ui::image(canvas, "Row", ui::stretch(), &red);
    // Without this the row, built later, would be drawn over the pop-up, since siblings draw in
    // tree order.
    popup->setAsLastSibling();
    const auto& commands = driver.drawList().commands;
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].picture, &red);
    EXPECT_EQ(commands[1].picture, &blue) << "the pop-up covers the row built after it";
}

TEST_F(DrawListTest, FillAmountCutsTheLevelBar) {
    driver.setScreenSize(540, 960);  // half the reference: canvas units are half pixels
    GameObject* canvas = scene.createCanvas();
    engine::UiImage* bar =
        ui::image(canvas, "LevelProgess", ui::at({0, 0}, {0, 0}, {400, 40}, {0, 0}), &red);
    bar->fillAmount = 0.25f;
    auto quads = quadsOf(&red);
    ASSERT_EQ(quads.size(), 1u);
    // The bar is 400 units, 200 pixels at this scale, and a quarter of that is 50. The source is
    // cut by the same share, so the picture is cropped, not squeezed into the shorter bar.
    EXPECT_NEAR(quads[0]->rect.width, 50, 1e-3);
    EXPECT_NEAR(quads[0]->source.width, 0.25f, 1e-6);
    // The bar stands on the bottom edge and is 40 units, or 20 pixels, high; measured from the top
    // it starts at 940.
    EXPECT_NEAR(quads[0]->rect.y, 960 - 20, 1e-3);
    bar->fillAmount = 0;
    // An empty bar gives no command at all, not one of zero width, so `quads[0]` must not be read
    // in this state.
    EXPECT_TRUE(quadsOf(&red).empty());
    bar->fillAmount = 0.5f;
    bar->fill = engine::UiImage::Fill::Vertical;
    quads = quadsOf(&red);
    EXPECT_NEAR(quads[0]->rect.height, 10, 1e-3);
    // The source rectangle counts from the top of the picture, so a vertical fill that grows from
    // the bottom begins at 0.5. Its height on screen is half of 20 pixels.
    EXPECT_NEAR(quads[0]->source.y, 0.5f, 1e-6) << "the bottom half of the picture";
}

TEST_F(DrawListTest, SlicedPanelsKeepTheirCornersAndClippingCutsChildren) {
    GameObject* canvas = scene.createCanvas();
    engine::UiImage* panel =
        ui::image(canvas, "Panel", ui::at({0, 0}, {0, 0}, {400, 200}, {0, 0}), &red);
    panel->slice = {1, 1, 1, 1};
    panel->sliceScale = 20;  // each picture pixel of border is 20 canvas units
    panel->gameObject()->rect()->clipChildren = true;
    // The child runs from x 300 to 600 while the panel ends at 400, so it sticks out by 200 units
    // and needs the clip.
    ui::image(panel->gameObject(), "Inside", ui::at({0, 0}, {300, 0}, {300, 100}, {0, 0}), &blue);
    auto pieces = quadsOf(&red);
    // Three rows of three: the corners keep their size and the parts between them stretch.
    ASSERT_EQ(pieces.size(), 9u);
    EXPECT_NEAR(pieces[0]->rect.width, 20, 1e-3);
    // The middle piece of a row takes what the two borders leave: 400 - 2 * 20 = 360. In the
    // picture, a border of 1 pixel out of 4 is a source width of 0.25.
    EXPECT_NEAR(pieces[1]->rect.width, 360, 1e-3);
    EXPECT_NEAR(pieces[0]->source.width, 0.25f, 1e-6);
    auto inside = quadsOf(&blue);
    ASSERT_EQ(inside.size(), 1u);
    ASSERT_TRUE(inside[0]->clipped);
    EXPECT_NEAR(inside[0]->clip.width, 400, 1e-3);
    // The clip is the panel's own box, 200 high on the bottom edge of a 1920 screen, so it starts
    // at 1720.
    EXPECT_NEAR(inside[0]->clip.y, 1920 - 200, 1e-3);
}

// Two columns of one table: the long line shrinks both to the size it fits at on
// its own, as the same line alone outside the group does; a group whose lines all
// fit keeps its full size.
TEST_F(DrawListTest, LabelsOfASizeGroupShareTheLargestSizeAllFitAt) {
    driver.setScreenSize(540, 960);  // half the reference: the sizes are pixels
    GameObject* canvas = scene.createCanvas();
    // A group is told by its address alone, so the values don't matter; two separate variables are
    // needed to get two groups.
    const char table = 0, other = 0;  // the groups' addresses
    const auto column = [&](const char* name, engine::Vec2 at, const char* words,
                            const void* group) {
        engine::TextLabel* label =
            ui::label(canvas, name, ui::at({0.5f, 0.5f}, at, {300, 200}), words, 40);
        // With wrapping on, the long line could break into several lines instead of having to
        // shrink to the column's width.
        label->wrap = false;
        label->sizeGroup = group;
        return label->gameObject();
    };
    const GameObject* longLine = column("Long", {-320, 0}, "1. 24x31x22x15x8 29-25", &table);
    const GameObject* shortLine = column("Short", {0, 0}, "2. 8-4", &table);
    const GameObject* alone = column("Alone", {320, 0}, "1. 24x31x22x15x8 29-25", nullptr);
    const GameObject* fitting = column("Fitting", {0, 400}, "3. 4-8", &other);
    // Keyed by object, because the long line and the one outside the group have the same text.
    std::map<const GameObject*, const DrawCommand*> drawn;
    for (const auto& c : driver.drawList().commands)
        if (c.kind == DrawCommand::Kind::Text) drawn[c.object] = &c;
    // Fatal, because looking up a missing label below would insert a null pointer and then
    // dereference it.
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_LT(drawn[alone]->fontSize, 20) << "the long line alone shrinks";
    EXPECT_EQ(drawn[longLine]->fontSize, drawn[alone]->fontSize);
    EXPECT_EQ(drawn[shortLine]->fontSize, drawn[alone]->fontSize);
    EXPECT_EQ(drawn[shortLine]->text, "2. 8-4");
    // 40 units at half scale are 20 pixels: this group is not pulled down by the long line in the
    // other one.
    EXPECT_EQ(drawn[fitting]->fontSize, 20);
}

}  // namespace
}  // namespace enginetest
