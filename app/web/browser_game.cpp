#include "app/web/browser_game.hpp"

#include <emscripten.h>

#include <algorithm>
#include <future>
#include <optional>

#include "platform/engine/frame_pacing.hpp"
#include "platform/save_writer.hpp"
#include "platform/web/canvas_size.hpp"
#include "platform/web/graphics_context.hpp"
#include "platform/web/save_folder.hpp"
#include "platform/web/save_journal.hpp"
#include "platform/web/site_fallback_fonts.hpp"

namespace {

// The animation frames come at the screen's rate, about 60 a second; a wait
// shorter than one is no sleep.
constexpr double kFrameSeconds = 1.0 / 60.0;

// clang-format off
// One timeout at a time: a new one (or -1) replaces the one set before.
EM_JS(void, js_wake_after, (int ms), {
    if (Module.checkersWakeTimer) clearTimeout(Module.checkersWakeTimer);
    Module.checkersWakeTimer = 0;
    if (ms >= 0) {
        Module.checkersWakeTimer = setTimeout(() => {
            Module.checkersWakeTimer = 0;
            Module._checkers_wake();
        }, ms);
    }
});
// clang-format on

}  // namespace

void FrameStats::add(double ms) {
    ++count;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
}

// The window's size is the canvas's in the screen's own pixels, which the page
// measures (platform/web/canvas_size.hpp): SDL scales nothing, so the window,
// its renderer's output and the pointer's position are all in the pixels the
// canvas has. The page runs on one thread and can start no others (the browser
// build has no pthreads), so the pictures and sounds are made one after the
// other. The sound is the browser's own Web Audio, mixed off the page's
// thread: SDL's would mix on it, dozens of times a second, even on a still
// screen. The fallback fonts are the site's, not the desktop's system files:
// each arrives between frames, perhaps while the loop sleeps.
BrowserGame::BrowserGame()
    : session_(std::nullopt, std::launch::deferred, &reminders_),
      app_(session_.engine(), {.width = 1, .height = 1, .sound = &sound_, .highDpi = false}),
      keyboard_(session_.engine()) {
    web::provideSiteFallbackFonts([this] { wakeToDraw(); });
}

BrowserGame::~BrowserGame() {
    setDevice(nullptr);
}

bool BrowserGame::open() {
    if (!app_.open()) return false;
    web::takeCanvasSizing();
    fitCanvas();
    // SDL turns the page's input, resizes and focus changes into its events as
    // they arrive, outside any frame: each one wakes the loop.
    app_.onEventArrived([this] { wake(); });
    // The context comes back between frames, perhaps while the loop sleeps.
    web::watchGraphicsContext([this] {
        app_.graphicsReset();
        wake();
    });
    device_ = std::make_unique<web::WebDevice>(app_.device(), [this] { wakeToDraw(); });
    setDevice(device_.get());
    return true;
}

bool BrowserGame::frame(double nowMs) {
    // A tab in the background gets no frames; coming back must not fling the
    // game forward, nor count the time away as time played.
    const double since = lastMs_ < 0 ? 0.0 : (nowMs - lastMs_) / 1000.0;
    const float dt = engine::frameStep(since, kFrameSeconds, slept_);
    slept_ = false;
    lastMs_ = nowMs;
    fitCanvas();
    const uint64_t drawnBefore = app_.framesDrawn();
    const double start = emscripten_get_now();
    const bool running = app_.frame(dt, since);
    const double end = emscripten_get_now();
    stats_.add(end - start);
    if (firstFrameMs_ < 0 && app_.framesDrawn() > drawnBefore) firstFrameMs_ = end;
    keyboard_.sync();
    return running;
}

// The page wakes the game when the canvas's screen pixels change; the frame it
// wakes for sizes the window to them before it draws.
void BrowserGame::fitCanvas() {
    const web::PixelSize pixels = web::canvasScreenPixels();
    app_.setPixelSize(pixels.width, pixels.height);
}

// Hidden may be the last moment the page runs: the pause saves, and what every
// save wrote, this pause's or one before it, is copied to IndexedDB at once.
// That copy ends in later browser tasks, which a page going away never runs, so
// whatever IndexedDB may still lack is also kept at once where it survives.
void BrowserGame::pageHidden() {
    app_.setPaused(true);
    savewriter::waitForSaves();
    web::syncSaveFolder();
    web::keepUnsyncedSaves();
}

void BrowserGame::pageShown() {
    lastMs_ = -1;
    app_.setPaused(false);
    wake();
}

void BrowserGame::sleepIfStill() {
    const double wait = engine().nextFrameIn();
    if (wait <= kFrameSeconds) return;
    asleep_ = true;
    slept_ = true;
    emscripten_pause_main_loop();
    js_wake_after(engine::sleepMilliseconds(wait));
}

void BrowserGame::wakeToDraw() {
    engine().requestFrame();
    wake();
}

void BrowserGame::wake() {
    if (!asleep_) return;
    asleep_ = false;
    js_wake_after(-1);
    emscripten_resume_main_loop();
}
