#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/fonts.hpp"
#include "platform/engine/game_fonts.hpp"

namespace {

using engine::decodeUtf8;
using engine::FontFace;

// The game's faces, as the content hands them to the engine.
const engine::Font& provided(FontFace face) {
    // Providing the fonts on each call lets any test run alone or in any order.
    content::provideFonts();
    return engine::gameFont(face);
}
using engine::TextAlign;

struct Utf8Case {
    const char* what;
    std::string bytes;
    std::u32string expected;
};

// Each byte of a bad sequence becomes its own U+FFFD: the overlong slash gives two, the surrogate
// three, and the truncated E4 B8 two, not one. Decoding picks up again at the next byte, so the
// good letter after a bad byte survives.
TEST(Utf8, DecodesGoodTextAndReplacesEveryBadSequence) {
    // Some literals are split because a hex escape takes in every hex digit that follows: unsplit,
    // \x80 and the letter b would be read as one escape.
    const std::vector<Utf8Case> cases = {
        {"ascii", "Abc 1", U"Abc 1"},
        {"two bytes", "Zo\xC3\xAB", U"Zo\u00EB"},
        {"three bytes", "\xE4\xB8\xAD", U"\u4E2D"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated at the end", "a\xE4\xB8", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead",
         "\xFF"
         "a",
         U"\uFFFDa"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(decodeUtf8(c.bytes), c.expected) << c.what;
}

TEST(Font, BothFacesLoadFromTheProgram) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const engine::Font& font = provided(face);
        EXPECT_TRUE(font.loaded());
        EXPECT_TRUE(font.hasGlyph(U'A'));
        EXPECT_GT(font.lineHeight(40), 40.0f);
    }
}

TEST(Font, RasterisesAsciiAndAccentedAndCyrillicLetters) {
    const engine::Font& font = provided(FontFace::Regular);
    for (char32_t c : {U'W', U'g', U'\u00E9', U'\u00DF', U'\u0416'}) {
        EXPECT_TRUE(font.hasGlyph(c));
        const engine::GlyphBitmap g = font.rasterize(c, 32);
        // The sizes are asserted first, so a glyph without a bitmap ends the test before its
        // pixels are counted.
        ASSERT_GT(g.width, 0);
        ASSERT_GT(g.height, 0);
        int ink = 0;
        for (uint8_t a : g.alpha) ink += a > 128 ? 1 : 0;
        EXPECT_GT(ink, 10);
        // y grows downwards from the baseline, so a top edge above it is negative. That holds for
        // g too, although its tail hangs below.
        EXPECT_LT(g.top, 0) << "glyphs sit above the baseline";
    }
}

// The cut of the font the game carries keeps every script the game's texts and
// its translations write in, in both faces.
TEST(Font, BothFacesCoverTheScriptsTheGameWritesIn) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"English and punctuation", "Checkers! (1-2), 50% \"x\" 'y' & #3; a@b.c ~_|"},
        {"French, Spanish, German, Portuguese",
         "\u00C7a \u00E9t\u00E9 \u00F1and\u00FA \u00DF\u00FC\u00F6 \u00E3o \u00BF\u00A1"},
        {"Turkish", "\u011E\u011F\u0130\u0131\u015E\u015F"},
        {"Polish", "\u0141\u0142\u017B\u017C\u0106\u0107\u0143\u0144\u0118\u0119"},
        {"Vietnamese", "Vi\u1EC7t Nam \u01A1\u01B0\u1EA3"},
        {"Greek", "\u0391\u03B2\u03B3\u03B4 \u03A9\u03C9 \u03AC\u03CC"},
        {"Russian, Ukrainian", "\u0416\u0436\u042F\u044F\u0401\u0451 \u0404\u0456\u0457\u0490"},
        {"typography and money",
         "\u201C\u201D\u2018\u2019\u2013\u2014\u2026\u00AB\u00BB\u20AC\u00A3\u2122"},
    };
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const engine::Font& font = provided(face);
        // A space needs no glyph to pass. EXPECT lets the loop go on, so one run lists every
        // missing character; the cast prints its code as a number.
        for (const Case& c : cases)
            for (char32_t ch : decodeUtf8(c.text))
                EXPECT_TRUE(ch == U' ' || font.hasGlyph(ch))
                    << c.what << ": U+" << std::hex << static_cast<uint32_t>(ch);
    }
}

TEST(Font, MissingGlyphIsABoxWithAnAdvance) {
    const engine::Font& font = provided(FontFace::Regular);
    const char32_t chinese = U'\u4E2D';
    // The rest depends on a character the face lacks. If the font ever gains this one, the test
    // stops here and needs another.
    ASSERT_FALSE(font.hasGlyph(chinese));
    EXPECT_GT(font.advance(chinese, 32), 10.0f);
    const engine::GlyphBitmap box = font.rasterize(chinese, 32);
    // Anything 2 pixels wide or high would be all outline, with no inside to look at.
    ASSERT_GT(box.width, 2);
    ASSERT_GT(box.height, 2);
    EXPECT_EQ(box.alpha.front(), 255) << "outlined";
    // Pixels are stored row by row, so this is the middle of the middle row: in a box 10 wide and
    // 12 high, 6 x 10 + 5 = 65.
    EXPECT_EQ(box.alpha[static_cast<size_t>(box.height / 2) * box.width + box.width / 2], 0)
        << "hollow";
    const engine::TextLayout layout = font.layout(
        "A\xE4\xB8\xAD"
        "B\xFF",
        32, 0, TextAlign::Left);
    // The four are A, the missing character, B, and one for the bad byte FF.
    EXPECT_EQ(layout.glyphs.size(), 4u);
}

TEST(Font, UnreadableBytesDrawBoxesInsteadOfFailing) {
    const uint8_t junk[64] = {1, 2, 3};
    engine::Font font;
    EXPECT_FALSE(font.load(junk, sizeof junk));
    EXPECT_FALSE(font.load(nullptr, 0));
    // After both loads have failed, the font must still give a box for a letter and one glyph for
    // each character.
    EXPECT_GT(font.rasterize(U'A', 20).width, 0);
    EXPECT_EQ(font.layout("Hi", 20, 0, TextAlign::Left).glyphs.size(), 2u);
}

TEST(Font, WrapsAtSpacesAndCutsWordsLongerThanTheLine) {
    const engine::Font& font = provided(FontFace::Regular);
    const float oneWord = font.measure("checkers", 40);
    // One and a half words of room holds one word but not two, so three words take three lines.
    const engine::TextLayout wrapped =
        font.layout("checkers checkers checkers", 40, oneWord * 1.5f, TextAlign::Left);
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, oneWord * 1.5f);
    const engine::TextLayout cut = font.layout("checkers", 40, oneWord / 3, TextAlign::Left);
    // Lines of a third of the word need at least three. Letters differ in width and cannot be
    // split, so there may be more.
    EXPECT_GE(cut.lines, 3);
    EXPECT_LE(cut.width, oneWord / 3 + 1);
    // The newline at the end opens a third line with nothing on it.
    EXPECT_EQ(font.layout("a\nb\n", 40, 0, TextAlign::Left).lines, 3)
        << "every newline starts a line";
    EXPECT_EQ(font.layout("", 40, 100, TextAlign::Left).glyphs.size(), 0u);
}

// Japanese and Chinese have no spaces: lines break between characters, as whole
// characters, never putting a closing mark at the start of a line.
TEST(Font, BreaksJapaneseAndChineseBetweenCharactersButNotBeforeAClosingMark) {
    const engine::Font& font = provided(FontFace::Regular);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"Japanese", "駒は斜め前へ1マス進みます。相手の駒を飛び越えると取れます。"},
        {"Chinese", "棋子沿斜线向前走一格。跳过对方的棋子就能吃掉它，能吃子时必须吃。"},
    };
    for (const Case& c : cases) {
        const float whole = font.measure(c.text, 40);
        // This needs no glyphs for these scripts, since a character the face lacks still has an
        // advance to measure and wrap by.
        const engine::TextLayout wrapped = font.layout(c.text, 40, whole / 3, TextAlign::Left);
        EXPECT_GE(wrapped.lines, 3) << c.what;
        // A break between two of these characters must not be reported as a word cut in pieces.
        EXPECT_FALSE(wrapped.brokeWord) << c.what;
        EXPECT_LE(wrapped.width, whole / 3) << c.what;
        // Starting at 1 gives each glyph one before it. A change of line number marks the first
        // glyph of a new line, and only those are checked.
        for (size_t k = 1; k < wrapped.glyphs.size(); ++k) {
            const engine::PlacedGlyph& glyph = wrapped.glyphs[k];
            if (glyph.line == wrapped.glyphs[k - 1].line) continue;
            EXPECT_NE(glyph.codepoint, U'\u3002') << c.what << ": a line starts with a full stop";
            EXPECT_NE(glyph.codepoint, U'\uFF0C') << c.what << ": a line starts with a comma";
        }
    }
    const engine::TextLayout latin =
        font.layout("checkers checkers", 40, font.measure("checkers", 40) * 1.5f, TextAlign::Left);
    EXPECT_EQ(latin.lines, 2) << "Latin text still breaks at its spaces alone";
}

TEST(Font, AlignsLinesInsideTheBox) {
    const engine::Font& font = provided(FontFace::Regular);
    const float w = font.measure("Hi", 40);
    const float box = 300;
    struct Case {
        TextAlign align;
        float firstX;
    };
    // The first glyph moves by the room left over: were the text 50 wide in the box of 300, it
    // would start at 0, 125 or 250.
    for (const Case& c : {Case{TextAlign::Left, 0}, Case{TextAlign::Center, (box - w) / 2},
                          Case{TextAlign::Right, box - w}}) {
        const engine::TextLayout l = font.layout("Hi", 40, box, c.align);
        ASSERT_FALSE(l.glyphs.empty());
        EXPECT_NEAR(l.glyphs.front().x, c.firstX, 0.5f);
    }
}

}  // namespace
