#pragma once
// The first names a new computer opponent is drawn from: one table for male
// avatars, one for the others. Both are fixed for the life of the game; eight
// names (Jamie, Jessie, Kelly, Leslie, Marion, Terry, Tracy, Willie) stand in both.

#include <array>
#include <cstddef>
#include <string_view>

inline constexpr std::size_t kOpponentNameCount = 300;

extern const std::array<std::string_view, kOpponentNameCount> kMaleNames;
extern const std::array<std::string_view, kOpponentNameCount> kFemaleNames;
