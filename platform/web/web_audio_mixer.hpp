#pragma once
// The engine's audio mixer on the page's Web Audio: the browser mixes, on its
// own audio thread, and no JavaScript of ours runs while sound plays. A clip
// becomes an AudioBuffer the first time it plays (kept for the next time);
// each voice is a buffer source (looping for music) through a gain of its own
// into its context's output. A voice plays until its source ends or is
// stopped.
//
// Effects and music play on contexts of their own, made suspended and kept at
// Module.audioContext and Module.musicContext: short buffers for the effects,
// heard with the touch that made them, long ones for the music, which wake the
// browser's audio thread a tenth as often. The page starts both in the first
// tap's or key's own handler (browsers start sound only there) and suspends
// them while the page is hidden. After a moment with nothing playing on it a
// context rests, suspended, so a still screen costs the browser's audio thread
// nothing; its next sound, or for the effects the page on the next touch,
// wakes it.
//
// Without Web Audio the game runs in silence, with one log line: it plays no
// voice, and nothing in the game waits for a sound to end.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/audio_mixer.hpp"

namespace web {

class WebAudioMixer final : public engine::AudioMixer {
  public:
    WebAudioMixer();
    ~WebAudioMixer() override;
    WebAudioMixer(const WebAudioMixer&) = delete;
    WebAudioMixer& operator=(const WebAudioMixer&) = delete;

    engine::Voice play(const SoundClip& clip, float volume, bool loop) override;
    void stop(engine::Voice voice) override;
    bool isPlaying(engine::Voice voice) const override;
    void setVolume(engine::Voice voice, float volume) override;

  private:
    // A clip's AudioBuffer, with the samples it was made from: the Assets
    // replace a clip in place under its name, and a clip whose samples are no
    // longer those gets a new buffer.
    struct Buffer {
        int handle;
        const int16_t* samples;
        size_t count;
    };
    int bufferOf(const SoundClip& clip);

    bool hasContext_ = false;
    std::unordered_map<const SoundClip*, Buffer> buffers_;
    int nextBuffer_ = 1;
    engine::Voice next_ = 1;
};

}  // namespace web
