#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows
// from the top. Content is drawn into these; backends upload them as textures.

#include <cstdint>
#include <string>
#include <vector>

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

struct Image {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // width * height, row-major from the top

    Image() = default;
    Image(std::string imageName, int w, int h, Rgba fill = {0, 0, 0, 0})
        : name(std::move(imageName)),
          width(w),
          height(h),
          pixels(static_cast<size_t>(w) * h, fill) {}
    // Its name and size without pixels: all a registry keeps of a picture it
    // can draw again.
    static Image outline(std::string imageName, int w, int h) {
        Image image;
        image.name = std::move(imageName);
        image.width = w;
        image.height = h;
        return image;
    }
    // Whether it holds all its pixels (a registry may have released them).
    bool hasPixels() const {
        return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height;
    }
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
