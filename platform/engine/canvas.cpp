#include "platform/engine/canvas.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

namespace engine {

float Canvas::scaleFactor() const {
    const Vec2 screen = engine().screenSize();
    if (referenceSize.x <= 0 || referenceSize.y <= 0) return 1;
    const float byWidth = screen.x / referenceSize.x;
    const float byHeight = screen.y / referenceSize.y;
    switch (mode) {
        case ScaleMode::Expand:
            return std::min(byWidth, byHeight);
        case ScaleMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScaleMode::MatchWidthOrHeight: {
            const float t = clamp01(match);
            return std::exp2((1 - t) * std::log2(byWidth) + t * std::log2(byHeight));
        }
    }
    return 1;
}

Vec2 Canvas::size() const {
    const Vec2 screen = engine().screenSize();
    const float scale = scaleFactor();
    return {screen.x / scale, screen.y / scale};
}

}  // namespace engine
