#include "platform/web/web_audio_mixer.hpp"

#include <emscripten.h>

#include <string>

#include "platform/log.hpp"

namespace web {
namespace {

// Two contexts, both suspended from the start, whatever the browser's autoplay
// rules would allow: the sound starts with the player's first touch, as the
// page promises (Module.soundStart, called in the touch's own handler).
//
// A running context renders on the browser's audio thread all the time, silence
// or not, waking it once a buffer: at the short buffers an effect wants, a
// hundred times a second. The effects' context (Module.audioContext) keeps them
// short, as an effect is heard with the touch that made it. The music, which
// nobody hears start a moment late, plays on a context of its own
// (Module.musicContext) with buffers as long as the browser takes, a tenth of
// those wake-ups.
//
// Once nothing has played on a context for a moment it rests (suspended), and
// its next sound wakes it. A woken context starts within a few milliseconds; the
// page wakes the effects' context already on the touch that will lead to a
// sound (Module.soundWake). A context the player never started, or that the page
// suspended while hidden (Module.soundPause), is not resting, and a sound does
// not start it. Module.soundResting tells whether the effects' context rests.
// clang-format off
EM_JS(int, js_sound_open, (int quietMs, double musicLatencySeconds), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const contextOf = (latencyHint) => {
        try {
            return new Context({ latencyHint });
        } catch (e) {
            console.log("audio: " + e);
        }
        return null;
    };
    const outletOf = (context) => {
        const outlet = { context, resting: false, restTimer: 0, voices: 0 };
        if (context.state === "running") context.suspend();
        const rest = () => {
            outlet.restTimer = 0;
            const quiet = outlet.voices === 0 && context.state === "running";
            if (Module.soundOutlets !== outlets || !quiet || document.hidden) return;
            outlet.resting = true;
            context.suspend();
        };
        // A sound that plays keeps a coming rest away (see rest), and its end
        // counts the quiet afresh.
        outlet.restSoon = () => {
            clearTimeout(outlet.restTimer);
            outlet.restTimer = outlet.voices === 0 ? setTimeout(rest, quietMs) : 0;
        };
        outlet.wake = () => {
            if (!outlet.resting || document.hidden) return;
            outlet.resting = false;
            context.resume();
        };
        context.addEventListener("statechange", () => {
            if (context.state === "running") outlet.restSoon();
        });
        return outlet;
    };
    const effects = contextOf("interactive");
    if (!effects) return 0;
    // A browser that refuses the long buffers plays the music at its own.
    const music = contextOf(musicLatencySeconds) || contextOf("playback") || contextOf("interactive");
    if (!music) {
        effects.close();
        return 0;
    }
    const outlets = { effects: outletOf(effects), music: outletOf(music) };
    const every = [outlets.effects, outlets.music];
    Module.soundOutlets = outlets;
    Module.audioContext = effects;
    Module.musicContext = music;
    Module.soundBuffers = new Map();
    Module.soundVoices = new Map();
    Object.defineProperty(Module, "soundResting", { configurable: true, get: () => outlets.effects.resting });
    Module.soundWake = () => outlets.effects.wake();
    // Starts a context not yet started or paused while hidden; a resting music
    // context waits for its music.
    Module.soundStart = () => {
        if (document.hidden) return;
        for (const outlet of every)
            if (outlet.context.state === "suspended" && !outlet.resting) outlet.context.resume();
        outlets.effects.wake();
    };
    Module.soundPause = () => {
        for (const outlet of every) {
            outlet.resting = false;
            if (outlet.context.state === "running") outlet.context.suspend();
        }
    };
    return 1;
});
// clang-format on

// clang-format off
EM_JS(void, js_sound_close, (), {
    for (const voice of Module.soundVoices.values()) {
        voice.source.onended = null;
        voice.source.stop();
    }
    for (const outlet of Object.values(Module.soundOutlets)) {
        clearTimeout(outlet.restTimer);
        outlet.context.close();
    }
    for (const name of ["soundOutlets", "audioContext", "musicContext", "soundResting", "soundWake", "soundStart",
                        "soundPause", "soundBuffers", "soundVoices"])
        delete Module[name];
});
// clang-format on

// Interleaved 16-bit samples to one float channel each; 0 if the context
// refuses the buffer (a sample rate it cannot take).
// clang-format off
EM_JS(int, js_sound_buffer, (int handle, const int16_t* samples, int frames, int channels, int rate), {
    let buffer;
    try {
        // Made by the effects' context, it plays on either.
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
// whole, as soon as the context runs again. A looping voice is music.
// clang-format off
EM_JS(void, js_sound_play, (int voice, int buffer, float volume, int loop), {
    const outlet = loop !== 0 ? Module.soundOutlets.music : Module.soundOutlets.effects;
    const context = outlet.context;
    outlet.wake();
    const source = context.createBufferSource();
    source.buffer = Module.soundBuffers.get(buffer);
    source.loop = loop !== 0;
    const gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    const voices = Module.soundVoices;
    const ended = () => {
        voices.delete(voice);
        gain.disconnect();
        --outlet.voices;
        outlet.restSoon();
    };
    source.onended = ended;
    voices.set(voice, { source, gain, ended });
    ++outlet.voices;
    source.start();
});
// clang-format on

// clang-format off
EM_JS(void, js_sound_stop, (int voice), {
    const playing = Module.soundVoices.get(voice);
    if (!playing) return;
    playing.source.onended = null;
    playing.source.stop();
    playing.ended();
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

// As long as the browser's buffers go: it takes the longest it has (Chromium's
// longest is about 0.19 s) for anything longer.
constexpr double kMusicLatencySeconds = 0.2;

int jsVoice(engine::Voice voice) {
    return static_cast<int>(voice);
}

}  // namespace

WebAudioMixer::WebAudioMixer()
    : hasContext_(js_sound_open(kQuietMsBeforeRest, kMusicLatencySeconds) != 0) {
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
