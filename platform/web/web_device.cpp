#include "platform/web/web_device.hpp"

#include <emscripten.h>

namespace web {
namespace {

// "noopener": the store's or the privacy page's tab gets no handle back on the game.
// clang-format off
EM_JS(void, js_open_in_new_tab, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });
// clang-format on

// The asynchronous Clipboard API where the page may use it (a secure page, the
// tap that asked still fresh); otherwise, or when it refuses, the old way of a
// hidden text box copied by the page. 0 when neither is there to try.
// clang-format off
EM_JS(int, js_copy_text, (const char* utf8), {
    const text = UTF8ToString(utf8);
    const copyByTextBox = () => {
        const box = document.createElement("textarea");
        box.value = text;
        box.setAttribute("readonly", "");
        box.style.position = "fixed";
        box.style.opacity = "0";
        document.body.appendChild(box);
        box.select();
        let copied = false;
        try { copied = document.execCommand("copy"); } catch (e) { copied = false; }
        box.remove();
        if (!copied) console.warn("clipboard: the page could not copy the text");
        return copied;
    };
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
        navigator.clipboard.writeText(text).catch(copyByTextBox);
        return 1;
    }
    return copyByTextBox() ? 1 : 0;
});
// clang-format on

// clang-format off
EM_JS(float, js_canvas_ratio, (), {
    const canvas = Module.canvas;
    return canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
});
// clang-format on

// The lock is dropped by the browser whenever the page is hidden; the page
// asks for it again when it comes back while the game still wants it.
// clang-format off
EM_JS(void, js_keep_screen_awake, (int awake), {
    Module.wantsWakeLock = !!awake;
    if (Module.requestWakeLock) Module.requestWakeLock();
});
// clang-format on

}  // namespace

void WebDevice::openUrl(const std::string& url) {
    js_open_in_new_tab(url.c_str());
}

bool WebDevice::copyText(const std::string& text) {
    return js_copy_text(text.c_str()) != 0;
}

void WebDevice::keepScreenAwake(bool awake) {
    js_keep_screen_awake(awake ? 1 : 0);
}

float canvasPixelRatio() {
    return js_canvas_ratio();
}

}  // namespace web
