#pragma once
// Rasterised glyphs packed into one texture, so a run of text is a run of
// quads from a single texture. Shelves fill the atlas top to bottom. It starts
// small, as the few sizes of text a screen shows need little room, and doubles
// when full (starting over in the bigger texture) up to a limit; full at the
// limit, it starts over at that size. SDL flushes what was drawn from the old
// texture before it goes. A fallback font that arrives (between frames) starts
// it over too: the boxes kept for its characters are glyphs now.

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
    int size() const { return size_; }

    static constexpr int kFirstSize = 256;
    static constexpr int kLargestSize = 1024;

  private:
    // Empties the atlas into a fresh texture of `size` pixels square.
    void startOver(int size);
    // Where a w x h glyph goes; false when the atlas has no room left for it.
    bool place(int w, int h, SDL_Rect& area);

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    int size_ = 0;
    uint64_t fonts_ = 0;  // engine::fontGeneration() of the glyphs kept
    int x_ = 0, y_ = 0, shelf_ = 0;
};

}  // namespace sdl
