#pragma once
// The difficulty tier. It is stored as a 32-bit integer in the progress file, so
// the underlying type is fixed; a file may hold any int32, which the loader
// brings back into range.

#include <cstdint>

enum class Difficulty : int32_t { Easy = 0, Medium = 1, Hard = 2, Expert = 3 };
