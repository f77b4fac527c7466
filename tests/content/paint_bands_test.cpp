// A picture painted a band of rows at a time must be the picture painted whole:
// every operation of the painter clipped to the rows a band holds, and the
// transparent pixels at a band's edge coloured from the rows beyond it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/paint.hpp"
#include "content/theme_art.hpp"
#include "content/ui_art.hpp"

namespace {

using namespace paint;

constexpr int kWide = 48;
constexpr int kHigh = 40;

// The first pixel where two pictures differ, or "" when they are the same.
std::string firstDifference(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height) return "the sizes differ";
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const Rgba p = a.at(x, y), q = b.at(x, y);
            if (!(p == q)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                       "): " + std::to_string(p.r) + "," + std::to_string(p.g) + "," +
                       std::to_string(p.b) + "," + std::to_string(p.a) + " against " +
                       std::to_string(q.r) + "," + std::to_string(q.g) + "," + std::to_string(q.b) +
                       "," + std::to_string(q.a);
            }
        }
    }
    return "";
}

// A small picture using every operation, with transparent pixels just above
// and below painted ones (where a band ends, a transparent pixel takes its
// colour from the next band's rows) and shapes crossing every band's edge.
void paintSampler(Canvas& canvas) {
    Canvas tile(10, 6);
    tile.fillAll(Linear{{0, 0}, {10, 6}, hex(0xFF0000), hex(0x0000FF, 0.5f)});
    Image stamp("stamp", 3, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 3; ++x)
            stamp.at(x, y) = Rgba{static_cast<uint8_t>(x * 90), static_cast<uint8_t>(y * 50), 200,
                                  static_cast<uint8_t>(255 - y * 40)};
    canvas.fill(
        around({20, 14}, 11),
        [](Vec2 p) {
            return sdf::circle(p, {20, 14}, 11);
        },
        Radial{{16, 10}, 14, hex(0xFFFFFF), hex(0x204080)});
    canvas.fill(
        {0, 0, kWide, kHigh},
        [](Vec2 p) {
            return sdf::roundedBox(p, {30, 26}, {12, 9}, 4);
        },
        Solid{hex(0x000000, 0.4f)}, 6.0f);
    canvas.fillBand(
        {2, 2, kWide - 2, kHigh - 2}, 3,
        [](Vec2 p) {
            return sdf::ring(sdf::roundedBox(p, {24, 20}, {20, 16}, 3), 1);
        },
        Solid{hex(0x30C060, 0.8f)});
    canvas.paste(tile, 30, 3, false);
    canvas.paste(tile, 4, 24, true);
    canvas.drawImage(stamp, {18, 20, 29, 37}, 0.8f);
    canvas.shade(
        around({22, 22}, 9),
        [](Vec2 p) {
            return sdf::circle(p, {22, 22}, 9);
        },
        [](Vec2 p) { return (p.y - 22) / 20; });
}

Image paintedWhole() {
    Canvas canvas(kWide, kHigh);
    paintSampler(canvas);
    return canvas.toImage("sampler");
}

TEST(PaintInBands, EveryOperationPaintsTheSamePixelsInBandsOfAnyHeight) {
    const Image whole = paintedWhole();
    for (int rows : {1, 2, 3, 7, 16, kHigh - 1, kHigh, kHigh + 5}) {
        const Image banded = Canvas::paintInBands("sampler", kWide, kHigh, rows, paintSampler);
        EXPECT_EQ(firstDifference(banded, whole), "") << "bands of " << rows << " rows";
    }
}

// The game's large pictures, painted in the bands start-up uses and whole.
TEST(PaintInBands, TheGamesLargePicturesAreThoseOfAWholeCanvas) {
    struct Case {
        std::string name;
        std::function<Image(int bandRows)> draw;
        int height;
    };
    std::vector<Case> cases = {
        {"the menu background", content::drawMenuBackground, content::kBackgroundPixelsHigh},
        {"the match background", content::drawMatchBackground, content::kBackgroundPixelsHigh},
    };
    for (int theme = 0; theme < content::kThemeCount; ++theme) {
        const std::string which = " of theme " + std::to_string(theme);
        cases.push_back({"the board" + which,
                         [theme](int rows) { return content::drawBoard(theme, rows); },
                         content::kBoardPixels});
        cases.push_back({"the store card" + which,
                         [theme](int rows) {
                             const Image board = content::drawBoard(theme);
                             const Image man = content::drawPiece(theme, false, false);
                             return content::drawStoreCard(
                                 theme, board, man, content::drawPiece(theme, true, false),
                                 content::drawPiece(theme, false, true), rows);
                         },
                         content::kStoreCardPixels});
    }
    for (const Case& c : cases) {
        const Image banded = c.draw(kBandRows);
        EXPECT_EQ(banded.height, c.height) << c.name;
        EXPECT_EQ(firstDifference(banded, c.draw(c.height)), "") << c.name;
    }
}

}  // namespace
