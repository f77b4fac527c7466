/*
 * Routes one frame's input to the widgets: deliver hands each pointer event to press, move or
 * release, and then the key strokes to the focused field. Press finds the widget under the point
 * by hitTest and records it in the engine's captures_, one entry per pointer. Move and release act
 * on that captured widget rather than on whatever now lies under the pointer, and hit-test again
 * to learn whether the pointer is still over it. Hit testing walks the canvases from their roots,
 * deriving each child's frame from its parent's.
 */
#include "platform/engine/ui_events.hpp"

#include <optional>

#include "platform/engine/ui_geometry.hpp"

namespace engine {
namespace {

// Returns the first active and enabled widget in component order, so on an object holding two
// widgets the earlier one answers. Disabled ones are passed over, which lets hitTest go on to an
// ancestor.
Component* widgetOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        Component* raw = c.get();
        if (!raw->isActiveAndEnabled()) continue;
        if (dynamic_cast<Button*>(raw) || dynamic_cast<Slider*>(raw) ||
            dynamic_cast<InputField*>(raw))
            return raw;
    }
    return nullptr;
}

// A widget catches taps even without an image or label on its object. One that is not interactable
// still counts here, so it blocks what lies beneath it.
bool catchesTaps(const GameObject& object) {
    for (const auto& c : object.components()) {
        const Component* raw = c.get();
        if (!raw->isActiveAndEnabled()) continue;
        if (auto* image = dynamic_cast<const UiImage*>(raw); image && image->raycastTarget)
            return true;
        if (auto* label = dynamic_cast<const TextLabel*>(raw); label && label->raycastTarget)
            return true;
    }
    return widgetOn(object) != nullptr;
}

// Each widget type carries its own interactable field, so a new type must be added here as well as
// in widgetOn; otherwise press ignores it.
bool isInteractable(const Component* widget) {
    if (auto* b = dynamic_cast<const Button*>(widget)) return b->interactable;
    if (auto* s = dynamic_cast<const Slider*>(widget)) return s->interactable;
    if (auto* f = dynamic_cast<const InputField*>(widget)) return f->interactable;
    return false;
}

// Lets sliders and fields set their children before anything is measured.
void prepareWidgets(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* s = dynamic_cast<Slider*>(c.get())) s->applyValue();
        if (auto* f = dynamic_cast<InputField*>(c.get())) f->applyText();
    }
}

// Visits parents before children and siblings in order, overwriting topmost at each match, so the
// last match wins: a child beats its parent and a later sibling an earlier one. Children are
// visited even when the point is outside this rectangle, since they may reach beyond it. The clip
// is passed by value, so narrowing it for one subtree leaves the siblings' clip alone.
void findTopmost(GameObject& object, const UiFrame& frame, std::optional<Rect> clip, Vec2 point,
                 GameObject*& topmost) {
    prepareWidgets(object);
    const Rect r = frame.screenRect();
    if ((!clip || clip->contains(point)) && r.contains(point) && catchesTaps(object))
        topmost = &object;
    // Comes after the object's own test because clipping applies to its children, not to itself.
    // Nested clips intersect, so a point must lie in all of them.
    if (object.rect() && object.rect()->clipChildren) clip = clip ? clip->intersect(r) : r;
    for (GameObject* child : object.children()) {
        if (!child->activeSelf() || child->isBeingDestroyed() || !child->rect()) continue;
        findTopmost(*child, childFrame(frame, *child->rect()), clip, point, topmost);
    }
}

}  // namespace

UiEvents::Hit UiEvents::hitTest(Vec2 screen) const {
    Hit hit;
    // The same hit.object is handed to every canvas, so a match in a later canvas replaces one
    // from an earlier canvas.
    for (Canvas* canvas : engine_.rootCanvasesInOrder())
        findTopmost(*canvas->gameObject(), rootFrame(*canvas), std::nullopt, screen, hit.object);
    // Climbs from the topmost element to the nearest widget, so a tap on a button's caption
    // reaches the button. With nothing hit, both pointers stay null.
    for (GameObject* o = hit.object; o && !hit.handler; o = o->parent()) hit.handler = widgetOn(*o);
    return hit;
}

void UiEvents::deliver() {
    // Copied: a handler may load a scene or destroy widgets, never the events.
    const std::vector<PointerEvent> events = engine_.input().pointerEvents();
    for (const PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Press:
                press(e);
                break;
            case PointerEvent::Kind::Move:
                move(e);
                break;
            case PointerEvent::Kind::Release:
                release(e, false);
                break;
            case PointerEvent::Kind::Cancel:
                release(e, true);
                break;
        }
    }
    // Runs after the pointer events, so a field that gained focus from a release in this frame
    // already receives this frame's keys.
    keyboard();
}

// The result points into captures_, so it must not be used after an entry is added or erased.
Engine::PointerCapture* UiEvents::capture(int pointer) {
    for (auto& c : engine_.captures_)
        if (c.pointer == pointer) return &c;
    return nullptr;
}

void UiEvents::press(const PointerEvent& e) {
    const Hit hit = hitTest(e.position);
    if (InputField* focused = engine_.focusedField(); focused && hit.handler != focused)
        focused->confirm();
    // Drops an entry left by an earlier press of the same pointer, which keeps captures_ at one
    // entry per pointer.
    std::erase_if(engine_.captures_,
                  [&](const Engine::PointerCapture& c) { return c.pointer == e.pointer; });
    if (!hit.handler || !isInteractable(hit.handler)) return;
    engine_.captures_.push_back({e.pointer, hit.handler});
    if (auto* button = dynamic_cast<Button*>(hit.handler)) button->pressed_ = true;
    if (auto* slider = dynamic_cast<Slider*>(hit.handler)) drag(*slider, e.position);
}

void UiEvents::move(const PointerEvent& e) {
    Engine::PointerCapture* held = capture(e.pointer);
    if (!held) return;
    // The capture survives leaving the button: sliding off clears pressed_, and sliding back on
    // sets it again.
    if (auto* button = dynamic_cast<Button*>(held->handler))
        button->pressed_ = button->interactable && hitTest(e.position).handler == button;
    if (auto* slider = dynamic_cast<Slider*>(held->handler); slider && slider->interactable)
        drag(*slider, e.position);
}

void UiEvents::release(const PointerEvent& e, bool canceled) {
    Engine::PointerCapture* held = capture(e.pointer);
    if (!held) return;
    // Taken out before the erase, which would leave `held` dangling.
    Component* widget = held->handler;
    std::erase_if(engine_.captures_,
                  [&](const Engine::PointerCapture& c) { return c.pointer == e.pointer; });
    auto* button = dynamic_cast<Button*>(widget);
    if (button) button->pressed_ = false;
    if (canceled || !isInteractable(widget) || hitTest(e.position).handler != widget) return;
    if (button && button->onClick) {
        // A copy: the handler may destroy the button, or rebind it.
        const std::function<void()> onClick = button->onClick;
        onClick();
    }
    if (auto* field = dynamic_cast<InputField*>(widget)) field->focus();
}

// Maps the pointer's place across the slider's rectangle to a value: with the left edge at 100 and
// a width of 200, a pointer at 150 gives 0.25. An unchanged value returns early, so onValueChanged
// is not called for it. A rectangle without width is skipped to avoid the division.
void UiEvents::drag(Slider& slider, Vec2 screen) {
    const Rect r = frameOf(*slider.gameObject()->rect()).screenRect();
    if (r.width <= 0) return;
    const float value = clamp01((screen.x - r.x) / r.width);
    if (value == slider.value) return;
    slider.value = value;
    slider.applyValue();
    if (slider.onValueChanged) slider.onValueChanged(value);
}

// The focused field takes the keyboard; the keys it took are hidden from the
// controllers for this frame.
void UiEvents::keyboard() {
    if (!engine_.focusedField()) return;
    const std::vector<KeyStroke> strokes = engine_.input().keyStrokes();
    for (const KeyStroke& stroke : strokes) {
        // Fetched anew for each stroke, since a stroke may end the focus; the strokes after it are
        // then dropped.
        InputField* field = engine_.focusedField();
        if (!field) break;
        if (!stroke.text.empty())
            field->type(stroke.text);
        else if (stroke.key == Key::Backspace)
            field->backspace();
        else if (stroke.key == Key::Return || stroke.key == Key::Escape)
            field->confirm();
    }
    engine_.input().takeKeyboard();
}

}  // namespace engine
