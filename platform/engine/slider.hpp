#pragma once
// A value from 0 to 1 shown by a fill rectangle (stretched from the left up to
// the value) and an optional handle (anchored at the value). Code sets `value`
// directly; the fill and handle follow when the frame is drawn. When
// interactable, pressing or dragging on it sets the value from the pointer and
// runs onValueChanged.

#include <functional>

#include "platform/engine/component.hpp"

namespace engine {

class RectTransform;

class Slider : public Component {
  public:
    float value = 0;
    bool interactable = true;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    std::function<void(float)> onValueChanged;

    // Moves the fill and handle to the value (clamped to 0..1).
    void applyValue();
    void remapReferences(const CloneMap& map) override;
};

}  // namespace engine
