#pragma once
// The settings' switches, drawn as sliders: 1 on, 0 off, values between while a
// switch glides from one to the other over a fixed time after a press. The
// settings screen and the match options pop-up both glide theirs this way.

#include "platform/engine/slider.hpp"

// Shows the slider at `value` at once.
void setSwitchSlider(engine::Slider* slider, float value);

// One frame of a glide towards `on`, while `running`; `timer` counts its seconds.
// After `seconds` the switch rests at its end and the glide stops.
void glideSwitch(engine::Slider* slider, bool on, bool& running, float& timer, float seconds,
                 float dt);
