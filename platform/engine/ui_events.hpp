#pragma once
// Internal to the engine: delivers a frame's pointer and keyboard events to the
// UI. A press goes to the topmost element that catches taps (an image or label
// with raycastTarget, or a widget) and from there to the nearest widget at or
// above it; a widget that is not interactable swallows it. Buttons act on a
// release over the button they were pressed on; text fields take focus the
// same way and lose it to a press anywhere else.

#include "platform/engine/engine.hpp"

namespace engine {

class UiEvents {
  public:
    struct Hit {
        GameObject* object = nullptr;  // the topmost element under the point
        Component* handler = nullptr;  // the widget that answers for it
    };

    explicit UiEvents(Engine& engine) : engine_(engine) {}
    void deliver();
    Hit hitTest(Vec2 screen) const;

  private:
    void press(const PointerEvent& e);
    void move(const PointerEvent& e);
    void release(const PointerEvent& e, bool canceled);
    void keyboard();
    void drag(Slider& slider, Vec2 screen);
    Engine::PointerCapture* capture(int pointer);

    Engine& engine_;
};

}  // namespace engine
