/*
 * Turns the device's safe area into a fraction of the screen height and applies it as the upper
 * edge of the listed rectangles and cameras.
 */
#include "screens/safe_area_setter.hpp"

#include <cmath>
#include <string>

#include "platform/device.hpp"
#include "platform/log.hpp"

void SafeAreaSetter::fitToSafeArea() {
    const SafeArea area = device().safeArea();
    const int screenHeight = device().screenHeight();
    if (screenHeight <= 0) return;
    float top = (area.y + area.height) / static_cast<float>(screenHeight);
    // A safe top at 1900 of 2000 gives 0.95, which truncates to 0 and goes on to become 0.965;
    // exactly 1 stops here.
    if (static_cast<int>(std::trunc(top)) == 1) return;
    top += kTopMargin;
    debuglog::line("NEW VALUE IS: " + std::to_string(top));
    for (engine::RectTransform* rect : CanvasObjects)
        if (rect) rect->anchorMax = {1, top};
    for (engine::Camera* camera : SceneCameras)
        if (camera) camera->viewport = {0, 0, 1, top};
}
