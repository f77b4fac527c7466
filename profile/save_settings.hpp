#pragma once
// Settings of the save files that the build fixes. The player file's mask byte
// is the build setting CHECKERS_PLAYER_FILE_KEY (profile/CMakeLists.txt); files
// written with one value read back only with the same one.

#include <cstdint>

inline constexpr uint8_t kPlayerFileKey = CHECKERS_PLAYER_FILE_KEY;
