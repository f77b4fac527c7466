#pragma once
// The phone's own keyboard for the game's text fields. A phone opens its
// keyboard only for a focused form field, so while a field of the game has the
// keyboard the page shows a hidden <input> over it, focused, and hands every
// change of its text to the field (InputField::replaceText, so the field's
// limit and rules hold); Done, Enter, Escape or leaving the box confirms.
//
// Phones open the keyboard only when the focus comes inside the tap's own
// handler, so the page asks fieldAt() in its tap handler and focuses the box at
// once; sync() after each frame covers desktop browsers and the rest.

#include "platform/engine/engine.hpp"

namespace web {

class KeyboardField {
  public:
    explicit KeyboardField(engine::Engine& engine);
    ~KeyboardField();
    KeyboardField(const KeyboardField&) = delete;
    KeyboardField& operator=(const KeyboardField&) = delete;

    // Shows, moves or hides the page's box to match the field with the focus.
    void sync();
    // Whether a tap at this point of the canvas (CSS pixels from the top left)
    // lands on a text field that would take the focus.
    bool fieldAt(float cssX, float cssY) const;
    // The page's box changed or closed.
    void textChanged(const char* utf8);
    void done();

  private:
    engine::Engine& engine_;
    engine::InputField* shown_ = nullptr;
};

}  // namespace web
