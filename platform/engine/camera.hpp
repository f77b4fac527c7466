#pragma once
// An orthographic camera looking along +z at the world. Its object's x and y
// are the centre of the view; `orthographicSize` is half the visible height in
// world units; the aspect ratio is that of its viewport in pixels. Screen
// points are pixels with the origin at the bottom left, as Input reports them.

#include "platform/engine/component.hpp"

namespace engine {

struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};
};

class Camera : public Component {
  public:
    float orthographicSize = 5;
    Rect viewport{0, 0, 1, 1};     // part of the screen, as fractions, origin bottom left
    Color background{0, 0, 0, 1};  // fills the viewport before the sprites
    bool clearBackground = true;
    int depth = 0;  // cameras draw in ascending depth
    float nearClip = 0.3f;
    // The view turned half round about its centre, as a board turned to the
    // player across the table: positions mirror both ways, while each sprite
    // keeps its picture upright.
    bool halfTurned = false;

    // Width over height of the viewport in pixels.
    float aspect() const;
    float halfWidth() const { return orthographicSize * aspect(); }
    Rect pixelRect() const;     // the viewport in screen pixels
    Rect visibleWorld() const;  // the world rectangle in view

    // The ray from a screen point: its origin is the world point under it, on
    // the near plane.
    Ray screenPointToRay(Vec2 screen) const;
    Vec3 screenToWorldPoint(Vec2 screen) const;
    Vec2 worldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
