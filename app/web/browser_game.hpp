#pragma once
// The game in a browser page. The browser owns the loop: each animation frame
// calls frame(), which runs one step of the SDL backend (events, the game's
// update, the picture when it changed) with the time since the last one.
// While nothing moves the loop stops asking for animation frames: it sleeps
// until an SDL event (input, a resize, focus), a call from the page (its life
// cycle, the phone keyboard's text box) or a timeout at the engine's next due
// time wakes it. The
// page's life cycle arrives from the page's own handlers: hidden is the
// desktop's focus loss (pause, which saves, then the files go to IndexedDB),
// shown again is its return.

#include <cstdint>

#include "app/game/game_session.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/web/keyboard_field.hpp"
#include "platform/web/web_audio_mixer.hpp"
#include "platform/web/web_device.hpp"
#include "platform/web/worker_reminders.hpp"

// CPU time of the frame steps since the last reset, for the page's debug hook.
struct FrameStats {
    uint64_t count = 0;
    double worstMs = 0;
    double totalMs = 0;

    void add(double ms);
    double meanMs() const { return count > 0 ? totalMs / static_cast<double>(count) : 0; }
};

class BrowserGame {
  public:
    BrowserGame();
    ~BrowserGame();
    BrowserGame(const BrowserGame&) = delete;
    BrowserGame& operator=(const BrowserGame&) = delete;

    // Opens the canvas's window; false (with a log line) if there is none.
    bool open();
    // One animation frame at `nowMs` (performance.now()); false once the game has quit.
    bool frame(double nowMs);
    // After a frame: stops the animation frames while nothing moves, with a
    // timeout for the next due time.
    void sleepIfStill();
    // Asks for animation frames again (nothing happens while awake).
    void wake();
    // Something that changes the picture came between frames (a font, the
    // clipboard's answer): the next frame draws, and a sleeping loop wakes for it.
    void wakeToDraw();
    bool asleep() const { return asleep_; }
    void pageHidden();
    void pageShown();

    engine::Engine& engine() { return session_.engine(); }
    sdl::SdlApp& app() { return app_; }
    web::KeyboardField& keyboard() { return keyboard_; }
    FrameStats& frameStats() { return stats_; }
    // performance.now() when the first frame was drawn; negative before.
    double firstFrameMs() const { return firstFrameMs_; }

  private:
    void fitCanvas();

    web::WorkerReminders reminders_;  // before the session, whose reminders it carries
    GameSession session_;
    web::WebAudioMixer sound_;  // before the window, which plays through it
    sdl::SdlApp app_;
    web::KeyboardField keyboard_;
    std::unique_ptr<web::WebDevice> device_;
    FrameStats stats_;
    double lastMs_ = -1;
    double firstFrameMs_ = -1;
    bool asleep_ = false;
    bool slept_ = false;  // the next frame is the first after a sleep
};
