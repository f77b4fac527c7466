#pragma once
// A sound source on an object: plays its clip (looped for music), or any clip
// once on top. Stopping, disabling or destroying it silences what it started.
// With playOnAwake it starts its clip when it wakes; components wake in the
// order they were added, so a controller added after it can stop it at once.
// A clip whose samples are still to come (engine::Assets::addSoundsLater)
// starts in the first frame after they arrive, unless stopped before.

#include <vector>

#include "platform/engine/audio_mixer.hpp"
#include "platform/engine/component.hpp"

namespace engine {

class SoundPlayer : public Component {
  public:
    const SoundClip* clip = nullptr;
    bool loop = false;
    float volume = 1;
    bool playOnAwake = false;

    void play();  // restarts the clip if it already plays
    void playOneShot(const SoundClip* oneShot, float volumeScale = 1);
    void stop();
    // The clip started by play() is still playing.
    bool isPlaying() const;

    void Awake() override;
    void Update(float dt) override;
    void OnDisable() override { stop(); }

  private:
    AudioMixer& mixer() const;
    Voice main_ = kNoVoice;
    bool waitingForClip_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
