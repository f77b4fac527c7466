#include "screens/avatar_slider.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

void AvatarSlider::Start() {
    timer = 0;
    rect = gameObject()->rect();
    if (!rect) return;
    rect->offsetMin = orgOffsetMin;
    rect->offsetMax = orgOffsetMax;
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
}

// It slides from the moment it is made until it removes itself.
double AvatarSlider::nextChangeIn() const {
    return engine::kMoving;
}

void AvatarSlider::Update(float dt) {
    timer += dt;
    // A zero duration jumps straight to the end rather than dividing by zero.
    const float t = moveTime > 0 ? timer / moveTime : 1.0f;
    if (rect) {
        rect->offsetMin = orgOffsetMin + t * (dstOffsetMin - orgOffsetMin);
        rect->offsetMax = orgOffsetMax + t * (dstOffsetMax - orgOffsetMax);
    }
    // Outside the rect check, so an object without a rectangle is removed on time too.
    if (moveTime <= timer) destroy(gameObject());
}
