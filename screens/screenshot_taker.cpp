/*
 * Polls the S key and hands the engine a file name built from a running count.
 */
#include "screens/screenshot_taker.hpp"

#include "platform/engine/engine.hpp"

std::string ScreenshotTaker::fileName(int32_t count) {
    return "screen_" + std::to_string(count) + ".png";
}

void ScreenshotTaker::Update(float) {
    if (!input().keyDown(engine::Key::S)) return;
    engine().requestScreenshot(fileName(screenCount));
    ++screenCount;
}
