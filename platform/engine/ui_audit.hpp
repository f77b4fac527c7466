#pragma once
// Checks of a drawn frame that no single layout can make: whether each text
// stays inside its box and on the surface it sits on, and stays clear of the
// other controls. They read the frame's draw list, as a renderer would, and
// the objects each command came from, so they see exactly what a player sees,
// headless. Each check is a rule over one prepared view of the frame, so more
// rules can join the same walk over the screens.
//
//   for (const UiFinding& f : auditFrame(engine.buildDrawList(), standardUiRules()))
//       std::cout << f.rule << ": " << f.detail << "\n";

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/draw_list.hpp"

namespace engine {

struct UiFinding {
    std::string rule;    // which rule
    std::string detail;  // the objects and rectangles at fault
};

// The frame, prepared for the rules: the texts with their ink, the objects
// drawn with their rectangles and the controls with the areas they take taps
// in, in drawing order.
struct UiFrameView {
    struct Text {
        const DrawCommand* command;
        Rect ink;         // screen pixels, origin top left
        size_t order;     // index in the draw list
        bool underShade;  // a later picture covers the whole screen: a modal is open above it
    };
    struct Drawn {
        const GameObject* object;
        Rect rect;      // the union of the object's quads
        size_t first;   // index of its first quad
        float opacity;  // the most opaque of its quads
        bool control;   // a button, a field or a slider
        bool underShade;
    };
    struct Tap {
        const GameObject* object;
        Rect rect;  // where it takes taps
        bool underShade;
    };
    const DrawList* list = nullptr;
    std::vector<Text> texts;
    std::vector<Drawn> drawn;
    std::vector<Tap> taps;
    float pixelsPerReference =
        1;  // screen pixels per pixel of the 1080-wide reference, held upright

    static UiFrameView of(const DrawList& list);
    // The object's drawn entry, or null when it draws nothing.
    const Drawn* drawnOf(const GameObject* object) const;
    // The nearest of `object` and its ancestors that draws a picture
    // or a fill: what a text sits on. Null: it sits on the screen.
    const Drawn* surfaceOf(const GameObject* object) const;
};

using UiRule = std::function<void(const UiFrameView&, std::vector<UiFinding>&)>;

// Every text inside its box; inside the surface it sits on, clear of its edge;
// over no control but its own and no other text; not half hidden behind
// something drawn later; big enough to read. Every control big enough for a
// thumb, its tap area clear of every other's; every quieted text (faded, or on
// a disabled or unchosen button) still readable; every button caption in
// capitals; every text and control on the screen.
std::vector<UiRule> standardUiRules();
// Every text drawn whole: for the game's own texts, which a screen must have
// room for (a player's long name may end in an ellipsis).
UiRule textsCutShort();

std::vector<UiFinding> auditFrame(const DrawList& list, const std::vector<UiRule>& rules);

// How far apart two colours stand in lightness, as the web's accessibility
// guidelines measure it: (L1 + 0.05) / (L2 + 0.05) of their relative
// luminances, from 1 (the same) to 21 (black and white). Opacity is ignored.
float contrastRatio(Color a, Color b);

// "Parent/Child/Label", for findings.
std::string objectPath(const GameObject* object);

}  // namespace engine
