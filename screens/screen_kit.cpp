/*
 * Builds the shared screen elements by wrapping the engine's ui calls and then setting pictures,
 * slicing, colours and tap behaviour on what they return. The larger helpers rest on the smaller
 * ones: a pop-up holds a panel, a panel's ribbon and a button's caption go through text, and the
 * close and back buttons are icon buttons. The row helpers create nothing; they turn measured
 * caption needs into widths and then positions, which a layout uses to place its boxes. Apart from
 * the constant style table nothing is kept here between calls, so the scene's objects hold all the
 * state.
 */
#include "screens/screen_kit.hpp"

#include <algorithm>
#include <array>

#include "content/content.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/engine/text_fit.hpp"
#include "screens/player_name.hpp"

namespace kit {

namespace {

namespace ui = engine::ui;

// Panel pictures are 256 pixels across with 56-pixel rounded borders; drawn at
// 1.25 canvas units a pixel their corners suit panels from 400 to 1000 wide.
constexpr float kPanelSliceScale = 1.25f;
// Contents keep clear of the rim and of the shadow under the panel.
constexpr float kPanelInset = 64;
constexpr float kRibbonHeight = 130;
// Upper bound of a ribbon that otherwise takes three quarters of its panel's width.
constexpr float kRibbonMaxWidth = 640;
// Button pictures are 128 pixels high; this keeps their rounded ends round on
// buttons of 120 to 170 units.
constexpr float kButtonSliceScale = 1.1f;
// A caption keeps clear of the button's rounded ends; a narrow button's
// caption keeps a share of its width instead, so it shrinks no more than it must.
constexpr float kCaptionSideInset = 40;
// The share gives the smaller inset on buttons narrower than about 267 units: at 200 wide it
// leaves 30 a side instead of 40.
constexpr float kCaptionSideShare = 0.15f;
constexpr float kCaptionInset = 16;
// Share of a round button's face left around its icon.
constexpr float kIconInset = 0.22f;
constexpr float kCloseButtonSize = 140;
constexpr float kBackButtonSize = 150;

engine::Assets& assetsOf(const engine::GameObject* object) {
    return object->engine().assets();
}

const char* tonePicture(Tone tone) {
    switch (tone) {
        case Tone::Green:
            return "button_green";
        case Tone::Orange:
            return "button_orange";
        case Tone::Blue:
            return "button_blue";
        case Tone::Red:
            return "button_red";
        case Tone::Purple:
            return "button_purple";
        case Tone::Grey:
            return "button_grey";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn when a new tone lacks its picture.
    return "button_grey";
}

void sliced(engine::UiImage* image, float border, float scale) {
    image->slice = {border, border, border, border};
    image->sliceScale = scale;
}

}  // namespace

// The rows are picked by the enumerator's position, so they must stay in the order of Style, and a
// new style needs its row and a larger array size. The table is static, which keeps the returned
// reference valid after the call.
const TextStyle& textStyle(Style style) {
    static const std::array<TextStyle, 7> styles = {{
        {64, kCream, true},                                              // Title
        {54, kChocolate, true},                                          // Heading
        {46, kChocolate, false},                                         // Body
        {36, {kChocolate.r, kChocolate.g, kChocolate.b, 0.75f}, false},  // Caption
        {54, kWhite, true},                                              // Button
        {72, kChocolate, true},                                          // Number
        {46, kCream, false},                                             // OnDark
    }};
    return styles[static_cast<size_t>(style)];
}

engine::TextLabel* text(engine::GameObject* parent, std::string name, const ui::Placement& where,
                        std::string content, Style style) {
    const TextStyle& s = textStyle(style);
    engine::TextLabel* label =
        ui::label(parent, std::move(name), where, std::move(content), s.size, s.color);
    label->bold = s.bold;
    return label;
}

engine::GameObject* screenCanvas(engine::Scene& scene, std::string name, int sortOrder) {
    engine::GameObject* canvas = scene.createCanvas(std::move(name), sortOrder);
    canvas->get<engine::Canvas>()->turnsSideways = true;
    engine::UiImage* background = ui::image(canvas, "Background", ui::stretch(),
                                            scene.engine().assets().picture("background_menu"));
    // The background is scenery and must not take taps.
    background->raycastTarget = false;
    return canvas;
}

void screenHeading(engine::GameObject* canvas, std::string title, std::string hint) {
    engine::TextLabel* heading = text(canvas, "Title", ui::at({0.5f, 1}, {0, -370}, {1000, 130}),
                                      std::move(title), Style::Number);
    // Only the bold weight of the Number style remains; its size and chocolate colour are replaced
    // for the dark background.
    heading->fontSize = 110;
    heading->color = kCream;
    ui::sideways(heading->gameObject(), ui::at({0.5f, 1}, {kLeftHalf, -420}, {900, 130}));
    engine::TextLabel* line = text(canvas, "Hint", ui::at({0.5f, 1}, {0, -455}, {960, 70}),
                                   std::move(hint), Style::OnDark);
    // On its side there is room below the title for a second line, which a longer
    // wording takes rather than being cut short.
    ui::sideways(line->gameObject(), ui::at({0.5f, 1}, {kLeftHalf, -530}, {900, 110}));
}

Panel panel(engine::GameObject* parent, std::string name, const ui::Placement& where,
            std::string title, bool dark) {
    Panel p;
    engine::UiImage* face = ui::image(parent, std::move(name), where,
                                      assetsOf(parent).picture(dark ? "panel_dark" : "panel"));
    sliced(face, content::kPanelSlice, kPanelSliceScale);
    p.root = face->gameObject();
    // The inset applies on every side, so a panel 1000 units wide leaves its contents 872.
    p.body = ui::element(p.root, "Body", ui::stretch(kPanelInset));
    if (!title.empty()) {
        // A panel 800 wide gets a ribbon of 600, while one 1000 wide would get 750 and is held to
        // 640. The width is read from the size in the placement, so a titled panel needs a
        // placement that carries one.
        const float width =
            std::min(kRibbonMaxWidth, face->gameObject()->rect()->sizeDelta().x * 0.75f);
        engine::UiImage* ribbon =
            ui::image(p.root, "Ribbon", ui::at({0.5f, 1}, {0, 0}, {width, kRibbonHeight}),
                      assetsOf(parent).picture("button_orange"));
        sliced(ribbon, content::kButtonSlice, kButtonSliceScale);
        ribbon->raycastTarget = false;
        p.title =
            text(ribbon->gameObject(), "Title", ui::stretch(12), std::move(title), Style::Title);
        // The ribbon has the height for one line only.
        p.title->wrap = false;
    }
    return p;
}

engine::Button* button(engine::GameObject* parent, std::string name, const ui::Placement& where,
                       std::string caption, Tone tone, std::function<void()> onClick) {
    engine::Button* b = ui::button(parent, std::move(name), where,
                                   assetsOf(parent).picture(tonePicture(tone)), std::move(onClick));
    sliced(b->get<engine::UiImage>(), content::kButtonSlice, kButtonSliceScale);
    const float side =
        std::min(kCaptionSideInset, kCaptionSideShare * b->gameObject()->rect()->sizeDelta().x);
    engine::TextLabel* label =
        text(b->gameObject(), "Text",
             ui::corners({0, 0}, {1, 1}, {side, kCaptionInset}, {-side, -kCaptionInset}),
             std::move(caption), Style::Button);
    label->wrap = false;
    label->upperCase = true;
    return b;
}

engine::Button* iconButton(engine::GameObject* parent, std::string name, const ui::Placement& where,
                           const std::string& icon, std::function<void()> onClick) {
    engine::Button* b = ui::button(parent, std::move(name), where,
                                   assetsOf(parent).picture("button_round"), std::move(onClick));
    b->get<engine::UiImage>()->preserveAspect = true;
    // Anchored by shares of the face rather than by units, so the icon scales with the button and
    // covers the middle 56 percent of it each way.
    engine::UiImage* glyph =
        ui::image(b->gameObject(), "Icon",
                  ui::corners({kIconInset, kIconInset}, {1 - kIconInset, 1 - kIconInset}),
                  assetsOf(parent).picture(icon));
    glyph->preserveAspect = true;
    // The icon lies over the button's face, so it leaves taps to the button.
    glyph->raycastTarget = false;
    return b;
}

// The centre lies 49 units in from the corner both ways and half the button is 70, so it reaches
// 21 units past the panel's edges. It hangs on the panel's root, not the inset body, and so hides
// together with the panel.
engine::Button* closeButton(const Panel& p, std::function<void()> onClick) {
    return iconButton(p.root, "CloseButton",
                      ui::at({1, 1}, {-kCloseButtonSize * 0.35f, -kCloseButtonSize * 0.35f},
                             {kCloseButtonSize, kCloseButtonSize}),
                      "icon_close", std::move(onClick));
}

engine::Button* backButton(engine::GameObject* canvas, std::function<void()> onClick) {
    return iconButton(canvas, "BackButton",
                      ui::at({0, 1}, {kBackButtonSize * 0.75f, -kBackButtonSize * 0.75f},
                             {kBackButtonSize, kBackButtonSize}),
                      "icon_arrow_left", std::move(onClick));
}

engine::BackSteps* backKey(engine::Scene& scene, std::function<void()> screenBack) {
    auto* back = scene.create("BackSteps")->add<engine::BackSteps>();
    back->screenBack = std::move(screenBack);
    return back;
}

Popup popup(engine::GameObject* canvas, std::string name, engine::Vec2 size, std::string title,
            bool shown) {
    Popup p;
    // The given name goes to the backdrop, and the panel is its child, so switching the root shows
    // or hides both. Unlike the screen background it stays a tap target.
    engine::UiImage* backdrop =
        ui::image(canvas, std::move(name), ui::stretch(), assetsOf(canvas).picture("panel_shade"));
    p.root = backdrop->gameObject();
    p.panel = panel(p.root, "Panel", ui::at({0.5f, 0.5f}, {0, 0}, size), std::move(title));
    p.root->setActive(shown);
    return p;
}

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

// Ink and rounding a measured caption may still need beyond its advance.
constexpr float kCaptionSlack = 2;

// Measures in capitals because button captions are shown so. The box is far wider than a caption
// and wrapping is off, so the text stays on one line. Ink 180 wide with 40 clear at each end needs
// 180 + 80 + 2 = 262.
float captionNeed(const std::string& caption, bool bold, float sides) {
    const engine::Font& font =
        engine::gameFont(bold ? engine::FontFace::Bold : engine::FontFace::Regular);
    // Measured on the ink, as the fitting of a label judges it.
    const engine::PlacedText placed = engine::placeText(
        font, engine::upperCased(caption), static_cast<int>(engine::kSmallestReadableUnits),
        {0, 0, 1e5f, 1e3f}, {engine::HAlign::Left, engine::VAlign::Middle, false});
    return placed.ink.width + 2 * sides + kCaptionSlack;
}

// For a row of 900, needs of 200, 250 and 300 all fit the share and get 300 each. Needs of 400,
// 100 and 100 leave 300 over, so each gains 100: 500, 200 and 200. Needs of 600, 300 and 300 are
// scaled by 0.75 to 450, 225 and 225.
std::vector<float> shareRow(const std::vector<float>& needs, float row) {
    const float count = static_cast<float>(needs.size());
    const float share = row / count;
    // Also true for an empty list, which therefore returns an empty result here.
    if (std::all_of(needs.begin(), needs.end(), [&](float need) { return need <= share; }))
        return std::vector<float>(needs.size(), share);
    float needed = 0;
    for (float need : needs) needed += need;
    std::vector<float> widths;
    // Needs beyond the row are cut down alike: the row never runs past its end.
    const float spare = (row - needed) / count;
    const float scale = std::min(1.0f, row / needed);
    for (float need : needs) widths.push_back(spare > 0 ? need + spare : need * scale);
    return widths;
}

// With a row of 900, a gap of 30 and three needs of 200, the gaps take 60 and each box gets 280.
// They start at 0, 310 and 620, and the last ends at 900.
std::vector<RowBox> rowBoxes(const std::vector<float>& needs, float row, float gap) {
    // The empty case is separate because size() is unsigned, and 0 - 1 would wrap to a huge count.
    const float gaps = gap * static_cast<float>(needs.empty() ? 0 : needs.size() - 1);
    std::vector<RowBox> boxes;
    float left = 0;
    for (float width : shareRow(needs, row - gaps)) {
        boxes.push_back({left, width});
        left += width + gap;
    }
    return boxes;
}

// Typing is held to kPlayerNameLimit, the same limit safePlayerName applies, so both accept names
// of equal length.
engine::InputField* nameField(engine::GameObject* parent, std::string name,
                              const ui::Placement& where, std::string placeholder) {
    engine::InputField* field =
        ui::inputField(parent, std::move(name), where, assetsOf(parent).picture("panel"),
                       std::move(placeholder), 48, kPlayerNameLimit);
    auto* background = field->get<engine::UiImage>();
    background->slice = {content::kPanelSlice, content::kPanelSlice, content::kPanelSlice,
                         content::kPanelSlice};
    // Smaller than a panel's 1.25, so the 56-pixel corners take about 39 units instead of 70 and
    // suit a low field.
    background->sliceScale = 0.7f;
    field->textLabel->color = kChocolate;
    field->placeholder->color = {kChocolate.r, kChocolate.g, kChocolate.b, 0.45f};
    field->textLabel->horizontal = field->placeholder->horizontal = engine::HAlign::Center;
    return field;
}

}  // namespace kit
