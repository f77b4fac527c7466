/*
 * Does the painter's heavier work: polygon distance, star outlines, noise, copying and scaling
 * pictures into a canvas, and turning float colour into 8-bit images. Canvas pixels are
 * premultiplied, so drawImage premultiplies what it reads and writeRows divides the alpha out
 * again. Drawing is clipped to the rows a canvas holds, which lets the same painting code run on a
 * whole picture or on one band.
 */
#include "content/paint.hpp"

#include <array>

namespace paint {

namespace sdf {

// Distance to the nearest edge, with the sign from the crossing count.
float polygon(Vec2 p, const std::vector<Vec2>& v) {
    const size_t n = v.size();
    // Distances stay squared until the end, so one square root is enough. The polygon needs at
    // least one point.
    float best = dot(p - v[0], p - v[0]);
    float sign = 1.0f;
    // j trails i by one and starts at the last point, so the closing edge is included.
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        // Clamping keeps the nearest point on the segment, and the small floor avoids dividing by
        // zero when two points coincide.
        const Vec2 b = w - e * clamp01(dot(w, e) / std::max(dot(e, e), 1e-9f));
        best = std::min(best, dot(b, b));
        // The flags are all true or all false when the edge crosses the point's horizontal line on
        // the counted side. Pairing >= with < counts a corner shared by two edges consistently,
        // and the direction of the outline does not matter.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(best);
}

}  // namespace sdf

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int spikes) {
    std::vector<Vec2> points;
    // Tips and notches alternate, so five spikes give ten points 36 degrees apart.
    const float step = 3.14159265f / static_cast<float>(spikes);
    for (int i = 0; i < 2 * spikes; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float angle = -3.14159265f / 2 + step * static_cast<float>(i);
        points.push_back({c.x + r * std::cos(angle), c.y + r * std::sin(angle)});
    }
    return points;
}

namespace {

// A repeatable value from 0 to 1 for a grid point. Unsigned arithmetic lets negative coordinates
// wrap predictably, and 24 bits fit a float exactly.
float lattice(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8da6b343u ^ static_cast<uint32_t>(y) * 0xd8163841u ^
                 seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    // floor, unlike a cast, rounds down below zero too: -0.25 lies in cell -1 at 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    const float tx = x - fx, ty = y - fy;
    // These weights have zero slope at both ends, so cells join without visible creases.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float fractalNoise(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, weight = 0.5f, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, seed + static_cast<uint32_t>(i)) * weight;
        total += weight;
        x *= 2.03f;
        y *= 2.03f;
        weight *= 0.5f;
    }
    // Dividing by the weights used keeps the result within 0 to 1; three octaves sum to 0.875. At
    // least one octave is needed.
    return sum / total;
}

// Overwrites rather than blends, transparent pixels included. When transposed, tile pixel (5, 2)
// lands at (x + 2, y + 5). The tile is read from row 0, so it must hold its whole picture.
void Canvas::paste(const Canvas& tile, int x, int y, bool transpose) {
    for (int ty = 0; ty < tile.height_; ++ty) {
        for (int tx = 0; tx < tile.width_; ++tx) {
            const int dx = x + (transpose ? ty : tx), dy = y + (transpose ? tx : ty);
            if (holds(dx, dy)) row(dy)[dx] = tile.row(ty)[tx];
        }
    }
}

void Canvas::drawImage(const Image& image, Box dst, float opacity) {
    const float sx = static_cast<float>(image.width) / (dst.x1 - dst.x0);
    const float sy = static_cast<float>(image.height) / (dst.y1 - dst.y0);
    static const std::array<float, 256> unit = [] {
        std::array<float, 256> t{};
        for (size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(i) / 255.0f;
        return t;
    }();
    // Coordinates past the border repeat the edge texel. Premultiplying before filtering stops the
    // colour of transparent texels from bleeding in.
    auto texel = [&](int x, int y) {
        const Rgba& c =
            image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
        const float a = unit[c.a];
        return Premul{unit[c.r] * a, unit[c.g] * a, unit[c.b] * a, a};
    };
    const int x0 = std::max(0, static_cast<int>(dst.x0)),
              x1 = std::min(width_, static_cast<int>(std::ceil(dst.x1)));
    const int y0 = std::max(top_, static_cast<int>(dst.y0)),
              y1 = std::min(bottom(), static_cast<int>(std::ceil(dst.y1)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Maps pixel centre to texel centre: at half size, the first pixel gives 0.5, midway
            // between texels 0 and 1.
            const float u = (static_cast<float>(x) + 0.5f - dst.x0) * sx - 0.5f;
            const float v = (static_cast<float>(y) + 0.5f - dst.y0) * sy - 0.5f;
            const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
            const float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
            const Premul a = texel(iu, iv), b = texel(iu + 1, iv), c = texel(iu, iv + 1),
                         d = texel(iu + 1, iv + 1);
            auto lerp2 = [&](float pa, float pb, float pc, float pd) {
                return (pa + (pb - pa) * fu) * (1 - fv) + (pc + (pd - pc) * fu) * fv;
            };
            const Premul s{lerp2(a.r, b.r, c.r, d.r) * opacity, lerp2(a.g, b.g, c.g, d.g) * opacity,
                           lerp2(a.b, b.b, c.b, d.b) * opacity,
                           lerp2(a.a, b.a, c.a, d.a) * opacity};
            Premul& px = row(y)[x];
            const float keep = 1 - s.a;
            px = {s.r + px.r * keep, s.g + px.g * keep, s.b + px.b * keep, s.a + px.a * keep};
        }
    }
}

// Fully transparent pixels take the colour of a painted neighbour, so a renderer
// that filters the picture does not pull black fringes into its edges.
void Canvas::writeRows(Image& image, int first, int last) const {
    auto byte = [](float v) { return static_cast<uint8_t>(clamp01(v) * 255.0f + 0.5f); };
    auto straight = [&](const Premul& p) {
        const float inv = 1.0f / p.a;
        return Rgba{byte(p.r * inv), byte(p.g * inv), byte(p.b * inv), byte(p.a)};
    };
    for (int y = first; y < last; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Premul& p = row(y)[x];
            // The threshold also guards the division by alpha in straight().
            if (p.a > 1e-6f) {
                image.at(x, y) = straight(p);
                continue;
            }
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                // Bounds are the whole picture's, not the held rows', so a band must also hold the
                // row on either side of those it writes.
                if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width_ || ny[k] >= height_) continue;
                const Premul& q = row(ny[k])[nx[k]];
                if (q.a > 1e-6f) {
                    Rgba c = straight(q);
                    // Only the colour is borrowed; the pixel stays invisible.
                    c.a = 0;
                    image.at(x, y) = c;
                    break;
                }
            }
        }
    }
}

Image Canvas::toImage(std::string name) const {
    Image image(std::move(name), width_, height_);
    writeRows(image, top_, bottom());
    return image;
}

}  // namespace paint
