#pragma once
// The player's card across the top of the store and the daily reward: the
// avatar, the name and one figure on a dark chip with its icon (the level in
// the store, the gold on the daily reward). The back arrow keeps the upper
// left corner free.
//
// The figure rests at the daily reward's small faint size (30 canvas units,
// white at half opacity), drawn half as large again by its chip so it reads
// well on a phone; the daily reward swells it while its boxes scroll.

#include <string>

#include "platform/engine/game_object.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"

struct StorePlayerCard {
    engine::UiImage* avatar = nullptr;
    engine::TextLabel* name = nullptr;
    engine::TextLabel* figure = nullptr;
};

StorePlayerCard storePlayerCard(engine::GameObject* canvas, const std::string& figureIcon);
