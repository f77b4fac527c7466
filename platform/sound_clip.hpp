#pragma once
// A sound in memory: interleaved signed 16-bit samples. Content synthesises these;
// the audio backend mixes them.

#include <cstdint>
#include <string>
#include <vector>

struct SoundClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    float seconds() const {
        return channels > 0 && sampleRate > 0
                   ? static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate)
                   : 0.0f;
    }
};
