#pragma once
// How a match ended, for the player; it indexes the per-tier statistics.

#include <cstdint>

enum class GameOutcome : int32_t { Win = 0, Lose = 1, Tie = 2 };
