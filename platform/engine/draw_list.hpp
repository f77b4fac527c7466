#pragma once
// What a renderer draws for one frame, in order, back to front: each camera's
// background and its sprites (sorted by order, then creation), then each
// canvas's UI in tree order. Everything is already resolved to screen pixels
// with the origin at the TOP left, y down, as SDL and image files count them;
// fill amounts, slices and tints are baked in. A renderer only maps pictures to
// textures, fills rectangles, draws text runs and honours the clip rectangles.

#include <string>
#include <vector>

#include "platform/engine/math.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/image.hpp"

namespace engine {

class GameObject;

struct DrawCommand {
    enum class Kind : uint8_t { Quad, Text };
    Kind kind = Kind::Quad;
    Rect rect{};           // destination, pixels, origin top left
    Color color{};         // multiplies the picture; alpha is the opacity
    bool clipped = false;  // draw only inside `clip` (pixels, origin top left)
    Rect clip{};
    // The object drawn, for the checks of a screen's layout; renderers ignore it.
    const GameObject* object = nullptr;

    // Quad: the picture (null: fill `rect` with `color`) and the part of it
    // drawn, as fractions of its size, origin top left.
    const Image* picture = nullptr;
    Rect source{0, 0, 1, 1};

    // Text: laid out inside `rect` by placeText, size in whole pixels; already
    // fitted to the rectangle (shrunk, or cut with an ellipsis).
    std::string text;
    float fontSize = 0;
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;
    bool bold = false;
};

// Where a control takes taps: its whole rectangle, which may be larger than
// what it draws, or drawn by nothing at all (a clear button over a switch).
// For the checks of a screen's layout; renderers ignore it.
struct TapArea {
    const GameObject* object = nullptr;
    Rect rect{};        // pixels, origin top left
    size_t before = 0;  // the commands drawn before the control
};

struct DrawList {
    int width = 0;  // screen pixels
    int height = 0;
    Color clearColor{0, 0, 0, 1};
    std::vector<DrawCommand> commands;
    std::vector<TapArea> tapAreas;  // in drawing order
};

}  // namespace engine
