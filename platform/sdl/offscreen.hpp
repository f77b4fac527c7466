#pragma once
// Rendering a frame without a window: SDL's software renderer draws the draw
// list into memory (platform/sdl/png_file.hpp writes it as a PNG). Used by the
// headless tour and the tests.

#include "platform/engine/draw_list.hpp"
#include "platform/image.hpp"

namespace sdl {

// The frame as a picture of the list's size; empty (0 x 0) if SDL cannot draw.
Image renderOffscreen(const engine::DrawList& list);

}  // namespace sdl
