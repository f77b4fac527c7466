#include "app/web/browser_game.hpp"

#include <emscripten.h>

#include <algorithm>
#include <future>
#include <optional>

#include "platform/save_writer.hpp"
#include "platform/web/graphics_context.hpp"
#include "platform/web/save_folder.hpp"
#include "platform/web/save_journal.hpp"

void FrameStats::add(double ms) {
    ++count;
    totalMs += ms;
    worstMs = std::max(worstMs, ms);
}

// The window is made at the canvas's size: the page sizes the canvas in CSS
// to the whole visual viewport and SDL follows it at the device's pixel ratio.
// The page runs on one thread and can start no others (the browser build has no
// pthreads), so the pictures and sounds are made one after the other.
BrowserGame::BrowserGame()
    : session_(std::nullopt, std::launch::deferred),
      app_(session_.engine(), {.width = 1, .height = 1}),
      keyboard_(session_.engine()) {}

BrowserGame::~BrowserGame() {
    setDevice(nullptr);
}

bool BrowserGame::open() {
    if (!app_.open()) return false;
    web::watchGraphicsContext([this] { app_.graphicsReset(); });
    device_ = std::make_unique<web::WebDevice>(app_.device());
    setDevice(device_.get());
    return true;
}

bool BrowserGame::frame(double nowMs) {
    // A tab in the background gets no frames; coming back must not fling the
    // game forward.
    const float dt =
        lastMs_ < 0 ? 0.0f : static_cast<float>(std::min((nowMs - lastMs_) / 1000.0, 0.1));
    lastMs_ = nowMs;
    const uint64_t drawnBefore = app_.framesDrawn();
    const double start = emscripten_get_now();
    const bool running = app_.frame(dt);
    const double end = emscripten_get_now();
    stats_.add(end - start);
    if (firstFrameMs_ < 0 && app_.framesDrawn() > drawnBefore) firstFrameMs_ = end;
    keyboard_.sync();
    return running;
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
}
