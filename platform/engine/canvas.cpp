/*
 * Derives the canvas scale from the ratio of screen to reference size, worked out afresh on each
 * call, so nothing here needs updating when the screen changes.
 */
#include "platform/engine/canvas.hpp"

#include <cmath>

#include "platform/engine/engine.hpp"

namespace engine {

Vec2 Canvas::reference() const {
    if (turnsSideways && engine().screenIsSideways()) return {referenceSize.y, referenceSize.x};
    return referenceSize;
}

float Canvas::scaleFactor() const {
    const Vec2 screen = engine().screenSize();
    const Vec2 shape = reference();
    if (shape.x <= 0 || shape.y <= 0) return 1;
    const float byWidth = screen.x / shape.x;
    const float byHeight = screen.y / shape.y;
    switch (mode) {
        case ScaleMode::Expand:
            return std::min(byWidth, byHeight);
        case ScaleMode::Shrink:
            return std::max(byWidth, byHeight);
        case ScaleMode::MatchWidthOrHeight: {
            const float t = clamp01(match);
            // Blends in logarithms so that opposite ratios cancel: 2 by width and 0.5 by height
            // with t = 0.5 give 2^0 = 1, where a plain average would give 1.25.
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
