#include "platform/engine/font.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<uint8_t>(text[i]);
        int extra = 0;
        // The smallest code point that needs this many bytes. The pair C0 80 decodes to 0, below
        // 0x80, and is rejected as overlong.
        char32_t cp = 0, minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1, cp = lead & 0x1F, minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, cp = lead & 0x0F, minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, cp = lead & 0x07, minimum = 0x10000;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // Counts the bytes taken, lead included. It reaches extra + 1 only if every continuation
        // byte was present and well formed.
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra) && i + j < text.size(); ++j) {
            const auto next = static_cast<uint8_t>(text[i + j]);
            if ((next & 0xC0) != 0x80) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        const bool complete = j == static_cast<size_t>(extra) + 1;
        // Skips the first byte alone, so a good character after a cut sequence survives: E4 B8 41
        // gives two replacements and then 'A'.
        if (!complete || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

struct Font::Info {
    stbtt_fontinfo font{};
};

Font::Font() : info_(new Info) {}
Font::~Font() {
    delete info_;
}

// The flag drops first, so a failed reload leaves the font drawing boxes instead of its previous
// face. The rasteriser keeps pointing into the given bytes and copies nothing.
bool Font::load(const uint8_t* data, size_t size) {
    loaded_ = false;
    if (data == nullptr || size < 12) return false;
    const int offset = stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || static_cast<size_t>(offset) >= size) return false;
    loaded_ = stbtt_InitFont(&info_->font, data, offset) != 0;
    return loaded_;
}

float Font::scale(float pixelHeight) const {
    // A font size is the em, as type is usually measured; lines come out a little taller.
    return loaded_ ? stbtt_ScaleForMappingEmToPixels(&info_->font, pixelHeight) : 0.0f;
}

// An unloaded font answers 0, the same as a missing character, so callers have one case to test. A
// nonzero index therefore implies a loaded font and a usable scale.
int Font::ownGlyphIndex(char32_t c) const {
    return loaded_ ? stbtt_FindGlyphIndex(&info_->font, static_cast<int>(c)) : 0;
}

// A space needs no glyph, so it never wakes the fallback. A fallback may have
// a fallback of its own: the chain is asked in order, each link only for what
// the ones before it lack.
Font::Resolved Font::resolve(char32_t c) const {
    const int own = ownGlyphIndex(c);
    if (own != 0 || c == U' ' || !fallback_) return {this, own};
    const Font* other = fallback_(c);
    if (other == nullptr || other == this) return {this, 0};
    const Resolved theirs = other->resolve(c);
    return theirs.glyph != 0 ? theirs : Resolved{this, 0};
}

bool Font::hasGlyph(char32_t c) const {
    return resolve(c).glyph != 0;
}

float Font::ascent(float pixelHeight) const {
    if (!loaded_) return pixelHeight * 0.8f;
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &a, &d, &gap);
    return static_cast<float>(a) * scale(pixelHeight);
}

float Font::lineHeight(float pixelHeight) const {
    if (!loaded_) return pixelHeight * 1.2f;
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info_->font, &a, &d, &gap);
    // Descent is negative below the baseline, so subtracting it adds: ascent 900, descent -300 and
    // gap 0 make 1200 font units.
    return static_cast<float>(a - d + gap) * scale(pixelHeight);
}

// The box that stands in for a missing character is a little narrower than an em.
namespace {
float boxAdvance(float pixelHeight) {
    return std::round(pixelHeight * 0.62f);
}
}  // namespace

float Font::advance(char32_t c, float pixelHeight) const {
    const Resolved r = resolve(c);
    if (r.glyph == 0) return c == U' ' ? pixelHeight * 0.32f : boxAdvance(pixelHeight);
    int adv = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&r.font->info_->font, r.glyph, &adv, &bearing);
    // The scale must come from the font that supplied the glyph, since the two may divide the em
    // into different numbers of units.
    return static_cast<float>(adv) * r.font->scale(pixelHeight);
}

// Pairs are kerned only within one font: the two fonts' tables do not know each other.
float Font::kerning(char32_t a, char32_t b, float pixelHeight) const {
    const Resolved ra = resolve(a), rb = resolve(b);
    if (ra.glyph == 0 || rb.glyph == 0 || ra.font != rb.font) return 0;
    return static_cast<float>(
               stbtt_GetGlyphKernAdvance(&ra.font->info_->font, ra.glyph, rb.glyph)) *
           ra.font->scale(pixelHeight);
}

float Font::measure(std::string_view utf8, float pixelHeight) const {
    // A zero width turns wrapping off, but line breaks still count, so the result is the widest
    // line.
    return layout(utf8, pixelHeight, 0, TextAlign::Left).width;
}

namespace {

// Japanese and Chinese put no spaces between words: a line may end after any of
// their characters, but never just before a closing mark (a comma, a full stop, a
// closing bracket, the long-vowel mark, a small kana) nor just after an opening
// bracket. Korean keeps its spaces, and breaks there as Latin text does.
bool isHanOrKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF60);
}

bool closesALine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\u300D\u300F\u3011\u3009"
        U"\u300B\u30FC\u2026\u30FB\u3005\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085"
        U"\u3087\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7,.!?:;)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool opensALine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"\uFF08\u300C\u300E\u3010\u3008\u300A([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (!isHanOrKana(before) && !isHanOrKana(after)) return false;
    return !closesALine(after) && !opensALine(before);
}

}  // namespace

TextLayout Font::layout(std::string_view utf8, float pixelHeight, float maxWidth,
                        TextAlign align) const {
    const std::u32string text = decodeUtf8(utf8);
    struct Line {
        size_t begin, end;  // range of code points
        float width;
    };
    std::vector<Line> lines;
    bool brokeWord = false;

    // Stage 1: cut the text into lines, measuring as we go.
    auto widthOf = [&](size_t begin, size_t end) {
        float w = 0;
        for (size_t k = begin; k < end; ++k) {
            w += advance(text[k], pixelHeight);
            if (k + 1 < end) w += kerning(text[k], text[k + 1], pixelHeight);
        }
        return w;
    };
    size_t start = 0;
    while (start <= text.size()) {
        size_t stop = text.find(U'\n', start);
        if (stop == std::u32string::npos) stop = text.size();
        size_t begin = start;
        while (true) {
            // Grow the line word by word while it fits.
            size_t end = begin;
            size_t fit = begin;
            while (end < stop) {
                size_t wordEnd = end;
                while (wordEnd < stop && text[wordEnd] == U' ') ++wordEnd;
                while (wordEnd < stop && text[wordEnd] != U' ') {
                    ++wordEnd;
                    if (wordEnd < stop && mayBreakBetween(text[wordEnd - 1], text[wordEnd])) break;
                }
                if (maxWidth > 0 && fit > begin && widthOf(begin, wordEnd) > maxWidth) break;
                fit = wordEnd;
                end = wordEnd;
            }
            // A single word wider than the line is cut between characters.
            if (maxWidth > 0 && fit > begin && widthOf(begin, fit) > maxWidth) {
                size_t cut = begin + 1;
                while (cut < fit && widthOf(begin, cut + 1) <= maxWidth) ++cut;
                fit = cut;
                brokeWord = true;
            }
            size_t trimmed = fit;
            while (trimmed > begin && text[trimmed - 1] == U' ') --trimmed;
            lines.push_back({begin, trimmed, widthOf(begin, trimmed)});
            begin = fit;
            while (begin < stop && text[begin] == U' ') ++begin;
            if (begin >= stop) break;
        }
        start = stop + 1;
    }

    // Stage 2: place the glyphs of each line.
    TextLayout out;
    out.lines = static_cast<int>(lines.size());
    out.brokeWord = brokeWord;
    for (const Line& l : lines) out.width = std::max(out.width, l.width);
    const float box = maxWidth > 0 ? maxWidth : out.width;
    const float lh = lineHeight(pixelHeight);
    const float top = ascent(pixelHeight);
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = align == TextAlign::Left     ? 0
                  : align == TextAlign::Center ? (box - l.width) / 2
                                               : box - l.width;
        const float y = top + lh * static_cast<float>(n);
        for (size_t k = l.begin; k < l.end; ++k) {
            if (text[k] != U' ') out.glyphs.push_back({text[k], x, y, static_cast<int>(n)});
            x += advance(text[k], pixelHeight);
            if (k + 1 < l.end) x += kerning(text[k], text[k + 1], pixelHeight);
        }
    }
    out.height = lh * static_cast<float>(lines.size());
    return out;
}

namespace {

// The stand-in box: an outline the height of a capital letter.
GlyphBox standInBox(float pixelHeight) {
    // At 40 pixels the advance is 25, so the box is 23 wide from x = 1, leaving a pixel free on
    // both sides, and 28 tall. The minimum of 3 keeps a hollow middle at tiny sizes.
    const int w = std::max(3, static_cast<int>(boxAdvance(pixelHeight)) - 2);
    const int h = std::max(3, static_cast<int>(std::round(pixelHeight * 0.7f)));
    return {1, -h, w, h};
}

}  // namespace

GlyphBox Font::inkBox(char32_t c, float pixelHeight) const {
    const Resolved r = resolve(c);
    if (r.glyph == 0) return c == U' ' ? GlyphBox{} : standInBox(pixelHeight);
    const float s = r.font->scale(pixelHeight);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Y grows downwards from the baseline, so a glyph standing above it has a negative top.
    stbtt_GetGlyphBitmapBox(&r.font->info_->font, r.glyph, s, s, &x0, &y0, &x1, &y1);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

GlyphBitmap Font::rasterize(char32_t c, float pixelHeight) const {
    GlyphBitmap bitmap;
    const GlyphBox box = inkBox(c, pixelHeight);
    bitmap.width = box.width;
    bitmap.height = box.height;
    bitmap.left = box.left;
    bitmap.top = box.top;
    bitmap.alpha.assign(static_cast<size_t>(box.width) * box.height, 0);
    if (bitmap.alpha.empty()) return bitmap;
    const Resolved r = resolve(c);
    if (r.glyph != 0) {
        const float s = r.font->scale(pixelHeight);
        stbtt_MakeGlyphBitmap(&r.font->info_->font, bitmap.alpha.data(), box.width, box.height,
                              box.width, s, s, r.glyph);
        return bitmap;
    }
    const int stroke = std::max(1, static_cast<int>(pixelHeight / 14));
    for (int y = 0; y < box.height; ++y) {
        for (int x = 0; x < box.width; ++x) {
            if (x < stroke || y < stroke || x >= box.width - stroke || y >= box.height - stroke)
                bitmap.alpha[static_cast<size_t>(y) * box.width + x] = 255;
        }
    }
    return bitmap;
}

}  // namespace engine
