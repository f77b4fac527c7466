/*
 * Fits sample captions into boxes with the real bold typeface, then lays the result out again and
 * measures it, so that the size chosen, the text kept and the ink drawn are judged together. Each
 * row of the main table goes through fitText and then placeText with the same box and placement.
 * The other tests cover the cache that remembers a fit for a label and the capitals made from
 * UTF-8 text. The fonts must be provided before any fitting, which boldFace sees to.
 */
#include "platform/engine/text_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "content/fonts.hpp"
#include "platform/engine/game_fonts.hpp"

namespace {

using engine::FittedText;
using engine::HAlign;
using engine::Rect;
using engine::TextPlacement;
using engine::VAlign;

// The fonts are provided on each call, before the face is looked up, so a test can run alone or in
// any order.
const engine::Font& boldFace() {
    content::provideFonts();
    return engine::gameFont(engine::FontFace::Bold);
}

// The last member turns wrapping on: the two paragraph placements may break into lines, while the
// others must fit their text on one.
constexpr TextPlacement kLine{HAlign::Center, VAlign::Middle, false};
constexpr TextPlacement kParagraph{HAlign::Center, VAlign::Middle, true};
constexpr TextPlacement kFromLeft{HAlign::Left, VAlign::Middle, false};
constexpr TextPlacement kFromRight{HAlign::Right, VAlign::Middle, false};
constexpr TextPlacement kParagraphFromLeft{HAlign::Left, VAlign::Top, true};

// The two flags are independent: a text may shrink and stay whole, or keep its size and still be
// cut, as twenty W at 30 do in a box 300 wide.
struct FitCase {
    const char* what;
    std::string text;
    float size;
    Rect box;
    TextPlacement placement;
    bool keepsSize;      // drawn at its own size
    bool keepsText;      // drawn whole, without an ellipsis
    // Left at 0 it sets no floor of its own, so the share of the asked size is the one lower bound
    // checked.
    float readable = 0;  // the size below which it may not shrink
};

TEST(TextFit, ShrinksToAFloorThenCutsWithAnEllipsisAndAlwaysStaysInItsBox) {
    // The same name in the same 500 by 80 box appears twice: with no readable size it shrinks and
    // stays whole, but with a readable size of 50 it may only go from 54 down to 50, and is cut
    // there.
    const FitCase cases[] = {
        {"a caption with room keeps its size", "PLAY", 54, {0, 0, 400, 100}, kLine, true, true},
        {"a long name shrinks", "Alexander Montgomery", 54, {0, 0, 500, 80}, kLine, false, true},
        {"twenty W are cut at the floor",
         std::string(20, 'W'),
         54,
         {0, 0, 440, 80},
         kLine,
         false,
         false},
        {"a number shrinks rather than breaking",
         "2147483647",
         72,
         {13, 7, 340, 200},
         kParagraph,
         false,
         true},
        {"a paragraph shrinks to the box's height",
         "Watch a short video to take a move back.",
         60,
         {0, 0, 500, 150},
         kParagraph,
         false,
         true},
        {"a box too small for anything holds an ellipsis alone",
         "WATCH",
         40,
         {0, 0, 20, 40},
         kLine,
         false,
         false},
        {"an empty text fits anything", "", 40, {0, 0, 1, 1}, kLine, true, true},
        {"a long name stops at the readable size and is cut there",
         "Alexander Montgomery",
         54,
         {0, 0, 500, 80},
         kLine,
         false,
         false,
         50},
        {"a text set below the readable size keeps its own",
         "PLAY",
         30,
         {0, 0, 400, 100},
         kLine,
         true,
         true,
         36},
        // A T or an Ł inks a little left of its pen: set against its box's edge
        // it must still be drawn whole, not cut to a bare ellipsis.
        {"a caption starting with T, from the left",
         "Tempo gry",
         48,
         {0, 0, 400, 80},
         kFromLeft,
         true,
         true},
        {"a caption starting with Ł, from the left",
         "\xC5\x81"
         "ATWY",
         48,
         {0, 0, 400, 80},
         kFromLeft,
         true,
         true},
        {"a caption ending with T, from the right",
         "ZOBACZ WIDEO T",
         48,
         {0, 0, 500, 80},
         kFromRight,
         true,
         true},
        {"a capital with a dot over it in a box just its height",
         "S\xC4\xB0"
         "YAH",
         48,
         {0, 0, 400, 46},
         kLine,
         true,
         true,
         48},
        {"a paragraph starting with T, from the left",
         "Tap a piece to move it.",
         48,
         {0, 0, 300, 200},
         kParagraphFromLeft,
         true,
         true},
        {"a text set below the readable size still shrinks no further",
         std::string(20, 'W'),
         30,
         {0, 0, 300, 80},
         kLine,
         true,
         false,
         36},
    };
    for (const FitCase& c : cases) {
        const FittedText fitted =
            engine::fitText(boldFace(), c.text, c.size, c.box, c.placement, c.readable);
        // Placed from the fitted text and size, not from the case's own, so the checks below
        // measure what would be drawn.
        const engine::PlacedText placed =
            engine::placeText(boldFace(), fitted.text, fitted.pixelSize, c.box, c.placement);
        // Comparing the two truths checks both ways: a text expected to shrink fails here if it
        // keeps its size.
        EXPECT_EQ(fitted.pixelSize == static_cast<int>(c.size), c.keepsSize) << c.what;
        EXPECT_EQ(fitted.text == c.text, c.keepsText) << c.what << ": " << fitted.text;
        EXPECT_GE(fitted.pixelSize, static_cast<int>(c.size * engine::kSmallestTextShare))
            << c.what;
        // The smaller of the two is the floor: 54 with a readable size of 50 gives 50, while 30
        // with a readable size of 36 gives 30, so a small text is never required to grow.
        EXPECT_GE(fitted.pixelSize, static_cast<int>(std::min(c.size, c.readable))) << c.what;
        EXPECT_FALSE(placed.layout.brokeWord) << c.what;
        // The bytes are the UTF-8 form of the single ellipsis character, not three full stops.
        if (!c.keepsText) {
            EXPECT_TRUE(fitted.text.ends_with("\xE2\x80\xA6")) << c.what;
        }
        // Leaves out the boxes 20 and 1 wide, which are too narrow to promise that even an
        // ellipsis stays inside.
        if (c.box.width >= 100) {
            EXPECT_TRUE(engine::inkInside(placed.ink, c.box)) << c.what << ": ink outside";
        }
    }
}

TEST(TextFit, TheCacheFitsAgainOnlyWhenTheTextOrTheBoxChanges) {
    // Called for providing the fonts; the face it returns is not needed here.
    boldFace();
    engine::TextFitCache cache;
    // Its address is the key that stands for a label in the cache; the value plays no part.
    const int label = 0;
    const Rect box{0, 0, 300, 80};
    // The result is a reference, so it is checked before the next fit for the same key can replace
    // what it refers to.
    const FittedText& first = cache.fit(&label, std::string(20, 'W'), 54, box, kLine, true);
    EXPECT_NE(first.text, std::string(20, 'W'));
    EXPECT_EQ(cache.fit(&label, "Zoe", 54, box, kLine, true), (FittedText{"Zoe", 54}));
    // Only the width differs from the fit before, 30 instead of 300, so an answer of 54 would mean
    // a stale entry was returned.
    EXPECT_EQ(cache.fit(&label, "Zoe", 54, {0, 0, 30, 80}, kLine, true).pixelSize, 33)
        << "a narrower box";
}

TEST(TextFit, CapitalsCoverTheLettersOfTheGamesScriptsAndLeaveTheRestAsTheyAre) {
    // Both sides are UTF-8, so letters of two bytes must change as a whole. The final sigma shares
    // its capital with the ordinary one, and the dotless ı becomes a plain I.
    const std::pair<std::string, std::string> cases[] = {
        {"Use", "USE"},
        {"Speed: normal", "SPEED: NORMAL"},
        {"caf\xC3\xA9 na\xC3\xAFve \xC3\xA0 \xC3\xBE",
         "CAF\xC3\x89 NA\xC3\x8FVE \xC3\x80 \xC3\x9E"},
        {"2 \xC3\xB7 1", "2 \xC3\xB7 1"},  // the division sign is no letter
        {"\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80 \xC3\x9F",
         "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80 \xC3\x9F"},  // Hangul, sharp s
        {"zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"},
        {"ığdır şoför çay", "IĞDIR ŞOFÖR ÇAY"},
        {"œuvre ÿ", "ŒUVRE Ÿ"},
        {"шашки ёж дамка", "ШАШКИ ЁЖ ДАМКА"},
        {"αβγ ς", "ΑΒΓ Σ"},
        {"日本語 ÉTÉ", "日本語 ÉTÉ"},
    };
    for (const auto& [text, capitals] : cases)
        EXPECT_EQ(engine::upperCased(text), capitals) << text;
}

}  // namespace
