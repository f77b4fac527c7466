/*
 * Runs the options pop-up of a match: the game speed, the last-move marker and the square numbers.
 * A press changes the preference and saves it at once; the slider only follows, moved by Update
 * over the next frames. Each switch has its own gliding flag and timer, so the two can move
 * independently.
 */
#include "screens/match_options.hpp"

#include "content/texts.hpp"
#include "platform/engine/game_object.hpp"
#include "profile/preferences.hpp"
#include "screens/switch_glide.hpp"

void MatchOptions::Start() {
    showSpeed();
    // On opening, the sliders are put straight at their ends, 1 for on and 0 for off, without a
    // glide.
    setSwitchSlider(MarkerSlider, Preferences::lastMoveMarker ? 1.0f : 0.0f);
    setSwitchSlider(NumbersSlider, Preferences::squareNumbers ? 1.0f : 0.0f);
    updateMarker_ = false;
    markerTimer_ = 0;
    updateNumbers_ = false;
    numbersTimer_ = 0;
}

void MatchOptions::Update(float dt) {
    glideSwitch(MarkerSlider, Preferences::lastMoveMarker, updateMarker_, markerTimer_, updateTime,
                dt);
    glideSwitch(NumbersSlider, Preferences::squareNumbers, updateNumbers_, numbersTimer_,
                updateTime, dt);
}

double MatchOptions::nextChangeIn() const {
    // Reports movement while either slider glides, and stillness otherwise.
    return updateMarker_ || updateNumbers_ ? engine::kMoving : engine::kStill;
}

void MatchOptions::OpenMatchOptions() {
    if (popUp) popUp->setActive(true);
}

void MatchOptions::CloseMatchOptions() {
    if (popUp) popUp->setActive(false);
}

void MatchOptions::SpeedButtonCheck() {
    Preferences::gameSpeed = nextGameSpeed(Preferences::gameSpeed);
    Preferences::Save();
    showSpeed();
}

void MatchOptions::MarkerButtonCheck() {
    flip(Preferences::lastMoveMarker, updateMarker_, markerTimer_);
}

void MatchOptions::NumbersButtonCheck() {
    flip(Preferences::squareNumbers, updateNumbers_, numbersTimer_);
}

// A switch's preference turned over and kept, its slider set gliding; a press
// while it glides is ignored.
void MatchOptions::flip(bool& preference, bool& gliding, float& timer) {
    // Works on whichever switch's preference, flag and timer it is given by reference.
    if (gliding) return;
    preference = !preference;
    Preferences::Save();
    timer = 0;
    gliding = true;
}

void MatchOptions::showSpeed() {
    if (speedText) speedText->text = texts::text(speedTextKey(Preferences::gameSpeed));
}
