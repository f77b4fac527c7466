#pragma once
// Rasterised glyphs packed into one texture, so a run of text is a run of
// quads from a single texture. Shelves fill the atlas top to bottom; when it is
// full it starts over (the renderer flushes what it drew from it first).

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace sdl {

class GlyphAtlas {
public:
    struct Glyph {
        SDL_Rect source{};  // in the atlas; empty for a blank glyph (a space)
        int left = 0, top = 0;
    };

    explicit GlyphAtlas(SDL_Renderer* renderer);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // Null when the glyph cannot be stored (larger than the atlas).
    const Glyph* glyph(bool bold, char32_t codepoint, int pixelSize);
    SDL_Texture* texture() const { return texture_; }

private:
    static constexpr int kSize = 1024;
    void reset();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int x_ = 0, y_ = 0, shelf_ = 0;
};

}  // namespace sdl
