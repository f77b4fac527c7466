#include "screens/match_options.hpp"

#include "platform/engine/game_object.hpp"
#include "profile/preferences.hpp"

namespace {

void setSlider(engine::Slider* slider, float value) {
    if (!slider) return;
    slider->value = value;
    slider->applyValue();
}

}  // namespace

void MatchOptions::Start() {
    showSpeed();
    setSlider(MarkerSlider, Preferences::lastMoveMarker ? 1.0f : 0.0f);
    updateMarker_ = false;
    markerTimer_ = 0;
}

void MatchOptions::Update(float dt) {
    if (!updateMarker_) return;
    markerTimer_ += dt;
    const float t = markerTimer_ / updateTime;
    setSlider(MarkerSlider, Preferences::lastMoveMarker ? t : 1 - t);
    if (updateTime > markerTimer_) return;
    setSlider(MarkerSlider, Preferences::lastMoveMarker ? 1.0f : 0.0f);
    updateMarker_ = false;
    markerTimer_ = 0;
}

void MatchOptions::OpenMatchOptions() {
    if (popUp) popUp->setActive(true);
}

void MatchOptions::CloseMatchOptions() {
    if (popUp) popUp->setActive(false);
}

void MatchOptions::SpeedButtonCheck() {
    const size_t next = (static_cast<size_t>(Preferences::gameSpeed) + 1) % kGameSpeeds.size();
    Preferences::gameSpeed = kGameSpeeds[next];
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

void MatchOptions::showSpeed() {
    if (speedText) speedText->text = speedCaption(Preferences::gameSpeed);
}
