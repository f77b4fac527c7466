#pragma once
// A hint for the human: the move the computer's own search would pick in the human's
// place. The search only ever plays the side whose men move towards row 0, so the
// position is turned round first (a half turn of the board with the colours swapped,
// every piece keeping its number), searched as the computer's, and the line turned
// back. The hint draws from a random source of its own, so asking for one never shifts
// the computer's draws.

#include "ai/minimax.hpp"

// The position seen from the other side: every piece of team t on (x, y) becomes the
// same-numbered piece of the other team on (7 - x, 7 - y), with every moves bitmask
// worked out again for the new directions.
struct TurnedPosition {
    Board board;
    MenInfo menInfo;
};
TurnedPosition turnedRound(const MenInfo& menInfo, const Sides& sides);

// A line of moves on a turned position, on the original board.
std::vector<Move> turnedBack(const std::vector<Move>& moves);

// The best line for the human (sides.player) at maxDepth, in minimax's terms: the
// human's moves of this turn first, then the predicted replies.
AIact hintFor(const MenInfo& menInfo, const Sides& sides, int32_t maxDepth, RandomSource& random);
