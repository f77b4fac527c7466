#pragma once
// The device as a browser page sees it. The SDL backend's device still gives
// the clock, the version, quitting, the frame rate and the canvas size; the
// page adds what only it knows: links open in a new tab, the screen's safe area
// (notch, gesture bar) from the page's CSS insets, and keeping the screen awake
// through the Wake Lock API where the browser has one.

#include "platform/device.hpp"

namespace web {

class WebDevice final : public Device {
public:
    explicit WebDevice(Device& base) : base_(base) {}

    uint64_t localTicks() override { return base_.localTicks(); }
    std::string version() override { return base_.version(); }
    void openUrl(const std::string& url) override;
    void quit() override { base_.quit(); }
    void setTargetFrameRate(int fps) override { base_.setTargetFrameRate(fps); }
    void keepScreenAwake(bool awake) override;
    SafeArea safeArea() override;
    int screenWidth() override { return base_.screenWidth(); }
    int screenHeight() override { return base_.screenHeight(); }

private:
    Device& base_;
};

// The safe area of a screen of `width` x `height` pixels, from insets in CSS
// pixels at `pixelRatio` device pixels each; bottom-left origin, as the screens
// read it. Insets too large for the screen leave an empty area, never a
// negative one.
struct Insets {
    float top = 0, right = 0, bottom = 0, left = 0;
};
SafeArea safeAreaOf(int width, int height, Insets cssInsets, float pixelRatio);

// Canvas pixels per CSS pixel of the page, for mapping the two.
float canvasPixelRatio();

}  // namespace web
