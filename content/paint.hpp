#pragma once
// The little painter every picture of the game is drawn with. Shapes are signed
// distance functions (negative inside, in pixels); a pixel's coverage comes from
// its distance to the edge, which anti-aliases every edge for the cost of one
// evaluation a pixel, and widening that edge gives soft shadows and glows. The
// canvas keeps premultiplied float colour so many translucent layers blend
// without banding, and turns into an 8-bit Image at the end.
//
// Float colour is four times the picture's own bytes, so a large picture is
// painted a band of rows at a time (Canvas::paintInBands): each band holds only
// its rows, every operation touches only the pixels it holds, and a pixel's
// colour depends on nothing but its own position, so the bands together are
// the whole picture, pixel for pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.hpp"

namespace paint {

// Straight (not premultiplied) colour, channels 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
constexpr Color hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}
inline Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Towards white (t > 0) or towards black (t < 0), keeping the opacity.
inline Color lighten(Color c, float t) {
    return t >= 0 ? mix(c, Color{1, 1, 1, c.a}, t) : mix(c, Color{0, 0, 0, c.a}, -t);
}
inline Color withAlpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

struct Vec2 {
    float x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}

inline float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
inline float smoothstep(float e0, float e1, float v) {
    const float t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// Signed distances, in pixels, negative inside.
namespace sdf {
inline float circle(Vec2 p, Vec2 c, float r) {
    return length(p - c) - r;
}
// First-order distance to an ellipse: exact on the axes, close enough elsewhere
// for a one-pixel anti-aliased edge.
inline float ellipse(Vec2 p, Vec2 c, float rx, float ry) {
    const Vec2 q{(p.x - c.x) / rx, (p.y - c.y) / ry};
    const float k0 = length(q);
    const float k1 = length(Vec2{q.x / rx, q.y / ry});
    return k1 > 0 ? k0 * (k0 - 1) / k1 : -std::min(rx, ry);
}
inline float roundedBox(Vec2 p, Vec2 c, Vec2 half, float radius) {
    const Vec2 q{std::abs(p.x - c.x) - half.x + radius, std::abs(p.y - c.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}
// A stroke from a to b with round ends.
inline float capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = clamp01(dot(pa, ba) / std::max(dot(ba, ba), 1e-6f));
    return length(pa - ba * h) - radius;
}
float polygon(Vec2 p, const std::vector<Vec2>& points);
// The band of half-width w around the edge of a shape.
inline float ring(float d, float w) {
    return std::abs(d) - w;
}
inline float unite(float a, float b) {
    return std::min(a, b);
}
inline float subtract(float a, float b) {
    return std::max(a, -b);
}
inline float intersect(float a, float b) {
    return std::max(a, b);
}
}  // namespace sdf

// Points of a star with n spikes, the first pointing up (y grows downwards).
std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int spikes);

// Smooth value noise on [0, 1] and its sum over octaves, for wood, stone and cloth.
float valueNoise(float x, float y, uint32_t seed);
float fractalNoise(float x, float y, int octaves, uint32_t seed);

// Paints, as callables from a pixel position to a colour.
struct Solid {
    Color c;
    Color operator()(Vec2) const { return c; }
};
struct Linear {
    Vec2 from, to;
    Color c0, c1;
    Color operator()(Vec2 p) const {
        const Vec2 d = to - from;
        return mix(c0, c1, clamp01(dot(p - from, d) / std::max(dot(d, d), 1e-6f)));
    }
};
struct Radial {
    Vec2 centre;
    float radius;
    Color inner, outer;
    Color operator()(Vec2 p) const {
        return mix(inner, outer, clamp01(length(p - centre) / radius));
    }
};

struct Box {
    float x0, y0, x1, y1;
};
inline Box around(Vec2 c, float rx, float ry) {
    return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
}
inline Box around(Vec2 c, float r) {
    return around(c, r, r);
}

// Rows a large picture is painted at a time: a band of the board is a third of
// a megabyte of float colour where the whole board is seven.
inline constexpr int kBandRows = 32;

class Canvas {
  public:
    Canvas(int w, int h) : Canvas(w, h, 0, h) {}

    // The picture `paintOn(canvas)` paints, `bandRows` rows at a time: the same
    // pixels as painting it whole, in a fraction of the memory.
    template <class Painting>
    static Image paintInBands(std::string name, int w, int h, int bandRows, Painting&& paintOn) {
        Image image(std::move(name), w, h);
        for (int first = 0; first < h; first += bandRows) {
            const int last = std::min(h, first + bandRows);
            // A row either side: a transparent pixel takes its colour from a
            // neighbour (see toImage).
            const int top = std::max(0, first - 1), bottom = std::min(h, last + 1);
            Canvas band(w, h, top, bottom - top);
            paintOn(band);
            band.writeRows(image, first, last);
        }
        return image;
    }

    // The whole picture's size, whatever rows this canvas holds.
    int width() const { return width_; }
    int height() const { return height_; }

    // Blends `paint` over the pixels of `box` by the coverage of the shape `dist`.
    // `soft` is the width of the edge in pixels: 1 is a crisp anti-aliased edge,
    // more blurs it (shadows, glows). The box must hold the shape and its edge.
    template <class Dist, class Paint>
    void fill(Box box, Dist&& dist, Paint&& paintAt, float soft = 1.0f, float opacity = 1.0f) {
        fillPixels(static_cast<int>(std::floor(box.x0 - soft)),
                   static_cast<int>(std::floor(box.y0 - soft)),
                   static_cast<int>(std::ceil(box.x1 + soft)),
                   static_cast<int>(std::ceil(box.y1 + soft)), dist, paintAt, soft, opacity);
    }
    // Fills the whole canvas with a paint (no shape).
    template <class Paint>
    void fillAll(Paint&& paintAt) {
        fill(
            Box{0, 0, static_cast<float>(width_), static_cast<float>(height_)},
            [](Vec2) { return -1e9f; }, paintAt);
    }
    // Fills only the band of `width` pixels just inside `outer`: frames and inner
    // shadows without touching the middle.
    template <class Dist, class Paint>
    void fillBand(Box outer, float width, Dist&& dist, Paint&& paintAt, float soft = 1.0f) {
        const int x0 = static_cast<int>(std::floor(outer.x0)),
                  y0 = static_cast<int>(std::floor(outer.y0));
        const int x1 = static_cast<int>(std::ceil(outer.x1)),
                  y1 = static_cast<int>(std::ceil(outer.y1));
        const int w = static_cast<int>(std::ceil(width));
        fillPixels(x0, y0, x1, y0 + w, dist, paintAt, soft, 1.0f);
        fillPixels(x0, y1 - w, x1, y1, dist, paintAt, soft, 1.0f);
        fillPixels(x0, y0 + w, x0 + w, y1 - w, dist, paintAt, soft, 1.0f);
        fillPixels(x1 - w, y0 + w, x1, y1 - w, dist, paintAt, soft, 1.0f);
    }
    // Copies another canvas in at a pixel position, optionally turned a quarter
    // (rows become columns), so a few tiles can cover a board.
    void paste(const Canvas& tile, int x, int y, bool transpose);
    // Draws a picture scaled into a box with bilinear filtering.
    void drawImage(const Image& image, Box dst, float opacity = 1.0f);
    // Darkens or lightens what is already painted inside a shape, keeping its
    // opacity: used for the shading of a face that is already textured.
    template <class Dist, class Amount>
    void shade(Box box, Dist&& dist, Amount&& amountAt, float soft = 1.0f) {
        const int x0 = std::max(0, static_cast<int>(std::floor(box.x0 - soft)));
        const int y0 = std::max(top_, static_cast<int>(std::floor(box.y0 - soft)));
        const int x1 = std::min(width_, static_cast<int>(std::ceil(box.x1 + soft)));
        const int y1 = std::min(bottom(), static_cast<int>(std::ceil(box.y1 + soft)));
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float cover = clamp01(0.5f - dist(p) / soft);
                if (cover <= 0) continue;
                Premul& px = row(y)[x];
                const float t = amountAt(p) * cover;
                const float target = t >= 0 ? px.a : 0.0f;
                const float k = std::abs(t);
                px.r += (target - px.r) * k;
                px.g += (target - px.g) * k;
                px.b += (target - px.b) * k;
            }
        }
    }

    Image toImage(std::string name) const;

  private:
    struct Premul {
        float r = 0, g = 0, b = 0, a = 0;
    };
    // Rows [top, top + rows) of a w x h picture.
    Canvas(int w, int h, int top, int rows)
        : width_(w), height_(h), top_(top), rows_(rows), pixels_(static_cast<size_t>(w) * rows) {}
    int bottom() const { return top_ + rows_; }
    bool holds(int x, int y) const { return x >= 0 && x < width_ && y >= top_ && y < bottom(); }
    Premul* row(int y) { return &pixels_[static_cast<size_t>(y - top_) * width_]; }
    const Premul* row(int y) const { return &pixels_[static_cast<size_t>(y - top_) * width_]; }
    // The image's rows [first, last), which this canvas holds with the rows
    // next to them.
    void writeRows(Image& image, int first, int last) const;
    template <class Dist, class Paint>
    void fillPixels(int x0, int y0, int x1, int y1, Dist&& dist, Paint&& paintAt, float soft,
                    float opacity) {
        x0 = std::max(0, x0), y0 = std::max(top_, y0);
        x1 = std::min(width_, x1), y1 = std::min(bottom(), y1);
        const float inv = 1.0f / soft;
        for (int y = y0; y < y1; ++y) {
            Premul* pixels = row(y);
            for (int x = x0; x < x1; ++x) {
                const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
                const float cover = clamp01(0.5f - dist(p) * inv);
                if (cover <= 0) continue;
                blend(pixels[x], paintAt(p), cover * opacity);
            }
        }
    }
    static void blend(Premul& dst, Color c, float cover) {
        const float a = c.a * cover;
        const float keep = 1 - a;
        dst.r = c.r * a + dst.r * keep;
        dst.g = c.g * a + dst.g * keep;
        dst.b = c.b * a + dst.b * keep;
        dst.a = a + dst.a * keep;
    }

    int width_, height_;
    int top_, rows_;
    std::vector<Premul> pixels_;
};

}  // namespace paint
