#pragma once
// The headless tour: drives the game without a window through every screen and
// state worth seeing. `run` writes a PNG of each into a folder; `walk` hands
// each to a visitor instead, for the checks that every screen is laid out well.

#include <cstdint>
#include <functional>
#include <string>

#include "app/game/tour_player.hpp"

namespace engine {
class Assets;
class HeadlessDriver;
}  // namespace engine

namespace tour {

// One state of the tour: its picture's name and the driver showing it.
using ShotVisitor = std::function<void(const std::string& name, engine::HeadlessDriver& driver)>;

// Returns the process exit code: 0 when every picture was written.
int run(const std::string& folder, uint64_t seed);

// Every state of the tour, as `player` sees it; the game's save files live in
// `scratchFolder` meanwhile, which is emptied before each state and removed at
// the end.
void walk(engine::Assets& assets, uint64_t seed, const TourPlayer& player,
          const std::string& scratchFolder, const ShotVisitor& visit);

}  // namespace tour
