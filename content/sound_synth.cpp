#include "content/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace content {

namespace {

constexpr float kTwoPi = 6.28318531f;

// A float track that is turned into 16-bit samples at the end. Notes written
// past the end of a looping track wrap around to its start, which is what
// makes the music loop seamless: the tail of the last chord rings into the
// first bar exactly as it would if the loop really repeated.
struct Track {
    std::vector<float> samples;
    bool loops = false;
    int rate = kSampleRate;

    explicit Track(float seconds, bool loop = false, int sampleRate = kSampleRate)
        : samples(static_cast<size_t>(seconds * static_cast<float>(sampleRate)), 0.0f),
          loops(loop),
          rate(sampleRate) {}

    void add(size_t i, float v) {
        if (i < samples.size())
            samples[i] += v;
        else if (loops)
            samples[i % samples.size()] += v;
    }

    SoundClip finish(std::string name, float peak) const {
        float top = 1e-6f;
        for (float v : samples) top = std::max(top, std::abs(v));
        SoundClip clip;
        clip.name = std::move(name);
        clip.sampleRate = rate;
        clip.channels = 1;
        clip.samples.reserve(samples.size());
        const float gain = peak * 32767.0f / top;
        for (float v : samples) clip.samples.push_back(static_cast<int16_t>(std::lround(v * gain)));
        return clip;
    }
};

// A sine table makes the many partials of the music cheap.
const std::array<float, 4096>& sineTable() {
    static const std::array<float, 4096> table = [] {
        std::array<float, 4096> t{};
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = std::sin(kTwoPi * static_cast<float>(i) / 4096.0f);
        return t;
    }();
    return table;
}
// Phase in turns, 0 <= phase < 1 (callers keep it wrapped).
float fastSine(float phase) {
    return sineTable()[static_cast<size_t>(phase * 4096.0f) & 4095];
}
// The same for a phase that grows without bound.
float sineAt(float turns) {
    return fastSine(turns - std::floor(turns));
}

// Deterministic noise for the clicks of wood on wood.
struct Noise {
    uint32_t state = 0x9E3779B9u;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// A struck tone: partials with their own decay, a short attack to avoid a click.
struct Bell {
    float frequency;
    float decay;  // seconds to fall by e
    std::array<float, 3> partials{1.0f, 0.35f, 0.12f};
    std::array<float, 3> ratios{1.0f, 2.0f, 3.01f};
};

// Envelopes fall by a constant factor a sample and phases advance by a constant
// step, so a note costs a few multiplications a sample rather than calls to exp.
void strike(Track& track, float at, float seconds, float level, const Bell& bell) {
    const float rate = static_cast<float>(track.rate);
    const size_t start = static_cast<size_t>(at * rate);
    const size_t length = static_cast<size_t>(seconds * rate);
    const float attack = 0.004f * rate;
    const float fall = std::exp(-1.0f / (bell.decay * rate));
    std::array<float, 3> env{}, partialFall{}, phase{}, stepOf{};
    for (size_t k = 0; k < bell.partials.size(); ++k) {
        env[k] = bell.partials[k];
        partialFall[k] = fall * std::exp(-static_cast<float>(k) * 3.0f / rate);
        stepOf[k] = bell.frequency * bell.ratios[k] / rate;
    }
    for (size_t i = 0; i < length; ++i) {
        const float rise = std::min(1.0f, static_cast<float>(i) / attack);
        float v = 0;
        for (size_t k = 0; k < env.size(); ++k) {
            v += env[k] * fastSine(phase[k]);
            env[k] *= partialFall[k];
            phase[k] += stepOf[k];
            if (phase[k] >= 1.0f) phase[k] -= 1.0f;
        }
        track.add(start + i, v * rise * level);
    }
}

// A knock: filtered noise over a low sine, like a piece set on a board.
void knock(Track& track, float at, float pitch, float seconds, float level) {
    Noise noise;
    const size_t start = static_cast<size_t>(at * kSampleRate);
    const size_t length = static_cast<size_t>(seconds * kSampleRate);
    float low = 0;
    for (size_t i = 0; i < length; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        low += (noise.next() - low) * 0.25f;
        const float body = sineAt(pitch * t * (1.0f - t * 2.0f)) * std::exp(-t / (seconds * 0.3f));
        const float click = low * std::exp(-t / 0.006f);
        track.add(start + i, (body * 0.8f + click * 1.4f) * level);
    }
}

float note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

SoundClip pick() {
    Track t(0.12f);
    knock(t, 0, 900, 0.08f, 0.6f);
    strike(t, 0, 0.1f, 0.25f, {1320, 0.025f});
    return t.finish("pick", 0.6f);
}

SoundClip step() {
    Track t(0.18f);
    knock(t, 0, 260, 0.16f, 1.0f);
    return t.finish("step", 0.75f);
}

SoundClip jump() {
    Track t(0.45f);
    knock(t, 0, 300, 0.12f, 1.0f);
    knock(t, 0.11f, 340, 0.12f, 0.9f);
    // A bright little rise for the piece taken.
    const size_t from = static_cast<size_t>(0.12f * kSampleRate),
                 length = static_cast<size_t>(0.3f * kSampleRate);
    float phase = 0;
    for (size_t i = 0; i < length; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(length);
        phase += (620.0f + 560.0f * u) / kSampleRate;
        if (phase >= 1.0f) phase -= 1.0f;
        t.add(from + i, fastSine(phase) * std::sin(3.14159f * u) * 0.3f);
    }
    return t.finish("jump", 0.75f);
}

// A soft low double knock for a tap the board refuses: heard, but no alarm.
SoundClip refuse() {
    Track t(0.22f);
    knock(t, 0, 180, 0.09f, 0.5f);
    knock(t, 0.09f, 150, 0.11f, 0.45f);
    return t.finish("refuse", 0.35f);
}

SoundClip win() {
    Track t(1.8f);
    const std::array<int, 5> melody = {3, 7, 10, 15, 19};  // C, E, G, C, E above A4
    for (size_t i = 0; i < melody.size(); ++i) {
        const float at = static_cast<float>(i) * 0.12f;
        strike(t, at, 1.8f - at, i + 1 == melody.size() ? 1.0f : 0.7f, {note(melody[i]), 0.45f});
    }
    strike(t, 0.6f, 1.2f, 0.5f, {note(-9), 0.6f});
    return t.finish("win", 0.8f);
}

SoundClip lose() {
    Track t(1.8f);
    const std::array<int, 4> melody = {-2, -5, -9, -14};  // G, E, C, G falling
    for (size_t i = 0; i < melody.size(); ++i) {
        const float at = static_cast<float>(i) * 0.28f;
        strike(t, at, 1.8f - at, 0.8f, {note(melody[i]), 0.5f, {1.0f, 0.2f, 0.05f}});
    }
    return t.finish("lose", 0.7f);
}

// Sixteen beats of a slow major-seventh progression: soft pad chords, a gently
// plucked arpeggio and a low root, all soft-attacked so nothing clicks.
SoundClip music() {
    constexpr float kBeat = 0.625f;  // 96 beats a minute
    constexpr int kBeats = 16;
    Track t(kBeat * kBeats, true, kMusicSampleRate);
    // Chords as semitones from A4: Cmaj7, Am7, Fmaj7, G6.
    const std::array<std::array<int, 4>, 4> chords = {
        {{-9, -5, -2, 2}, {-12, -9, -5, -2}, {-16, -12, -9, -5}, {-14, -10, -7, -5}}};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const float barStart = static_cast<float>(bar) * 4 * kBeat;
        for (int n : chords[bar])
            strike(t, barStart, 4.5f * kBeat, 0.18f, {note(n), 1.6f, {1.0f, 0.15f, 0.04f}});
        strike(t, barStart, 4 * kBeat, 0.4f, {note(chords[bar][0] - 12), 1.2f, {1.0f, 0.3f, 0.0f}});
        const std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 2, 3};
        for (size_t k = 0; k < pattern.size(); ++k) {
            const int n = chords[bar][static_cast<size_t>(pattern[k])] + 12;
            strike(t, barStart + static_cast<float>(k) * kBeat / 2, 0.9f, k == 0 ? 0.22f : 0.15f,
                   {note(n), 0.35f});
        }
    }
    return t.finish("music", 0.5f);
}

}  // namespace

std::vector<SoundClip> synthesiseEffects() {
    return {pick(), step(), jump(), refuse(), win(), lose()};
}

SoundClip synthesiseMusic() {
    return music();
}

namespace {

SoundClip outline(std::string name, int rate) {
    SoundClip clip;
    clip.name = std::move(name);
    clip.sampleRate = rate;
    clip.channels = 1;
    return clip;
}

}  // namespace

std::vector<SoundClip> effectOutlines() {
    std::vector<SoundClip> outlines;
    for (const char* name : {"pick", "step", "jump", "refuse", "win", "lose"})
        outlines.push_back(outline(name, kSampleRate));
    return outlines;
}

SoundClip musicOutline() {
    return outline("music", kMusicSampleRate);
}

}  // namespace content
