#include "screens/match_options.hpp"

#include "content/texts.hpp"
#include "platform/engine/game_object.hpp"
#include "profile/preferences.hpp"
#include "screens/switch_glide.hpp"

void MatchOptions::Start() {
    showSpeed();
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
    if (updateMarker_) return;
    Preferences::lastMoveMarker = !Preferences::lastMoveMarker;
    Preferences::Save();
    markerTimer_ = 0;
    updateMarker_ = true;
}

void MatchOptions::NumbersButtonCheck() {
    if (updateNumbers_) return;
    Preferences::squareNumbers = !Preferences::squareNumbers;
    Preferences::Save();
    numbersTimer_ = 0;
    updateNumbers_ = true;
}

void MatchOptions::showSpeed() {
    if (speedText) speedText->text = texts::text(speedTextKey(Preferences::gameSpeed));
}
