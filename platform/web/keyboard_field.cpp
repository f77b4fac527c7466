#include "platform/web/keyboard_field.hpp"

#include <emscripten.h>

#include <string>

#include "platform/device.hpp"
#include "platform/web/web_device.hpp"

namespace web {
namespace {

KeyboardField* active = nullptr;

// clang-format off
EM_JS(void, js_show_keyboard_field, (const char* text, int limit, float left, float top, float width, float height), {
    if (Module.keyboardField) Module.keyboardField.show(UTF8ToString(text), limit, { left, top, width, height });
});
// clang-format on

// clang-format off
EM_JS(void, js_hide_keyboard_field, (), {
    if (Module.keyboardField) Module.keyboardField.hide();
});
// clang-format on

}  // namespace

KeyboardField::KeyboardField(engine::Engine& engine) : engine_(engine) {
    active = this;
}

KeyboardField::~KeyboardField() {
    if (shown_ != nullptr) js_hide_keyboard_field();
    if (active == this) active = nullptr;
}

void KeyboardField::sync() {
    engine::InputField* field = engine_.focusedField();
    // The page focuses its box at a tap on a field, before the game has seen
    // the tap; should the game not give that field the keyboard, the box goes.
    if (field == nullptr && shown_ == nullptr) js_hide_keyboard_field();
    if (field == shown_) return;
    shown_ = field;
    engine::RectTransform* rect = field != nullptr ? field->gameObject()->rect() : nullptr;
    if (rect == nullptr) {
        js_hide_keyboard_field();
        return;
    }
    // Screen pixels have their origin at the bottom left; the page's at the top left.
    const float ratio = canvasPixelRatio();
    const engine::Rect r = rect->screenRect();
    const float screenHeight = static_cast<float>(device().screenHeight());
    js_show_keyboard_field(field->text.c_str(), field->characterLimit, r.x / ratio,
                           (screenHeight - r.y - r.height) / ratio, r.width / ratio,
                           r.height / ratio);
}

bool KeyboardField::fieldAt(float cssX, float cssY) const {
    const float ratio = canvasPixelRatio();
    const engine::Vec2 at{cssX * ratio, static_cast<float>(device().screenHeight()) - cssY * ratio};
    for (engine::InputField* field : engine_.findComponents<engine::InputField>()) {
        engine::RectTransform* rect = field->gameObject()->rect();
        if (field->interactable && rect != nullptr && rect->screenRect().contains(at)) return true;
    }
    return false;
}

void KeyboardField::textChanged(const char* utf8) {
    if (engine::InputField* field = engine_.focusedField()) field->replaceText(utf8);
}

void KeyboardField::done() {
    if (engine::InputField* field = engine_.focusedField()) field->confirm();
    shown_ = nullptr;
}

}  // namespace web

extern "C" {

// The page's box: its text after a change (returned: the text the field kept,
// which the box then shows), its closing, and the tap test.
EMSCRIPTEN_KEEPALIVE const char* checkers_keyboard_field_changed(const char* utf8) {
    if (web::active == nullptr) return "";
    web::active->textChanged(utf8);
    static std::string kept;
    engine::InputField* field = engine::Engine::current().focusedField();
    kept = field != nullptr ? field->text : std::string();
    return kept.c_str();
}

EMSCRIPTEN_KEEPALIVE void checkers_keyboard_field_done() {
    if (web::active != nullptr) web::active->done();
}

EMSCRIPTEN_KEEPALIVE int checkers_keyboard_field_at(float cssX, float cssY) {
    return web::active != nullptr && web::active->fieldAt(cssX, cssY) ? 1 : 0;
}
}
