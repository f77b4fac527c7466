/*
 * Turns the value into anchors: at 0.25 the fill's right anchor and both handle anchors sit a
 * quarter across the parent.
 */
#include "platform/engine/slider.hpp"

#include "platform/engine/rect_transform.hpp"

namespace engine {

void Slider::applyValue() {
    value = clamp01(value);
    if (fillRect) fillRect->anchorMax.x = value;
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = value;
}

void Slider::remapReferences(const CloneMap& map) {
    fillRect = map(fillRect);
    handleRect = map(handleRect);
}

}  // namespace engine
