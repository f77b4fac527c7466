#pragma once
// The device as a browser page sees it. The SDL backend's device still gives
// the clock, the version, quitting, the frame rate, the canvas size and its
// safe area (all of it: the page keeps the canvas clear of notches and gesture
// bars); the page adds what only it knows: links open in a new tab, text goes
// to the clipboard through the page and is read from it behind the browser's
// promise (the answer wakes the sleeping loop), the screen is kept awake through the
// Wake Lock API where the browser has one, the phone's back gesture reaches the
// game through the page's history (web/page.js keeps an entry for it while
// the game can step back, and hands a gesture on as the back key), the page
// tells what the browser offers for installing the game, and it speaks the
// game's language. Leave to show reminders while the game is closed is asked
// through web/reminders.js.

#include <functional>

#include "platform/device.hpp"

namespace web {

class WebDevice final : public Device {
  public:
    // `wake` runs the loop again after an answer that came between frames.
    WebDevice(Device& base, std::function<void()> wake);

    uint64_t localTicks() override { return base_.localTicks(); }
    std::string version() override { return base_.version(); }
    void openUrl(const std::string& url) override;
    bool copyText(const std::string& text) override;
    // Asked during the tap, whose activation the browser wants.
    void readPastedText(PasteAnswer answer) override;
    void quit() override { base_.quit(); }
    void setTargetFrameRate(int fps) override { base_.setTargetFrameRate(fps); }
    void keepScreenAwake(bool awake) override;
    SafeArea safeArea() override { return base_.safeArea(); }
    int screenWidth() override { return base_.screenWidth(); }
    int screenHeight() override { return base_.screenHeight(); }
    void setCanStepBack(bool canStepBack) override;
    InstallOffer installOffer() override;
    void openInstallPrompt() override;
    void askReminderLeave(ReminderLeave moment) override;
    std::vector<std::string> preferredLanguages() override { return base_.preferredLanguages(); }
    // The page's texts and its lang attribute follow; it keeps the player's
    // choice for its own loading screen, which shows before the game can say.
    void tellLanguage(const std::string& inForce, const std::string& chosen) override;

  private:
    Device& base_;
};

// Canvas pixels per CSS pixel of the page, for mapping the two.
float canvasPixelRatio();

}  // namespace web
