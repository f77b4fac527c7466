#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include "platform/engine/engine.hpp"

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

// The page keeps its history entry for the back gesture as the game says; the
// game is asked every frame, so the page hears only of a change.
// clang-format off
EM_JS(void, js_can_step_back, (int canStepBack), {
    if (Module.onCanStepBack) Module.onCanStepBack(!!canStepBack);
});
// clang-format on

// What the page last heard: -1 for nothing since its last back gesture, which
// used its entry up.
int toldCanStepBack = -1;

// 0 nothing, 1 the browser's prompt, 2 the Share menu's way (InstallOffer's order).
// clang-format off
EM_JS(int, js_install_offer, (), {
    return Module.installOffer ? Module.installOffer() : 0;
});
// clang-format on

// clang-format off
EM_JS(void, js_open_install_prompt, (), {
    if (Module.openInstallPrompt) Module.openInstallPrompt();
});
// clang-format on

// The page's side is in web/reminders.js.
// clang-format off
EM_JS(void, js_ask_reminder_leave, (int afterMatch), {
    checkersReminders.askLeave(afterMatch !== 0);
});
// clang-format on

// clang-format off
EM_JS(void, js_tell_language, (const char* inForce, const char* chosen), {
    if (Module.tellLanguage) Module.tellLanguage(UTF8ToString(inForce), UTF8ToString(chosen));
});
// clang-format on

}  // namespace

void WebDevice::tellLanguage(const std::string& inForce, const std::string& chosen) {
    js_tell_language(inForce.c_str(), chosen.c_str());
}

void WebDevice::setCanStepBack(bool canStepBack) {
    if (toldCanStepBack == static_cast<int>(canStepBack)) return;
    toldCanStepBack = canStepBack ? 1 : 0;
    js_can_step_back(toldCanStepBack);
}

InstallOffer WebDevice::installOffer() {
    switch (js_install_offer()) {
        case 1:
            return InstallOffer::Prompt;
        case 2:
            return InstallOffer::HomeScreenSteps;
        default:
            return InstallOffer::None;
    }
}

void WebDevice::openInstallPrompt() {
    js_open_install_prompt();
}

void WebDevice::askReminderLeave(ReminderLeave moment) {
    js_ask_reminder_leave(moment == ReminderLeave::AfterMatch ? 1 : 0);
}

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

// The phone's back gesture took the page's entry: it is the back key, in the
// next frame, and the page is told again after it whether to keep an entry.
extern "C" EMSCRIPTEN_KEEPALIVE void checkers_back_gesture() {
    web::toldCanStepBack = -1;
    if (!engine::Engine::hasCurrent()) return;
    engine::Input& input = engine::Engine::current().input();
    input.keyPressed(engine::Key::Escape);
    input.keyReleased(engine::Key::Escape);
}
