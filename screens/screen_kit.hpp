#pragma once
// The common look of every screen around the match, so the main menu, the
// daily reward, the store, the settings, the profile setup and the statistics
// read as one game: the warm menu background, cream panels with a caramel rim
// and a drop shadow (drawn into the panel picture), a title ribbon, fat
// coloured buttons with a caption, a round close button, a back arrow, pop-ups
// over a dim backdrop and a small table of text styles.
//
// Every helper makes its element under `parent` (a canvas or another element)
// through engine::ui and returns what a controller needs to hold. A screen's
// layout reads like this:
//
//   GameObject* canvas = kit::screenCanvas(scene);                // canvas + background
//   kit::Panel card = kit::panel(canvas, "Card", ui::at({0.5f, 0.5f}, {0, 0}, {900, 1100}),
//   "STORE"); kit::text(card.body, "Hint", ui::at({0.5f, 1}, {0, -80}, {800, 90}), "Pick a board",
//   kit::Style::Body); kit::button(card.body, "UseButton", ui::at({0.5f, 0}, {0, 120}, {420, 150}),
//   "Use",
//               kit::Tone::Green, [c] { c->CheckBuyButton(); });
//   kit::backButton(canvas, [c] { c->LoadMainMenu(); });
//   kit::Popup help = kit::popup(canvas, "HelpPopUp", {900, 1200}, "HOW TO PLAY");
//   kit::closeButton(help.panel, [c] { c->CloseHelpPopUp(); });
//   engine::BackSteps* back = kit::backKey(scene, [c] { c->LoadMainMenu(); });
//   back->panel(help.root, [c] { c->CloseHelpPopUp(); });
//
// Pictures come from the engine's assets by their content names (content.hpp).

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/back_steps.hpp"
#include "platform/engine/engine.hpp"

namespace kit {

// --- Colours ------------------------------------------------------------------
// The game's palette (content/palette.hpp) as engine colours.
inline constexpr engine::Color kCream{1.0f, 0.953f, 0.863f, 1};
inline constexpr engine::Color kCaramel{0.851f, 0.545f, 0.227f, 1};
inline constexpr engine::Color kChocolate{0.290f, 0.165f, 0.094f, 1};
inline constexpr engine::Color kGold{1.0f, 0.784f, 0.239f, 1};
inline constexpr engine::Color kWhite{1, 1, 1, 1};

// --- Text ---------------------------------------------------------------------
// Sizes are canvas units of the 1080 x 1920 portrait reference.
enum class Style {
    Title,    // a panel's ribbon, screen headings
    Heading,  // a section inside a panel
    Body,     // running text on a light panel
    Caption,  // small notes, the version label
    Button,   // the caption of a coloured button
    Number,   // big figures: the level, gold, counts
    OnDark,   // running text on the dim backdrop or a dark panel
};
struct TextStyle {
    float size;
    engine::Color color;
    bool bold;
};
const TextStyle& textStyle(Style style);
engine::TextLabel* text(engine::GameObject* parent, std::string name,
                        const engine::ui::Placement& where, std::string content, Style style);

// --- Screens ------------------------------------------------------------------
// A canvas holding the menu background stretched over the whole screen; the
// screen's elements go under the returned canvas object.
engine::GameObject* screenCanvas(engine::Scene& scene, std::string name = "Canvas",
                                 int sortOrder = 0);
// The big title of a screen under the player card, with a line of hint below it
// (objects "Title" and "Hint"); on a screen wider than high they stand over the
// left half, under the player card there.
void screenHeading(engine::GameObject* canvas, std::string title, std::string hint);
// On a screen wider than high: the middles of the screen's two halves, from its
// middle, for screens that stand their parts side by side.
inline constexpr float kLeftHalf = -470;
inline constexpr float kRightHalf = 480;

// --- Panels -------------------------------------------------------------------
struct Panel {
    engine::GameObject* root = nullptr;  // the panel image: show or hide this
    engine::GameObject* body = nullptr;  // where its contents go (inset from the rim)
    engine::TextLabel* title = nullptr;  // null for an untitled panel
};
// A rounded cream (or dark) panel; with a title, a ribbon sits across its top edge.
Panel panel(engine::GameObject* parent, std::string name, const engine::ui::Placement& where,
            std::string title = {}, bool dark = false);

// --- Buttons ------------------------------------------------------------------
enum class Tone { Green, Orange, Blue, Red, Purple, Grey };
// A coloured button with a caption (child "Text"), shown in capitals.
engine::Button* button(engine::GameObject* parent, std::string name,
                       const engine::ui::Placement& where, std::string caption, Tone tone,
                       std::function<void()> onClick);
// A round button showing a white icon picture (e.g. "icon_gear").
engine::Button* iconButton(engine::GameObject* parent, std::string name,
                           const engine::ui::Placement& where, const std::string& icon,
                           std::function<void()> onClick);
// The round close button on a panel's upper right corner, named "CloseButton".
engine::Button* closeButton(const Panel& panel, std::function<void()> onClick);
// The back arrow at the screen's upper left, named "BackButton".
engine::Button* backButton(engine::GameObject* canvas, std::function<void()> onClick);

// --- A player's name ------------------------------------------------------------
// The field a player types a name into, on a light panel, the text centred in
// chocolate and the placeholder faded: the profile's and the two players' alike.
engine::InputField* nameField(engine::GameObject* parent, std::string name,
                              const engine::ui::Placement& where, std::string placeholder);

// --- Rows of captions ----------------------------------------------------------
// The room a one-line caption needs at the smallest readable size, with `sides`
// kept clear at each end: what a language with a longer word asks of its box.
float captionNeed(const std::string& caption, bool bold, float sides);
// Widths for boxes side by side in a row of `row` units: equal shares while every
// need fits one; otherwise each box gets its need and the room left is shared,
// so the one long word (a tier, a column) takes it from the short ones; needs
// that add up to more than the row are cut down in proportion.
std::vector<float> shareRow(const std::vector<float>& needs, float row);
// A box of such a row: where it starts, from the row's left end, and how wide it is.
struct RowBox {
    float left;
    float width;
    float centre() const { return left + width / 2; }
};
// The boxes of a row of `row` units with `gap` between neighbours, the room left
// after the gaps shared by their needs as shareRow shares it.
std::vector<RowBox> rowBoxes(const std::vector<float>& needs, float row, float gap);

// --- Pop-ups ------------------------------------------------------------------
struct Popup {
    engine::GameObject* root =
        nullptr;  // the dim backdrop over the whole screen: show or hide this
    Panel panel;  // centred on it
};
// Starts hidden unless `shown`. The backdrop catches every tap, so nothing
// beneath a pop-up reacts while it is up.
Popup popup(engine::GameObject* canvas, std::string name, engine::Vec2 size, std::string title = {},
            bool shown = false);

// Shows or hides a panel the layout may have left out (a null reference).
void setShown(engine::GameObject* object, bool shown);

// --- The back key -------------------------------------------------------------
// The back key's rule on the screen (engine::BackSteps), made after the screen's
// controllers: the panels named on it close first, top one first; with none
// open it takes `screenBack`, the screen's step back, most often what its back
// arrow does; left unset (the main menu) it quits.
engine::BackSteps* backKey(engine::Scene& scene, std::function<void()> screenBack = {});

}  // namespace kit
