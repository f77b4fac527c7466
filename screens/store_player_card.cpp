#include "screens/store_player_card.hpp"

#include "content/content.hpp"
#include "platform/engine/layout.hpp"
#include "screens/screen_kit.hpp"

namespace {

namespace ui = engine::ui;

constexpr float kFigureScale = 1.5f;
constexpr float kFigureRestSize = 30;
constexpr engine::Color kFigureRestColor{1, 1, 1, 0.5f};
// The chip's shading lightens towards its foot, where a figure's comma or
// descender takes its ink's middle; drawn a shade darker, the half-strength
// figure reads over all of it.
constexpr engine::Color kChipShade{0.85f, 0.85f, 0.85f, 1};

}  // namespace

StorePlayerCard storePlayerCard(engine::GameObject* canvas, const std::string& figureIcon) {
    engine::Assets& assets = canvas->engine().assets();
    StorePlayerCard card;
    // Laid on the panel itself, not its body: the card is too low for the body's inset.
    engine::GameObject* face =
        kit::panel(canvas, "PlayerCard", ui::at({1, 1}, {-30, -30}, {830, 250}, {1, 1})).root;
    // On a screen wider than high the card heads the left half, beside the back arrow.
    ui::sideways(face, ui::at({0.5f, 1}, {kit::kLeftHalf + 95, -30}, {750, 250}, {0.5f, 1}));
    card.avatar =
        ui::image(face, "ProfilePicture", ui::at({0, 0.5f}, {130, 0}, {170, 170}), nullptr);
    card.avatar->preserveAspect = true;
    card.avatar->raycastTarget = false;

    card.name = kit::text(face, "PlayerName", ui::at({0, 1}, {240, -40}, {540, 74}, {0, 1}), "",
                          kit::Style::Heading);
    card.name->horizontal = engine::HAlign::Left;
    card.name->wrap = false;
    ui::sideways(card.name->gameObject(), ui::at({0, 1}, {240, -40}, {470, 74}, {0, 1}));

    engine::UiImage* chip =
        ui::image(face, "FigureChip", ui::at({0, 0}, {240, 44}, {420, 80}, {0, 0}),
                  assets.picture("bar_back"));
    chip->slice = {content::kBarSlice, content::kBarSlice, content::kBarSlice, content::kBarSlice};
    chip->sliceScale = 80.0f / 48;
    chip->color = kChipShade;
    chip->raycastTarget = false;
    engine::UiImage* icon =
        ui::image(chip->gameObject(), "Icon", ui::at({0, 0.5f}, {44, 0}, {64, 64}),
                  assets.picture(figureIcon));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    // The figure's own size stays what the screens set; the scale draws it larger.
    engine::GameObject* scaled =
        ui::element(chip->gameObject(), "FigureScale",
                    ui::at({0, 0.5f}, {90, 0}, {310 / kFigureScale, 80 / kFigureScale}, {0, 0.5f}));
    scaled->localScale = {kFigureScale, kFigureScale, 1};
    card.figure = ui::label(scaled, "Figure", ui::stretch(), "", kFigureRestSize, kFigureRestColor);
    card.figure->horizontal = engine::HAlign::Left;
    card.figure->wrap = false;
    card.figure->bold = true;
    return card;
}
