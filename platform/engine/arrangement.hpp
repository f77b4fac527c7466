#pragma once
// A screen laid out two ways: upright, as the portrait reference draws it, and
// on its side, for a screen wider than high, where the upright layout would have
// to shrink until nothing on it can be tapped. The layout makes every element
// where it stands upright and tells the arrangement of its canvas where the
// element goes on its side; the canvas turns its reference with the screen
// (Canvas::turnsSideways), so canvas units keep their size on the screen.
//
// When the screen turns the arrangement moves the elements, and only them: what
// the screen shows (an open panel, a chosen piece, a slide under way) stays as
// it was. A screen with more to move than rectangles (a camera, the world's
// side areas) listens to OnScreenResize itself.
//
//   auto* undo = ui::button(canvas, "UndoButton", ui::at({1, 0}, {-150, 150}, {220, 220}), ...);
//   ui::sideways(undo->gameObject(), ui::at({1, 0.5f}, {-150, 0}, {220, 220}));

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/layout.hpp"

namespace engine {

class RectTransform;

class Arrangement : public Component {
  public:
    // `rect` stands upright where it stands now, on its side at `sideways`.
    void add(RectTransform* rect, const ui::Placement& sideways);
    // Which of the two the elements stand in.
    bool sideways() const { return sideways_; }

    void Awake() override;
    void OnScreenResize() override;

  private:
    struct Entry {
        RectTransform* rect;
        ui::Placement upright;
        ui::Placement sideways;
    };
    void apply(bool sideways);

    std::vector<Entry> entries_;
    bool sideways_ = false;
};

namespace ui {
// Where `element` goes on a screen wider than high; the arrangement is the one
// of its canvas, made on first use.
void sideways(GameObject* element, const Placement& where);
// The arrangement of the canvas `element` sits on.
Arrangement* arrangementOf(GameObject* element);
}  // namespace ui

}  // namespace engine
