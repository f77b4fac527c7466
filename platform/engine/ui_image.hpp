#pragma once
// A picture filling its object's rectangle. A fill amount below 1 shows only
// that fraction of it (the level bar), cut from the left or the bottom. A
// slice border keeps the picture's corners unstretched, so one rounded panel
// picture serves panels of every size. Images catch taps by default, so a panel
// shields whatever lies beneath it.

#include "platform/engine/component.hpp"
#include "platform/image.hpp"

namespace engine {

class UiImage : public Component {
  public:
    enum class Fill : uint8_t { Horizontal, Vertical };
    // Widths of the unstretched borders, in picture pixels.
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    };

    const Image* picture = nullptr;  // null draws a plain rectangle of `color`
    Color color{};
    float fillAmount = 1;  // 0..1
    Fill fill = Fill::Horizontal;
    Border slice{};
    // Borders are drawn at this many canvas units per picture pixel.
    float sliceScale = 1;
    // Fits the picture inside the rectangle without distorting it.
    bool preserveAspect = false;
    bool raycastTarget = true;
};

}  // namespace engine
