#pragma once
// A tappable control. A tap is a press and a release over the button; it runs
// onClick in the frame of the release, before any Update of that frame. A
// button that is not interactable is tinted to look disabled and swallows taps
// without acting. The tint applies to the button's whole subtree: its pictures
// take the picture tint, its captions the caption tint, so a disabled button
// darkens its face and keeps its caption readable on it.

#include <functional>

#include "platform/engine/component.hpp"

namespace engine {

class Button : public Component {
  public:
    std::function<void()> onClick;
    bool interactable = true;
    Color normalTint{1, 1, 1, 1};
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{0.5f, 0.5f, 0.5f, 1};
    Color normalCaptionTint{1, 1, 1, 1};
    Color pressedCaptionTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledCaptionTint{0.85f, 0.85f, 0.85f, 1};

    // Held down by a pointer that is still over it.
    bool pressed() const { return pressed_; }
    Color currentTint() const {
        return !interactable ? disabledTint : pressed_ ? pressedTint : normalTint;
    }
    Color currentCaptionTint() const {
        return !interactable ? disabledCaptionTint
               : pressed_    ? pressedCaptionTint
                             : normalCaptionTint;
    }

  private:
    friend class UiEvents;
    bool pressed_ = false;
};

}  // namespace engine
