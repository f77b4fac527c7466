#pragma once
// Telling a window nobody can see from a real one. On a machine without a
// display SDL falls back to its offscreen driver (or has only its dummy one):
// the game would run invisibly and look hung. Those drivers are fine when the
// player asked for them (SDL_VIDEODRIVER=offscreen for screenshots, tests,
// benchmarks) and a plain "no display" otherwise.

#include <string_view>

namespace sdl {

// `current` is the video driver SDL chose, `asked` the player's SDL_VIDEODRIVER
// (empty when unset; it may list several drivers, comma-separated).
bool windowWouldBeInvisible(std::string_view current, std::string_view asked);

}  // namespace sdl
