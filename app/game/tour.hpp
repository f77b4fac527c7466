#pragma once
// The headless tour: drives the game without a window and writes a PNG of
// every screen and state worth seeing into a folder.

#include <cstdint>
#include <string>

namespace tour {

// Returns the process exit code: 0 when every picture was written.
int run(const std::string& folder, uint64_t seed);

}  // namespace tour
