#pragma once
// The music and effects switches of the match's pause panel. They only flip the
// profile's switches and animate: the music is already silent during a match and
// the match reads effectsON before every sound; the next save keeps the values.

#include <array>

#include "platform/engine/animated_picture.hpp"
#include "platform/engine/component.hpp"

class PauseMenuController : public engine::Controller {
  public:
    // Index 0 the music switch, index 1 the effects switch.
    std::array<engine::AnimatedPicture*, 2> ToggleAnimations{};

    // A switch that is off shows so at once, without the switching animation.
    void Start() override;
    void OnSoundButtonPressed();
    void OnEffectsButtonPressed();

  private:
    void play(size_t which, const char* state);
};
