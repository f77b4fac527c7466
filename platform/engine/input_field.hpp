#pragma once
// A one-line text entry. A tap focuses it; while focused it takes the keyboard:
// typed text is appended up to `characterLimit` (counted in 16-bit text units,
// 0 for no limit), Backspace removes the last character, and Return, Escape or
// a tap anywhere else confirms (onEndEdit) and drops the focus. `textLabel` shows the
// text and `placeholder` shows while the text is empty. Control characters are
// never accepted.

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/component.hpp"

namespace engine {

class TextLabel;

class InputField : public Component {
  public:
    std::string text;  // UTF-8
    TextLabel* textLabel = nullptr;
    TextLabel* placeholder = nullptr;
    int characterLimit = 0;
    bool interactable = true;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    bool focused() const { return focused_; }
    void focus();
    // Drops the focus and confirms the text, if focused.
    void confirm();

    // Typing, as the engine delivers it to the focused field.
    void type(std::string_view utf8);
    void backspace();
    // The whole text at once, as a phone's own text box hands it over after
    // each change, under the same rules as typing (limit, no control
    // characters): what does not fit is cut off.
    void replaceText(std::string_view utf8);

    // Length of `text` in 16-bit text units.
    int length() const;
    // Mirrors the text into the labels: after typing, and before drawing for
    // text set by code.
    void applyText();
    // Leaving the screen confirms; being destroyed drops the focus silently.
    void OnDisable() override;
    void remapReferences(const CloneMap& map) override;

  private:
    friend class Engine;
    // Appends what typing would; true if anything was taken.
    bool append(std::string_view utf8);
    void changed();
    bool focused_ = false;
};

}  // namespace engine
