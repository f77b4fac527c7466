#pragma once
// The engine's audio mixer on an SDL audio device: every voice is mixed into a
// stereo float stream on SDL's audio thread (clips once, music looped, with
// each clip's own sample rate resampled to the device's). Without a sound
// device (a CI machine) it logs one line and keeps time in silence, so
// isPlaying answers as it would with sound.

#include <cstdint>
#include <vector>

#include "platform/engine/audio_mixer.hpp"

namespace sdl {

class SdlAudioMixer final : public engine::AudioMixer {
  public:
    SdlAudioMixer();
    ~SdlAudioMixer() override;
    SdlAudioMixer(const SdlAudioMixer&) = delete;
    SdlAudioMixer& operator=(const SdlAudioMixer&) = delete;

    bool hasDevice() const { return device_ != 0; }

    engine::Voice play(const SoundClip& clip, float volume, bool loop) override;
    void stop(engine::Voice voice) override;
    bool isPlaying(engine::Voice voice) const override;
    void setVolume(engine::Voice voice, float volume) override;
    void advance(float dt) override;

    // Adds `frames` stereo frames of every voice into `out` and moves the voices
    // on; the audio thread calls it, and tests call it directly.
    void mix(float* out, int frames);

  private:
    struct Playing {
        engine::Voice id;
        const SoundClip* clip;
        double position;  // in clip frames
        float volume;
        bool loop;
    };
    static void callback(void* self, uint8_t* stream, int bytes);
    void lock() const;
    void unlock() const;
    void skip(double seconds);

    uint32_t device_ = 0;
    int rate_ = 44100;
    bool ownsSubsystem_ = false;
    std::vector<Playing> voices_;
    engine::Voice next_ = 1;
};

}  // namespace sdl
