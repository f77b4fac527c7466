#pragma once
// How levels and experience relate, shared by the match that awards experience
// and the loader that checks what a file holds.

#include <algorithm>
#include <cstdint>
#include <limits>

// Experience that completes a level: 7 (L + 1)(L + 2), so 42 for level 1, then 84,
// 140, 210, ...; saturated at the largest signed 32-bit value. Levels a million
// away from 0 saturate anyway, and bounding them keeps the square in range.
constexpr int32_t maxExpOfLevel(int64_t level) {
    const int64_t l = std::clamp<int64_t>(level, -1'000'000, 1'000'000);
    const int64_t exp = 7 * ((l + 2) * (l + 2) - l) - 14;
    return static_cast<int32_t>(std::clamp<int64_t>(exp, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// The last level whose requirement fits the signed 32-bit field that keeps it;
// past it the requirement would saturate and every win would be a free level,
// so the match stops levelling there and a file claiming more is repaired.
inline constexpr int32_t kHighestLevel = 17513;
static_assert(maxExpOfLevel(kHighestLevel) < std::numeric_limits<int32_t>::max() &&
              7 * int64_t{kHighestLevel + 2} * (kHighestLevel + 3) >
                  std::numeric_limits<int32_t>::max());
