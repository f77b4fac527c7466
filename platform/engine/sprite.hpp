#pragma once
// A picture in the world, centred on its object's position, `size` world units
// across at scale 1 (one unit is one board square). Sprites are drawn in
// ascending `order`; equal orders in the order the sprites were created, so a
// clone made later lies above its elders.

#include "platform/engine/component.hpp"
#include "platform/image.hpp"

namespace engine {

class Sprite : public Component {
  public:
    const Image* picture = nullptr;  // null draws a plain rectangle of `color`
    Color color{};                   // multiplies the picture; alpha is the opacity
    Vec2 size{1, 1};
    int order = 0;

    // The world rectangle the sprite covers now.
    Rect worldRect() const;
};

}  // namespace engine
