#pragma once
// The engine without a window, for tests, tools and screenshots: a fixed frame
// time, a screen size and clock on the headless device, a seed, and scripted
// taps, keys and text that play out one after another, a frame apart.
//
//   engine::HeadlessDriver driver;            // 1080 x 1920, 60 frames a second
//   registerScenes(driver.engine());
//   driver.engine().loadScene(0);
//   driver.stepUntil([&] { return driver.engine().sceneName() == "MainMenu"; }, 120);
//   driver.tapOn("PlayButton");               // press next frame, release the one after
//   driver.step(2);

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"

namespace engine {

class HeadlessDriver {
  public:
    explicit HeadlessDriver(int width = 1080, int height = 1920, float frameTime = 1.0f / 60.0f);
    ~HeadlessDriver();

    Engine& engine() { return engine_; }
    float frameTime() const { return frameTime_; }
    void setFrameTime(float seconds) { frameTime_ = seconds; }
    void setScreenSize(int width, int height);
    // The local clock in 100-ns ticks; it moves on by the frame time each frame.
    void setClock(uint64_t ticks);
    uint64_t clock() const;
    void seed(uint64_t seed) { engine_.seedRandom(seed); }

    // Scripted input, in screen pixels with the origin at the bottom left. Each
    // gesture starts in the frame after the previous one has finished.
    void tap(Vec2 screen);       // primary mouse button: down, then up next frame
    void touchTap(Vec2 screen);  // one finger: Began, then Ended next frame
    // Taps the middle of a UI element, or of the active object of that name.
    // Returns false (and taps nothing) when there is no such element.
    bool tapOn(const RectTransform& rect);
    bool tapOn(std::string_view objectName);
    // Taps the screen point over a world point, through the main camera.
    bool tapWorld(Vec2 world);
    void pressKey(Key key);  // down this frame's turn, up the next
    void typeText(std::string text);

    // Runs frames with the fixed frame time.
    void step(int frames = 1);
    // Steps until `done` holds (checked after each frame); false if it did not
    // within `maxFrames`.
    bool stepUntil(const std::function<bool()>& done, int maxFrames);
    // The window's life cycle, delivered at once.
    void pause() { engine_.applicationPause(true); }
    void resume() { engine_.applicationPause(false); }
    void close();  // a pause, then quit

    const DrawList& drawList() { return engine_.buildDrawList(); }

  private:
    struct Scripted {
        uint64_t frame;
        std::function<void(Input&)> feed;
    };
    uint64_t nextGestureFrame();

    Engine engine_;
    float frameTime_;
    std::vector<Scripted> script_;
    uint64_t scriptEnd_ = 0;
    double clockCarry_ = 0;
};

}  // namespace engine
