#pragma once
// How a label's text sits in its rectangle, worked out once here for every
// renderer and for the checks of the screens, so what they check is what is
// drawn. A text that does not fit its rectangle is drawn smaller, down to a
// floor (below it, type stops being readable at phone size); one that does
// not fit even then is cut with an ellipsis. Fitting is judged on the ink, the
// pixels the glyphs really cover, so a caption in capitals may use the room a
// descender would need.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/engine/font.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/text_label.hpp"

namespace engine {

// The smallest share of its own size a text is shrunk to before it is cut.
inline constexpr float kSmallestTextShare = 0.6f;
// Nor is it shrunk below this, in canvas units of the 1080-wide reference: 12
// CSS pixels on a phone 360 CSS pixels wide, the least a player reads at arm's
// length.
inline constexpr float kSmallestReadableUnits = 36;

struct TextPlacement {
    HAlign horizontal = HAlign::Center;
    VAlign vertical = VAlign::Middle;
    bool wrap = true;  // break lines at the box's width
    bool operator==(const TextPlacement&) const = default;
};

// The glyphs of a text laid out in a box: pens in the box's coordinates
// (pixels, origin top left, whole pixels as they are drawn), and their ink.
struct PlacedText {
    TextLayout layout;
    Rect ink{};  // empty when nothing is drawn
};

// The text in capitals: the Latin (with Latin-1 and Extended-A), Greek and
// Cyrillic letters, the rest as it is.
std::string upperCased(std::string_view utf8);
// What a label shows: its text, in capitals if it asks for them.
std::string shownText(const TextLabel& label);

PlacedText placeText(const Font& font, std::string_view text, int pixelSize, Rect box,
                     TextPlacement placement);

// Whether ink lies inside a box, to the whole pixel the box's edges round to.
bool inkInside(const Rect& ink, const Rect& box);

struct FittedText {
    std::string text;  // the label's text, or its beginning and "…"
    int pixelSize = 0;
    bool operator==(const FittedText&) const = default;
};

// Shrinks no further than `readablePixelSize` (nor ever above its own size).
FittedText fitText(const Font& font, std::string_view text, float pixelSize, Rect box,
                   TextPlacement placement, float readablePixelSize = 0);

// The fits of the labels drawn, each worked out again only when its text, size
// or box changed, or a fallback font arrived: most frames change none.
class TextFitCache {
  public:
    const FittedText& fit(const void* label, std::string_view text, float pixelSize, Rect box,
                          TextPlacement placement, bool bold, float readablePixelSize = 0);
    // Forgets the labels not fitted since the last sweep.
    void sweep();

  private:
    struct Entry {
        std::string text;
        float pixelSize = 0;
        Rect box{};
        TextPlacement placement{};
        bool bold = false;
        float readablePixelSize = 0;
        uint64_t fonts = 0;  // fontGeneration() when it was fitted
        FittedText result;
        bool used = false;
    };
    std::unordered_map<const void*, Entry> entries_;
};

}  // namespace engine
