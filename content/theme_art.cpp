#include "content/theme_art.hpp"

#include <array>
#include <string>

#include "content/paint.hpp"

namespace content {

using namespace paint;

namespace {

// What sets one theme apart: the squares' surface, the frame, and the two sets
// of pieces with their rims.
enum class Surface { Wood, Marble, Cloth, Night };

struct PieceStyle {
    Color face;   // the top of the piece
    Color side;   // the edge seen below the top
    Color rim;    // the raised ring around the top
    Color crown;  // the king's crown
};

struct ThemeStyle {
    const char* name;
    Surface surface;
    Color light, dark;       // the two kinds of square
    Color frame, frameEdge;  // the frame and its bevel
    PieceStyle white, black;
};

constexpr Color kGold = hex(0xF6C445);

const std::array<ThemeStyle, kThemeCount> kThemes = {{
    {"wood",
     Surface::Wood,
     hex(0xE9C48F),
     hex(0x8A5231),
     hex(0x5A3319),
     hex(0x9A6437),
     {hex(0xF7EBD3), hex(0xC9B48F), hex(0xFFF8EA), kGold},
     {hex(0x3A2A22), hex(0x1C120D), hex(0x5E4636), kGold}},
    {"marble",
     Surface::Marble,
     hex(0xEEEBE6),
     hex(0x5E6B6A),
     hex(0x3D3A3A),
     hex(0xB9A27A),
     {hex(0xFBFBF8), hex(0xC8C4BC), hex(0xE7D29A), kGold},
     {hex(0x2B2E33), hex(0x141518), hex(0xC9A85B), kGold}},
    {"tournament",
     Surface::Cloth,
     hex(0xF1E6C8),
     hex(0x2F7D4F),
     hex(0x1F3F2C),
     hex(0x4E8A5E),
     {hex(0xFAF6EC), hex(0xCFC3A8), hex(0xFFFFFF), kGold},
     {hex(0xC8352C), hex(0x7C1A15), hex(0xE8665B), kGold}},
    {"midnight",
     Surface::Night,
     hex(0x5C6FAE),
     hex(0x141B38),
     hex(0x0B0F22),
     hex(0x4B5FA8),
     {hex(0xDDE8FF), hex(0x8B9CC8), hex(0x9FE3FF), hex(0x8FE9FF)},
     {hex(0x7A3FB8), hex(0x3A1862), hex(0xD9A0FF), hex(0xFFB3F0)}},
}};

// The texture of one square: p is in pixels, `index` numbers the square so
// neighbouring squares of the same kind do not repeat the same pattern.
Color squareSurface(const ThemeStyle& t, bool dark, int index, Vec2 p) {
    const Color base = dark ? t.dark : t.light;
    const uint32_t seed = static_cast<uint32_t>(index) * 7919u + (dark ? 17u : 3u);
    switch (t.surface) {
        case Surface::Wood: {
            // Grain runs across alternate squares, as on a parquet board.
            const bool across = index % 2 == 0;
            const float u = across ? p.x : p.y, v = across ? p.y : p.x;
            const float wobble = fractalNoise(u * 0.012f, v * 0.05f, 3, seed);
            const float grain = 0.5f + 0.5f * std::sin(v * 0.55f + wobble * 9.0f);
            const float fine = valueNoise(u * 0.08f, v * 0.9f, seed + 99);
            return lighten(base, -(grain * 0.16f + fine * 0.07f) + 0.05f);
        }
        case Surface::Marble: {
            const float n = fractalNoise(p.x * 0.015f, p.y * 0.015f, 4, seed);
            const float vein =
                1.0f - std::abs(std::sin((p.x * 0.012f + p.y * 0.007f + n * 3.2f) * 3.14159f));
            const float thin = std::pow(vein, 9.0f);
            const Color veined = lighten(base, dark ? 0.28f : -0.22f);
            return mix(lighten(base, (n - 0.5f) * 0.12f), veined, thin * 0.8f);
        }
        case Surface::Cloth: {
            const float weave = valueNoise(p.x * 0.7f, p.y * 0.7f, seed) * 0.5f +
                                0.5f * (std::sin(p.x * 1.6f) * std::sin(p.y * 1.6f));
            return lighten(base, (weave - 0.25f) * 0.05f);
        }
        case Surface::Night: {
            // A soft glow at the heart of each square and a scatter of faint stars.
            const float half = static_cast<float>(kBoardPixelsPerUnit) / 2;
            const float cx = std::fmod(p.x, 2 * half) - half, cy = p.y - half;
            const float glow = 1.0f - clamp01(std::sqrt(cx * cx + cy * cy) / 56.0f);
            Color c = lighten(base, glow * (dark ? 0.10f : 0.14f));
            const float sparkle = valueNoise(p.x * 0.45f, p.y * 0.45f, seed + 5);
            if (dark && sparkle > 0.93f) c = mix(c, hex(0xBFD4FF), (sparkle - 0.93f) * 6.0f);
            return c;
        }
    }
    return base;
}

}  // namespace

namespace {

std::string boardPictureName(int theme) {
    return std::string("board_") + kThemes[static_cast<size_t>(theme)].name;
}
std::string piecePictureName(int theme, bool black, bool king) {
    return std::string(black ? "black_" : "white_") + (king ? "king_" : "man_") +
           std::to_string(theme);
}
std::string storePictureName(int theme) {
    return "store_" + std::to_string(theme);
}

}  // namespace

Image drawBoard(int theme, int bandRows) {
    const ThemeStyle& t = kThemes[static_cast<size_t>(theme)];
    const int cell = kBoardPixelsPerUnit;
    const int frame = static_cast<int>(kBoardFrameUnits * static_cast<float>(cell));
    const int size = kBoardPixels;
    const float s = static_cast<float>(size);
    const float inner = static_cast<float>(frame);
    const Box all{0, 0, s, s};

    // The squares come from four tiles of each kind, cut from one surface and
    // dealt round the board (wood tiles turned on alternate squares, as on a
    // parquet board); drawing four tiles instead of thirty-two keeps start-up quick.
    constexpr int kVariants = 4;
    std::vector<Canvas> tiles;
    for (int kind = 0; kind < 2; ++kind) {
        for (int v = 0; v < kVariants; ++v) {
            Canvas tile(cell, cell);
            const float c = static_cast<float>(cell);
            const int index = v * 2 + kind;
            tile.fillAll([&](Vec2 p) {
                return squareSurface(t, kind == 1, index, {p.x + c * static_cast<float>(v), p.y});
            });
            tiles.push_back(std::move(tile));
        }
    }
    const Vec2 mid{s / 2, s / 2};
    const float half = s / 2 - inner;
    return Canvas::paintInBands(boardPictureName(theme), size, size, bandRows, [&](Canvas& canvas) {
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                // Rows of the picture run from the top; square (col, 7 - row) is a
                // playing square when col + 7 - row is even.
                const int dark = (col + 7 - row) % 2 == 0 ? 1 : 0;
                const int variant = (row * 3 + col) / 2 % kVariants;
                const bool turned = t.surface == Surface::Wood && row % 2 == 1;
                canvas.paste(tiles[static_cast<size_t>(dark * kVariants + variant)],
                             frame + col * cell, frame + row * cell, turned);
            }
        }

        // The frame: a bevelled band, lit from the top left, with a shadow cast on
        // the squares and a fine line where they meet.
        canvas.fillBand(
            all, inner,
            [&](Vec2 p) {
                return sdf::subtract(sdf::roundedBox(p, mid, {s / 2, s / 2}, 6),
                                     sdf::roundedBox(p, mid, {half, half}, 0));
            },
            Linear{{0, 0}, {s, s}, lighten(t.frameEdge, 0.15f), t.frame});
        canvas.fillBand(
            all, 6,
            [&](Vec2 p) {
                return sdf::ring(sdf::roundedBox(p, mid, {s / 2 - 2, s / 2 - 2}, 5), 1.0f);
            },
            Solid{withAlpha(lighten(t.frameEdge, 0.35f), 0.6f)});
        canvas.fillBand(
            {inner, inner, s - inner, s - inner}, 12,
            [&](Vec2 p) {
                return -sdf::roundedBox(p, mid, {half, half}, 0) - 4.0f;
            },
            Solid{hex(0x000000, 0.35f)}, 8.0f);
        canvas.fillBand(
            {inner - 2, inner - 2, s - inner + 2, s - inner + 2}, 4,
            [&](Vec2 p) {
                return sdf::ring(sdf::roundedBox(p, mid, {half, half}, 0), 0.8f);
            },
            Solid{withAlpha(lighten(t.frame, -0.4f), 0.8f)});
    });
}

namespace {

// The king's crown, in the piece's own units (r is the piece's radius).
std::vector<Vec2> crownOutline(Vec2 c, float r) {
    const std::array<Vec2, 7> unit = {{{-0.46f, 0.30f},
                                       {0.46f, 0.30f},
                                       {0.54f, -0.26f},
                                       {0.25f, -0.02f},
                                       {0.0f, -0.40f},
                                       {-0.25f, -0.02f},
                                       {-0.54f, -0.26f}}};
    std::vector<Vec2> points;
    for (const Vec2& u : unit) points.push_back({c.x + u.x * r, c.y + u.y * r});
    return points;
}

void drawCrown(Canvas& canvas, Vec2 c, float r, Color gold) {
    const std::vector<Vec2> crown = crownOutline(c, r);
    const Box box = around(c, r * 0.7f);
    const float round = r * 0.03f;
    const Color deep = lighten(gold, -0.45f);
    // Outline, body, a band across the bottom and a jewel on each point.
    canvas.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, crown) - round - 2.0f; },
        Solid{withAlpha(deep, 0.9f)});
    canvas.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, crown) - round; },
        Linear{{c.x, c.y - r * 0.4f},
               {c.x, c.y + r * 0.3f},
               lighten(gold, 0.45f),
               lighten(gold, -0.2f)});
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::intersect(sdf::polygon(p, crown) - round,
                                  sdf::roundedBox(p, {c.x, c.y + r * 0.2f}, {r, r * 0.06f}, 0));
        },
        Solid{withAlpha(deep, 0.7f)});
    const std::array<Vec2, 3> tips = {crown[2], crown[4], crown[6]};
    for (const Vec2& tip : tips) {
        canvas.fill(
            around(tip, r * 0.1f), [&](Vec2 p) { return sdf::circle(p, tip, r * 0.075f); },
            Radial{{tip.x - 1, tip.y - 1}, r * 0.08f, lighten(gold, 0.6f), gold});
    }
    const Vec2 jewel{c.x, c.y + r * 0.08f};
    canvas.fill(
        around(jewel, r * 0.1f), [&](Vec2 p) { return sdf::circle(p, jewel, r * 0.07f); },
        Radial{{jewel.x - 1.5f, jewel.y - 1.5f}, r * 0.09f, hex(0xFF8A8A), hex(0xB3122B)});
}

}  // namespace

Image drawPiece(int theme, bool black, bool king, int size) {
    const ThemeStyle& t = kThemes[static_cast<size_t>(theme)];
    const PieceStyle& style = black ? t.black : t.white;
    const float s = static_cast<float>(size);
    const float r = s * 0.40f;       // radius of the top face
    const float thick = s * 0.055f;  // height of the edge below it
    const Vec2 c{s / 2, s / 2 - thick / 2};
    const Vec2 low{c.x, c.y + thick};
    Canvas canvas(size, size);

    // A soft shadow on the board, then the edge, then the top.
    canvas.fill(
        around({c.x, c.y + thick * 1.8f}, r + 10),
        [&](Vec2 p) {
            return sdf::circle(p, {c.x, c.y + thick * 1.8f}, r - 2);
        },
        Solid{hex(0x000000, 0.45f)}, 9.0f);
    canvas.fill(
        around({c.x, c.y + thick / 2}, r + 1, r + thick),
        [&](Vec2 p) { return sdf::capsule(p, c, low, r); },
        Linear{{c.x - r, 0}, {c.x + r, 0}, lighten(style.side, 0.1f), lighten(style.side, -0.35f)});
    canvas.fill(
        around(c, r + 1), [&](Vec2 p) { return sdf::circle(p, c, r); },
        Radial{{c.x - r * 0.35f, c.y - r * 0.4f},
               r * 1.5f,
               lighten(style.face, 0.25f),
               lighten(style.face, -0.25f)});

    // The raised rim: lit on its upper edge, in shadow below.
    canvas.fill(
        around(c, r + 1),
        [&](Vec2 p) { return sdf::ring(sdf::circle(p, c, r - r * 0.09f), r * 0.045f); },
        Linear{{c.x, c.y - r},
               {c.x, c.y + r},
               withAlpha(style.rim, 0.9f),
               withAlpha(lighten(style.rim, -0.5f), 0.8f)});
    // Two engraved rings: a dark groove with a light lip below it.
    for (float k : {0.70f, 0.45f}) {
        canvas.fill(
            around(c, r), [&](Vec2 p) { return sdf::ring(sdf::circle(p, c, r * k), 0.9f); },
            Solid{withAlpha(lighten(style.face, -0.45f), 0.55f)});
        canvas.fill(
            around(c, r),
            [&](Vec2 p) {
                return sdf::ring(sdf::circle(p, {c.x, c.y + 1.4f}, r * k), 0.7f);
            },
            Solid{withAlpha(lighten(style.face, 0.5f), 0.35f)});
    }
    if (king) drawCrown(canvas, {c.x, c.y + r * 0.04f}, r, style.crown);
    // A gloss on the upper left.
    canvas.fill(
        around(c, r),
        [&](Vec2 p) {
            return sdf::ellipse(p, {c.x - r * 0.32f, c.y - r * 0.45f}, r * 0.45f, r * 0.22f);
        },
        Solid{hex(0xFFFFFF, 0.22f)}, 10.0f);

    return canvas.toImage(piecePictureName(theme, black, king));
}

Image drawStoreCard(int theme, const Image& board, const Image& whiteMan, const Image& blackMan,
                    const Image& whiteKing, int bandRows) {
    const ThemeStyle& t = kThemes[static_cast<size_t>(theme)];
    const int size = kStoreCardPixels;
    const float s = static_cast<float>(size);
    const Vec2 mid{s / 2, s / 2};
    const float inset = 14;
    return Canvas::paintInBands(storePictureName(theme), size, size, bandRows, [&](Canvas& canvas) {
        // A rounded card with a shadow, the board inside it, a few pieces in play.
        canvas.fill(
            {0, 0, s, s},
            [&](Vec2 p) {
                return sdf::roundedBox(p, {mid.x, mid.y + 6}, {s / 2 - inset, s / 2 - inset}, 30);
            },
            Solid{hex(0x000000, 0.4f)}, 14.0f);
        canvas.fill(
            {0, 0, s, s},
            [&](Vec2 p) {
                return sdf::roundedBox(p, mid, {s / 2 - inset, s / 2 - inset}, 30);
            },
            Linear{{0, 0}, {0, s}, lighten(t.frameEdge, 0.2f), t.frame});
        const float b0 = inset + 16, b1 = s - inset - 16;
        canvas.drawImage(board, {b0, b0, b1, b1});
        const float cell = (b1 - b0) / (8.0f + 2 * kBoardFrameUnits);
        auto place = [&](const Image& piece, int x, int y) {
            const float px = b0 + cell * (kBoardFrameUnits + static_cast<float>(x));
            const float py = b0 + cell * (kBoardFrameUnits + static_cast<float>(7 - y));
            canvas.drawImage(piece, {px, py, px + cell, py + cell});
        };
        place(blackMan, 1, 5);
        place(blackMan, 3, 5);
        place(blackMan, 4, 6);
        place(blackMan, 6, 6);
        place(whiteMan, 2, 2);
        place(whiteMan, 4, 2);
        place(whiteMan, 1, 1);
        place(whiteKing, 5, 3);
        // A gloss across the top of the card.
        canvas.fill(
            {0, 0, s, s},
            [&](Vec2 p) {
                return sdf::roundedBox(p, mid, {s / 2 - inset, s / 2 - inset}, 30);
            },
            Linear{{0, inset}, {0, s * 0.45f}, hex(0xFFFFFF, 0.16f), hex(0xFFFFFF, 0.0f)});
    });
}

std::vector<Image> themeSetOutlines(int theme) {
    std::vector<Image> outlines = {
        Image::outline(boardPictureName(theme), kBoardPixels, kBoardPixels)};
    for (bool black : {false, true}) {
        for (bool king : {false, true}) {
            outlines.push_back(Image::outline(piecePictureName(theme, black, king),
                                              kPiecePixelsPerUnit, kPiecePixelsPerUnit));
        }
    }
    return outlines;
}

Image storeCardOutline(int theme) {
    return Image::outline(storePictureName(theme), kStoreCardPixels, kStoreCardPixels);
}

}  // namespace content
