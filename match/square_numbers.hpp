#pragma once
// The standard numbers 1-32, small in the upper left corner of each dark square, so
// that a player can follow the move list and a game's PDN on the board. Each stands
// on a small dark tag of its own, which keeps it readable on every theme's squares,
// over a piece's rim and over a glowing square alike. A tag keeps its size in canvas
// units, just room for two figures at the smallest readable size, and so covers no
// more of a piece than its rim's corner.
//
// The match keeps the human's men at the bottom whatever their colour; for a player
// of Black the board is the standard diagram seen from the other side, so each
// square keeps its standard number (1 then stands at the lower right) and every
// number still reads upright. The numbers are labels of the screen's canvas laid
// over the world's squares where the camera shows them, under the bars and panels.

#include <array>
#include <cstdint>

#include "platform/engine/camera.hpp"
#include "platform/engine/canvas.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_fit.hpp"
#include "platform/engine/text_label.hpp"
#include "rules/records.hpp"

class SquareNumbers : public engine::Controller {
  public:
    static constexpr int kSquares = 32;
    static constexpr float kFontSize = engine::kSmallestReadableUnits;

    // The tags and their numbers, one per dark square, made under `layer` of `canvas`.
    void build(engine::GameObject* layer, const engine::Canvas* canvas, engine::Color tag,
               engine::Color number);
    // Shows the numbers as a player of `bottomTeam` sees them, or hides them.
    void show(bool shown, int32_t bottomTeam);
    // Lays the labels over their squares as `camera` shows the board now.
    void place(const engine::Camera& camera);

  private:
    struct Entry {
        CellCoord square;
        engine::GameObject* tag = nullptr;
        engine::TextLabel* label = nullptr;
    };
    engine::GameObject* layer_ = nullptr;
    const engine::Canvas* canvas_ = nullptr;
    std::array<Entry, kSquares> entries_{};
};
