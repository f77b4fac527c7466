/*
 * Moves a switch's slider along a timer the caller owns: 0.1 s into a 0.4 s glide towards off
 * shows 0.75.
 */
#include "screens/switch_glide.hpp"

void setSwitchSlider(engine::Slider* slider, float value) {
    if (!slider) return;
    slider->value = value;
    slider->applyValue();
}

void glideSwitch(engine::Slider* slider, bool on, bool& running, float& timer, float seconds,
                 float dt) {
    if (!running) return;
    timer += dt;
    const float t = timer / seconds;
    setSwitchSlider(slider, on ? t : 1 - t);
    if (seconds > timer) return;
    // The last frame may overshoot, so the exact end is set.
    setSwitchSlider(slider, on ? 1.0f : 0.0f);
    running = false;
    timer = 0;
}
