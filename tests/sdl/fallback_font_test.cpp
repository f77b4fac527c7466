/*
 * Runs the game font against fallback font files on disk and checks when they are read, what they
 * draw and what happens if they cannot be used. Each test provides the fallback list, asks a game
 * font for characters, and then looks at the glyph bitmaps, the layout or the number of fallbacks
 * loaded. That list and the log settings are shared by the whole process, so the fixture puts them
 * back after every test.
 */
#include "platform/sdl/fallback_font.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/fonts.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/log.hpp"
#include "temp_folder.hpp"

namespace {

using engine::FontFace;
using engine::TextAlign;

// The first of these is the character the tests below spell in UTF-8 as E7 8E 8B.
constexpr char32_t kChinese = U'\u738B', kJapanese = U'\u3042', kKorean = U'\uD55C';  // 王 あ 한

// The outlined stand-in: a solid first row and a hollow middle.
bool isStandInBox(const engine::GlyphBitmap& g) {
    // Below three pixels a side there is no middle apart from the outline.
    if (g.width < 3 || g.height < 3) return false;
    for (int x = 0; x < g.width; ++x)
        if (g.alpha[x] != 255) return false;
    // Pixels lie row by row: in a 5 by 7 bitmap the middle is 3 * 5 + 2 = 17.
    return g.alpha[static_cast<size_t>(g.height / 2) * g.width + g.width / 2] == 0;
}

// Counts lines, not occurrences, and gives 0 for a file that cannot be opened.
int linesMentioning(const std::string& path, const std::string& words) {
    std::ifstream in(path);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        count += line.find(words) != std::string::npos ? 1 : 0;
    return count;
}

class FallbackFont : public ::testing::Test {
  protected:
    void SetUp() override { content::provideFonts(); }
    // Runs before folder_ is destroyed, so logging has left the folder's file by then.
    void TearDown() override {
        engine::provideFallbackFonts({});
        debuglog::setFile("");
        debuglog::setQuiet(false);
    }
    TempFolder folder_;
};

TEST_F(FallbackFont, IsReadOnlyWhenATextNeedsACharacterTheGameFontLacks) {
    sdl::provideSystemFallbackFont();
    const engine::Font& font = engine::gameFont(FontFace::Regular);
    font.layout("Alexander Montgomery Zoë Жанна", 40, 300, TextAlign::Center);
    font.rasterize(U'W', 40);
    // Has to be checked before the Chinese text below, which does load a fallback.
    EXPECT_EQ(engine::fallbackFontsLoaded(), 0u)
        << "names the game font covers never read the fallback";
    font.layout("\xE7\x8E\x8B Wang", 40, 0, TextAlign::Left);
    EXPECT_GT(engine::fallbackFontsLoaded(), 0u);
}

TEST_F(FallbackFont, DrawsChineseJapaneseAndKoreanInBothFaces) {
    sdl::provideSystemFallbackFont();
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const engine::Font& font = engine::gameFont(face);
        for (char32_t c : {kChinese, kJapanese, kKorean}) {
            EXPECT_TRUE(font.hasGlyph(c));
            const engine::GlyphBitmap g = font.rasterize(c, 40);
            EXPECT_FALSE(isStandInBox(g)) << static_cast<uint32_t>(c);
            int ink = 0;
            // Only pixels more than half covered count, so a faint or empty bitmap does not pass.
            for (uint8_t a : g.alpha) ink += a > 128 ? 1 : 0;
            EXPECT_GT(ink, 40);
            EXPECT_GT(font.advance(c, 40), 30.0f) << "a full-width character";
        }
        // Mixed text places every character, the fallback's between the game font's.
        const engine::TextLayout mixed = font.layout(
            "A\xE7\x8E\x8B"
            "B",
            40, 0, TextAlign::Left);
        // One glyph each for A, the Chinese character and B; the gap from the second to the third
        // is the room the fallback's character takes. The literal is split because B is a hex
        // digit and would be read as part of the escape before it.
        ASSERT_EQ(mixed.glyphs.size(), 3u);
        EXPECT_GT(mixed.glyphs[2].x - mixed.glyphs[1].x, 30.0f);
    }
}

// The game carries only the scripts it writes in; the names players type in
// any other script are drawn by the whole font from the system (its regular
// and its bold, one for each face), and only a character that lacks too wakes
// the CJK font behind them.
TEST_F(FallbackFont, NamesInScriptsTheGameFontLeavesOutDrawFromTheWholeFont) {
    struct Case {
        const char* what;
        const char* name;
        // 2 is the whole font's regular and bold; the last case adds the CJK font, one file for
        // both faces, which makes 3.
        size_t fontsRead;
    };
    const std::vector<Case> cases = {
        {"Hebrew", "\xD7\x93\xD7\x95\xD7\x93", 2},                            // דוד
        {"Armenian", "\xD4\xB1\xD6\x80\xD5\xA1\xD5\xB4", 2},                  // Արամ
        {"Georgian", "\xE1\x83\x9C\xE1\x83\x98\xE1\x83\x9C\xE1\x83\x9D", 2},  // ნინო
        {"Arabic", "\xD8\xB9\xD9\x84\xD9\x8A", 2},                            // علي
        {"Chinese after Hebrew", "\xD7\x93 \xE7\x8E\x8B", 3},                 // ד 王
    };
    for (const Case& c : cases) {
        sdl::provideSystemFallbackFont();
        for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
            const engine::Font& font = engine::gameFont(face);
            for (char32_t ch : engine::decodeUtf8(c.name)) {
                if (ch == U' ') continue;
                EXPECT_TRUE(font.hasGlyph(ch)) << c.what << " " << static_cast<uint32_t>(ch);
                EXPECT_FALSE(isStandInBox(font.rasterize(ch, 40))) << c.what;
            }
        }
        // Counted after both faces have drawn, as each needs its own whole font.
        EXPECT_EQ(engine::fallbackFontsLoaded(), c.fontsRead) << c.what;
    }
}

// Sums coverage instead of counting pixels, so soft edges weigh in too.
int inkOf(const engine::GlyphBitmap& g) {
    int ink = 0;
    for (uint8_t a : g.alpha) ink += a;
    return ink;
}

// Bold text in those scripts comes from the whole bold font, not the regular
// one: the same letter carries clearly more ink.
TEST_F(FallbackFont, BoldTextInScriptsTheGameFontLeavesOutDrawsBold) {
    sdl::provideSystemFallbackFont();
    const engine::Font& regular = engine::gameFont(FontFace::Regular);
    const engine::Font& bold = engine::gameFont(FontFace::Bold);
    for (const char* name :
         {"\xD7\x93\xD7\x95\xD7\x93", "\xD4\xB1\xD6\x80\xD5\xA1\xD5\xB4",
          "\xE1\x83\x9C\xE1\x83\x98\xE1\x83\x9C\xE1\x83\x9D", "\xD8\xB9\xD9\x84\xD9\x8A"}) {
        // Bold must carry over a tenth more: for a regular sum of 1000, more than 1100. The
        // multiplication comes first because 11 / 10 alone is 1 in whole numbers.
        for (char32_t ch : engine::decodeUtf8(name))
            EXPECT_GT(inkOf(bold.rasterize(ch, 40)), inkOf(regular.rasterize(ch, 40)) * 11 / 10)
                << static_cast<uint32_t>(ch);
    }
}

TEST_F(FallbackFont, AMissingOrBrokenFileIsOneLogLineAndBoxes) {
    const std::string log = folder_.path() + "/log.txt";
    debuglog::setQuiet(true);
    debuglog::setFile(log);
    const std::string broken = folder_.path() + "/broken.ttf";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // font is looked for.
    std::ofstream(broken) << "not a font at all";
    for (const std::string& path : {folder_.path() + "/absent.ttf", broken}) {
        sdl::provideFallbackFontFiles({path});
        const engine::Font& font = engine::gameFont(FontFace::Regular);
        // Three rounds of three different calls ask for the character again and again, yet each
        // file may log only once.
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(font.hasGlyph(kChinese));
            EXPECT_TRUE(isStandInBox(font.rasterize(kChinese, 40)));
            font.layout("\xE7\x8E\x8B", 40, 0, TextAlign::Left);
        }
        EXPECT_EQ(engine::fallbackFontsLoaded(), 0u);
        EXPECT_TRUE(font.hasGlyph(U'W')) << "the game font itself is untouched";
    }
    // The log is read while still in use, so its lines must reach the file as they are written.
    EXPECT_EQ(linesMentioning(log, "fallback font"), 2)
        << "one line for each file, however often it is asked";
}

}  // namespace
