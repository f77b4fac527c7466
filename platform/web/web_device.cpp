#include "platform/web/web_device.hpp"

#include <emscripten.h>

namespace web {
namespace {

// "noopener": the store's or the privacy page's tab gets no handle back on the game.
EM_JS(void, js_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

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

float canvasPixelRatio() { return js_canvas_ratio(); }

}  // namespace web
