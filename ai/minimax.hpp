#pragma once
// The computer's search: depth-limited minimax with alpha-beta pruning over a private
// copy of the grids, scoring each line move by move, following jump chains without
// spending depth on them, and shuffling the computer's candidates at the root so that
// equal moves vary from match to match.

#include <cmath>

#include "platform/random.hpp"
#include "rules/move_rules.hpp"

// The deepest search the fixed-size working memory of minimax can hold; the game asks
// for at most 5.
constexpr int32_t kMaxSearchDepth = 30;

// An integer in min..max from one random float v: max when v is exactly 1, otherwise
// min + floor(v * (max - min + 1)).
inline int32_t randomInt(RandomSource& random, int32_t min, int32_t max) {
    const float v = random.value();
    if (v == 1.0f) return max;
    return min + static_cast<int32_t>(std::floor(static_cast<double>(v) * (max - min + 1)));
}

// The root search for the computer (sides.opponent) on the match's grids, which it only
// reads. maxDepth k looks k + 1 turns ahead; a negative one returns score 0 and no line
// without drawing anything. Returns the best line: the computer's own moves of this turn
// first, then the predicted replies. Draws 13 floats from `random` (12 for the piece
// shuffle, one for the direction order). Throws std::invalid_argument above
// kMaxSearchDepth.
AIact minimax(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t maxDepth,
              RandomSource& random);
