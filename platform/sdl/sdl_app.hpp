#pragma once
// The game in a desktop window: a resizable, high-DPI aware portrait window
// with a GPU renderer where there is one (SDL's software renderer otherwise,
// chosen up front: a GPU-less machine's OpenGL costs over 100 MB for the same
// pixels), SDL events fed
// to the engine's input and life cycle, frames paced at the target rate while
// anything moves, the draw list rendered when it changed and sound through SDL
// audio (mixed on SDL's own thread, so it needs no frames) unless the window is
// given a mixer of its own.
//
// While nothing moves the loop sleeps in SDL_WaitEventTimeout until the next
// event (input, focus, the window closing) or the engine's next due time.
//
// Life cycle: losing focus or being minimised pauses the game, getting it back
// resumes it, and closing the window pauses and then quits, so everything the
// game saves on pause is saved on the desktop too.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/device.hpp"
#include "platform/engine/engine.hpp"
#include "platform/sdl/texture_memory.hpp"

namespace sdl {

struct WindowOptions {
    int width = 540;
    int height = 960;
    std::string title = "Checkers";
    int frameRate = 60;  // until the game sets its own
    // Where the sound goes; SDL's own audio when none is given. It must
    // outlive the window.
    engine::AudioMixer* sound = nullptr;
    // Whether SDL scales the window for a high-DPI screen. A browser page
    // sizes its canvas in the screen's own pixels instead (setPixelSize): SDL's
    // scaling truncates them, and its software renderer leaves it out,
    // drawing a picture of the window's size in points.
    bool highDpi = true;
};

class SdlApp {
  public:
    explicit SdlApp(engine::Engine& engine, WindowOptions options = {});
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Makes the window, renderer and sound; false (with a log line) if there is
    // no display to open a window on.
    bool open();
    // Runs frames until the game quits or the window closes, paced at the
    // game's frame rate while anything moves, asleep while nothing does.
    void run();
    // One frame of `dt` seconds without pacing: the events, the game's update
    // and, if it changed, the picture. False once the game has quit or the
    // window has closed (or it was never opened). `sinceLastFrame` is the clock
    // time since the last frame when the loop slept in between.
    bool frame(float dt) { return frame(dt, dt); }
    bool frame(float dt, double sinceLastFrame);
    // Passes of run()'s loop: each one a wake-up of the thread running it.
    uint64_t loopPasses() const;

    // What the renderer's textures hold now.
    TextureMemory rendererMemory() const;
    // Frames actually drawn (a frame that changed nothing is not redrawn).
    uint64_t framesDrawn() const;
    // The screenshot key's pictures are written off the frame; this blocks
    // until every one asked for so far is in its file. Closing the window waits
    // for them too.
    void waitForScreenshots();
    // Pauses or resumes as focus loss and its return do, for a life cycle that
    // arrives outside SDL's events (a browser page hidden and shown again).
    void setPaused(bool paused);
    // Called as each SDL event arrives, before any frame reads it: where the
    // events come from a browser's handlers, this wakes a sleeping loop.
    void onEventArrived(std::function<void()> arrived);
    // The graphics device lost what it held (a page's WebGL context given
    // back): the renderer is made again and every picture uploaded again, as
    // for SDL's own device reset.
    void graphicsReset();
    // Sizes the window to `width` × `height` pixels of the screen, for a host
    // that knows them better than SDL (a browser page's canvas, in a window
    // opened without highDpi); nothing changes when it has that size already.
    void setPixelSize(int width, int height);
    // The device the window installed while it is open.
    Device& device();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
