#pragma once
// The desktop's fallback font: a system font with the Chinese, Japanese and
// Korean characters the game's own font lacks, read from its file the first
// time a text needs one.

#include <string>

namespace sdl {

// The system font the build names (fonts-droid-fallback on Debian).
void provideSystemFallbackFont();
// The font in `path`, for tests and for a system that keeps it elsewhere.
void provideFallbackFontFile(const std::string& path);

}  // namespace sdl
