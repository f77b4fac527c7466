#pragma once
// Text for the game: UTF-8 decoding, line layout with wrapping and alignment,
// and glyph rasterising with stb_truetype over a TrueType font held in memory.
// Player names may hold any character; a character the font lacks is drawn as
// an outlined box of its own, never dropped and never a failure.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// Code points of UTF-8 text; a malformed or truncated sequence, an overlong form
// or a surrogate becomes U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view text);

enum class TextAlign { Left, Center, Right };

// One glyph's coverage (0..255), placed relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;  // offset of the bitmap's top-left corner from the pen
    std::vector<uint8_t> alpha;
};

// A glyph of laid-out text: its pen position (x along the line, y the baseline,
// both in pixels from the layout's top-left corner) and its line.
struct PlacedGlyph {
    char32_t codepoint = 0;
    float x = 0, y = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces and line breaks are left out
    float width = 0;                  // the widest line
    float height = 0;                 // all lines, from the top of the first
    int lines = 0;
};

class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Takes TrueType bytes that outlive the font (the embedded arrays). False,
    // and every glyph drawn as a box, if they are not a usable font.
    bool load(const uint8_t* data, size_t size);
    bool loaded() const { return loaded_; }

    float ascent(float pixelHeight) const;
    float lineHeight(float pixelHeight) const;
    bool hasGlyph(char32_t c) const;
    float advance(char32_t c, float pixelHeight) const;
    float kerning(char32_t a, char32_t b, float pixelHeight) const;
    float measure(std::string_view utf8, float pixelHeight) const;

    // Lines break at '\n' and, when maxWidth > 0, before the word that would pass
    // it (a single word wider than the line is cut between characters). Each line
    // is aligned within maxWidth, or within the widest line when maxWidth is 0.
    TextLayout layout(std::string_view utf8, float pixelHeight, float maxWidth, TextAlign align) const;

    GlyphBitmap rasterize(char32_t c, float pixelHeight) const;

private:
    struct Info;
    float scale(float pixelHeight) const;
    int glyphIndex(char32_t c) const;

    Info* info_;
    bool loaded_ = false;
};

// The game's two faces, DejaVu Sans and DejaVu Sans Bold, built into the program.
enum class FontFace { Regular, Bold };
const Font& gameFont(FontFace face);

}  // namespace content
