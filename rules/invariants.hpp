#pragma once
// The consistency check of a position that tests and soak runs call after every move:
// board and pieces describe the same position, and every piece's moves are current.

#include <optional>
#include <string>

#include "rules/move_rules.hpp"

// Only where the pieces stand: board and pieces describe the same position on
// playing squares. A stored position that passes this can have its moves rebuilt.
std::optional<std::string> findBrokenPlacement(const Board& board, const MenInfo& menInfo);

// A description of the first broken invariant, or nothing when the position is sound.
std::optional<std::string> findBrokenInvariant(const Board& board, const MenInfo& menInfo,
                                               const Sides& sides);
