#pragma once
// The root of a UI: an overlay over the whole screen, drawn above the world.
// Its rectangle is the reference size scaled to the screen: with Expand (the
// default) the whole 1080 x 1920 reference stays visible and the canvas grows in
// the other direction on screens of another shape; Shrink crops instead;
// MatchWidthOrHeight blends the two scales (0 keeps the width, 1 the height).
// Several canvases draw in ascending sortOrder, then in creation order.
// A canvas that turns sideways takes its reference on its side (1920 x 1080)
// while the screen is wider than high, for a screen with an arrangement for it
// (arrangement.hpp): a control then keeps its size on a phone turned over.

#include "platform/engine/component.hpp"

namespace engine {

class Canvas : public Component {
  public:
    enum class ScaleMode : uint8_t { Expand, Shrink, MatchWidthOrHeight };

    Vec2 referenceSize{1080, 1920};
    ScaleMode mode = ScaleMode::Expand;
    float match = 0.5f;
    int sortOrder = 0;
    bool turnsSideways = false;

    // The reference as the screen holds it now.
    Vec2 reference() const;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas rectangle's size, in canvas units.
    Vec2 size() const;
};

}  // namespace engine
