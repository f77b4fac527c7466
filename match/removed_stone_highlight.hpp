#pragma once
// The glow laid over a freshly captured piece in a side area: it fades from the
// picture's own colour to nothing over animDuration seconds and then removes itself.
// The match clones it from a template and sets animDuration to twice the slide time.

#include "platform/engine/component.hpp"

class RemovedStoneHighlight : public engine::Controller {
  public:
    float animDuration = 1.0f;
    float animTimer = 0;
    float red = 1, green = 1, blue = 1;  // the colour when the glow started

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override { return engine::kMoving; }  // fading until it goes
};
