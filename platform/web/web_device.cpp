#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include <map>
#include <string>
#include <utility>

#include "platform/engine/engine.hpp"
#include "platform/log.hpp"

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

// The readings the page has not answered yet, by number, and who wakes the loop.
std::map<int, Device::PasteAnswer> pasteReadings;
int lastPasteReading = 0;
std::function<void()> wakeLoop;

// The Clipboard API answers behind a promise, and only a secure page has it. A
// clipboard holding no text (a picture) reads as an empty one, so an empty answer
// asks what the clipboard holds. The answer comes back through
// checkers_clipboard_read, with the text or, when there is none, why. 0 when the
// page has no way to read at all.
// clang-format off
EM_JS(int, js_read_clipboard, (int reading), {
    const clipboard = navigator.clipboard;
    if (!window.isSecureContext || !clipboard || !clipboard.readText) return 0;
    const hand = (text, why) => {
        const pass = (value) => {
            if (value === null) return 0;
            const length = lengthBytesUTF8(value) + 1;
            const at = _malloc(length);
            stringToUTF8(value, at, length);
            return at;
        };
        const textAt = pass(text);
        const whyAt = pass(why);
        Module._checkers_clipboard_read(reading, textAt, whyAt);
        if (textAt) _free(textAt);
        if (whyAt) _free(whyAt);
    };
    const refused = (error) => hand(null, "the browser refused: " + (error && error.name ? error.name + " " + error.message : String(error)));
    const holdsNoText = (items) => items.length > 0 && !items.some((item) => item.types.includes("text/plain"));
    clipboard.readText().then((text) => {
        if (text !== "" || !clipboard.read) return hand(text, null);
        return clipboard.read().then(
            (items) => (holdsNoText(items) ? hand(null, "the clipboard holds no text") : hand(text, null)),
            () => hand(text, null));
    }, refused);
    return 1;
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

WebDevice::WebDevice(Device& base, std::function<void()> wake) : base_(base) {
    wakeLoop = std::move(wake);
}

void WebDevice::readPastedText(PasteAnswer answer) {
    const int reading = ++lastPasteReading;
    pasteReadings[reading] = std::move(answer);
    if (js_read_clipboard(reading) != 0) return;
    debuglog::line(
        "clipboard: this page has no way to read it (an old browser, or not served "
        "securely)");
    PasteAnswer unanswered = std::move(pasteReadings[reading]);
    pasteReadings.erase(reading);
    unanswered(std::nullopt);
}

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

// The page's answer to reading `reading`: the clipboard's text, or nothing and why.
extern "C" EMSCRIPTEN_KEEPALIVE void checkers_clipboard_read(int reading, const char* text,
                                                             const char* why) {
    auto it = web::pasteReadings.find(reading);
    if (it == web::pasteReadings.end()) return;
    const Device::PasteAnswer answer = std::move(it->second);
    web::pasteReadings.erase(it);
    if (text == nullptr)
        debuglog::line(std::string("clipboard: it cannot be read: ") + (why ? why : "no reason"));
    answer(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
    if (web::wakeLoop) web::wakeLoop();
}

// The phone's back gesture took the page's entry: it is the back key, in the
// next frame, and the page is told again after it whether to keep an entry.
extern "C" EMSCRIPTEN_KEEPALIVE void checkers_back_gesture() {
    web::toldCanStepBack = -1;
    if (!engine::Engine::hasCurrent()) return;
    engine::Input& input = engine::Engine::current().input();
    input.keyPressed(engine::Key::Escape);
    input.keyReleased(engine::Key::Escape);
}
