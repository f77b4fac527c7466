#pragma once
// Text for every backend: UTF-8 decoding, line layout with wrapping and
// alignment, and glyph rasterising with stb_truetype over a TrueType font held
// in memory. The engine owns the rasteriser so that the headless driver lays
// text out exactly as a window draws it; the game only hands over the bytes.
// Player names may hold any character: one the font lacks comes from its
// fallback font, if it has one that has it, and is otherwise drawn as an
// outlined box of its own, never dropped and never a failure.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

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

// Where a glyph's ink lies, relative to the pen on the baseline, without
// rasterising it: the bitmap's box.
struct GlyphBox {
    int left = 0, top = 0, width = 0, height = 0;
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
    bool brokeWord = false;  // a word wider than the line was cut between characters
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
    // Where characters this font lacks are looked up: asked with such a
    // character only when one is met, so a fallback can be loaded on demand and
    // only the one that may have it. Null or a font that lacks it too (and whose
    // own fallbacks lack it): the character is a box.
    void setFallback(std::function<const Font*(char32_t)> fallback) {
        fallback_ = std::move(fallback);
    }

    float ascent(float pixelHeight) const;
    float lineHeight(float pixelHeight) const;
    bool hasGlyph(char32_t c) const;
    float advance(char32_t c, float pixelHeight) const;
    float kerning(char32_t a, char32_t b, float pixelHeight) const;
    float measure(std::string_view utf8, float pixelHeight) const;

    // Lines break at '\n' and, when maxWidth > 0, before the word that would pass
    // it (a single word wider than the line is cut between characters). Each line
    // is aligned within maxWidth, or within the widest line when maxWidth is 0.
    TextLayout layout(std::string_view utf8, float pixelHeight, float maxWidth,
                      TextAlign align) const;

    GlyphBitmap rasterize(char32_t c, float pixelHeight) const;
    GlyphBox inkBox(char32_t c, float pixelHeight) const;

  private:
    struct Info;
    // A glyph and the font it comes from: this one or the fallback.
    struct Resolved {
        const Font* font;
        int glyph;  // 0: missing from both
    };
    float scale(float pixelHeight) const;
    int ownGlyphIndex(char32_t c) const;
    Resolved resolve(char32_t c) const;

    Info* info_;
    bool loaded_ = false;
    std::function<const Font*(char32_t)> fallback_;
};

}  // namespace engine
