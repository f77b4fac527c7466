#include "ai/difficulty_setter.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "profile/ultimate_script.hpp"

namespace {

SeededRandom& processRandom() {
    static SeededRandom source{std::random_device{}()};
    return source;
}

// A uniform integer in [low, high].
int32_t uniformInclusive(int32_t low, int32_t high) {
    return DifficultySetter::random->range(low, high + 1);
}

// The level as a row index: the store repairs its level when it loads, and
// this keeps a level set by hand from reading outside the tables.
size_t row(int32_t level) {
    return static_cast<size_t>(std::clamp(level, 0, DifficultySetter::kLevelCount - 1));
}

// Counters read from a file can sit at the ends of the range; they stop there.
void decrement(int32_t& counter) {
    if (counter > std::numeric_limits<int32_t>::min()) --counter;
}

void increment(std::vector<int32_t>& stats, size_t index) {
    if (stats.size() <= index) stats.resize(index + 1, 0);
    if (stats[index] < std::numeric_limits<int32_t>::max()) ++stats[index];
}

}  // namespace

const std::array<std::array<int32_t, DifficultySetter::kDepthCount>, DifficultySetter::kLevelCount>
    DifficultySetter::_depthProbability = {{
        {100, 0, 0, 0, 0, 0},
        {50, 50, 0, 0, 0, 0},
        {30, 70, 0, 0, 0, 0},
        {10, 90, 0, 0, 0, 0},
        {0, 100, 0, 0, 0, 0},
        {0, 60, 40, 0, 0, 0},
        {0, 30, 70, 0, 0, 0},
        {0, 20, 60, 20, 0, 0},
        {0, 0, 30, 70, 0, 0},
        {0, 0, 10, 60, 30, 0},
        {0, 0, 0, 50, 50, 0},
        {0, 0, 0, 0, 20, 80},
    }};

const std::array<std::array<int32_t, 2>, DifficultySetter::kLevelCount>
    DifficultySetter::_winThresholds = {{
        {1, 1},
        {1, 2},
        {2, 3},
        {2, 3},
        {2, 3},
        {2, 3},
        {1, 2},
        {2, 3},
        {1, 2},
        {2, 3},
        {2, 3},
        {2, 3},
    }};

const std::array<std::array<int32_t, 2>, DifficultySetter::kLevelCount>
    DifficultySetter::_loseThresholds = {{
        {1, 1},
        {1, 2},
        {1, 2},
        {1, 2},
        {2, 3},
        {1, 2},
        {1, 2},
        {2, 3},
        {1, 2},
        {2, 3},
        {1, 2},
        {1, 2},
    }};

std::array<int32_t, DifficultySetter::kDepthCount> DifficultySetter::probability =
    _depthProbability[0];
int32_t DifficultySetter::diffMin = 0;
int32_t DifficultySetter::diffMax = 3;
RandomSource* DifficultySetter::random = &processRandom();

void DifficultySetter::SetDifficultyMinMax() {
    const UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    switch (store->CurrentDifficulty) {
        case ::Difficulty::Easy:
            diffMin = 0;
            diffMax = 3;
            break;
        case ::Difficulty::Medium:
            diffMin = 4;
            diffMax = 6;
            break;
        case ::Difficulty::Hard:
            diffMin = 7;
            diffMax = 10;
            break;
        default:
            diffMin = 11;
            diffMax = 11;
            break;
    }
}

// The two counters are independent, so the wins counted need not be in a row.
// At the end of the tier's range a counter goes on falling below 0 and is only
// drawn afresh when the level changes or the player picks a tier.
void DifficultySetter::SetDifficulty(bool increase) {
    UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    SetDifficultyMinMax();
    if (increase) {
        decrement(store->DifficultyWin);
        if (store->DifficultyWin > 0 || store->Difficulty >= diffMax) return;
        ++store->Difficulty;
    } else {
        decrement(store->DifficultyLost);
        if (store->DifficultyLost > 0 || store->Difficulty <= diffMin) return;
        --store->Difficulty;
    }
    SetMinMaxThresholds();
}

void DifficultySetter::SetMinMaxThresholds() {
    UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    const size_t d = row(store->Difficulty);
    store->DifficultyWin = uniformInclusive(_winThresholds[d][0], _winThresholds[d][1]);
    store->DifficultyLost = uniformInclusive(_loseThresholds[d][0], _loseThresholds[d][1]);
}

void DifficultySetter::SetProbability(int32_t difficulty) {
    probability = _depthProbability[row(difficulty)];
}

// The sixth entry is never read: the rows sum to 100, so 5 is what remains.
int32_t DifficultySetter::GetCurrentDepth() {
    const int32_t a = uniformInclusive(0, 99);
    int32_t cumulative = 0;
    for (int32_t k = 0; k < kDepthCount - 1; ++k) {
        cumulative += probability[static_cast<size_t>(k)];
        if (a < cumulative) return k;
    }
    return kDepthCount - 1;
}

int32_t DifficultySetter::GetDeepestDepth() {
    int32_t cumulative = 0;
    int32_t deepest = 0;
    for (int32_t k = 0; k < kDepthCount - 1; ++k) {
        cumulative += probability[static_cast<size_t>(k)];
        if (probability[static_cast<size_t>(k)] > 0) deepest = k;
    }
    // Draws past the running sum of the first columns fall to the last depth.
    return cumulative < 100 ? kDepthCount - 1 : deepest;
}

int32_t DifficultySetter::GetOpponentStars() {
    const UltimateScript* store = UltimateScript::Instance();
    if (!store) return 0;
    const int32_t level = store->Difficulty;
    if (level == 0) return 0;
    if (level <= 3) return 1;
    if (level <= 6) return 2;
    if (level <= 8) return 3;
    if (level <= 10) return 4;
    return 5;
}

::Difficulty DifficultySetter::GetDifficulty(int32_t diff) {
    switch (diff) {
        case 1:
            return ::Difficulty::Easy;
        case 4:
            return ::Difficulty::Medium;
        case 9:
            return ::Difficulty::Hard;
        default:
            return ::Difficulty::Expert;
    }
}

void DifficultySetter::SetGameStats(GameOutcome result) {
    UltimateScript* store = UltimateScript::Instance();
    const auto index = static_cast<size_t>(result);
    if (!store || index > static_cast<size_t>(GameOutcome::Tie)) return;
    switch (store->CurrentDifficulty) {
        case ::Difficulty::Easy:
            increment(store->EasyStats, index);
            break;
        case ::Difficulty::Medium:
            increment(store->MediumStats, index);
            break;
        case ::Difficulty::Hard:
            increment(store->HardStats, index);
            break;
        default:
            increment(store->ExpertStats, index);
            break;
    }
    increment(store->TotalStats, 0);
    increment(store->TotalStats, index + 1);
}
