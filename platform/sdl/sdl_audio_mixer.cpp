/*
 * Mixes playing clips into a stereo float stream that SDL pulls through callback on its audio
 * thread. The game thread adds, drops and changes entries in voices_, while mix moves each one's
 * position on and removes one-shots that have run out. Both threads share that list, so the
 * game-side methods take SDL's device lock, which SDL already holds around the callback. With no
 * device there is no second thread, the lock does nothing, and advance moves the positions by
 * frame time instead.
 */
#include "platform/sdl/sdl_audio_mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/log.hpp"

namespace sdl {

SdlAudioMixer::SdlAudioMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debuglog::line(std::string("audio: no sound device (") + SDL_GetError() +
                       "); playing in silence");
        return;
    }
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the format and channel count
    // itself, so mix can rely on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        debuglog::line(std::string("audio: no sound device (") + SDL_GetError() +
                       "); playing in silence");
        return;
    }
    rate_ = have.freq;
    // SDL opens devices paused, so the callback starts only here, once rate_ holds the real
    // frequency that mix divides by.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioMixer::~SdlAudioMixer() {
    // Closing comes first because it ends the callbacks, which use voices_, before the members are
    // destroyed.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioMixer::lock() const {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}
void SdlAudioMixer::unlock() const {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

engine::Voice SdlAudioMixer::play(const SoundClip& clip, float volume, bool loop) {
    // Later code divides by the channel count and reads frame 0, so such clips never become
    // voices.
    if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0) return engine::kNoVoice;
    lock();
    const engine::Voice id = next_++;
    // Only the clip's address is kept, so the clip must outlive its voice.
    voices_.push_back({id, &clip, 0.0, volume, loop});
    unlock();
    return id;
}

void SdlAudioMixer::stop(engine::Voice voice) {
    lock();
    std::erase_if(voices_, [voice](const Playing& p) { return p.id == voice; });
    unlock();
}

bool SdlAudioMixer::isPlaying(engine::Voice voice) const {
    lock();
    const bool found = std::any_of(voices_.begin(), voices_.end(),
                                   [voice](const Playing& p) { return p.id == voice; });
    unlock();
    return found;
}

void SdlAudioMixer::setVolume(engine::Voice voice, float volume) {
    lock();
    for (Playing& p : voices_)
        if (p.id == voice) p.volume = volume;
    unlock();
}

// Without a device nothing pulls samples, so the frames move the voices on.
void SdlAudioMixer::advance(float dt) {
    if (device_ == 0) skip(dt);
}

void SdlAudioMixer::skip(double seconds) {
    for (Playing& p : voices_) {
        const double frames =
            static_cast<double>(p.clip->samples.size() / static_cast<size_t>(p.clip->channels));
        p.position += seconds * p.clip->sampleRate;
        // fmod copes with a step spanning several loops: a 2 s clip at 1.5 s moved on by 4 s lands
        // at 1.5 s again.
        if (p.loop && frames > 0) p.position = std::fmod(p.position, frames);
    }
    std::erase_if(voices_, [](const Playing& p) {
        return !p.loop && p.position >= static_cast<double>(p.clip->samples.size() /
                                                            static_cast<size_t>(p.clip->channels));
    });
}

void SdlAudioMixer::mix(float* out, int frames) {
    for (Playing& p : voices_) {
        const SoundClip& clip = *p.clip;
        const size_t channels = static_cast<size_t>(clip.channels);
        const size_t length = clip.samples.size() / channels;
        // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device steps by 0.5.
        const double step = static_cast<double>(clip.sampleRate) / rate_;
        // Brings 16-bit sample values into -1 to 1: a sample of 16384 at volume 0.5 adds 0.25.
        const float gain = p.volume / 32768.0f;
        for (int i = 0; i < frames; ++i) {
            if (p.position >= static_cast<double>(length)) {
                if (!p.loop) break;
                p.position -= static_cast<double>(length);
            }
            // Linear interpolation between neighbouring frames; a loop reads
            // its first frame after its last, so the seam stays smooth.
            const size_t a = static_cast<size_t>(p.position);
            // At position 2.25 the result is 75% of frame 2 and 25% of frame 3; a one-shot's last
            // frame blends with itself.
            const size_t b = a + 1 < length ? a + 1 : (p.loop ? 0 : a);
            const float t = static_cast<float>(p.position - static_cast<double>(a));
            // Mono clips feed the same sample to both sides.
            const size_t right = channels > 1 ? 1 : 0;
            const float l =
                (clip.samples[a * channels] * (1 - t) + clip.samples[b * channels] * t) * gain;
            const float r = (clip.samples[a * channels + right] * (1 - t) +
                             clip.samples[b * channels + right] * t) *
                            gain;
            out[2 * i] += l;
            out[2 * i + 1] += r;
            p.position += step;
        }
    }
    std::erase_if(voices_, [](const Playing& p) {
        return !p.loop && p.position >= static_cast<double>(p.clip->samples.size() /
                                                            static_cast<size_t>(p.clip->channels));
    });
    // Clamping waits until every voice is summed: 0.7 plus 0.6 becomes 1.0.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioMixer::callback(void* self, uint8_t* stream, int bytes) {
    // mix adds to what is there, so the buffer must start silent.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    // SDL holds the device lock while it calls us.
    static_cast<SdlAudioMixer*>(self)->mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace sdl
