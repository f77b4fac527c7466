#pragma once
// The game's typefaces, as every part that lays out or draws text finds them.
// The game hands over the bytes of its two faces at start-up (they are built
// into the program, cut to the scripts the game writes in); a backend may add
// fallback fonts for the characters those faces lack (Hebrew or Arabic names
// from a whole font, Chinese, Japanese, Korean ones from another), each read
// only when a text first needs a character that the faces and the fallbacks
// before it lack, so a game that never shows one never pays for it. A
// fallback's bytes may arrive later (a download): until then its characters
// are boxes, and its arrival counts as a change of the fonts, so what was laid
// out or drawn with the boxes is done again. Without a fallback that has the
// character, or when one cannot be read (one log line), such characters stay
// boxes.
//
//   engine::provideFace(engine::FontFace::Regular, bytes, size, "DejaVu Sans");
//   engine::provideFallbackFonts(
//       {{.name = "Whole.ttf", .read = [](auto deliver) { deliver(bytesOf("Whole.ttf")); }},
//        {.name = "fonts/Cjk.ttf", .read = startDownload, .mayHave = isCjk}});
//   engine::gameFont(engine::FontFace::Regular).layout("王小明", 40, 0, engine::TextAlign::Left);

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/font.hpp"

namespace engine {

enum class FontFace { Regular, Bold };

// Takes bytes that outlive the program's use of text (the embedded arrays). A
// face never provided, or whose bytes are not a font (logged), draws boxes.
void provideFace(FontFace face, const uint8_t* data, size_t size, const std::string& name);

// Where a fallback font's bytes come from: `read` is called at most once, on
// the first character that the faces and the fallbacks before it lack, and
// hands the bytes to the function it is given, at once (a file) or later (a
// download, between frames); empty bytes mean there is none.
struct FallbackFontSource {
    using Deliver = std::function<void(std::vector<uint8_t>)>;
    std::string name;  // for the log
    std::function<void(Deliver)> read;
    // The one face it stands behind (a bold font behind the bold face); none: both.
    std::optional<FontFace> face;
    // Whether it may have a character, known before it is read: one that
    // surely lacks it is passed over unread. Unset: it may have any.
    std::function<bool(char32_t)> mayHave;
};
// Replaces the fallbacks, in the order they are asked; those already read are
// dropped, so the next missing character reads the new ones.
void provideFallbackFonts(std::vector<FallbackFontSource> sources);
// How many of the fallbacks have been read (and were fonts): the test of
// "only when needed".
size_t fallbackFontsLoaded();
// Counts the fallbacks that arrived after they were asked for: when it moves,
// glyphs kept as boxes and text measured with them are out of date.
uint64_t fontGeneration();

const Font& gameFont(FontFace face);

}  // namespace engine
