/*
 * Centres the scaled size on the object's position; fabs keeps width and height from going
 * negative under a mirroring scale.
 */
#include "platform/engine/sprite.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"

namespace engine {

Rect Sprite::worldRect() const {
    const Vec3 centre = gameObject()->position();
    const Vec3 s = gameObject()->scale();
    const float w = size.x * std::fabs(s.x);
    const float h = size.y * std::fabs(s.y);
    return {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
}

}  // namespace engine
