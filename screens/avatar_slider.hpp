#pragma once
// One avatar picture gliding across the carousel of the settings and profile
// setup screens. It is a clone of the screen's slide template: the screen sets
// the four offsets and the duration, the slider moves the picture's rectangle
// in a straight line at constant speed and removes itself when the time is up.
// t is not capped at 1, so the last frame may carry the picture a step past
// its end; it is gone before that frame is seen again.

#include "platform/engine/component.hpp"
#include "platform/engine/math.hpp"

namespace engine {
class RectTransform;
}

class AvatarSlider : public engine::Controller {
  public:
    engine::Vec2 orgOffsetMin, orgOffsetMax;
    engine::Vec2 dstOffsetMin, dstOffsetMax;
    float moveTime = 0.25f;                 // seconds
    engine::RectTransform* rect = nullptr;  // its own, found when it starts
    float timer = 0;

    // Puts the picture on its start offsets, anchored and pivoted at the middle
    // of its parent, as the carousel slots are.
    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;
};
