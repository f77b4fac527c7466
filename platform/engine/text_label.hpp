#pragma once
// A run of text inside its object's rectangle. Font sizes are in canvas units
// (the renderer scales them with the canvas). Labels let taps through by
// default, so a caption on a button never steals the button's tap.

#include <string>

#include "platform/engine/component.hpp"

namespace engine {

enum class HAlign : uint8_t { Left, Center, Right };
enum class VAlign : uint8_t { Top, Middle, Bottom };

class TextLabel : public Component {
  public:
    std::string text;  // UTF-8; '\n' breaks a line
    float fontSize = 40;
    Color color{};
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;  // break lines at the rectangle's width
    bool bold = false;
    // Drawn in capitals whatever the text's own casing, as every button caption
    // is; the text itself is left as it is set.
    bool upperCase = false;
    bool raycastTarget = false;
    // Labels given the same group (any shared address) are drawn at one size, the
    // largest at which every one of them fits, the way the columns of a table read
    // as one: without it a long line shrinks its own label alone.
    const void* sizeGroup = nullptr;
};

}  // namespace engine
