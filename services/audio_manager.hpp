#pragma once
// The music player: one object for the whole app, with a looping audio source
// that starts when the object wakes. A later copy met in another screen removes
// itself and the first keeps playing; with music off at launch the source is
// stopped at once, so nothing is heard. Other screens start and stop the source:
//   if (PlayerController::musicON && !AudioManager::instance->audioSource->isPlaying())
//       AudioManager::instance->audioSource->play();

#include "platform/engine/component.hpp"
#include "platform/engine/sound_player.hpp"

class AudioManager : public engine::Controller {
  public:
    static inline AudioManager* instance = nullptr;

    // The music, set up in the layout (or, if left unset, the object's own sound player).
    engine::SoundPlayer* audioSource = nullptr;

    void Awake() override;
    void remapReferences(const engine::CloneMap& map) override { audioSource = map(audioSource); }
};
