/*
 * Puts 32 small number tags over the dark squares of the board and keeps them there as the view
 * changes. build() has to come first: it makes the tags empty and hidden, and until then show()
 * and place() return at once. show() fills in the texts for the side at the bottom, while place()
 * only moves the tags, so the two can be called independently.
 */
#include "match/square_numbers.hpp"

#include <string>

#include "match/game_logic.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/ui_image.hpp"
#include "rules/notation.hpp"

namespace ui = engine::ui;

namespace {

// A tag in canvas units, in the square's upper left corner.
constexpr engine::Vec2 kTag{56, 44};

}  // namespace

void SquareNumbers::build(engine::GameObject* layer, const engine::Canvas* canvas,
                          engine::Color tag, engine::Color number) {
    layer_ = layer;
    canvas_ = canvas;
    for (int n = 1; n <= kSquares; ++n) {
        engine::UiImage* plate =
            ui::image(layer, "Square" + std::to_string(n),
                      ui::at({0.5f, 0.5f}, {0, 0}, kTag, {0, 1}), nullptr, tag);
        plate->raycastTarget = false;
        engine::TextLabel* label =
            ui::label(plate->gameObject(), "Number", ui::stretch(), "", kFontSize, number);
        label->wrap = false;
        label->bold = true;
        // Square numbers start at 1 and the array at 0, so square 1 sits in entry 0 and square 32
        // in entry 31.
        entries_[static_cast<size_t>(n - 1)] = {squareCoord(n), plate->gameObject(), label};
    }
    layer->setActive(false);
}

void SquareNumbers::show(bool shown, int32_t bottomTeam) {
    if (!layer_) return;
    for (Entry& entry : entries_)
        entry.label->text = std::to_string(squareNumber(standardSquare(entry.square, bottomTeam)));
    layer_->setActive(shown);
}

void SquareNumbers::place(const engine::Camera& camera) {
    if (!layer_ || !canvas_) return;
    const float scale = canvas_->scaleFactor();
    // The division below needs a positive scale; without one the tags stay where they were.
    if (scale <= 0) return;
    const engine::Vec2 middle = engine().screenSize() * 0.5f;
    const auto toCanvas = [&](engine::Vec2 world) {
        const engine::Vec2 screen = camera.worldToScreenPoint({world.x, world.y, 0});
        // Pixels from the screen's middle become canvas units: at scale 2, a point 200 pixels
        // right of it lies at 100.
        return (screen - middle) * (1 / scale);
    };
    for (Entry& entry : entries_) {
        const engine::Vec2 centre = GameLogic::squareCentre(entry.square);
        const engine::Vec2 corner = toCanvas({centre.x - 0.5f, centre.y + 0.5f});
        ui::place(*entry.tag->rect(), ui::at({0.5f, 0.5f}, corner, kTag, {0, 1}));
    }
}
