#pragma once
// The screenshot key: each time S goes down, the whole screen is saved at its
// own resolution as screen_0.png, screen_1.png, ... in the storage folder (the
// backend renders the frame and writes the file). Typing an "s" into a text
// field takes no picture, as the field holds the keyboard then.

#include <cstdint>
#include <string>

#include "platform/engine/component.hpp"

class ScreenshotTaker : public engine::Controller {
  public:
    int32_t screenCount = 0;  // pictures saved so far; a layout may start it elsewhere

    // The name of the picture number `count`.
    static std::string fileName(int32_t count);

    void Update(float dt) override;
};
