#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle (the
// canvas for a top-level element). Anchors are fractions of the parent's
// rectangle; the two offsets are the distances, in canvas units, from the
// anchored points to the rectangle's lower-left (offsetMin) and upper-right
// (offsetMax) corners; the pivot is the point, as a fraction of the rectangle,
// about which it scales and which anchoredPosition places. Screens animate the
// offsets directly.
//
// Canvas units: the reference canvas is 1080 x 1920; the Canvas scales it to the
// screen. Canvas coordinates have the origin at the bottom left, y up.

#include "platform/engine/component.hpp"

namespace engine {

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    // Children are cut off at this rectangle's edges (drawing and taps).
    bool clipChildren = false;

    // Derived views of the same four numbers.
    Vec2 sizeDelta() const { return offsetMax - offsetMin; }
    void setSizeDelta(Vec2 size);  // keeps the pivot where it is
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 position);
    // Sets all of it in one go: a rectangle of `size` whose pivot sits at
    // `position` from the anchor point.
    void place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivotPoint = {0.5f, 0.5f});
    // Stretches over the parent, inset by `margin` on every side.
    void fill(float margin = 0);

    // The rectangle in its own space: x, y relative to the pivot; width and height
    // in canvas units, before scaling.
    Rect rect() const;
    float width() const { return rect().width; }
    float height() const { return rect().height; }
    // Where it lies now on the canvas (canvas units, after the scales of it and
    // its parents) and on the screen (pixels, origin bottom left).
    Rect canvasRect() const;
    Rect screenRect() const;
};

}  // namespace engine
