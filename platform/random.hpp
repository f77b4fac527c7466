#pragma once
// The one source of randomness of the game. Everything random (the search's root
// shuffle, the difficulty draws, the opponent draw, the screens) asks a RandomSource,
// so a seed or a scripted list of floats replays a match exactly.

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform on [0, 1], both ends included.
    virtual float value() = 0;
    // Uniform integer in [a, b); a when b <= a. Derived from value() so that a
    // scripted source drives integer draws too.
    int range(int a, int b) {
        if (b <= a) return a;
        const int span = b - a;
        int k = static_cast<int>(std::floor(static_cast<double>(value()) * span));
        if (k >= span) k = span - 1;
        return a + k;
    }
};

// An integer in min..max (both included) from one random float v: max when v is
// exactly 1, otherwise min + floor(v * (max - min + 1)). The search's root shuffle
// and the profile's draws use this mapping; it is computed in double so that a v
// just below 1 never rounds up to max + 1.
inline int32_t randomInt(RandomSource& random, int32_t min, int32_t max) {
    const float v = random.value();
    if (v == 1.0f) return max;
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return min + static_cast<int32_t>(std::floor(static_cast<double>(v) * span));
}

// Seedable generator: 24 random bits mapped onto [0, 1] so both ends can occur.
class SeededRandom final : public RandomSource {
  public:
    // The generator keeps the seed's low 32 bits whatever the width of its
    // result type (64 bits on the desktop, 32 in the browser).
    explicit SeededRandom(uint64_t seed = 5489u)
        : engine_(static_cast<std::mt19937::result_type>(seed)) {}
    void seed(uint64_t s) { engine_.seed(static_cast<std::mt19937::result_type>(s)); }
    float value() override {
        return static_cast<float>(engine_() >> 8) / static_cast<float>(0xFFFFFF);
    }

  private:
    std::mt19937 engine_;
};

// Plays back a fixed list of floats; running out is an error, so a replay that
// draws more than was recorded is noticed.
class ScriptedRandom final : public RandomSource {
  public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
    float value() override {
        if (next_ >= values_.size()) throw std::out_of_range("scripted random floats ran out");
        return values_[next_++];
    }
    size_t used() const { return next_; }

  private:
    std::vector<float> values_;
    size_t next_ = 0;
};
