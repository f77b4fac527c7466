#pragma once
// The settings' pop-up of how a match plays, opened from the settings screen: the
// game speed, which goes round Normal, Fast and Very fast at each tap, the switch
// that marks each side's last turn on the board and the one that writes the
// squares' numbers on it. All live in the preferences file (not the save records),
// which is written at every change. The switches glide like the settings' own
// switches, over updateTime seconds; a press while one glides is ignored.

#include "platform/engine/component.hpp"
#include "platform/engine/slider.hpp"
#include "platform/engine/text_label.hpp"

class MatchOptions : public engine::Controller {
  public:
    engine::GameObject* popUp = nullptr;
    engine::TextLabel* speedText = nullptr;
    engine::Slider* MarkerSlider = nullptr;
    engine::Slider* NumbersSlider = nullptr;
    float updateTime = 0.25f;

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

    void OpenMatchOptions();
    void CloseMatchOptions();
    void SpeedButtonCheck();
    void MarkerButtonCheck();
    void NumbersButtonCheck();

  private:
    void showSpeed();
    void flip(bool& preference, bool& gliding, float& timer);
    bool updateMarker_ = false;
    float markerTimer_ = 0;
    bool updateNumbers_ = false;
    float numbersTimer_ = 0;
};
