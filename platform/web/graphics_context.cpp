#include "platform/web/graphics_context.hpp"

#include <emscripten.h>

#include <utility>

#include "platform/log.hpp"

namespace web {
namespace {

std::function<void()> whenRestored;

// clang-format off
EM_JS(void, js_watch_graphics_context, (), {
    const canvas = Module.canvas;
    canvas.addEventListener("webglcontextlost", (e) => {
        e.preventDefault();
        Module._checkers_graphics_context_changed(0);
    });
    // Making the renderer again deletes the old GL context, and emscripten
    // then drops every handler it registered on the canvas (SDL's touch and
    // mouse ones), as it would for a canvas that goes away. This one stays,
    // and its handlers with it.
    canvas.addEventListener("webglcontextrestored", () => {
        const events = typeof JSEvents === "object" ? JSEvents : null;
        const dropHandlers = events && events.removeAllHandlersOnTarget;
        if (events) events.removeAllHandlersOnTarget = () => {};
        try {
            Module._checkers_graphics_context_changed(1);
        } finally {
            if (events) events.removeAllHandlersOnTarget = dropHandlers;
        }
    });
});
// clang-format on

}  // namespace

void watchGraphicsContext(std::function<void()> restored) {
    whenRestored = std::move(restored);
    js_watch_graphics_context();
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void checkers_graphics_context_changed(int restored) {
    debuglog::line(restored ? "web: the WebGL context is back" : "web: the WebGL context was lost");
    if (restored && web::whenRestored) web::whenRestored();
}
