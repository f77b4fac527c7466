/*
 * Paints round character portraits and heaps of gold coins on square canvases, building each
 * picture from signed-distance shapes laid over one another. A portrait starts from a table entry
 * of colours and features, and its layers go down from back to front on one shared canvas, so the
 * order of the calls decides what hides what. The gold heap works the same way with whole coins,
 * back row before front and bottom coin before top. Outlines are built from the same name helpers
 * and pixel size as the finished pictures, so the two agree.
 */
#include "content/avatar_art.hpp"

#include <array>
#include <string>

#include "content/content.hpp"
#include "content/paint.hpp"
#include "content/palette.hpp"

namespace content {

using namespace paint;

namespace {

// hairBehind and hairFront both switch on this value, so a style can be split into a part under
// the head and a part over it. hairFront has no default branch, so a new style needs its own case
// there or the head stays bare.
enum class Hair {
    Short,
    Spiky,
    Bald,
    SidePart,
    Curly,
    Afro,
    Long,
    Bob,
    Bun,
    Ponytail,
    Pigtails,
    Wavy
};

// The table below fills this struct by position. The five colours share one type, as do the
// closing flags, so reordering either group would still compile but give every look the wrong
// colours or details.
struct Look {
    bool male;
    Hair hair;
    Color background, skin, hairColor, shirt, eyes;
    bool glasses, beard, moustache, earrings;
};

// Six men and six women, alternating, so a random pick of either kind finds
// faces that differ in skin, hair, clothes and details.
const std::array<Look, kAvatarLooks> kLooks = {{
    {true, Hair::Short, hex(0x5FB7E8), hex(0xF2C8A0), hex(0x4A2E1C), hex(0x2F6FB3), hex(0x3B6E3B),
     false, false, false, false},
    {false, Hair::Long, hex(0xF7A8B8), hex(0xF6D2B5), hex(0xE3B04B), hex(0xD9486A), hex(0x3A78C2),
     false, false, false, true},
    {true, Hair::Bald, hex(0xF2B84B), hex(0x8D5A3B), hex(0x2A1A12), hex(0x3E8E5A), hex(0x3D2616),
     false, true, true, false},
    {false, Hair::Afro, hex(0x9BD67C), hex(0x6B4128), hex(0x1E1410), hex(0xF28C28), hex(0x2E1B10),
     false, false, false, true},
    {true, Hair::Spiky, hex(0xE8705A), hex(0xF5D0B0), hex(0xE24A2B), hex(0x333A4A), hex(0x3A78C2),
     true, false, false, false},
    {false, Hair::Bob, hex(0x7FD0C8), hex(0xE9B98F), hex(0x1B1B22), hex(0x8E5BD0), hex(0x4A3020),
     true, false, false, false},
    {true, Hair::SidePart, hex(0xB59AE8), hex(0xC68A5E), hex(0x1F1612), hex(0xE0533D),
     hex(0x3D2616), false, false, true, false},
    {false, Hair::Bun, hex(0xFFD36B), hex(0xF8DCC4), hex(0x8A4B2A), hex(0x2BA39A), hex(0x5A8A3A),
     false, false, false, true},
    {true, Hair::Curly, hex(0x6FCF97), hex(0x5A3A25), hex(0x15100C), hex(0xF2C14B), hex(0x2A1A10),
     false, true, false, false},
    {false, Hair::Ponytail, hex(0x8DB8F2), hex(0xD9A27A), hex(0x5A3220), hex(0xE96F9A),
     hex(0x3D2616), false, false, false, false},
    {true, Hair::Short, hex(0xF29E7A), hex(0xEDC3A0), hex(0xB8B2AA), hex(0x6A4A8A), hex(0x4A6A9A),
     true, true, true, false},
    {false, Hair::Pigtails, hex(0xC3E87A), hex(0xF3CDAF), hex(0xC2462E), hex(0x3A8FD9),
     hex(0x2F7A4A), false, false, false, false},
}};

// kSize is the same number as a float for the drawing maths. The shape coordinates below are
// written for 256 pixels, so changing this alone would not scale the pictures.
constexpr int kPixels = 256;  // avatars and gold piles alike
constexpr float kSize = kPixels;
// With radius 124 around 128 the disc reaches from 4 to 252, which leaves a 4-pixel margin for its
// edge on every side of the canvas.
const Vec2 kCentre{128, 128};
constexpr float kDisc = 124;
// The head spans x from 74 to 182 and y from 52 to 180. Many shapes below use plain numbers that
// fit these edges, so moving the head means revisiting them too.
const Vec2 kHead{128, 116};
constexpr float kHeadX = 54, kHeadY = 64;

// Holds references only, so the canvas and the look must outlive it. Every method paints over what
// is already on the canvas, and none of them undoes or checks an earlier layer.
struct Portrait {
    Canvas& canvas;
    const Look& look;
    Box all{0, 0, kSize, kSize};

    // Distances are negative inside a shape and positive outside, the convention that all the cuts
    // by a line below rely on.
    float disc(Vec2 p) const { return sdf::circle(p, kCentre, kDisc); }
    float head(Vec2 p) const { return sdf::ellipse(p, kHead, kHeadX, kHeadY); }
    // Shapes are kept inside the round frame.
    template <class Dist, class Paint>
    void inFrame(Box box, Dist&& d, Paint&& paintAt) {
        // The intersection with the disc trims whatever passes the round edge, such as wide
        // shoulders. Shapes that lie wholly inside the disc go straight to canvas.fill instead.
        canvas.fill(
            box, [&](Vec2 p) { return sdf::intersect(d(p), disc(p)); }, paintAt);
    }

    // The gradient's centre sits 40 pixels above the middle, at y 88, so the brightest part of the
    // background lies behind the head.
    void backdrop() {
        canvas.fill(
            all, [&](Vec2 p) { return disc(p); },
            Radial{{kCentre.x, kCentre.y - 40},
                   kDisc * 1.3f,
                   lighten(look.background, 0.3f),
                   lighten(look.background, -0.2f)});
    }

    // Must run before body and face, which cover the middle of these shapes and leave only the
    // hair around them visible. The colour is a little darker than the front hair, so that it
    // reads as being farther back.
    void hairBehind() {
        const Color c = lighten(look.hairColor, -0.1f);
        switch (look.hair) {
            case Hair::Long:
            case Hair::Wavy:
                inFrame(
                    around({128, 150}, 70, 80),
                    [&](Vec2 p) {
                        return sdf::roundedBox(p, {128, 150}, {70, 80}, 50);
                    },
                    Solid{c});
                break;
            case Hair::Afro:
                inFrame(
                    all,
                    [&](Vec2 p) {
                        // A large circle with twelve small ones around its rim gives a bumpy
                        // outline. The step of 0.5236 radians is 30 degrees, so twelve of them
                        // close the ring.
                        float d = sdf::circle(p, {128, 98}, 82);
                        for (int i = 0; i < 12; ++i) {
                            const float a = static_cast<float>(i) * 0.5236f;
                            d = sdf::unite(
                                d, sdf::circle(p, {128 + 80 * std::cos(a), 98 + 72 * std::sin(a)},
                                               20));
                        }
                        return d;
                    },
                    Solid{c});
                break;
            case Hair::Bob:
                inFrame(
                    around({128, 118}, 68, 60),
                    [&](Vec2 p) {
                        return sdf::roundedBox(p, {128, 118}, {68, 60}, 40);
                    },
                    Solid{c});
                break;
            case Hair::Bun:
                // No trimming is needed here: the circle's top is at y 12, below the disc's top at
                // y 4. Its lower part reaches y 68 and disappears behind the head, which starts at
                // y 52.
                canvas.fill(
                    around({128, 40}, 30),
                    [&](Vec2 p) {
                        return sdf::circle(p, {128, 40}, 28);
                    },
                    Solid{c});
                break;
            case Hair::Ponytail:
                // The box is the capsule's extent plus 2 pixels: 176 - 20 - 2 = 154 on the left
                // and 196 + 20 + 2 = 218 on the right. Move the capsule and the box has to move
                // with it.
                inFrame(
                    {154, 68, 218, 192},
                    [&](Vec2 p) {
                        return sdf::capsule(p, {176, 90}, {196, 170}, 20);
                    },
                    Solid{c});
                break;
            case Hair::Pigtails:
                // The sign mirrors the shape about x 128. For side 1 the capsule runs from (190,
                // 100) to (210, 160), for side -1 from (66, 100) to (46, 160). hairFront later
                // sets a gold tie near each upper end.
                for (float side : {-1.0f, 1.0f}) {
                    inFrame(
                        around({128 + side * 72, 130}, 30, 50),
                        [&](Vec2 p) {
                            return sdf::capsule(p, {128 + side * 62, 100}, {128 + side * 82, 160},
                                                18);
                        },
                        Solid{c});
                }
                break;
            // The remaining styles show nothing behind the head and are drawn by hairFront alone.
            default:
                break;
        }
    }

    void body() {
        inFrame(
            {20, 180, 236, 256},
            [&](Vec2 p) {
                // The ellipse is centred below the canvas, so only its upper part shows, as
                // shoulders that begin at y 184.
                return sdf::ellipse(p, {128, 268}, 104, 84);
            },
            Linear{{0, 190}, {0, 256}, lighten(look.shirt, 0.15f), lighten(look.shirt, -0.2f)});
        // The collar opening and the neck with its shadow under the chin.
        inFrame(
            around({128, 196}, 32, 20),
            [&](Vec2 p) {
                return sdf::ellipse(p, {128, 196}, 30, 18);
            },
            Solid{lighten(look.skin, -0.12f)});
        // The neck runs from y 154 to 206. Its upper end is hidden once face draws the head over
        // it down to y 180, so there is no gap under the chin.
        canvas.fill(
            around({128, 180}, 24, 28),
            [&](Vec2 p) {
                return sdf::roundedBox(p, {128, 180}, {22, 26}, 10);
            },
            Solid{lighten(look.skin, -0.1f)});
        canvas.fill(
            around({128, 170}, 30, 14),
            [&](Vec2 p) {
                return sdf::ellipse(p, {128, 170}, 26, 10);
            },
            Solid{hex(0x000000, 0.15f)}, 6.0f);
    }

    // Ears and earrings come before the head, which then covers their inner parts. An ear's centre
    // lies 52 pixels from the middle and the head's edge about 54, so only the outer part of the
    // ear sticks out.
    void face() {
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 ear{kHead.x + side * (kHeadX - 2), kHead.y + 8};
            canvas.fill(
                around(ear, 13, 17), [&](Vec2 p) { return sdf::ellipse(p, ear, 11, 15); },
                Solid{lighten(look.skin, -0.06f)});
            canvas.fill(
                around(ear, 7, 10), [&](Vec2 p) { return sdf::ellipse(p, ear, 5, 8); },
                Solid{lighten(look.skin, -0.2f)});
            if (look.earrings) {
                // The ear ends 15 pixels below its centre and the ring's top is 13.5 below, so the
                // ring overlaps the lobe slightly and appears to hang from it.
                const Vec2 ring{ear.x, ear.y + 18};
                canvas.fill(
                    around(ring, 6), [&](Vec2 p) { return sdf::circle(p, ring, 4.5f); },
                    Radial{{ring.x - 1, ring.y - 1},
                           5,
                           lighten(palette::kGold, 0.5f),
                           palette::kGold});
            }
        }
        // The light centre is moved 14 pixels left and 20 up, which shades the head towards the
        // lower right.
        canvas.fill(
            around(kHead, kHeadX + 2, kHeadY + 2), [&](Vec2 p) { return head(p); },
            Radial{{kHead.x - 14, kHead.y - 20},
                   kHeadY * 1.4f,
                   lighten(look.skin, 0.12f),
                   lighten(look.skin, -0.1f)});
    }

    // Belongs between face and features: it has to cover the skin, while the mouth and moustache
    // have to lie on top of it.
    void beard() {
        if (!look.beard) return;
        const Color c = look.hairColor;
        canvas.fill(
            around({kHead.x, kHead.y + 6}, kHeadX + 4, kHeadY + 8),
            [&](Vec2 p) {
                // The term 128 - p.y is negative below y 128, so only the lower part of the
                // ellipse remains. That line is also the lower edge of a man's eye, at y 120 with
                // a half-height of 8. The ellipse is larger than the head and reaches y 192, 12
                // pixels past the chin.
                const float lower = sdf::intersect(
                    sdf::ellipse(p, {kHead.x, kHead.y + 6}, kHeadX + 2, kHeadY + 6), 128 - p.y);
                // Cuts an opening around the mouth, so that the lips drawn later stand on skin and
                // not on hair.
                return sdf::subtract(lower, sdf::ellipse(p, {128, 150}, 16, 9));
            },
            Solid{c});
    }

    void features() {
        const bool male = look.male;
        for (float side : {-1.0f, 1.0f}) {
            // The eyes are centred at x 107 and 149, y 120. White, iris, pupil and glint follow in
            // that order, each smaller than the one before and painted over it.
            const Vec2 eye{kHead.x + side * 21, kHead.y + 4};
            canvas.fill(
                around(eye, 12, 11),
                [&](Vec2 p) { return sdf::ellipse(p, eye, 10.5f, male ? 8.0f : 9.0f); },
                Solid{hex(0xFFFFFF)});
            canvas.fill(
                around(eye, 9),
                [&](Vec2 p) {
                    return sdf::circle(p, {eye.x + side * 1.0f, eye.y + 1}, 6.5f);
                },
                Radial{{eye.x, eye.y + 2}, 7, lighten(look.eyes, 0.3f), look.eyes});
            canvas.fill(
                around(eye, 6),
                [&](Vec2 p) {
                    return sdf::circle(p, {eye.x + side * 1.0f, eye.y + 1}, 3.2f);
                },
                Solid{hex(0x111111)});
            canvas.fill(
                around(eye, 6),
                [&](Vec2 p) {
                    // The glint is shifted to the right in both eyes, not mirrored by side, so
                    // both seem to catch the same light.
                    return sdf::circle(p, {eye.x + 2.5f, eye.y - 2}, 1.8f);
                },
                Solid{hex(0xFFFFFF)});
            if (!male) {
                // Lashes: a short dark stroke at the outer corner.
                canvas.fill(
                    around(eye, 18),
                    [&](Vec2 p) {
                        return sdf::capsule(p, {eye.x + side * 9, eye.y - 5},
                                            {eye.x + side * 14, eye.y - 9}, 1.6f);
                    },
                    Solid{hex(0x1A1210)});
            }
            // A bald look takes its brows from a fixed dark brown, so they do not follow
            // hairColor, whereas its beard and moustache do.
            const Color brow =
                lighten(look.hair == Hair::Bald ? hex(0x2A1A12) : look.hairColor, -0.2f);
            // Brows level for the men, a gentle arch for the women.
            const float inner = male ? 15.0f : 19.0f, outer = male ? 15.0f : 17.5f;
            // The offsets are subtracted from the eye's height, so a larger one sits higher. For
            // the women the inner end is at y 101 and the outer at 102.5; for the men both are at
            // 105.
            canvas.fill(
                around({eye.x, eye.y - 17}, 16, 10),
                [&](Vec2 p) {
                    return sdf::capsule(p, {eye.x - side * 9, eye.y - inner},
                                        {eye.x + side * 9, eye.y - outer}, male ? 3.2f : 2.2f);
                },
                Solid{brow});
            // Cheeks.
            canvas.fill(
                around({eye.x + side * 6, eye.y + 22}, 18),
                [&](Vec2 p) {
                    return sdf::circle(p, {eye.x + side * 6, eye.y + 22}, 9);
                },
                Solid{hex(0xFF6F6F, male ? 0.12f : 0.28f)}, 8.0f);
        }
        // The nose: a soft shadow and a rounded tip.
        canvas.fill(
            around({130, kHead.y + 24}, 11, 9),
            [&](Vec2 p) {
                return sdf::ellipse(p, {130, kHead.y + 24}, 7, 5);
            },
            Solid{withAlpha(lighten(look.skin, -0.3f), 0.5f)}, 3.0f);
        if (look.moustache) {
            // The two strokes overlap around x 128, so they are united into one shape and filled
            // once. They are highest in the middle, at y 149, and drop to 152 at the ends.
            canvas.fill(
                around({128, kHead.y + 35}, 22, 10),
                [&](Vec2 p) {
                    return sdf::unite(sdf::capsule(p, {114, kHead.y + 36}, {126, kHead.y + 33}, 5),
                                      sdf::capsule(p, {130, kHead.y + 33}, {142, kHead.y + 36}, 5));
                },
                Solid{lighten(look.hairColor, -0.1f)});
        }
        // A smile: the lower part of a ring.
        const Vec2 m{128, kHead.y + 30};
        const Color lips = male ? lighten(look.skin, -0.45f) : hex(0xC8354A);
        canvas.fill(
            around(m, 18),
            [&](Vec2 p) {
                // The term m.y + 5 - p.y keeps the part of the ring below y 151. With centre y 146
                // and radius 14 this leaves an arc from about x 115 to 141, lowest at y 160.
                return sdf::intersect(sdf::ring(sdf::circle(p, m, 14), male ? 2.2f : 3.0f),
                                      m.y + 5 - p.y);
            },
            Solid{lips});
        // Comes last in this method so that the rims lie over the eyes, lashes and brows.
        if (look.glasses) {
            for (float side : {-1.0f, 1.0f}) {
                canvas.fill(
                    around({kHead.x + side * 21, kHead.y + 4}, 18, 15),
                    [&](Vec2 p) {
                        return sdf::ring(
                            sdf::roundedBox(p, {kHead.x + side * 21, kHead.y + 4}, {15, 12}, 6),
                            2.2f);
                    },
                    Solid{hex(0x2A2A30)});
            }
            // The bridge runs from x 122 to 134, exactly the inner edges of the two rims (107 + 15
            // and 149 - 15). Changing the rim width or the eye spacing would detach it.
            canvas.fill(
                around({128, kHead.y + 2}, 8, 4),
                [&](Vec2 p) {
                    return sdf::capsule(p, {122, kHead.y + 2}, {134, kHead.y + 2}, 2);
                },
                Solid{hex(0x2A2A30)});
        }
    }

    // Has to follow face and features, since the hair covers the top of the skull and may overlap
    // the brows.
    void hairFront() {
        const Color c = look.hairColor;
        const Color lit = lighten(c, 0.18f);
        // The gradient is fixed to the head, light at its top (y 52) and plain at its centre (y
        // 116), so separate pieces of hair filled with it shade as one.
        const Linear sheen{{0, kHead.y - kHeadY}, {0, kHead.y}, lit, c};
        // The top of the head, cut off by a fringe line.
        const Box hairBox = around({kHead.x, kHead.y - 30}, kHeadX + 30, 60);
        auto cap = [&](float fringeY, float grow) {
            // Captures by value because the returned function is used after cap has ended, when
            // references to fringeY and grow would dangle. The term p.y - fringeY keeps what lies
            // above the fringe. For Short, fringe 88 and grow 4 give an ellipse with its top at y
            // 44, 8 pixels above the skull.
            return [=](Vec2 p) {
                return sdf::intersect(
                    sdf::ellipse(p, {kHead.x, kHead.y - 4}, kHeadX + grow, kHeadY + grow),
                    p.y - fringeY);
            };
        };
        switch (look.hair) {
            case Hair::Short:
                canvas.fill(hairBox, cap(kHead.y - 28, 4), sheen);
                // This tuft reaches down to y 98, 10 pixels under the straight fringe at 88, which
                // makes the hairline uneven on one side.
                canvas.fill(
                    around({110, kHead.y - 30}, 32, 14),
                    [&](Vec2 p) {
                        return sdf::ellipse(p, {110, kHead.y - 30}, 30, 12);
                    },
                    sheen);
                break;
            case Hair::Spiky:
                canvas.fill(
                    hairBox,
                    [&](Vec2 p) {
                        float d = cap(kHead.y - 26, 3)(p);
                        // Six triangles 24 pixels wide stand 17 apart, so their bases overlap and
                        // leave no gaps. The tips are at y 32, above the cap's top at 45 and still
                        // inside hairBox, which starts at y 26.
                        for (int i = 0; i < 6; ++i) {
                            const float x = 86 + 17 * static_cast<float>(i);
                            const std::vector<Vec2> spike = {{x - 12, kHead.y - 40},
                                                             {x + 2, kHead.y - 84},
                                                             {x + 12, kHead.y - 40}};
                            d = sdf::unite(d, sdf::polygon(p, spike));
                        }
                        return d;
                    },
                    sheen);
                break;
            case Hair::Bald:
                canvas.fill(
                    around({112, kHead.y - 40}, 24, 16),
                    [&](Vec2 p) {
                        return sdf::ellipse(p, {112, kHead.y - 40}, 16, 9);
                    },
                    Solid{hex(0xFFFFFF, 0.25f)}, 6.0f);
                break;
            case Hair::SidePart:
                canvas.fill(hairBox, cap(kHead.y - 24, 5), sheen);
                // The swept hair starts at x 102, just where the dark parting line is drawn next,
                // so the parting marks the edge of the sweep.
                canvas.fill(
                    around({142, kHead.y - 32}, 42, 18),
                    [&](Vec2 p) {
                        return sdf::ellipse(p, {142, kHead.y - 32}, 40, 16);
                    },
                    sheen);
                canvas.fill(
                    around({102, kHead.y - 44}, 5, 16),
                    [&](Vec2 p) {
                        return sdf::capsule(p, {104, kHead.y - 58}, {100, kHead.y - 30}, 1.5f);
                    },
                    Solid{lighten(c, -0.3f)});
                break;
            case Hair::Curly:
                canvas.fill(
                    hairBox,
                    [&](Vec2 p) {
                        float d = cap(kHead.y - 30, 2)(p);
                        // The curls follow an arch: the sine is 0 for the first, about 1 for the
                        // fourth and near 0 again for the last, so their centres rise from y 74 to
                        // 64 and fall back. At 16 pixels apart with radius 14 they overlap.
                        for (int i = 0; i < 7; ++i) {
                            const float x = 80 + 16 * static_cast<float>(i);
                            d = sdf::unite(
                                d,
                                sdf::circle(p,
                                            {x, kHead.y - 42 -
                                                    10 * std::sin(static_cast<float>(i) * 0.52f)},
                                            14));
                        }
                        return d;
                    },
                    sheen);
                break;
            case Hair::Afro:
                // Only the hairline is needed here, as the bulk of this style was already drawn by
                // hairBehind.
                canvas.fill(hairBox, cap(kHead.y - 30, 6), sheen);
                break;
            case Hair::Long:
            case Hair::Wavy:
                canvas.fill(
                    around({128, kHead.y}, 80, 80),
                    [&](Vec2 p) {
                        // The two strands start at x 74 and 182, the head's own sides, and run
                        // down over the ears to join the hair behind.
                        return sdf::unite(
                            cap(kHead.y - 20, 6)(p),
                            sdf::unite(
                                sdf::capsule(p, {74, kHead.y - 10}, {72, kHead.y + 50}, 11),
                                sdf::capsule(p, {182, kHead.y - 10}, {184, kHead.y + 50}, 11)));
                    },
                    sheen);
                canvas.fill(
                    around({150, kHead.y - 32}, 36, 18),
                    [&](Vec2 p) {
                        return sdf::ellipse(p, {150, kHead.y - 32}, 34, 16);
                    },
                    sheen);
                break;
            case Hair::Bob:
                canvas.fill(
                    around({128, kHead.y - 16}, 64, 56),
                    [&](Vec2 p) {
                        // Taking the inner box away leaves a fringe down to y 102 and a side panel
                        // on either side of the face, between x 66 and 84 and between 172 and 190,
                        // down to y 154.
                        return sdf::subtract(sdf::roundedBox(p, {128, kHead.y - 16}, {62, 54}, 40),
                                             sdf::roundedBox(p, {128, kHead.y + 30}, {44, 44}, 14));
                    },
                    sheen);
                break;
            case Hair::Bun:
            case Hair::Ponytail:
            case Hair::Pigtails:
                // These three styles share one front and differ in what hairBehind put down; only
                // the pigtails add something more, their ties.
                canvas.fill(hairBox, cap(kHead.y - 26, 4), sheen);
                canvas.fill(
                    around({112, kHead.y - 30}, 28, 12),
                    [&](Vec2 p) {
                        return sdf::ellipse(p, {112, kHead.y - 30}, 26, 10);
                    },
                    sheen);
                if (look.hair == Hair::Pigtails) {
                    for (float side : {-1.0f, 1.0f}) {
                        canvas.fill(
                            around({128 + side * 60, 96}, 10),
                            [&](Vec2 p) {
                                return sdf::circle(p, {128 + side * 60, 96}, 8);
                            },
                            Solid{palette::kGold});
                    }
                }
                break;
        }
    }

    // Head and shoulders in one soft tone, no face: nobody in particular.
    void silhouette() {
        // Both shapes use this one gradient, laid in canvas coordinates, so head and shoulders
        // take their shade from their height in the picture and match.
        const Linear tone{{0, 60}, {0, 256}, hex(0xE4E8EC), hex(0xA9B2BC)};
        inFrame(
            {20, 176, 236, 256},
            [&](Vec2 p) {
                return sdf::ellipse(p, {128, 262}, 100, 82);
            },
            tone);
        canvas.fill(
            around({128, 112}, 52),
            [&](Vec2 p) {
                return sdf::circle(p, {128, 112}, 50);
            },
            tone);
    }

    // Drawn last so that the rim lies over hair and shoulders trimmed at the disc. Adding 3 to the
    // distance moves the ring's line inwards, from radius 124 to 121.
    void frame() {
        canvas.fill(
            all, [&](Vec2 p) { return sdf::ring(disc(p) + 3, 3.0f); }, Solid{hex(0xFFFFFF, 0.85f)});
    }
};

}  // namespace

// The index must be from 0 to kAvatarLooks - 1, as nothing checks it. It reads the same entry as
// drawAvatar, so the answer matches the drawn picture without drawing it.
bool avatarLookIsMale(int index) {
    return kLooks[static_cast<size_t>(index)].male;
}

namespace {

// The drawing and outline functions both take their names from these helpers; a name spelled out
// in only one of them could drift from the other.
std::string avatarPictureName(int index) {
    return "avatar_" + std::to_string(index);
}
std::string goldPictureName(int k) {
    return "gold_" + std::to_string(k);
}

}  // namespace

// Has the same unchecked index range as avatarLookIsMale. The portrait refers to the local canvas,
// so the picture is taken from it before both go out of scope.
AvatarPicture drawAvatar(int index) {
    const Look& look = kLooks[static_cast<size_t>(index)];
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    Portrait portrait{canvas, look};
    portrait.backdrop();
    portrait.hairBehind();
    portrait.body();
    portrait.face();
    portrait.beard();
    portrait.features();
    portrait.hairFront();
    portrait.frame();
    return {canvas.toImage(avatarPictureName(index)), look.male};
}

Image drawNeutralAvatar() {
    // The struct needs a value for each field, but only the background colour is read here:
    // silhouette and frame use fixed colours, and the hair and face layers are not called.
    const Look plain{true,   Hair::Bald, hex(0x6C7A89), hex(0), hex(0), hex(0),
                     hex(0), false,      false,         false,  false};
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    Portrait portrait{canvas, plain};
    portrait.backdrop();
    portrait.silhouette();
    portrait.frame();
    return canvas.toImage(kNeutralAvatarName);
}

// Covers the indices from first up to, but not including, first + count: 4 and 3 give avatar_4,
// avatar_5 and avatar_6. A count of zero or less gives an empty list.
std::vector<Image> avatarOutlines(int first, int count) {
    std::vector<Image> outlines;
    for (int i = first; i < first + count; ++i)
        outlines.push_back(Image::outline(avatarPictureName(i), kPixels, kPixels));
    return outlines;
}

namespace {

// One coin lying flat: its rim, then (for the top of a stack) its face with a
// raised ring.
void drawCoin(Canvas& canvas, Vec2 c, float rx, bool top) {
    // The point c is the centre of the coin's upper face, flattened to 0.42 of its width, and the
    // rim extends th below it. For rx 24 that is a face about 10 high from centre to edge and a
    // rim of 5.3.
    const float ry = rx * 0.42f, th = rx * 0.22f;
    const Color gold = palette::kGold;
    const Box box = around({c.x, c.y + th / 2}, rx + 2, ry + th / 2 + 2);
    canvas.fill(
        box,
        [&](Vec2 p) {
            // The lower ellipse and the straight band make the side of the coin. A covered coin
            // also gets its upper face in this rim colour, so that a sliver left visible by a
            // shifted neighbour is not a hole.
            const float rim = sdf::unite(sdf::ellipse(p, {c.x, c.y + th}, rx, ry),
                                         sdf::roundedBox(p, {c.x, c.y + th / 2}, {rx, th / 2}, 0));
            return top ? rim : sdf::unite(rim, sdf::ellipse(p, c, rx, ry));
        },
        Linear{{c.x - rx, 0}, {c.x + rx, 0}, lighten(gold, -0.25f), lighten(gold, -0.55f)});
    // The coin above covers the face of every coin but the top one.
    if (!top) return;
    canvas.fill(
        box, [&](Vec2 p) { return sdf::ellipse(p, c, rx, ry); },
        Linear{{c.x - rx, c.y - ry},
               {c.x + rx, c.y + ry},
               lighten(gold, 0.45f),
               lighten(gold, -0.1f)});
    canvas.fill(
        box, [&](Vec2 p) { return sdf::ring(sdf::ellipse(p, c, rx * 0.72f, ry * 0.72f), 1.2f); },
        Solid{withAlpha(lighten(gold, -0.4f), 0.6f)});
}

}  // namespace

// k sets size, width and height together. For k = 2 the coin radius is 27, with 3 stacks in front
// and a peak of 6 coins.
Image drawGoldPile(int k) {
    Canvas canvas(static_cast<int>(kSize), static_cast<int>(kSize));
    const float coin = 24.0f + static_cast<float>(k) * 1.5f;
    const int columns = 1 + k;   // stacks across the pile
    const int peak = 2 + k * 2;  // coins in the tallest stack
    // Must stay the same fraction as the thickness in drawCoin. The stacks rise by this step, so a
    // different value would open gaps between coins or sink them into each other.
    const float th = coin * 0.22f;
    const float spacing = coin * 1.15f;
    const float baseY = 196.0f;
    // A soft shadow under the whole pile.
    const float span = spacing * static_cast<float>(columns) / 2 + coin;
    canvas.fill(
        {0, 0, kSize, kSize},
        [&](Vec2 p) {
            return sdf::ellipse(p, {128, baseY + coin * 0.6f}, span, coin * 0.45f);
        },
        Solid{hex(0x000000, 0.35f)}, 10.0f);
    // Two rows of stacks, the back row first; the stacks in the middle are
    // the tallest, so the coins build a mound.
    for (int row = 0; row < 2; ++row) {
        // One stack fewer puts the back row in the gaps of the front one: for k = 2 the front
        // stands at -31, 0 and 31 and the back at about -15.5 and 15.5. The minimum of 1 keeps a
        // back stack when k is 0.
        const int count = row == 0 ? std::max(1, columns - 1) : columns;
        for (int i = 0; i < count; ++i) {
            const float offset =
                (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing;
            // Half the row's full width is the divisor, so the outermost stack stays below 1 and
            // keeps some height. For k = 2 the front row's outer stacks have rel 0.67 and get 6 *
            // 0.56 * 0.7, rounded to 2 coins, against 4 in the middle.
            const float rel =
                count > 1 ? std::abs(offset) / (spacing * static_cast<float>(count) / 2) : 0.0f;
            const int height =
                std::max(1, static_cast<int>(std::round(static_cast<float>(peak) * (1 - rel * rel) *
                                                        (row == 0 ? 1.0f : 0.7f))));
            // A smaller y is higher on the canvas, so the back row is raised and shows above the
            // front one.
            const float y0 = baseY - (row == 0 ? coin * 0.45f : 0.0f);
            for (int h = 0; h < height; ++h) {
                // A fixed pattern, not a random one, so the same pile looks the same each time.
                // The remainder less 2 runs from -2 to 2, which shifts a coin by at most 1.6
                // pixels.
                const float jitter = static_cast<float>((i * 7 + h * 3 + row) % 5 - 2) * 0.8f;
                drawCoin(canvas, {128 + offset + jitter, y0 - static_cast<float>(h) * th}, coin,
                         h + 1 == height);
            }
        }
    }
    // Sparkles on the richer piles.
    for (int s = 0; s < k; ++s) {
        // The sine scatters the stars to either side, within 0.7 of the shadow's half-width. Their
        // heights cycle through 0.40, 0.52, 0.64 and 0.76 of the tallest stack. The poorest pile,
        // k = 0, gets none.
        const Vec2 at{
            128 + std::sin(static_cast<float>(s) * 2.4f) * span * 0.7f,
            baseY - static_cast<float>(peak) * th * (0.4f + 0.12f * static_cast<float>(s % 4))};
        const std::vector<Vec2> star = starPoints(at, 9, 2.2f, 4);
        canvas.fill(
            around(at, 12), [&](Vec2 p) { return sdf::polygon(p, star); },
            Solid{hex(0xFFFFFF, 0.9f)});
    }
    return canvas.toImage(goldPictureName(k));
}

// One outline for each k from 0 to kGoldPiles - 1, in that order, so the position in the list
// equals the k to pass to drawGoldPile.
std::vector<Image> goldOutlines() {
    std::vector<Image> outlines;
    for (int k = 0; k < kGoldPiles; ++k)
        outlines.push_back(Image::outline(goldPictureName(k), kPixels, kPixels));
    return outlines;
}

}  // namespace content
