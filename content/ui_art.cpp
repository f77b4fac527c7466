#include "content/ui_art.hpp"

#include <array>
#include <string>

#include "content/content.hpp"
#include "content/paint.hpp"
#include "content/palette.hpp"
#include "content/theme_art.hpp"

namespace content {

using namespace paint;

namespace {

// The square highlights share one shape: an 80-pixel square washed with their
// colour, brighter towards its rounded rim, and borders just inside the rim.
constexpr int kSquareHighlightSize = 80;

void washSquare(Canvas& canvas, Color color, float centreAlpha, float rimAlpha) {
    const float s = static_cast<float>(kSquareHighlightSize);
    const Vec2 c{s / 2, s / 2};
    canvas.fill(
        {0, 0, s, s},
        [&](Vec2 p) {
            return sdf::roundedBox(p, c, {s / 2 - 3, s / 2 - 3}, 8);
        },
        Radial{c, s * 0.7f, withAlpha(color, centreAlpha), withAlpha(color, rimAlpha)});
}

void borderSquare(Canvas& canvas, float width, Color color, float soft = 1.0f) {
    const float s = static_cast<float>(kSquareHighlightSize);
    const Vec2 c{s / 2, s / 2};
    canvas.fill(
        {0, 0, s, s},
        [&](Vec2 p) {
            return sdf::ring(sdf::roundedBox(p, c, {s / 2 - 5, s / 2 - 5}, 7), width);
        },
        Solid{color}, soft);
}

}  // namespace

Image drawSquareHighlight() {
    Canvas canvas(kSquareHighlightSize, kSquareHighlightSize);
    // A warm wash over the square and a bright inner border that glows outwards.
    washSquare(canvas, palette::kHighlight, 0.10f, 0.38f);
    // The glow goes down first so that the crisp, paler line after it stays sharp on top.
    borderSquare(canvas, 1.0f, withAlpha(palette::kHighlight, 0.9f), 5.0f);
    borderSquare(canvas, 1.2f, withAlpha(lighten(palette::kHighlight, 0.6f), 0.95f));
    return canvas.toImage("highlight_square");
}

Image drawCaptureHighlight() {
    const int size = 128;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    Canvas canvas(size, size);
    canvas.fill(
        {0, 0, s, s}, [&](Vec2 p) { return sdf::circle(p, c, s * 0.36f); },
        Radial{c, s * 0.45f, withAlpha(palette::kTaken, 0.05f), withAlpha(palette::kTaken, 0.55f)},
        14.0f);
    canvas.fill(
        {0, 0, s, s}, [&](Vec2 p) { return sdf::ring(sdf::circle(p, c, s * 0.40f), 2.0f); },
        Solid{withAlpha(palette::kTaken, 0.9f)}, 3.0f);
    return canvas.toImage("highlight_capture");
}

// The selected piece: a bright gold ring round the square, thicker and lighter than
// the square highlights so it stands out among the movable pieces.
Image drawSelectionRing() {
    const int size = 96;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    Canvas canvas(size, size);
    const auto ring = [&](Vec2 p) {
        return sdf::ring(sdf::roundedBox(p, c, {s / 2 - 10, s / 2 - 10}, 14), 5.5f);
    };
    canvas.fill({0, 0, s, s}, ring, Solid{withAlpha(palette::kGold, 0.9f)}, 9.0f);
    canvas.fill({0, 0, s, s}, ring, Solid{withAlpha(lighten(palette::kGold, 0.7f), 1.0f)});
    return canvas.toImage("highlight_selected");
}

// The pieces that must capture: the square highlight's shape in a hot red of its own.
Image drawMustCaptureHighlight() {
    Canvas canvas(kSquareHighlightSize, kSquareHighlightSize);
    washSquare(canvas, palette::kCapture, 0.12f, 0.5f);
    // A single softened border, without the second crisp line that drawSquareHighlight adds.
    borderSquare(canvas, 1.4f, withAlpha(lighten(palette::kCapture, 0.35f), 0.95f), 5.0f);
    return canvas.toImage("highlight_must_capture");
}

// The last turn's squares: a soft white dot where a piece stood or landed, and a
// cross where a taken piece stood. White, so the match tints each side's own.
Image drawLastMoveMark(bool taken) {
    const int size = 80;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    Canvas canvas(size, size);
    const Box box{0, 0, s, s};
    if (taken) {
        const float arm = s * 0.2f;
        const auto cross = [&](Vec2 p) {
            return sdf::unite(
                sdf::capsule(p, {c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}, 4.0f),
                sdf::capsule(p, {c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}, 4.0f));
        };
        canvas.fill(box, cross, Solid{hex(0x000000, 0.35f)}, 4.0f);
        canvas.fill(box, cross, Solid{hex(0xFFFFFF, 0.95f)});
    } else {
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::roundedBox(p, c, {s / 2 - 4, s / 2 - 4}, 6);
            },
            Solid{hex(0xFFFFFF, 0.22f)});
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::ring(sdf::roundedBox(p, c, {s / 2 - 6, s / 2 - 6}, 6), 2.0f);
            },
            Solid{hex(0xFFFFFF, 0.85f)});
    }
    return canvas.toImage(taken ? "mark_taken" : "mark_last_move");
}

Image drawStar(bool lit) {
    const int size = 96;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2 + 3};
    Canvas canvas(size, size);
    const std::vector<Vec2> star = starPoints(c, s * 0.42f, s * 0.19f, 5);
    const std::vector<Vec2> inner = starPoints({c.x, c.y + 1}, s * 0.30f, s * 0.135f, 5);
    const Color body = lit ? palette::kGold : hex(0x6E625A);
    const Color deep = lighten(body, -0.5f);
    const Box box{0, 0, s, s};
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::polygon(p - Vec2{0, 3}, star) - 3;
        },
        Solid{hex(0x000000, 0.35f)}, 5.0f);
    canvas.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, star) - 3; }, Solid{deep});
    canvas.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, star) - 0.5f; },
        Linear{{0, c.y - s * 0.4f},
               {0, c.y + s * 0.35f},
               lighten(body, 0.35f),
               lighten(body, -0.15f)});
    canvas.fill(
        box, [&](Vec2 p) { return sdf::polygon(p, inner) - 1; },
        Linear{
            {0, c.y - s * 0.3f}, {0, c.y + s * 0.3f}, lighten(body, 0.15f), lighten(body, 0.45f)},
        1.0f, 0.6f);
    if (lit) {
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::ellipse(p, {c.x - s * 0.09f, c.y - s * 0.16f}, s * 0.08f, s * 0.05f);
            },
            Solid{hex(0xFFFFFF, 0.7f)}, 3.0f);
    }
    return canvas.toImage(lit ? "star_lit" : "star_unlit");
}

namespace {

// A raised, rounded button face: shadow, a darker base showing below the face,
// the face with a gradient, and a gloss on its upper half.
void drawButtonFace(Canvas& canvas, Color color, float radius) {
    const float w = static_cast<float>(canvas.width()), h = static_cast<float>(canvas.height());
    const float depth = h * 0.07f;
    const Vec2 c{w / 2, (h - depth) / 2};
    const Vec2 half{w / 2 - 6, (h - depth) / 2 - 6};
    const Box box{0, 0, w, h};
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::roundedBox(p, {c.x, c.y + depth + 2}, half, radius);
        },
        Solid{hex(0x000000, 0.35f)}, 6.0f);
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::roundedBox(p, {c.x, c.y + depth}, half, radius);
        },
        Solid{lighten(color, -0.38f)});
    canvas.fill(
        box, [&](Vec2 p) { return sdf::roundedBox(p, c, half, radius); },
        Linear{
            {0, c.y - half.y}, {0, c.y + half.y}, lighten(color, 0.22f), lighten(color, -0.08f)});
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::ring(sdf::roundedBox(p, c, {half.x - 1.5f, half.y - 1.5f}, radius - 1.5f),
                             1.0f);
        },
        Linear{{0, c.y - half.y},
               {0, c.y},
               withAlpha(lighten(color, 0.6f), 0.8f),
               withAlpha(color, 0.0f)});
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::intersect(sdf::roundedBox(p, c, {half.x - 5, half.y - 4}, radius - 4),
                                  c.y - 2 - p.y);
        },
        Linear{{0, c.y - half.y}, {0, c.y}, hex(0xFFFFFF, 0.30f), hex(0xFFFFFF, 0.06f)});
}

}  // namespace

std::vector<Image> drawButtons() {
    struct Kind {
        const char* name;
        Color color;
    };
    const std::array<Kind, 6> kinds = {{{"button_green", palette::kGreen},
                                        {"button_orange", palette::kOrange},
                                        {"button_blue", palette::kBlue},
                                        {"button_red", palette::kRed},
                                        {"button_purple", palette::kPurple},
                                        {"button_grey", palette::kGrey}}};
    std::vector<Image> images;
    for (const Kind& k : kinds) {
        Canvas canvas(360, 128);
        drawButtonFace(canvas, k.color, 34);
        images.push_back(canvas.toImage(k.name));
    }
    Canvas round(128, 128);
    drawButtonFace(round, palette::kOrange, 58);
    images.push_back(round.toImage("button_round"));
    // The ring round a chosen button: the buttons' rounded shape, white to be
    // tinted, drawn a little larger than the button it rings.
    Canvas ring(360, 128);
    const Box whole{0, 0, 360, 128};
    const auto band = [](Vec2 p) {
        return sdf::ring(sdf::roundedBox(p, {180, 64}, {171, 55}, 40), 4.5f);
    };
    ring.fill(whole, band, Solid{hex(0x000000, 0.35f)}, 4.0f);
    ring.fill(whole, band, Solid{hex(0xFFFFFF)});
    images.push_back(ring.toImage("button_ring"));
    return images;
}

std::vector<Image> drawPanels() {
    std::vector<Image> images;
    auto panel = [&](const char* name, Color top, Color bottom, Color border) {
        const int w = 256, h = 256;
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        Canvas canvas(w, h);
        const Vec2 c{fw / 2, fh / 2 - 4};
        const Vec2 half{fw / 2 - 12, fh / 2 - 14};
        const Box box{0, 0, fw, fh};
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::roundedBox(p, {c.x, c.y + 6}, half, 36);
            },
            Solid{hex(0x000000, 0.45f)}, 10.0f);
        canvas.fill(
            box, [&](Vec2 p) { return sdf::roundedBox(p, c, half, 36); }, Solid{border});
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::roundedBox(p, c, {half.x - 6, half.y - 6}, 30);
            },
            Linear{{0, c.y - half.y}, {0, c.y + half.y}, top, bottom});
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::ring(sdf::roundedBox(p, c, {half.x - 7, half.y - 7}, 29), 1.0f);
            },
            Solid{withAlpha(lighten(top, 0.5f), 0.6f)});
        images.push_back(canvas.toImage(name));
    };
    panel("panel", palette::kCream, lighten(palette::kCream, -0.08f), palette::kCaramel);
    panel("panel_dark", lighten(palette::kChocolate, 0.12f), palette::kChocolate,
          palette::kCaramel);
    Image shade("panel_shade", 8, 8, Rgba{20, 10, 5, 150});
    images.push_back(std::move(shade));
    return images;
}

namespace {

// The level bar's dark pill: a rim, and the hollow `rim` pixels inside it.
void paintTrack(Canvas& canvas, Vec2 c, Vec2 outerHalf, float rim) {
    const Box box{0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
    canvas.fill(
        box, [&](Vec2 p) { return sdf::roundedBox(p, c, outerHalf, outerHalf.y); },
        Solid{lighten(palette::kChocolate, -0.2f)});
    const Vec2 half{outerHalf.x - rim, outerHalf.y - rim};
    canvas.fill(
        box, [&](Vec2 p) { return sdf::roundedBox(p, c, half, half.y); },
        Linear{{0, c.y - half.y},
               {0, c.y + half.y},
               hex(0x1E120B),
               lighten(palette::kChocolate, 0.1f)});
}

// The level bar's gold fill, with its gloss along the top.
void paintFill(Canvas& canvas, Vec2 c, Vec2 half) {
    const Box box{0, 0, static_cast<float>(canvas.width()), static_cast<float>(canvas.height())};
    canvas.fill(
        box, [&](Vec2 p) { return sdf::roundedBox(p, c, half, half.y); },
        Linear{
            {0, c.y - half.y}, {0, c.y + half.y}, lighten(palette::kGold, 0.3f), palette::kOrange});
    const float gloss = half.y * 0.22f;
    canvas.fill(
        box,
        [&](Vec2 p) {
            return sdf::roundedBox(p, {c.x, c.y - half.y * 0.45f}, {half.x - half.y * 0.55f, gloss},
                                   gloss);
        },
        Solid{hex(0xFFFFFF, 0.45f)}, 2.0f);
}

// The bar's pictures: a pill with 2 pixels of room at its ends and 4 above and below.
constexpr float kBarWidth = 512;
constexpr Vec2 kBarTrackRoom{2, 4};
constexpr float kBarRim = 2;
// This is kBarTrackRoom plus kBarRim on each axis, 2 + 2 and 4 + 2, so the gold exactly fills the
// hollow. Change the three together.
constexpr Vec2 kBarFillRoom{4, 6};

}  // namespace

// The pause panel's switches are the settings' ones, painted: the settings
// stretch the bar's pictures over the switch, their rounded ends kept round by
// slicing, so the pill here is the bar's at the scale of the switch's height,
// the fill the bar's fill from the pill's start to just past the knob. The off
// state at rest looks as the off state does: the settings' switch has one look
// for off.
std::vector<Image> drawSwitches() {
    struct State {
        const char* name;
        bool on;
    };
    const std::array<State, 3> states = {
        {{"toggle_enabled", true}, {"toggle_disabled", false}, {"toggle_disabled_idle", false}}};
    constexpr float k = 2;  // picture pixels per reference pixel
    const Image knobPiece = drawPiece(0, false, false);
    const float trackScale = kSwitchHeight / kBarHeight * k;
    const float fillScale = trackScale * kSwitchFillSliceShare;
    const Vec2 origin{(kSwitchPressWidth - kSwitchWidth) / 2 * k,
                      (kSwitchPressHeight - kSwitchHeight) / 2 * k};
    const Vec2 c{origin.x + kSwitchWidth / 2 * k, origin.y + kSwitchHeight / 2 * k};
    const float radius = kSwitchHeight / 2 * k;
    std::vector<Image> images;
    const int w = static_cast<int>(kSwitchPressWidth * k);
    const int h = static_cast<int>(kSwitchPressHeight * k);
    for (const State& st : states) {
        images.push_back(Canvas::paintInBands(st.name, w, h, kBandRows, [&](Canvas& canvas) {
            paintTrack(canvas, c,
                       {kSwitchWidth / 2 * k - kBarTrackRoom.x * trackScale,
                        radius - kBarTrackRoom.y * trackScale},
                       kBarRim * trackScale);
            const float knobX = st.on ? origin.x + kSwitchWidth * k - radius : origin.x + radius;
            const float left = origin.x + kSwitchFillInset * k;
            const float right = knobX + kSwitchFillReach * k;
            paintFill(canvas, {(left + right) / 2, c.y},
                      {(right - left) / 2 - kBarFillRoom.x * fillScale,
                       radius - kSwitchFillInset * k - kBarFillRoom.y * fillScale});
            canvas.drawImage(knobPiece, around({knobX, c.y}, kSwitchKnob / 2 * k));
        }));
    }
    return images;
}

std::vector<Image> drawBars() {
    const int w = static_cast<int>(kBarWidth), h = static_cast<int>(kBarHeight);
    const Vec2 c{kBarWidth / 2, kBarHeight / 2};
    Canvas back(w, h);
    paintTrack(back, c, {kBarWidth / 2 - kBarTrackRoom.x, kBarHeight / 2 - kBarTrackRoom.y},
               kBarRim);
    Canvas fill(w, h);
    paintFill(fill, c, {kBarWidth / 2 - kBarFillRoom.x, kBarHeight / 2 - kBarFillRoom.y});
    return {back.toImage("bar_back"), fill.toImage("bar_fill")};
}

std::vector<Image> drawIcons() {
    const int size = 96;
    const float s = static_cast<float>(size);
    const Vec2 c{s / 2, s / 2};
    const Box box{0, 0, s, s};
    const Solid white{hex(0xFFFFFF)};
    std::vector<Image> images;
    auto icon = [&](const char* name, auto&& dist) {
        Canvas canvas(size, size);
        canvas.fill(box, dist, white);
        images.push_back(canvas.toImage(name));
    };
    const std::vector<Vec2> arrowRight = {{34, 18}, {72, 48}, {34, 78}};
    const std::vector<Vec2> arrowLeft = {{62, 18}, {24, 48}, {62, 78}};
    icon("icon_arrow_right", [&](Vec2 p) { return sdf::polygon(p, arrowRight) - 5; });
    icon("icon_arrow_left", [&](Vec2 p) { return sdf::polygon(p, arrowLeft) - 5; });
    icon("icon_close", [&](Vec2 p) {
        return sdf::unite(sdf::capsule(p, {26, 26}, {70, 70}, 8),
                          sdf::capsule(p, {70, 26}, {26, 70}, 8));
    });
    icon("icon_tick", [&](Vec2 p) {
        return sdf::unite(sdf::capsule(p, {20, 50}, {40, 70}, 8),
                          sdf::capsule(p, {40, 70}, {76, 28}, 8));
    });
    icon("icon_menu", [&](Vec2 p) {
        float d = 1e9f;
        for (float y : {28.0f, 48.0f, 68.0f})
            d = sdf::unite(d, sdf::capsule(p, {24, y}, {72, y}, 6));
        return d;
    });
    icon("icon_undo", [&](Vec2 p) {
        // Three quarters of a ring, open at the upper left, with the arrow head
        // at its upper end pointing back.
        const float ringD = sdf::ring(sdf::circle(p, {52, 54}, 22), 6.5f);
        const float open = sdf::subtract(ringD, sdf::roundedBox(p, {30, 32}, {22, 22}, 0));
        const std::vector<Vec2> head = {{34, 32}, {54, 15}, {54, 49}};
        return sdf::unite(open, sdf::polygon(p, head) - 1.5f);
    });
    icon("icon_hint", [&](Vec2 p) {
        // A light bulb: the glass, its neck and two rings of the screw base.
        const std::vector<Vec2> neck = {{34, 52}, {62, 52}, {57, 66}, {39, 66}};
        const float bulb = sdf::unite(sdf::circle(p, {48, 36}, 24), sdf::polygon(p, neck));
        const float base = sdf::unite(sdf::capsule(p, {39, 74}, {57, 74}, 4.5f),
                                      sdf::capsule(p, {42, 84}, {54, 84}, 4.5f));
        return sdf::unite(bulb, base);
    });
    icon("icon_video", [&](Vec2 p) {
        // A screen with a play sign cut out of it.
        const std::vector<Vec2> play = {{40, 32}, {64, 48}, {40, 64}};
        return sdf::subtract(sdf::roundedBox(p, c, {38, 28}, 10), sdf::polygon(p, play) - 1);
    });
    icon("icon_gear", [&](Vec2 p) {
        const Vec2 q = p - c;
        const float angle = std::atan2(q.y, q.x);
        const float teeth = smoothstep(-0.2f, 0.2f, std::cos(angle * 8.0f)) * 8.0f;
        const float body = length(q) - 28 - teeth;
        return sdf::subtract(body, sdf::circle(p, c, 12));
    });
    icon("icon_speed", [&](Vec2 p) {
        // Fast forward: two arrow heads, the pace of the match.
        const std::vector<Vec2> first = {{20, 24}, {50, 48}, {20, 72}};
        const std::vector<Vec2> second = {{48, 24}, {78, 48}, {48, 72}};
        return sdf::unite(sdf::polygon(p, first) - 4, sdf::polygon(p, second) - 4);
    });
    icon("icon_globe", [&](Vec2 p) {
        // A globe, the sign of languages: its rim, a meridian, the axis and the equator.
        const float rim = sdf::ring(sdf::circle(p, c, 30), 3.5f);
        const float meridian = sdf::ring(sdf::ellipse(p, c, 13, 30), 3.5f);
        const float equator = sdf::capsule(p, {18, 48}, {78, 48}, 3.5f);
        const float axis = sdf::capsule(p, {48, 18}, {48, 78}, 3.5f);
        return sdf::unite(sdf::unite(rim, meridian), sdf::unite(equator, axis));
    });
    icon("icon_lock", [&](Vec2 p) {
        const float shackle = sdf::intersect(sdf::ring(sdf::circle(p, {48, 42}, 18), 6), p.y - 46);
        const float body = sdf::roundedBox(p, {48, 62}, {28, 22}, 6);
        return sdf::unite(sdf::subtract(body, sdf::circle(p, {48, 60}, 6)), shackle);
    });
    {
        // The coin keeps its colours: it stands for gold wherever it appears.
        Canvas canvas(size, size);
        canvas.fill(
            box,
            [&](Vec2 p) {
                return sdf::circle(p, {c.x, c.y + 3}, 40);
            },
            Solid{lighten(palette::kGold, -0.45f)});
        canvas.fill(
            box, [&](Vec2 p) { return sdf::circle(p, c, 40); },
            Radial{{c.x - 12, c.y - 14},
                   60,
                   lighten(palette::kGold, 0.4f),
                   lighten(palette::kGold, -0.15f)});
        canvas.fill(
            box, [&](Vec2 p) { return sdf::ring(sdf::circle(p, c, 31), 2.5f); },
            Solid{withAlpha(lighten(palette::kGold, -0.4f), 0.7f)});
        const std::vector<Vec2> star = starPoints(c, 20, 9, 5);
        canvas.fill(
            box, [&](Vec2 p) { return sdf::polygon(p, star) - 1; },
            Solid{withAlpha(lighten(palette::kGold, -0.35f), 0.8f)});
        images.push_back(canvas.toImage("icon_coin"));
    }
    return images;
}

namespace {

// A warm vignette with a faint diagonal lattice and a few soft lights, shared
// by the backgrounds; `top` and `bottom` set the mood of each screen.
Image drawBackdrop(const char* name, Color top, Color bottom, int bandRows) {
    const int w = kBackgroundPixelsWide;
    const int h = kBackgroundPixelsHigh;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vec2 c{fw / 2, fh * 0.45f};
    // Thin diagonal lines 36 pixels apart, crossing in a diamond lattice.
    auto line = [](float v) {
        const float f = v / 36.0f - std::floor(v / 36.0f);
        return clamp01(1.0f - std::abs(f - 0.5f) * 36.0f / 1.2f);
    };
    struct Light {
        Vec2 at;
        float r, a;
    };
    const std::array<Light, 5> lights = {{{{fw * 0.15f, fh * 0.12f}, 90, 0.10f},
                                          {{fw * 0.85f, fh * 0.2f}, 60, 0.08f},
                                          {{fw * 0.78f, fh * 0.86f}, 110, 0.07f},
                                          {{fw * 0.2f, fh * 0.8f}, 70, 0.06f},
                                          {{fw * 0.5f, fh * 0.02f}, 160, 0.08f}}};
    return Canvas::paintInBands(name, w, h, bandRows, [&](Canvas& canvas) {
        canvas.fillAll([&](Vec2 p) {
            const Color base = mix(top, bottom, p.y / fh);
            const float lattice = std::max(line(p.x + p.y), line(p.x - p.y));
            const float dx = (p.x - c.x) / fw, dy = (p.y - c.y) / fh;
            const float vignette = clamp01((dx * dx + dy * dy) * 2.25f);
            return lighten(base, lattice * 0.035f - vignette * 0.55f);
        });
        for (const Light& l : lights) {
            canvas.fill(
                around(l.at, l.r * 0.5f), [&](Vec2 p) { return sdf::circle(p, l.at, l.r * 0.5f); },
                Solid{hex(0xFFE2B0, l.a)}, l.r);
        }
    });
}

}  // namespace

Image drawMatchBackground(int bandRows) {
    return drawBackdrop("background_match", hex(0x7A4526), hex(0x3A1F12), bandRows);
}
Image matchBackgroundOutline() {
    return Image::outline("background_match", kBackgroundPixelsWide, kBackgroundPixelsHigh);
}
Image drawMenuBackground(int bandRows) {
    return drawBackdrop("background_menu", hex(0xE9954A), hex(0x7A3A1E), bandRows);
}

}  // namespace content
