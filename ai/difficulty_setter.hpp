#pragma once
// The adaptive difficulty. The fine level (the progress store's Difficulty,
// 0 to 11) picks, for every computer turn, a random search depth from its row of
// _depthProbability and the stars shown beside the opponent. Results move the
// level inside the range of the tier the player chose: a drawn number of wins
// raises it a step, a drawn number of matches not won lowers it a step. It also
// counts the match statistics per tier.
//
// Everything works on the live progress store (UltimateScript::Instance); with
// no store yet, the operations that need it do nothing.

#include <array>
#include <cstdint>

#include "platform/random.hpp"
#include "profile/difficulty.hpp"
#include "profile/game_outcome.hpp"

class DifficultySetter {
  public:
    static constexpr int kLevelCount = 12;
    static constexpr int kDepthCount = 6;

    // Row: fine level; column k: percent chance that the search depth is k.
    static const std::array<std::array<int32_t, kDepthCount>, kLevelCount> _depthProbability;
    // Row: fine level; the fewest and the most wins needed to rise from it.
    static const std::array<std::array<int32_t, 2>, kLevelCount> _winThresholds;
    // Row: fine level; the fewest and the most matches not won needed to fall from it.
    static const std::array<std::array<int32_t, 2>, kLevelCount> _loseThresholds;

    // The depth row of the current match; level 0's until a match sets it.
    static std::array<int32_t, kDepthCount> probability;
    static int32_t diffMin;
    static int32_t diffMax;

    // Every draw of this class; tests install a scripted source.
    static RandomSource* random;

    // After a match: true for a win, false for a loss or a draw.
    static void SetDifficulty(bool increase);
    // diffMin and diffMax from the tier; any value but Easy, Medium and Hard is Expert.
    static void SetDifficultyMinMax();
    // Draws fresh win and loss counters from the rows of the current level.
    static void SetMinMaxThresholds();
    // Takes the depth row of this level for the match about to start.
    static void SetProbability(int32_t difficulty);
    // The search depth of one computer turn, 0 to 5.
    static int32_t GetCurrentDepth();
    // The deepest depth GetCurrentDepth can draw from the current row, without drawing:
    // the hint searches as deep as the computer ever does at this level.
    static int32_t GetDeepestDepth();
    // Stars beside the opponent, 0 to 5, from the fine level.
    static int32_t GetOpponentStars();
    // The tier a tier button's fine level stands for: 1 Easy, 4 Medium, 9 Hard, else Expert.
    static ::Difficulty GetDifficulty(int32_t diff);
    // Counts a finished match in the tier's and the total statistics.
    static void SetGameStats(GameOutcome result);
};
