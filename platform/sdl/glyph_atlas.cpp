/*
 * Looks a glyph up by face, character and size, and on a miss rasterises it, finds it a place and
 * uploads it. The map and the shelf position describe the current texture, so startOver resets
 * them together. That also invalidates Glyph pointers returned earlier: use one before asking for
 * the next.
 */
#include "platform/sdl/glyph_atlas.hpp"

#include <algorithm>
#include <vector>

#include "platform/engine/game_fonts.hpp"

namespace sdl {

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer)
    : renderer_(renderer), fonts_(engine::fontGeneration()) {
    startOver(kFirstSize);
}

GlyphAtlas::~GlyphAtlas() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

void GlyphAtlas::startOver(int size) {
    glyphs_.clear();
    x_ = y_ = shelf_ = 0;
    if (texture_ != nullptr && size == size_) return;
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    size_ = size;
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture_ != nullptr) {
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    }
}

bool GlyphAtlas::place(int w, int h, SDL_Rect& area) {
    if (w > size_ || h > size_) return false;
    // In a 256 atlas with x_ at 250, a 12 wide glyph would end at 262, so it opens a new shelf
    // below the tallest glyph of this one.
    if (x_ + w > size_) {
        x_ = 0;
        y_ += shelf_;
        shelf_ = 0;
    }
    if (y_ + h > size_) return false;
    area = {x_, y_, w, h};
    x_ += w;
    shelf_ = std::max(shelf_, h);
    return true;
}

const GlyphAtlas::Glyph* GlyphAtlas::glyph(bool bold, char32_t codepoint, int pixelSize) {
    if (texture_ == nullptr) return nullptr;
    if (fonts_ != engine::fontGeneration()) {
        fonts_ = engine::fontGeneration();
        startOver(size_);
    }
    // Bit 0 is the face, bits 1 to 16 the size and the rest the character, so sizes must stay
    // below 65536. Bold 'A' at 20 gives 65 * 131072 + 40 + 1 = 8519721.
    const uint64_t key = (static_cast<uint64_t>(codepoint) << 17) |
                         (static_cast<uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;

    const engine::GlyphBitmap bitmap =
        engine::gameFont(bold ? engine::FontFace::Bold : engine::FontFace::Regular)
            .rasterize(codepoint, static_cast<float>(pixelSize));
    Glyph g;
    g.left = bitmap.left;
    g.top = bitmap.top;
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width + 2, h = bitmap.height + 2;  // a blank pixel around each glyph
        if (w > kLargestSize || h > kLargestSize) return nullptr;
        SDL_Rect area{};
        // This ends because the check above leaves only glyphs that fit an empty atlas of the
        // largest size: a 300 wide one fails at 256 and fits at 512.
        while (!place(w, h, area)) {
            startOver(std::min(size_ * 2, kLargestSize));
            if (texture_ == nullptr) return nullptr;
        }
        // The border is transparent white, not black, so linear filtering does not darken the
        // edges.
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0x00FFFFFFu);
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = 0; x < bitmap.width; ++x) {
                const uint32_t a = bitmap.alpha[static_cast<size_t>(y) * bitmap.width + x];
                // RGBA32 is R, G, B, A in memory: white with the coverage as alpha.
                const uint8_t bytes[4] = {255, 255, 255, static_cast<uint8_t>(a)};
                uint32_t packed = 0;
                SDL_memcpy(&packed, bytes, 4);
                pixels[static_cast<size_t>(y + 1) * w + x + 1] = packed;
            }
        }
        SDL_UpdateTexture(texture_, &area, pixels.data(), w * 4);
        g.source = {area.x + 1, area.y + 1, bitmap.width, bitmap.height};
    }
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace sdl
