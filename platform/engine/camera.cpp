/*
 * Converts between screen pixels and world units through the fractions u and v of the view:
 * pixelRect gives the rectangle on screen, visibleWorld the one in the world, and the two
 * conversions use that pair in opposite directions.
 */
#include "platform/engine/camera.hpp"

#include "platform/engine/engine.hpp"

namespace engine {

Rect Camera::pixelRect() const {
    const Vec2 screen = engine().screenSize();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x,
            viewport.height * screen.y};
}

float Camera::aspect() const {
    const Rect pixels = pixelRect();
    return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

// The height is fixed by orthographicSize and the width follows the aspect: size 5 on 1080 by 1920
// pixels gives a view 10 high and 5.625 wide.
Rect Camera::visibleWorld() const {
    const Vec3 centre = gameObject()->position();
    const float halfW = halfWidth();
    return {centre.x - halfW, centre.y - orthographicSize, 2 * halfW, 2 * orthographicSize};
}

Vec3 Camera::screenToWorldPoint(Vec2 screen) const {
    const Rect pixels = pixelRect();
    const Rect world = visibleWorld();
    float u = pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0.5f;
    float v = pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0.5f;
    if (halfTurned) {
        u = 1 - u;
        v = 1 - v;
    }
    return {world.x + u * world.width, world.y + v * world.height,
            gameObject()->position().z + nearClip};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    return {screenToWorldPoint(screen), {0, 0, 1}};
}

Vec2 Camera::worldToScreenPoint(Vec3 point) const {
    const Rect pixels = pixelRect();
    const Rect world = visibleWorld();
    float u = world.width > 0 ? (point.x - world.x) / world.width : 0.5f;
    float v = world.height > 0 ? (point.y - world.y) / world.height : 0.5f;
    // Mirroring a fraction is its own inverse, so the same step serves both directions: 0.25
    // becomes 0.75 and back.
    if (halfTurned) {
        u = 1 - u;
        v = 1 - v;
    }
    return {pixels.x + u * pixels.width, pixels.y + v * pixels.height};
}

}  // namespace engine
