#pragma once
// The browser's fallback fonts: files of the site, not the desktop's system
// fonts. DejaVu Sans, regular and bold, in two cuts: the Latin Extended,
// Greek and Cyrillic letters the module's own cut leaves out, and the scripts
// the desktop's cut leaves out too; and a CJK font in two files, Korean hangul and the
// Chinese and Japanese characters; each
// is fetched in the background the first time a text needs one of its
// characters, so a player whose texts need none never downloads it, and a
// character none of them has (an emoji) fetches nothing and stays a box. The
// service worker keeps what was fetched for offline play.

#include <functional>

namespace web {

// `arrived` runs between frames when a font came (or could not be had): the
// loop wakes to draw the text again.
void provideSiteFallbackFonts(std::function<void()> arrived);

}  // namespace web
