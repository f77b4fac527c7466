/*
 * Clears the window's resize handler so that SDL stops sizing the canvas, and fetches the page's
 * own measure of it.
 */
#include "platform/web/canvas_size.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace web {
namespace {

// clang-format off
EM_JS(void, js_canvas_screen_pixels, (int* size), {
    const pixels = Module.canvasScreenPixels ? Module.canvasScreenPixels() : null;
    HEAP32[size >> 2] = pixels ? pixels.width : 0;
    HEAP32[(size >> 2) + 1] = pixels ? pixels.height : 0;
});
// clang-format on

}  // namespace

void takeCanvasSizing() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
}

PixelSize canvasScreenPixels() {
    int size[2] = {0, 0};
    // The script stores both ints through this address, width first.
    js_canvas_screen_pixels(size);
    return {size[0], size[1]};
}

}  // namespace web
