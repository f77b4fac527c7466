// Frames on demand: the engine asleep on a still scene, awake for each thing
// that moves or falls due, and the steps a loop takes between frames.

#include <cctype>
#include <cmath>
#include <functional>
#include <ostream>

#include "engine_fixture.hpp"
#include "platform/engine/frame_pacing.hpp"

namespace enginetest {
namespace {

using engine::kMoving;
using engine::kStill;

// The length of one headless step; the caret's expected time below is worked out from it.
constexpr float kFrame = 1.0f / 60.0f;

// A controller that moves for as long as a test says.
class Mover : public engine::Controller {
  public:
    // Tests set this directly; the engine reads it through `nextChangeIn` when it is asked for its
    // next frame. It starts still, so the mover keeps nothing awake until told to.
    double answer = kStill;
    double nextChangeIn() const override { return answer; }
};

// A scene in which nothing moves, with one of each thing that could. The public part is there for
// the `Awake` cases: their lambdas are not members of the fixture, so they can't reach the
// protected `eng()` and `driver` of the base class and go through `game()` and `drive()`.
class FramesOnDemandTest : public EngineTest {
  public:
    engine::Engine& game() { return eng(); }
    engine::HeadlessDriver& drive() { return driver; }
    Mover* mover = nullptr;
    engine::GameObject* root = nullptr;
    engine::InputField* field = nullptr;
    engine::AnimatedPicture* picture = nullptr;
    Image frameA{"a", 1, 1}, frameB{"b", 1, 1};

  protected:
    void SetUp() override {
        // The builder fills the fixture's pointers when the scene opens, not when it is added, so
        // they are null until the steps at the end of `SetUp`.
        eng().addScene(0, "Still", [this](engine::Scene& s) {
            root = s.create("Root");
            mover = root->add<Mover>();
            engine::GameObject* canvas = s.createCanvas();
            field = engine::ui::inputField(canvas, "Field", engine::ui::stretch(), nullptr, "");
            engine::UiImage* image =
                engine::ui::image(canvas, "Picture", engine::ui::stretch(), nullptr);
            picture = image->gameObject()->add<engine::AnimatedPicture>();
            // The last value tells whether the state loops. "Held" loops too, but over a single
            // picture, so nothing ever changes on screen.
            picture->addState({"Blink", {&frameA, &frameB}, 12, true});
            picture->addState({"Once", {&frameA, &frameB}, 12, false});
            picture->addState({"Held", {&frameA}, 12, true});
        });
        eng().loadScene(0);
        // `loadScene` leaves the opening to a coming frame. These two steps open the scene and let
        // it settle, and they count in the caret case below, so changing their number changes its
        // expected time.
        driver.step(2);
    }
};

TEST_F(FramesOnDemandTest, AStillSceneNeedsNoFrameUntilInput) {
    EXPECT_EQ(eng().nextFrameIn(), kStill);
    // Half a second of frames, to show that running frames does not itself give a reason for more.
    driver.step(30);
    EXPECT_EQ(eng().nextFrameIn(), kStill) << "frames of a still scene woke something";
}

// Each thing that moves or is due, set up on the still scene, with the answer
// the loop must get: at once, or at the due time.
struct Awake {
    // Printed on failure and also turned into the test's name, so its letters and digits must
    // differ from those of the other cases.
    const char* what;
    std::function<void(FramesOnDemandTest&)> arrange;
    double expected;  // seconds; kMoving for the next frame
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of `Awake`. Without
// it a parameter would be printed as raw bytes.
void PrintTo(const Awake& awake, std::ostream* out) {
    *out << awake.what;
}

class AwakeTest : public FramesOnDemandTest, public ::testing::WithParamInterface<Awake> {};

// The fixture's scene is already open and still when `arrange` runs, so whatever the engine
// answers comes from that one arrangement.
TEST_P(AwakeTest, TheEngineAsksForItsFrame) {
    GetParam().arrange(*this);
    const double answer = eng().nextFrameIn();
    // `kStill` is a marker and not a time to be near to, so it is compared exactly; due times get
    // a tolerance for the clock's rounding.
    if (GetParam().expected == kStill)
        EXPECT_EQ(answer, kStill) << GetParam().what;
    else
        EXPECT_NEAR(answer, GetParam().expected, 1e-4) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    EachThingThatMovesOrIsDue, AwakeTest,
    ::testing::Values(
        Awake{"a component that animates", [](FramesOnDemandTest& s) { s.mover->answer = kMoving; },
              kMoving},
        Awake{"a component's next change", [](FramesOnDemandTest& s) { s.mover->answer = 0.75; },
              0.75},
        Awake{"a timer", [](FramesOnDemandTest& s) { s.mover->invoke("Later", 2.5f, [] {}); }, 2.5},
        Awake{"a cancelled timer",
              [](FramesOnDemandTest& s) {
                  s.mover->invoke("Later", 2.5f, [] {});
                  // Cancelling goes by name, and must take the due time away along with the call.
                  s.mover->cancelInvoke("Later");
              },
              kStill},
        Awake{"a frame asked for", [](FramesOnDemandTest& s) { s.game().requestFrame(); }, kMoving},
        Awake{"a scene to open", [](FramesOnDemandTest& s) { s.game().loadScene("Still"); },
              kMoving},
        Awake{"input waiting for the next frame",
              [](FramesOnDemandTest& s) { s.game().input().keyPressed(engine::Key::A); }, kMoving},
        Awake{"the frame after input",
              [](FramesOnDemandTest& s) {
                  s.game().input().keyPressed(engine::Key::A);
                  // This step uses up the key press, yet one more frame is due: a key counts as
                  // down for a single frame, and it takes the next one to end that.
                  s.drive().step();
              },
              kMoving},
        Awake{"a new component's Start", [](FramesOnDemandTest& s) { s.root->add<Mover>(); },
              kMoving},
        Awake{"the life cycle", [](FramesOnDemandTest& s) { s.drive().pause(); }, kMoving},
        Awake{"a looping picture",
              [](FramesOnDemandTest& s) {
                  s.picture->play("Blink");
                  // The step puts the picture in the middle of its run, so the answer is about a
                  // playing picture and not just about the call to `play`.
                  s.drive().step();
              },
              kMoving},
        Awake{"a picture playing once",
              [](FramesOnDemandTest& s) {
                  s.picture->play("Once");
                  s.drive().step();
              },
              kMoving},
        Awake{"a picture that played to its end",
              [](FramesOnDemandTest& s) {
                  s.picture->play("Once");
                  // Thirty steps are half a second, by which time the run is over and the last
                  // picture stays, so no more frames are needed.
                  s.drive().step(30);
              },
              kStill},
        Awake{"a looping picture of one frame",
              [](FramesOnDemandTest& s) {
                  s.picture->play("Held");
                  s.drive().step();
              },
              kStill},
        Awake{"the caret's next blink",
              [](FramesOnDemandTest& s) {
                  s.game().setFocus(s.field);
                  // Taking the focus does not restart the blink. The two steps of `SetUp` and
                  // these six make 8/60 = 0.133 s, which leaves 0.367 s until the next
                  // half-second.
                  s.drive().step(6);  // 0.1 s into a half-second blink, counted from the start
              },
              0.5 - std::fmod((2 + 6) * static_cast<double>(kFrame), 0.5)}),
    [](const ::testing::TestParamInfo<Awake>& param) {
        // Test names may hold letters and digits but no spaces or apostrophes, so "a timer"
        // becomes "atimer".
        std::string name;
        for (const char* c = param.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
        return name;
    });

// A timer due while the loop sleeps runs in the frame that wakes it, although
// that frame moves animations on by one frame only.
TEST_F(FramesOnDemandTest, ATimerFallsDueOnTheClockAcrossASleep) {
    bool ran = false;
    mover->invoke("Later", 3.0f, [&] { ran = true; });
    const double sleep = eng().nextFrameIn();
    // The frame gets two times: the step that moves animations, cut to 1/60 s after a sleep, and
    // the full 3 s that passed, by which timers fall due. Given the short step alone, the timer
    // would still be waiting.
    eng().frame(engine::frameStep(sleep, kFrame, true), sleep);
    EXPECT_TRUE(ran);
    EXPECT_FLOAT_EQ(eng().deltaTime(), kFrame) << "the frame after a sleep jumped its animations";
    EXPECT_EQ(eng().nextFrameIn(), kStill);
}

// The last argument says whether the loop slept before this frame. After a sleep the step is at
// most one frame, so 5 s becomes 1/60 s while 0.01 s stays as it is; without one, the limit is
// `kLongestFrameStep`. A negative time gives 0, so animations don't run backwards.
TEST(FramePacing, AFrameAfterASleepStepsOneFrameAndAStallAtMostTheLongestStep) {
    EXPECT_FLOAT_EQ(engine::frameStep(5.0, kFrame, true), kFrame);
    EXPECT_FLOAT_EQ(engine::frameStep(0.01, kFrame, true), 0.01f);
    EXPECT_FLOAT_EQ(engine::frameStep(5.0, kFrame, false),
                    static_cast<float>(engine::kLongestFrameStep));
    EXPECT_FLOAT_EQ(engine::frameStep(0.02, kFrame, false), 0.02f);
    EXPECT_FLOAT_EQ(engine::frameStep(-1.0, kFrame, false), 0.0f) << "a clock that went back";
}

TEST(FramePacing, ASleepEndsWithTheTimeDueOrWithAnEvent) {
    // Rounded up: 10.1 ms cut to 10 would end the sleep before the due time, with nothing to do
    // yet.
    EXPECT_EQ(engine::sleepMilliseconds(0.0101), 11) << "woke before the time due";
    EXPECT_EQ(engine::sleepMilliseconds(2.0), 2000);
    EXPECT_EQ(engine::sleepMilliseconds(-0.5), 0);
    // -1 means no time limit, so an event has to end the sleep. 1e12 s gets the same answer, being
    // 1e15 ms and too many for a 32-bit count.
    EXPECT_EQ(engine::sleepMilliseconds(kStill), -1);
    EXPECT_EQ(engine::sleepMilliseconds(1e12), -1) << "a sleep past what a timeout holds";
}

}  // namespace
}  // namespace enginetest
