#pragma once
// What the engine needs from a sound device: start a clip (once or looped) on a
// voice, stop it, ask whether it still plays, change its volume. The SDL backend
// mixes for real; the headless mixer keeps time with the frames and records
// every clip started, so tests can hear what the game played.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sound_clip.hpp"

namespace engine {

using Voice = uint32_t;  // 0 is no voice
inline constexpr Voice kNoVoice = 0;

class AudioMixer {
  public:
    virtual ~AudioMixer() = default;
    // The clip must stay alive while it plays (clips live in the Assets).
    virtual Voice play(const SoundClip& clip, float volume, bool loop) = 0;
    virtual void stop(Voice voice) = 0;
    virtual bool isPlaying(Voice voice) const = 0;
    virtual void setVolume(Voice voice, float volume) = 0;
    // Called by the engine once per frame with the frame time.
    virtual void advance(float /*dt*/) {}
};

class HeadlessMixer final : public AudioMixer {
  public:
    struct Played {
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    Voice play(const SoundClip& clip, float volume, bool loop) override;
    void stop(Voice voice) override { voices_.erase(voice); }
    bool isPlaying(Voice voice) const override { return voices_.count(voice) != 0; }
    void setVolume(Voice voice, float volume) override;
    void advance(float dt) override;

    // Every clip started, in order.
    const std::vector<Played>& played() const { return played_; }
    void clearRecord() { played_.clear(); }
    size_t playingCount() const { return voices_.size(); }

  private:
    struct Playing {
        float remaining;  // seconds; looped voices never run out
        bool loop;
        float volume;
    };
    std::unordered_map<Voice, Playing> voices_;
    std::vector<Played> played_;
    Voice next_ = 1;
};

}  // namespace engine
