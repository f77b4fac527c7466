// A fallback font whose bytes arrive later, as a download does in the browser:
// asked once, boxes until it comes, the fallbacks behind it left alone while it
// is on its way, one that surely lacks a character never fetched for it, and
// on arrival the text is measured, rasterised and drawn again.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "content/fonts.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/engine/layout.hpp"
#include "platform/engine/text_fit.hpp"
#include "platform/sdl/sdl_app.hpp"
#include "platform/storage.hpp"
#include "temp_folder.hpp"
#include "unseen_window.hpp"

namespace {

using engine::FallbackFontSource;
using engine::FontFace;

constexpr char32_t kChinese = U'\u738B', kHebrew = U'\u05D3';  // 王 ד

std::vector<uint8_t> bytesOf(const char* path) {
    return storage::readAll(path).value_or(std::vector<uint8_t>{});
}

// A font that is fetched: its reads are counted and its bytes handed over
// when the test says they arrived.
struct Download {
    explicit Download(std::string what) : name(std::move(what)) {}
    std::string name;
    int reads = 0;
    FallbackFontSource::Deliver deliver;

    FallbackFontSource source(std::function<bool(char32_t)> mayHave = {}) {
        return {.name = name,
                .read =
                    [this](FallbackFontSource::Deliver d) {
                        ++reads;
                        deliver = std::move(d);
                    },
                .face = std::nullopt,
                .mayHave = std::move(mayHave)};
    }
    void arrive(const char* path) {
        ASSERT_TRUE(deliver) << name << " was never asked for";
        deliver(bytesOf(path));
    }
};

bool hebrewOnly(char32_t c) {
    return c >= 0x0590 && c <= 0x05FF;
}

const engine::Font& regular() {
    return engine::gameFont(FontFace::Regular);
}

class ArrivingFallback : public ::testing::Test {
  protected:
    void SetUp() override {
        content::provideFonts();
        debuglog::setQuiet(true);
    }
    void TearDown() override {
        engine::provideFallbackFonts({});
        debuglog::setQuiet(false);
    }
};

TEST_F(ArrivingFallback, DrawsBoxesUntilItArrivesAndIsAskedForOnce) {
    Download cjk("cjk");
    engine::provideFallbackFonts({cjk.source()});
    const uint64_t before = engine::fontGeneration();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(regular().hasGlyph(kChinese));
        regular().layout("\xE7\x8E\x8B\xE7\x8E\x8B", 40, 0, engine::TextAlign::Left);
    }
    EXPECT_EQ(cjk.reads, 1) << "a font on its way is not asked for again";
    EXPECT_EQ(engine::fontGeneration(), before) << "nothing arrived yet";

    cjk.arrive(CHECKERS_FALLBACK_FONT);
    EXPECT_EQ(engine::fontGeneration(), before + 1);
    EXPECT_TRUE(regular().hasGlyph(kChinese));
    EXPECT_GT(regular().advance(kChinese, 40), 30.0f) << "a full-width character, not a box";
    EXPECT_EQ(cjk.reads, 1);
    EXPECT_EQ(engine::fallbackFontsLoaded(), 1u);
}

TEST_F(ArrivingFallback, ChoosesWhichFontsToFetchByTheCharacter) {
    struct Case {
        const char* what;
        char32_t character;
        int wholeReads, cjkReads;
    };
    // The whole font is said to hold only Hebrew; the CJK one may hold anything.
    const std::vector<Case> cases = {
        {"Chinese passes the Hebrew font by, unfetched", kChinese, 0, 1},
        {"Hebrew fetches the font that has it, and waits for it", kHebrew, 1, 0},
        {"the game font's own letters fetch nothing", U'W', 0, 0},
    };
    for (const Case& c : cases) {
        Download whole("whole"), cjk("cjk");
        engine::provideFallbackFonts({whole.source(hebrewOnly), cjk.source()});
        regular().rasterize(c.character, 40);
        EXPECT_EQ(whole.reads, c.wholeReads) << c.what;
        EXPECT_EQ(cjk.reads, c.cjkReads) << c.what;
    }
}

// Until the first one comes, nobody knows whether it has the character: the
// one behind it is fetched only once it came without it.
TEST_F(ArrivingFallback, TheFallbackBehindOneOnItsWayWaitsForIt) {
    Download whole("whole"), cjk("cjk");
    engine::provideFallbackFonts({whole.source(), cjk.source()});
    EXPECT_FALSE(regular().hasGlyph(kChinese));
    EXPECT_EQ(cjk.reads, 0);
    whole.arrive(CHECKERS_WHOLE_FONT);
    EXPECT_FALSE(regular().hasGlyph(kChinese)) << "the whole DejaVu has no Chinese";
    EXPECT_EQ(cjk.reads, 1);
    cjk.arrive(CHECKERS_FALLBACK_FONT);
    EXPECT_TRUE(regular().hasGlyph(kChinese));
    EXPECT_TRUE(regular().hasGlyph(kHebrew)) << "the first one serves what it has";
}

TEST_F(ArrivingFallback, OneThatNeverComesOrComesAfterItWasReplacedLeavesBoxes) {
    Download lost("lost"), late("late");
    engine::provideFallbackFonts({lost.source()});
    regular().hasGlyph(kChinese);
    lost.deliver({});  // the download failed
    EXPECT_FALSE(regular().hasGlyph(kChinese));
    EXPECT_EQ(lost.reads, 1) << "a failed download is not tried again and again";

    engine::provideFallbackFonts({late.source()});
    regular().hasGlyph(kChinese);
    engine::provideFallbackFonts({});
    const uint64_t before = engine::fontGeneration();
    late.arrive(CHECKERS_FALLBACK_FONT);
    EXPECT_FALSE(regular().hasGlyph(kChinese));
    EXPECT_EQ(engine::fontGeneration(), before)
        << "a font nobody asks for any more changes nothing";
}

// A label fitted with boxes is fitted again: a box is narrower than a Chinese
// character, so a name that fitted as boxes may no longer fit.
TEST_F(ArrivingFallback, TextFittedWithBoxesIsFittedAgain) {
    Download cjk("cjk");
    engine::provideFallbackFonts({cjk.source()});
    engine::TextFitCache fits;
    const char label = 0;
    const std::string name = "\xE7\x8E\x8B\xE7\x8E\x8B\xE7\x8E\x8B\xE7\x8E\x8B";  // 王王王王
    const engine::Rect box{0, 0, 120, 60};
    const engine::TextPlacement placement{engine::HAlign::Left, engine::VAlign::Middle, false};
    const engine::FittedText asBoxes = fits.fit(&label, name, 40, box, placement, false);
    cjk.arrive(CHECKERS_FALLBACK_FONT);
    const engine::FittedText asGlyphs = fits.fit(&label, name, 40, box, placement, false);
    EXPECT_EQ(asGlyphs, engine::fitText(regular(), name, 40, box, placement));
    EXPECT_NE(asGlyphs, asBoxes);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window keeps what it showed and skips a frame that would draw the same;
// the glyphs it keeps were boxes. Both go once the font arrives.
TEST_F(ArrivingFallback, TheWindowDrawsTheTextAgainWhenItArrives) {
    TempFolder folder;
    sdltest::useUnseenWindow(folder);
    Download cjk("cjk");
    engine::provideFallbackFonts({cjk.source()});
    engine::Engine engine;
    engine.addScene(0, "Name", [](engine::Scene& scene) {
        scene.createCamera("Main Camera", 5.0f)->background = {0, 0, 0, 1};
        engine::TextLabel* name = engine::ui::label(
            scene.createCanvas(), "Name", engine::ui::at({0.5f, 0.5f}, {0, 0}, {400, 200}),
            "\xE7\x8E\x8B", 160);
        name->horizontal = engine::HAlign::Left;  // the pen stays put whatever the advance
        name->color = {1, 1, 1, 1};
    });
    engine.loadScene(0);
    sdl::SdlApp app(engine, {.width = 200, .height = 200});
    ASSERT_TRUE(app.open());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.frame(1.0f / 60));
    engine.requestScreenshot("boxes.png");
    ASSERT_TRUE(app.frame(1.0f / 60));
    app.waitForScreenshots();
    const uint64_t drawn = app.framesDrawn();

    cjk.arrive(CHECKERS_FALLBACK_FONT);
    ASSERT_TRUE(app.frame(1.0f / 60));
    EXPECT_EQ(app.framesDrawn(), drawn + 1) << "the frame with the font is drawn";
    engine.requestScreenshot("glyphs.png");
    ASSERT_TRUE(app.frame(1.0f / 60));
    app.waitForScreenshots();
    EXPECT_NE(fileBytes(folder.file("boxes.png")), fileBytes(folder.file("glyphs.png")))
        << "the character is drawn from the font, not from the box kept before";
}

}  // namespace
