#pragma once
// The desktop's fallback fonts, read from their files the first time a text
// needs a character the game's own fonts lack: the whole DejaVu Sans, regular
// behind the regular face and bold behind the bold one, for the scripts the
// game's cut of it leaves out (Hebrew, Arabic, Armenian, Georgian, symbols),
// then a system font with the Chinese, Japanese and Korean ones.

#include <string>
#include <vector>

namespace sdl {

// The system fonts the build names (fonts-dejavu-core and fonts-droid-fallback on Debian).
void provideSystemFallbackFont();
// The fonts in `paths`, asked in that order behind both faces, for tests and
// for a system that keeps them elsewhere.
void provideFallbackFontFiles(const std::vector<std::string>& paths);

}  // namespace sdl
