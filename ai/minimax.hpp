#pragma once
// The computer's search: depth-limited minimax with alpha-beta pruning over a private
// bitboard of the position, scoring each line move by move, following jump chains
// without spending depth on them, and shuffling the computer's candidates at the root so
// that equal moves vary from match to match. Among equal moves it keeps the one the
// game's order (pieces by number, then directions) tries first, whatever order it
// searches them in.

#include "platform/random.hpp"
#include "rules/move_rules.hpp"

// The deepest search the fixed-size working memory of minimax can hold; the game asks
// for at most 5.
constexpr int32_t kMaxSearchDepth = 30;

// The root search for the computer (sides.opponent) on the match's grids, which it only
// reads. maxDepth k looks k + 1 turns ahead; a negative one returns score 0 and no line
// without drawing anything. Returns the best line: the computer's own moves of this turn
// first, then the predicted replies. Draws 13 floats from `random` (12 for the piece
// shuffle, one for the direction order). Throws std::invalid_argument above
// kMaxSearchDepth.
AIact minimax(const Board& board, const MenInfo& menInfo, const Sides& sides, int32_t maxDepth,
              RandomSource& random);
