#pragma once
// The match screen's part of the tour: the states of a match worth seeing, each
// reached by playing the real match screen headless, written as PNGs.

#include <cstdint>
#include <string>

namespace engine {
class Assets;
}

namespace tour {

// Returns the number of pictures that could not be written.
int runMatchShots(const std::string& folder, engine::Assets& assets, uint64_t seed);

}  // namespace tour
