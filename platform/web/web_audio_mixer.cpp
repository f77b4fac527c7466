#include "platform/web/web_audio_mixer.hpp"

#include <emscripten.h>

#include <string>

#include "platform/log.hpp"

namespace web {
namespace {

// Suspended from the start, whatever the browser's autoplay rules would allow:
// the sound starts with the player's first touch, as the page promises.
//
// A running context renders on the browser's audio thread all the time, silence
// or not, which costs a still screen as much as a sound does. So once nothing
// has played for a moment the context rests (suspended, Module.soundResting),
// and the next sound wakes it. A woken context starts within a few
// milliseconds; the page wakes it already on the touch that will lead to a
// sound. A context the player never started, or that the page suspended while
// hidden, is not resting, and a sound does not start it.
// clang-format off
EM_JS(int, js_sound_open, (int quietMs), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context({ latencyHint: "interactive" });
    } catch (e) {
        console.log("audio: " + e);
        return 0;
    }
    Module.audioContext = context;
    if (context.state === "running") context.suspend();
    Module.soundBuffers = new Map();
    Module.soundVoices = new Map();
    Module.soundResting = false;
    let restTimer = 0;
    const rest = () => {
        restTimer = 0;
        const quiet = Module.soundVoices.size === 0 && context.state === "running";
        if (Module.audioContext !== context || !quiet || document.hidden) return;
        Module.soundResting = true;
        context.suspend();
    };
    Module.soundRestSoon = () => {
        clearTimeout(restTimer);
        restTimer = Module.soundVoices.size === 0 ? setTimeout(rest, quietMs) : 0;
    };
    // A sound that plays keeps a coming rest away (see rest), and its end
    // counts the quiet afresh.
    Module.soundWake = () => {
        if (!Module.soundResting || document.hidden) return;
        Module.soundResting = false;
        context.resume();
    };
    context.addEventListener("statechange", () => {
        if (context.state === "running") Module.soundRestSoon();
    });
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, js_sound_close, (), {
    for (const voice of Module.soundVoices.values()) {
        voice.source.onended = null;
        voice.source.stop();
    }
    Module.audioContext.close();
    delete Module.audioContext;
    delete Module.soundRestSoon;
    delete Module.soundWake;
    delete Module.soundBuffers;
    delete Module.soundVoices;
});
// clang-format on

// Interleaved 16-bit samples to one float channel each; 0 if the context
// refuses the buffer (a sample rate it cannot take).
// clang-format off
EM_JS(int, js_sound_buffer, (int handle, const int16_t* samples, int frames, int channels, int rate), {
    let buffer;
    try {
        buffer = Module.audioContext.createBuffer(channels, frames, rate);
    } catch (e) {
        console.log("audio: " + e);
        return 0;
    }
    const first = samples >> 1;
    for (let c = 0; c < channels; ++c) {
        const channel = buffer.getChannelData(c);
        for (let i = 0; i < frames; ++i) channel[i] = HEAP16[first + i * channels + c] / 32768;
    }
    Module.soundBuffers.set(handle, buffer);
    return handle;
});
// clang-format on

// clang-format off
EM_JS(void, js_sound_forget_buffer, (int handle), { Module.soundBuffers.delete(handle); });
// clang-format on

// The source starts at once: an effect is heard with the touch that made it. On
// a resting context it starts where the context's time stands and is heard,
// whole, as soon as the context runs again.
// clang-format off
EM_JS(void, js_sound_play, (int voice, int buffer, float volume, int loop), {
    const context = Module.audioContext;
    Module.soundWake();
    const source = context.createBufferSource();
    source.buffer = Module.soundBuffers.get(buffer);
    source.loop = loop !== 0;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    const voices = Module.soundVoices;
    source.onended = () => {
        voices.delete(voice);
        gain.disconnect();
        Module.soundRestSoon();
    };
    voices.set(voice, { source, gain });
    source.start();
});
// clang-format on

// clang-format off
EM_JS(void, js_sound_stop, (int voice), {
    const playing = Module.soundVoices.get(voice);
    if (!playing) return;
    Module.soundVoices.delete(voice);
    playing.source.onended = null;
    playing.source.stop();
    playing.gain.disconnect();
    Module.soundRestSoon();
});
// clang-format on

// clang-format off
EM_JS(int, js_sound_playing, (int voice), { return Module.soundVoices.has(voice) ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(void, js_sound_volume, (int voice, float volume), {
    const playing = Module.soundVoices.get(voice);
    if (playing) playing.gain.gain.value = volume;
});
// clang-format on

// Long enough that the effects of one move (a pick, a step, a jump) play on one
// running context; short enough that a still screen soon costs nothing.
constexpr int kQuietMsBeforeRest = 1500;

int jsVoice(engine::Voice voice) {
    return static_cast<int>(voice);
}

}  // namespace

WebAudioMixer::WebAudioMixer() : hasContext_(js_sound_open(kQuietMsBeforeRest) != 0) {
    if (!hasContext_) debuglog::line("audio: this browser has no Web Audio; playing in silence");
}

WebAudioMixer::~WebAudioMixer() {
    if (hasContext_) js_sound_close();
}

int WebAudioMixer::bufferOf(const SoundClip& clip) {
    const auto kept = buffers_.find(&clip);
    if (kept != buffers_.end()) {
        const Buffer& b = kept->second;
        if (b.samples == clip.samples.data() && b.count == clip.samples.size()) return b.handle;
        js_sound_forget_buffer(b.handle);
        buffers_.erase(kept);
    }
    const int frames = static_cast<int>(clip.samples.size() / static_cast<size_t>(clip.channels));
    const int handle =
        js_sound_buffer(nextBuffer_++, clip.samples.data(), frames, clip.channels, clip.sampleRate);
    // A clip the browser refused stays refused, with one log line.
    if (handle == 0) debuglog::line("audio: the browser cannot play the sound " + clip.name);
    buffers_[&clip] = {handle, clip.samples.data(), clip.samples.size()};
    return handle;
}

engine::Voice WebAudioMixer::play(const SoundClip& clip, float volume, bool loop) {
    if (!hasContext_ || clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0)
        return engine::kNoVoice;
    const int buffer = bufferOf(clip);
    if (buffer == 0) return engine::kNoVoice;
    const engine::Voice voice = next_++;
    js_sound_play(jsVoice(voice), buffer, volume, loop ? 1 : 0);
    return voice;
}

void WebAudioMixer::stop(engine::Voice voice) {
    if (hasContext_) js_sound_stop(jsVoice(voice));
}

bool WebAudioMixer::isPlaying(engine::Voice voice) const {
    return hasContext_ && js_sound_playing(jsVoice(voice)) != 0;
}

void WebAudioMixer::setVolume(engine::Voice voice, float volume) {
    if (hasContext_) js_sound_volume(jsVoice(voice), volume);
}

}  // namespace web
