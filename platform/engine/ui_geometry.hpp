#pragma once
// Internal to the engine: how UI rectangles resolve onto the canvas. Each
// element has a frame: its layout rectangle in its parent's unscaled space and
// the map from that space onto the canvas (the product of the scales above it,
// each about its element's pivot). Drawing and taps walk the tree and derive
// each child's frame from its parent's; a lone RectTransform derives its own by
// walking up.

#include "platform/engine/canvas.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"

namespace engine {

struct UiFrame {
    Vec2 offset{};  // canvas = offset + scale * local
    Vec2 scale{1, 1};
    Rect layout{};  // the element's rectangle, local
    float pixelsPerUnit = 1;

    Vec2 toCanvas(Vec2 local) const { return offset + scaled(scale, local); }
    Rect canvasRect() const {
        return Rect::fromMinMax(toCanvas(layout.min()), toCanvas(layout.max()));
    }
    Rect screenRect() const {
        const Rect c = canvasRect();
        return {c.x * pixelsPerUnit, c.y * pixelsPerUnit, c.width * pixelsPerUnit,
                c.height * pixelsPerUnit};
    }
};

// The canvas that roots this object's UI: the outermost Canvas above it.
Canvas* rootCanvasOf(const GameObject& object);
bool isRootCanvas(const GameObject& object);
UiFrame rootFrame(const Canvas& canvas);
UiFrame childFrame(const UiFrame& parent, const RectTransform& child);
UiFrame frameOf(const RectTransform& rect);

}  // namespace engine
