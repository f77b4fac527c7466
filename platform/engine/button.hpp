#pragma once
// A tappable control. A tap is a press and a release over the button; it runs
// onClick in the frame of the release, before any Update of that frame. A
// button that is not interactable is tinted to look disabled and swallows taps
// without acting. The tint applies to the button's whole subtree (its image and
// its caption).

#include <functional>

#include "platform/engine/component.hpp"

namespace engine {

class Button : public Component {
public:
    std::function<void()> onClick;
    bool interactable = true;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.55f};

    // Held down by a pointer that is still over it.
    bool pressed() const { return pressed_; }
    Color currentTint() const { return !interactable ? disabledTint : pressed_ ? pressedTint : normalTint; }

private:
    friend class UiEvents;
    bool pressed_ = false;
};

}  // namespace engine
