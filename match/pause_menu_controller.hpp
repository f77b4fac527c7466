#pragma once
// The music and effects switches and the game speed of the match's pause panel.
// The switches only flip the profile's values and animate: the music is already
// silent during a match and the match reads effectsON before every sound; the next
// save keeps the values. The speed goes round Normal, Fast, Very fast, is saved in
// the preferences at once and paces the match from its next slide.

#include <array>

#include "platform/engine/animated_picture.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/text_label.hpp"

class GameLogic;

class PauseMenuController : public engine::Controller {
  public:
    // Index 0 the music switch, index 1 the effects switch.
    std::array<engine::AnimatedPicture*, 2> ToggleAnimations{};
    engine::TextLabel* speedText = nullptr;
    GameLogic* match = nullptr;

    // A switch that is off shows so at once, without the switching animation.
    void Start() override;
    void OnSoundButtonPressed();
    void OnEffectsButtonPressed();
    void OnSpeedButtonPressed();

  private:
    void play(size_t which, const char* state);
    void showSpeed();
};
