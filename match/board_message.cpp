/*
 * Runs one message on a clock: show restarts it, Update advances it and fades the pill and text,
 * and hide sets it to -1, which idles Update.
 */
#include "match/board_message.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"

void BoardMessage::Start() {
    if (background) backgroundAlpha_ = background->color.a;
    // A message shown before Start stays up.
    if (age_ < 0) hide();
}

void BoardMessage::show(const std::string& words) {
    if (text) text->text = words;
    age_ = 0;
    setOpacity(1);
    if (pill) pill->setActive(true);
}

void BoardMessage::hide() {
    age_ = -1;
    if (pill) pill->setActive(false);
}

const std::string& BoardMessage::words() const {
    static const std::string none;
    return text ? text->text : none;
}

void BoardMessage::Update(float dt) {
    if (age_ < 0) return;
    age_ += dt;
    if (age_ >= showSeconds + fadeSeconds) {
        hide();
        return;
    }
    const float fading = std::max(0.0f, age_ - showSeconds);
    // With the defaults, age 1.6 gives 1 - 0.2 / 0.4 = 0.5; the check avoids 0 / 0 without a fade.
    setOpacity(fadeSeconds > 0 ? 1 - fading / fadeSeconds : 1);
}

void BoardMessage::setOpacity(float opacity) {
    if (background) background->color.a = backgroundAlpha_ * opacity;
    if (text) text->color.a = opacity;
}
