/*
 * Runs the engine one frame at a time with input written in advance. Each gesture becomes entries
 * in script_, stamped with the frame they are due, and step() feeds the due ones to the input
 * before it runs the frame. scriptEnd_ holds the first frame free for another gesture, so calls
 * made in a row play out in turn. Screen size and clock live in the headless device, reached
 * through headlessDevice(), not in the driver.
 */
#include "platform/engine/headless_driver.hpp"

#include <cmath>

#include "platform/device.hpp"
#include "platform/log.hpp"

namespace engine {
namespace {

// One tick is 100 ns.
constexpr double kTicksPerSecond = 10'000'000.0;

}  // namespace

// Each driver's game meets the headless device afresh: no step back told yet and
// no install offered, until its test or tour step offers one.
HeadlessDriver::HeadlessDriver(int width, int height, float frameTime) : frameTime_(frameTime) {
    setScreenSize(width, height);
    HeadlessDevice& d = headlessDevice();
    d.canStepBack = false;
    d.install = InstallOffer::None;
    d.installPrompts = 0;
}

HeadlessDriver::~HeadlessDriver() = default;

void HeadlessDriver::setScreenSize(int width, int height) {
    HeadlessDevice& d = headlessDevice();
    d.width = width;
    d.height = height;
    d.area = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void HeadlessDriver::setClock(uint64_t ticks) {
    headlessDevice().ticks = ticks;
    // The fraction left from earlier frames belongs to the old time, so the new clock starts
    // exactly on the given tick.
    clockCarry_ = 0;
}

uint64_t HeadlessDriver::clock() const {
    return headlessDevice().localTicks();
}

// The later of the current frame and the end of the script: at frame 5 with a script ending at 8
// it gives 8, and at frame 20 it gives 20, so nothing is scheduled in the past.
uint64_t HeadlessDriver::nextGestureFrame() {
    return std::max(engine_.frameCount(), scriptEnd_);
}

void HeadlessDriver::tap(Vec2 screen) {
    const uint64_t f = nextGestureFrame();
    script_.push_back({f, [screen](Input& in) { in.mousePressed(0, screen); }});
    script_.push_back({f + 1, [screen](Input& in) { in.mouseReleased(0, screen); }});
    // Press in f, release in f + 1, so the next gesture starts in f + 2.
    scriptEnd_ = f + 2;
}

void HeadlessDriver::touchTap(Vec2 screen) {
    const uint64_t f = nextGestureFrame();
    script_.push_back({f, [screen](Input& in) { in.touchBegan(0, screen); }});
    script_.push_back({f + 1, [screen](Input& in) { in.touchEnded(0, screen); }});
    scriptEnd_ = f + 2;
}

bool HeadlessDriver::tapOn(const RectTransform& rect) {
    tap(rect.screenRect().center());
    return true;
}

// A UI object is tapped at the middle of its rectangle, another object at its world position
// through the main camera. The result tells whether a tap was scripted, not whether anything
// answered it.
bool HeadlessDriver::tapOn(std::string_view objectName) {
    GameObject* object = engine_.find(objectName);
    if (object && object->rect()) return tapOn(*object->rect());
    if (object) return tapWorld(object->position().xy());
    debuglog::line("headless: nothing named \"" + std::string(objectName) + "\" to tap");
    return false;
}

bool HeadlessDriver::tapWorld(Vec2 world) {
    const Camera* camera = engine_.mainCamera();
    if (!camera) {
        debuglog::line("headless: no camera to tap the world through");
        return false;
    }
    tap(camera->worldToScreenPoint({world.x, world.y, 0}));
    return true;
}

void HeadlessDriver::pressKey(Key key) {
    const uint64_t f = nextGestureFrame();
    script_.push_back({f, [key](Input& in) { in.keyPressed(key); }});
    script_.push_back({f + 1, [key](Input& in) { in.keyReleased(key); }});
    // The next gesture may share the frame of this release; the release is still fed first,
    // because entries due in the same frame keep the order they were scripted in.
    scriptEnd_ = f + 1;
}

void HeadlessDriver::typeText(std::string text) {
    const uint64_t f = nextGestureFrame();
    script_.push_back({f, [text = std::move(text)](Input& in) { in.textEntered(text); }});
    scriptEnd_ = f + 1;
}

void HeadlessDriver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        const uint64_t now = engine_.frameCount();
        // Fed in the order scripted; entries for later frames wait.
        std::vector<Scripted> later;
        for (Scripted& s : script_) {
            // Entries whose frame has already passed are fed too, not dropped.
            if (s.frame <= now)
                s.feed(engine_.input());
            else
                later.push_back(std::move(s));
        }
        script_ = std::move(later);
        engine_.frame(frameTime_);
        // A clock at 0 stands still; it runs only once it has been given another value.
        if (HeadlessDevice& d = headlessDevice(); d.ticks != 0) {
            // Whole ticks go to the clock and the fraction is carried over. At 60 frames a second
            // a frame is about 166,666.67 ticks, so three frames add 166,666, 166,667 and 166,667:
            // 500,000 in all, where dropping the fractions would give 499,998.
            clockCarry_ += static_cast<double>(frameTime_) * kTicksPerSecond;
            const double whole = std::floor(clockCarry_);
            d.ticks += static_cast<uint64_t>(whole);
            clockCarry_ -= whole;
        }
    }
}

// The condition is first checked after one frame, even if it held before the call; with maxFrames
// 0 it is not checked and the result is false.
bool HeadlessDriver::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        step();
        if (done()) return true;
    }
    return false;
}

void HeadlessDriver::close() {
    engine_.applicationPause(true);
    engine_.applicationQuit();
}

}  // namespace engine
