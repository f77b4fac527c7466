// Taps reach the topmost interactable element, disabled buttons swallow them,
// and the raw input stays readable by every controller in the same frame.

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Button;
using engine::Controller;
using engine::GameObject;
using engine::Scene;
using engine::Vec2;
namespace ui = engine::ui;

// Reads the raw input the way the match's board input does, every frame.
class BoardReader : public Controller {
  public:
    // Must be set before the first press. Update dereferences it without a check, though only in a
    // frame in which button 0 goes down.
    engine::Camera* cam = nullptr;
    // Holds the count of finished frames at the time of the press, which is the same number a test
    // reads from frameCount() just before the step that runs that frame.
    std::vector<uint64_t> downFrames;
    std::vector<uint64_t> upFrames;
    Vec2 lastWorld{};
    void Update(float) override {
        if (input().mouseButtonDown(0)) {
            downFrames.push_back(engine().frameCount());
            lastWorld = cam->screenPointToRay(input().mouseDownPosition()).origin.xy();
        }
        // Deliberately not an else: a press and a release can arrive in the same frame, and then
        // both have to be recorded.
        if (input().mouseButtonUp(0)) upFrames.push_back(engine().frameCount());
    }
};

// A sprite at the bottom, two centred buttons above it and a caption on the smaller button, all
// under the middle of the screen. One tap at centre() therefore has four things it could land on,
// and the tests change one condition at a time to see which of them reacts.
class TapTest : public EngineTest {
  protected:
    Button* button = nullptr;
    Button* behind = nullptr;
    BoardReader* reader = nullptr;
    // The name of the handler that ran and the frame it ran in. Both buttons write here, so an
    // empty list means neither clicked.
    std::vector<std::pair<std::string, uint64_t>> clicks;

    void SetUp() override {
        eng().addScene(0, "Match", [this](Scene& s) {
            engine::Camera* cam = s.createCamera("Main Camera", 7.4f);
            GameObject* piece = s.create("Piece");
            piece->add<engine::Sprite>();
            reader = s.create("GameLogic")->add<BoardReader>();
            reader->cam = cam;
            GameObject* canvas = s.createCanvas();
            // Creation order matters. The larger button comes first, so the smaller one, added
            // later to the same canvas, lies on top of it. At the centre "Menu" covers "Behind"
            // completely.
            behind = ui::button(canvas, "Behind", ui::at({0.5f, 0.5f}, {0, 0}, {600, 600}), nullptr,
                                [this] { clicks.emplace_back("behind", eng().frameCount()); });
            button = ui::button(canvas, "Menu", ui::at({0.5f, 0.5f}, {0, 0}, {200, 200}), nullptr,
                                [this] { clicks.emplace_back("menu", eng().frameCount()); });
            // The caption stretches over the whole button and is its child, so a tap on the text
            // has to find its way up to the button.
            ui::label(button->gameObject(), "Caption", ui::stretch(), "Menu");
        });
        eng().loadScene(0);
        // From here on the builder above has run, and the tests may use button, behind and reader.
        driver.step();
    }
    Vec2 centre() const { return {540, 960}; }
};

TEST_F(TapTest, ATapOnAButtonAboveASpriteGoesToTheButtonAndTheRawInputIsStillReadable) {
    // Read before the tap, because the tap takes two frames: the press is seen in this one and the
    // release in the next. That is why two steps follow.
    const uint64_t pressFrame = eng().frameCount();
    driver.tap(centre());
    driver.step(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "menu") << "the topmost button, through its caption";
    EXPECT_EQ(clicks[0].second, pressFrame + 1) << "a click is a press and a release";
    EXPECT_EQ(reader->downFrames, (std::vector<uint64_t>{pressFrame}));
    EXPECT_EQ(reader->upFrames, (std::vector<uint64_t>{pressFrame + 1}));
    // This camera looks at the world origin through the middle of the screen, so the recorded ray
    // starts at x = y = 0.
    EXPECT_NEAR(reader->lastWorld.x, 0, 1e-4);
    EXPECT_NEAR(reader->lastWorld.y, 0, 1e-4);
}

TEST_F(TapTest, APressAndReleaseInOneFrameClickInThatFrameAndAreSeenRaw) {
    // Feeds the input directly rather than through driver.tap(), which would put the release into
    // the following frame.
    eng().input().mousePressed(0, centre());
    eng().input().mouseReleased(0, centre());
    const uint64_t frame = eng().frameCount();
    driver.step();
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].second, frame);
    EXPECT_EQ(reader->downFrames, (std::vector<uint64_t>{frame}));
}

TEST_F(TapTest, ADisabledButtonLooksDisabledAndSwallowsTaps) {
    button->interactable = false;
    driver.tap(centre());
    driver.step(2);
    EXPECT_TRUE(clicks.empty()) << "neither the disabled button nor the one behind it acts";
    EXPECT_EQ(reader->downFrames.size(), 1u) << "the raw input is there all the same";

    const engine::DrawList& list = driver.drawList();
    // Both start out false, so a caption or face that is not drawn at all fails the test as well.
    bool dimmedCaption = false, darkenedFace = false;
    for (const auto& c : list.commands) {
        if (c.kind == engine::DrawCommand::Kind::Text && c.text == "Menu")
            dimmedCaption = c.color.r < 1 && c.color.a == 1;
        // Compares the drawn red with the image's own colour: a face of red 0.8 has to be drawn at
        // 0.4 or less. The 1e-4 absorbs float rounding.
        if (c.kind == engine::DrawCommand::Kind::Quad && c.object == button->gameObject())
            darkenedFace = c.color.r <= 0.5f * button->get<engine::UiImage>()->color.r + 1e-4f;
    }
    EXPECT_TRUE(darkenedFace) << "the button's face darkens";
    EXPECT_TRUE(dimmedCaption)
        << "its caption dims with it but stays opaque, to be read on the darker face";

    button->interactable = true;
    driver.tap(centre());
    driver.step(2);
    // Exactly one click: the tap swallowed while the button was disabled is not delivered late.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(TapTest, AHiddenButtonLetsTapsThroughToTheOneBehind) {
    // Inactive differs from not interactable: a disabled button still blocks the one behind it, an
    // inactive one is not there to be hit.
    button->gameObject()->setActive(false);
    driver.tap(centre());
    driver.step(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "behind");
}

TEST_F(TapTest, ReleasingAwayFromTheButtonCancelsTheClick) {
    eng().input().mousePressed(0, centre());
    driver.step();
    EXPECT_TRUE(button->pressed());
    // Outside both buttons. "Menu" covers x 440 to 640 and y 860 to 1060, "Behind" x 240 to 840
    // and y 660 to 1260, so neither may take the release for a click of its own.
    eng().input().mouseMoved({900, 1700});
    eng().input().mouseReleased(0, {900, 1700});
    driver.step();
    EXPECT_FALSE(button->pressed());
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TapTest, TouchesTapLikeTheMouse) {
    driver.touchTap(centre());
    driver.step(2);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].first, "menu");
}

// A touch the device takes away (a system gesture, a call) is no tap: the button
// lets go without a click. A touch cancelled in the frame it began is still seen
// beginning first, as a short tap is; either way it is gone the frame after.
TEST_F(TapTest, ACancelledTouchOnAButtonClicksNothing) {
    for (const bool sameFrame : {false, true}) {
        // 4 is the touch's id, while touch(0) below takes a position in the list. The second pass
        // can reuse the id because the first touch has left the list by then.
        eng().input().touchBegan(4, centre());
        if (sameFrame) eng().input().touchCanceled(4);
        driver.step();
        EXPECT_TRUE(button->pressed()) << sameFrame;
        if (!sameFrame) eng().input().touchCanceled(4);
        driver.step();
        ASSERT_EQ(eng().input().touchCount(), 1) << sameFrame;
        EXPECT_EQ(eng().input().touch(0).phase, engine::TouchPhase::Canceled) << sameFrame;
        EXPECT_FALSE(button->pressed()) << sameFrame;
        driver.step();
        EXPECT_EQ(eng().input().touchCount(), 0) << sameFrame;
        // The list is not cleared between passes, so the second check covers both.
        EXPECT_TRUE(clicks.empty()) << sameFrame;
    }
}

TEST_F(TapTest, APanelImageShieldsTheButtonsBeneathIt) {
    GameObject* canvas = eng().find("Canvas");
    // Added after the buttons and therefore above them. It has no handler; being in front is
    // enough to stop the tap.
    ui::image(canvas, "PausePopUp", ui::stretch(), nullptr, {0, 0, 0, 0.6f});
    driver.tap(centre());
    driver.step(2);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(TapTest, AButtonCanLoadASceneFromItsHandler) {
    eng().addScene(1, "MainMenu", [](Scene& s) { s.create("Menu"); });
    // Replaces the handler from SetUp, so this click is not recorded in clicks. The handler runs
    // while its own button belongs to the scene being left. The third step below leaves a frame
    // for the load after the release.
    button->onClick = [this] { eng().loadScene("MainMenu"); };
    driver.tap(centre());
    driver.step(3);
    EXPECT_EQ(eng().sceneName(), "MainMenu");
}

TEST_F(EngineTest, SlidersFollowTheirValueAndTheFinger) {
    engine::Scene scene(eng(), 0, "S");
    GameObject* canvas = scene.createCanvas();
    // Anchored and pivoted at the bottom left, the slider spans x 100 to 500 and y 100 to 150. A
    // value of 0.25 fills 0.25 * 400 = 100 units.
    engine::Slider* slider = ui::slider(
        canvas, "Music", ui::at({0, 0}, {100, 100}, {400, 50}, {0, 0}), nullptr, nullptr);
    float reported = -1;
    slider->onValueChanged = [&](float v) { reported = v; };
    slider->value = 0.25f;
    driver.drawList();
    EXPECT_NEAR(slider->fillRect->canvasRect().width, 100, 1e-3);

    // (400 - 100) / 400 = 0.75, which makes the fill 300 wide.
    driver.tap({400, 125});
    driver.step(2);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
    EXPECT_NEAR(reported, 0.75f, 1e-4);
    EXPECT_NEAR(slider->fillRect->canvasRect().width, 300, 1e-3);

    slider->interactable = false;
    // Would set (150 - 100) / 400 = 0.125 if the slider still listened.
    driver.tap({150, 125});
    driver.step(2);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4);
}

class TextFieldTest : public EngineTest {
  protected:
    engine::InputField* field = nullptr;
    std::vector<std::string> confirmed;
    // Counts the S presses that reach the game. It stays 0 as long as the focused field keeps the
    // keyboard to itself.
    int screenshotKeys = 0;

    void SetUp() override {
        struct ScreenshotKey : Controller {
            // Points at the fixture's counter, because the controller is built anew each time the
            // scene loads.
            int* count;
            explicit ScreenshotKey(int* c) : count(c) {}
            void Update(float) override {
                if (input().keyDown(engine::Key::S)) ++*count;
            }
        };
        eng().addScene(0, "Settings", [this](Scene& s) {
            s.create("Screenshot")->add<ScreenshotKey>(&screenshotKeys);
            GameObject* canvas = s.createCanvas();
            field = ui::inputField(canvas, "Name", ui::at({0.5f, 0.5f}, {0, 0}, {600, 120}),
                                   nullptr, "Enter User Name", 44, 8);
            field->onEndEdit = [this](const std::string& text) { confirmed.push_back(text); };
        });
        eng().loadScene(0);
        driver.step();
    }
};

TEST_F(TextFieldTest, TypingFillsTheFieldUpToItsLimitAndEnterConfirms) {
    driver.tap({540, 960});
    driver.step(2);
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(eng().wantsTextInput());
    driver.typeText("Sasha");
    // Order matters: Backspace has to remove the "a" of "Sasha", leaving "Sash" and room for four
    // more units. Applied after all the text it would leave "Sashass" instead.
    driver.pressKey(engine::Key::Backspace);
    driver.typeText("ssss\xC3\xA9zzz");  // "é" counts as one unit; the limit of 8 cuts the rest
    driver.step(3);
    EXPECT_EQ(field->text, "Sashssss");
    EXPECT_EQ(field->textLabel->text, "Sashssss");
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(screenshotKeys, 0) << "keys typed into the field are not the game's keys";

    driver.pressKey(engine::Key::Return);
    driver.step();
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(confirmed, (std::vector<std::string>{"Sashssss"}));
}

TEST_F(TextFieldTest, ATapElsewhereConfirmsAndControlCharactersAreRefused) {
    driver.tap({540, 960});
    // The literal is split because a hex escape takes every hex digit that follows: "\x7FD" would
    // be read as one escape. Tab, newline, DEL and the byte FF, which is not valid UTF-8, are
    // dropped and the letters around them stay.
    driver.typeText(
        "A\tB\nC\x7F"
        "D\xFF"
        "E");
    driver.step(3);
    EXPECT_EQ(field->text, "ABCDE");
    // Outside the field, which spans x 240 to 840 and y 900 to 1020.
    driver.tap({100, 100});
    driver.step(2);
    EXPECT_FALSE(field->focused());
    EXPECT_EQ(confirmed, (std::vector<std::string>{"ABCDE"}));
    driver.pressKey(engine::Key::S);
    driver.step();
    EXPECT_EQ(screenshotKeys, 1) << "without focus the keys are the game's again";
}

TEST_F(TextFieldTest, ThePlaceholderShowsOnlyWhileTheTextIsEmpty) {
    driver.drawList();
    EXPECT_TRUE(field->placeholder->enabled());
    field->text = "Ann";
    // Text assigned directly shows up in the label and the placeholder once the screen is drawn,
    // hence the call before the checks.
    driver.drawList();
    EXPECT_FALSE(field->placeholder->enabled());
    EXPECT_EQ(field->textLabel->text, "Ann");
}

// A phone's own text box hands over its whole text after every change.
TEST_F(TextFieldTest, ReplacingTheTextKeepsTypingsRulesAndReportsOnlyChanges) {
    std::vector<std::string> changes;
    field->onValueChanged = [&](const std::string& text) { changes.push_back(text); };
    // Each face takes four bytes in UTF-8 but two units in UTF-16. The limit counts the latter, so
    // all 16 bytes fit into 8 units.
    const std::string kFourFaces =
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80";
    struct Case {
        std::string given;
        std::string kept;
    };
    const Case cases[] = {
        {"Sasha", "Sasha"},
        {"Sasha", "Sasha"},              // unchanged: not reported
        {"Sa\tsh\na", "Sasha"},          // control characters refused
        {"Alexandrina", "Alexandr"},     // the limit of 8 cuts the rest
        {kFourFaces + "x", kFourFaces},  // a face is 2 units: 4 fill the 8
        {"", ""},
    };
    for (const Case& c : cases) {
        field->replaceText(c.given);
        EXPECT_EQ(field->text, c.kept) << c.given;
        // Checked without a drawList() in between: replaceText() updates the label itself.
        EXPECT_EQ(field->textLabel->text, c.kept) << c.given;
    }
    // Six texts, four reports. The comparison is made after cleaning: "Sa\tsh\na" becomes "Sasha",
    // which is already there, and so counts as no change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Sasha", "Alexandr", kFourFaces, ""}));
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(TextFieldTest, LeavingTheSceneDropsTheFocusWithoutConfirming) {
    driver.tap({540, 960});
    driver.step(2);
    ASSERT_TRUE(field->focused());
    eng().loadScene(0);
    driver.step();
    EXPECT_FALSE(eng().wantsTextInput());
    // The list lives in the fixture and survives the reload, so a confirmation sent while the old
    // field was torn down would show here.
    EXPECT_TRUE(confirmed.empty());
}

}  // namespace
}  // namespace enginetest
