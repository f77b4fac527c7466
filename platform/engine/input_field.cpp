/*
 * Edits an entry box's UTF-8 text and reports its changes. Typed text and whole replacements both
 * pass through append(), which skips malformed bytes and control characters and stops at the
 * limit; changed() then refreshes the labels before it runs the handler. Focus is recorded twice,
 * as the engine's focused field and as focused_ here, so confirm() and OnDisable() clear both.
 */
#include "platform/engine/input_field.hpp"

#include <cstdint>
#include <utility>

#include "platform/engine/engine.hpp"

namespace engine {
namespace {

// Decodes one UTF-8 sequence at `i`; returns its length, or 0 if it is not
// well formed (overlong, surrogate, beyond U+10FFFF, cut short).
size_t decode(std::string_view s, size_t i, uint32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t b0 = byte(i);
    size_t length;
    uint32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        length = 2, cp = b0 & 0x1Fu, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, cp = b0 & 0x0Fu, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, cp = b0 & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // The smallest value for each length exposes overlong forms: C0 80 decodes to 0, which is
    // below 0x80, so it is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

bool isControl(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

int unitsOf(uint32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

}  // namespace

void InputField::focus() {
    if (!interactable || focused_ || !isActiveAndEnabled()) return;
    engine().setFocus(this);
}

void InputField::confirm() {
    if (!focused_) return;
    // Cleared before the engine is told, so a confirm() reached again from setFocus() or the
    // handler returns at once and onEndEdit runs once.
    focused_ = false;
    if (engine().focusedField() == this) engine().setFocus(nullptr);
    if (onEndEdit) onEndEdit(text);
}

void InputField::type(std::string_view utf8) {
    if (append(utf8)) changed();
}

void InputField::replaceText(std::string_view utf8) {
    // Emptied first so that append() counts the limit from zero; the old text is kept to report
    // only a real change.
    const std::string before = std::exchange(text, {});
    append(utf8);
    if (text != before) changed();
}

bool InputField::append(std::string_view utf8) {
    int units = length();
    bool taken = false;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        const size_t n = decode(utf8, i, cp);
        if (n == 0) {  // a stray byte: skip it, keep the rest
            ++i;
            continue;
        }
        if (!isControl(cp)) {
            // Stops at the first character that does not fit, so no later, narrower one slips in:
            // with a limit of 3 and 2 units used, a 2-unit emoji ends the loop.
            if (characterLimit > 0 && units + unitsOf(cp) > characterLimit) break;
            text.append(utf8.substr(i, n));
            units += unitsOf(cp);
            taken = true;
        }
        i += n;
    }
    return taken;
}

void InputField::changed() {
    applyText();
    if (onValueChanged) onValueChanged(text);
}

void InputField::backspace() {
    if (text.empty()) return;
    // Steps back over continuation bytes to the lead byte so a whole code point goes: for C3 A9,
    // end moves from 1 to 0.
    size_t end = text.size() - 1;
    while (end > 0 && (static_cast<uint8_t>(text[end]) & 0xC0) == 0x80) --end;
    text.erase(end);
    changed();
}

int InputField::length() const {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const size_t n = decode(text, i, cp);
        units += n ? unitsOf(cp) : 1;
        i += n ? n : 1;
    }
    return units;
}

void InputField::applyText() {
    if (textLabel) textLabel->text = text;
    if (placeholder) placeholder->setEnabled(text.empty());
}

void InputField::OnDisable() {
    if (!focused_) return;
    if (gameObject()->isBeingDestroyed()) {
        focused_ = false;
        if (engine().focusedField() == this) engine().setFocus(nullptr);
    } else {
        confirm();
    }
}

void InputField::remapReferences(const CloneMap& map) {
    textLabel = map(textLabel);
    placeholder = map(placeholder);
    focused_ = false;
}

}  // namespace engine
