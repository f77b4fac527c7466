#pragma once
// Rendering a frame without a window: SDL's software renderer draws the draw
// list into memory, and the picture can be written as a PNG. Used by the
// headless tour, the tests and the screenshot key.

#include <string>

#include "platform/engine/draw_list.hpp"
#include "platform/image.hpp"

namespace sdl {

// The frame as a picture of the list's size; empty (0 x 0) if SDL cannot draw.
Image renderOffscreen(const engine::DrawList& list);
// Writes RGBA pixels as a PNG; false (with a log line) if the file cannot be made.
bool writePng(const Image& image, const std::string& path);

}  // namespace sdl
