#include "platform/engine/text_fit.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_fonts.hpp"

namespace engine {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// Each smaller size is about 4 % below the last: steps too small to see,
// few enough to stay cheap.
int nextSmaller(int size) {
    return std::min(size - 1, static_cast<int>(std::floor(static_cast<float>(size) * 0.96f)));
}

TextAlign toAlign(HAlign h) {
    switch (h) {
        case HAlign::Left:
            return TextAlign::Left;
        case HAlign::Right:
            return TextAlign::Right;
        case HAlign::Center:
            break;
    }
    return TextAlign::Center;
}

// The ranges pick one to four bytes, with six bits in each trailing byte: U+2026 becomes E2 80 A6.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// The first `count` characters, without the spaces they end in, and the ellipsis.
std::string cutWithEllipsis(const std::u32string& text, size_t count) {
    while (count > 0 && (text[count - 1] == U' ' || text[count - 1] == U'\n')) --count;
    std::string out;
    for (size_t i = 0; i < count; ++i) appendUtf8(out, text[i]);
    out += kEllipsis;
    return out;
}

// A word is never cut between characters to fit: the text shrinks, or ends in
// an ellipsis, first.
bool fits(const Font& font, std::string_view text, int size, Rect box, TextPlacement placement) {
    const PlacedText placed = placeText(font, text, size, box, placement);
    return !placed.layout.brokeWord && inkInside(placed.ink, box);
}

}  // namespace

// The capital of a small letter of the scripts the game writes in (Latin with
// its extensions A, Greek, Cyrillic); any other character as it is. Sharp s
// keeps its one letter, as a caption must not grow.
char32_t upperCase(char32_t c) {
    const bool odd = (c & 1) != 0;
    if (c >= U'a' && c <= U'z') return c - 32;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;  // but the division sign
    if (c == 0xFF) return 0x178;
    if (c == 0x131) return U'I';  // dotless i
    if (c == 0x17F) return U'S';  // long s
    // Latin Extended-A pairs capital and small, the capital first; from U+0139 to
    // U+0148 and from U+0179 the pairs start one later.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return odd ? c - 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return odd ? c : c - 1;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3C9) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF)) return odd ? c - 1 : c;
    return c;
}

std::string upperCased(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char32_t c : decodeUtf8(utf8)) appendUtf8(out, upperCase(c));
    return out;
}

std::string shownText(const TextLabel& label) {
    return label.upperCase ? upperCased(label.text) : label.text;
}

PlacedText placeText(const Font& font, std::string_view text, int pixelSize, Rect box,
                     TextPlacement placement) {
    PlacedText placed;
    const float size = static_cast<float>(pixelSize);
    placed.layout =
        font.layout(text, size, placement.wrap ? box.width : 0.0f, toAlign(placement.horizontal));
    const TextLayout& layout = placed.layout;
    float x = box.x;
    if (!placement.wrap) {
        if (placement.horizontal == HAlign::Center) x += (box.width - layout.width) / 2;
        if (placement.horizontal == HAlign::Right) x += box.width - layout.width;
    }
    float y = box.y;
    if (placement.vertical == VAlign::Middle) y += (box.height - layout.height) / 2;
    if (placement.vertical == VAlign::Bottom) y += box.height - layout.height;

    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool any = false;
    for (PlacedGlyph& glyph : placed.layout.glyphs) {
        // Whole pixels keep small text crisp.
        glyph.x = std::round(x + glyph.x);
        glyph.y = std::round(y + glyph.y);
        const GlyphBox ink = font.inkBox(glyph.codepoint, size);
        if (ink.width <= 0 || ink.height <= 0) continue;
        const float gx = glyph.x + static_cast<float>(ink.left),
                    gy = glyph.y + static_cast<float>(ink.top);
        const float gx1 = gx + static_cast<float>(ink.width),
                    gy1 = gy + static_cast<float>(ink.height);
        x0 = any ? std::min(x0, gx) : gx;
        y0 = any ? std::min(y0, gy) : gy;
        x1 = any ? std::max(x1, gx1) : gx1;
        y1 = any ? std::max(y1, gy1) : gy1;
        any = true;
    }
    if (!any) return placed;
    // Some glyphs ink a little outside their pen (an Ł, a T in some faces): a text
    // set against its box's edge moves in by that much, so it stands whole in the box
    // as a reader sees it rather than a pixel over the edge.
    float shift = 0;
    if (placement.horizontal == HAlign::Left && x0 < std::floor(box.x))
        shift = std::floor(box.x) - x0;
    if (placement.horizontal == HAlign::Right && x1 > std::ceil(box.xMax()))
        shift = std::ceil(box.xMax()) - x1;
    // So too up and down: a dot over a capital (İ) or a tail under the line may
    // stand over a tight box's edge while the other edge has room to spare.
    const float top = std::floor(box.y), bottom = std::ceil(box.yMax());
    float lift = 0;
    if (y0 < top && y1 + (top - y0) <= bottom) lift = top - y0;
    if (y1 > bottom && y0 - (y1 - bottom) >= top) lift = bottom - y1;
    for (PlacedGlyph& glyph : placed.layout.glyphs) {
        glyph.x += shift;
        glyph.y += lift;
    }
    placed.ink = {x0 + shift, y0 + lift, x1 - x0, y1 - y0};
    return placed;
}

bool inkInside(const Rect& ink, const Rect& box) {
    if (ink.width <= 0 || ink.height <= 0) return true;
    return ink.x >= std::floor(box.x) && ink.y >= std::floor(box.y) &&
           ink.xMax() <= std::ceil(box.xMax()) && ink.yMax() <= std::ceil(box.yMax());
}

FittedText fitText(const Font& font, std::string_view text, float pixelSize, Rect box,
                   TextPlacement placement, float readablePixelSize) {
    const int full = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const int readable = std::min(full, static_cast<int>(std::ceil(readablePixelSize - 0.5f)));
    const int smallest = std::max(
        {1, static_cast<int>(std::ceil(static_cast<float>(full) * kSmallestTextShare)), readable});
    int size = full;
    while (true) {
        if (fits(font, text, size, box, placement)) return {std::string(text), size};
        if (size <= smallest) break;
        size = std::max(smallest, nextSmaller(size));
    }
    // The longest beginning that fits with the ellipsis; an ellipsis alone if none does.
    const std::u32string chars = decodeUtf8(text);
    size_t lo = 0, hi = chars.size();
    while (lo < hi) {
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(font, cutWithEllipsis(chars, mid), size, box, placement))
            lo = mid;
        else
            hi = mid - 1;
    }
    return {cutWithEllipsis(chars, lo), size};
}

const FittedText& TextFitCache::fit(const void* label, std::string_view text, float pixelSize,
                                    Rect box, TextPlacement placement, bool bold,
                                    float readablePixelSize) {
    Entry& e = entries_[label];
    e.used = true;
    if (e.result.pixelSize > 0 && e.text == text && e.pixelSize == pixelSize && e.box == box &&
        e.placement == placement && e.bold == bold && e.readablePixelSize == readablePixelSize &&
        e.fonts == fontGeneration())
        return e.result;
    e.text = text;
    e.pixelSize = pixelSize;
    e.box = box;
    e.placement = placement;
    e.bold = bold;
    e.readablePixelSize = readablePixelSize;
    e.fonts = fontGeneration();
    e.result = fitText(gameFont(bold ? FontFace::Bold : FontFace::Regular), text, pixelSize, box,
                       placement, readablePixelSize);
    return e.result;
}

// An entry survives the first sweep after its last use and goes at the following one.
void TextFitCache::sweep() {
    std::erase_if(entries_, [](const auto& entry) { return !entry.second.used; });
    for (auto& [label, e] : entries_) e.used = false;
}

}  // namespace engine
