#pragma once
// The player's name as the game shows and keeps it: UTF-8 without control
// characters (or broken byte sequences), at most kPlayerNameLimit characters
// counted in 16-bit text units, exactly as the name field accepts typing. A
// name read from an old or damaged file goes through the same rule before it
// is shown, so it can never break a label's lines or run off a panel.

#include <string>
#include <string_view>

inline constexpr int kPlayerNameLimit = 20;

std::string safePlayerName(std::string_view name);
