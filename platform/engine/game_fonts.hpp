#pragma once
// The game's typefaces, as every part that lays out or draws text finds them.
// The game hands over the bytes of its two faces at start-up (they are built
// into the program); a backend may add a fallback font for the characters
// those faces lack (Chinese, Japanese, Korean names), which is read only when
// a text first needs such a character, so a game that never shows one never
// pays for it. Without a fallback, or when it cannot be read (one log line),
// such characters are boxes.
//
//   engine::provideFace(engine::FontFace::Regular, bytes, size, "DejaVu Sans");
//   engine::provideFallbackFont({"/usr/share/fonts/.../Fallback.ttf", readThatFile});
//   engine::gameFont(engine::FontFace::Regular).layout("王小明", 40, 0, engine::TextAlign::Left);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/font.hpp"

namespace engine {

enum class FontFace { Regular, Bold };

// Takes bytes that outlive the program's use of text (the embedded arrays). A
// face never provided, or whose bytes are not a font (logged), draws boxes.
void provideFace(FontFace face, const uint8_t* data, size_t size, const std::string& name);

// Where the fallback font's bytes come from: `read` is called at most once, on
// the first character the faces lack; empty bytes mean there is none.
struct FallbackFontSource {
    std::string name;  // for the log
    std::function<std::vector<uint8_t>()> read;
};
// Replaces the source; a fallback already read is dropped, so the next
// missing character reads the new one.
void provideFallbackFont(FallbackFontSource source);
// Whether the fallback has been read (and was a font): the test of "only when
// needed".
bool fallbackFontLoaded();

const Font& gameFont(FontFace face);

}  // namespace engine
