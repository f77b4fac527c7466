#pragma once
// The match screen's part of the tour: the states of a match worth seeing, each
// reached by playing the real match screen headless.

#include <cstdint>
#include <string>

#include "app/game/tour.hpp"

namespace tour {

// The match's states as `player` sees them, their files in `scratchFolder`
// (removed after each).
void walkMatchShots(engine::Assets& assets, uint64_t seed, const TourPlayer& player,
                    const std::string& scratchFolder, const ShotVisitor& visit);

}  // namespace tour
