/*
 * Fades a sprite out through its alpha and then destroys its own object.
 */
#include "match/removed_stone_highlight.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/sprite.hpp"

void RemovedStoneHighlight::Start() {
    animTimer = 0;
    if (const auto* sprite = get<engine::Sprite>()) {
        red = sprite->color.r;
        green = sprite->color.g;
        blue = sprite->color.b;
    }
}

void RemovedStoneHighlight::Update(float dt) {
    animTimer += dt;
    // Alpha falls linearly: 0.25 s into a 1 s fade it is 0.75. Without a sprite the timer still
    // runs.
    if (auto* sprite = get<engine::Sprite>())
        sprite->color = {red, green, blue, 1 - animTimer / animDuration};
    if (animTimer < animDuration) return;
    animTimer = 0;
    destroy(gameObject());
}
