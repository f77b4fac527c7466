/*
 * Simulates playback by counting down each voice's remaining seconds in advance(), without
 * producing sound.
 */
#include "platform/engine/audio_mixer.hpp"

namespace engine {

Voice HeadlessMixer::play(const SoundClip& clip, float volume, bool loop) {
    played_.push_back({clip.name, volume, loop});
    const float length = clip.seconds();
    if (!loop && length <= 0) return kNoVoice;  // nothing to hear
    const Voice voice = next_++;
    voices_[voice] = {length, loop, volume};
    return voice;
}

void HeadlessMixer::setVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void HeadlessMixer::advance(float dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Playing& p = it->second;
        if (!p.loop) p.remaining -= dt;
        // Erasing returns the next iterator, which keeps the loop valid.
        it = (!p.loop && p.remaining <= 0) ? voices_.erase(it) : std::next(it);
    }
}

}  // namespace engine
