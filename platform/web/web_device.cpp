#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include <algorithm>

namespace web {
namespace {

// "noopener": the store's or the privacy page's tab gets no handle back on the game.
EM_JS(void, js_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

// The page keeps the insets it measured (Module.safeInsets, CSS pixels) and
// the canvas's pixels per CSS pixel.
EM_JS(void, js_read_insets, (float* out), {
    const insets = Module.safeInsets || { top: 0, right: 0, bottom: 0, left: 0 };
    const canvas = Module.canvas;
    const ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : (window.devicePixelRatio || 1);
    HEAPF32[(out >> 2) + 0] = insets.top;
    HEAPF32[(out >> 2) + 1] = insets.right;
    HEAPF32[(out >> 2) + 2] = insets.bottom;
    HEAPF32[(out >> 2) + 3] = insets.left;
    HEAPF32[(out >> 2) + 4] = ratio;
});

EM_JS(float, js_canvas_ratio, (), {
    const canvas = Module.canvas;
    return canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
});

// The lock is dropped by the browser whenever the page is hidden; the page
// asks for it again when it comes back while the game still wants it.
EM_JS(void, js_keep_screen_awake, (int awake), {
    Module.wantsWakeLock = !!awake;
    if (Module.requestWakeLock) Module.requestWakeLock();
});

}  // namespace

void WebDevice::openUrl(const std::string& url) { js_open_in_new_tab(url.c_str()); }

void WebDevice::keepScreenAwake(bool awake) { js_keep_screen_awake(awake ? 1 : 0); }

SafeArea WebDevice::safeArea() {
    float values[5] = {};
    js_read_insets(values);
    return safeAreaOf(screenWidth(), screenHeight(), {values[0], values[1], values[2], values[3]}, values[4]);
}

float canvasPixelRatio() { return js_canvas_ratio(); }

SafeArea safeAreaOf(int width, int height, Insets css, float pixelRatio) {
    const auto px = [&](float v) { return std::max(v, 0.0f) * pixelRatio; };
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float left = std::min(px(css.left), w), bottom = std::min(px(css.bottom), h);
    return {left, bottom, std::max(w - left - px(css.right), 0.0f), std::max(h - bottom - px(css.top), 0.0f)};
}

}  // namespace web
