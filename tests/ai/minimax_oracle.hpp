#pragma once
// A line-by-line transcription of the computer's search as the game describes it: every
// non-root call copies the move list and both grids on the heap before applying its move.
// It is slow on purpose and exists only to check the production search against it. Where
// the original hands a list on by reference (a result taking its child's line, a node
// returning its own copy) the list is moved, not copied, so speed comparisons are fair.

#include <vector>

#include "platform/random.hpp"
#include "rules/move_rules.hpp"

// Arguments in the order the game's search takes them; moveList null for the root call.
// The root hands the live grids on to its children, which copy them before any change.
AIact minimaxOracle(Board& board, MenInfo& menInfo, const std::vector<Move>* moveList,
                    int32_t alpha, int32_t beta, int32_t InitialScore, int32_t currentDepth,
                    int32_t maxDepth, const Sides& sides, RandomSource& random);

// The root call as the turn loop makes it.
AIact minimaxOracleRoot(Board& board, MenInfo& menInfo, int32_t maxDepth, const Sides& sides,
                        RandomSource& random);
