#pragma once
// Draws the engine's draw list with an SDL renderer: pictures become textures
// on first use (kept until the asset generation changes), quads are textured
// or plain rectangles with tint and opacity, and text runs are laid out with
// the game font and drawn from the glyph atlas.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/engine/draw_list.hpp"
#include "platform/sdl/glyph_atlas.hpp"

namespace sdl {

// Whether two frames would draw the same pixels (with the same pictures): an
// idle screen then need not be drawn again, which keeps a software renderer
// from spending a core on a menu nobody touches.
bool sameFrame(const engine::DrawList& a, const engine::DrawList& b);

class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's colour and draws every command; pictures uploaded
    // under an older asset generation are uploaded again.
    void draw(const engine::DrawList& list, uint64_t assetGeneration = 0);

private:
    SDL_Texture* textureFor(const Image& picture);
    void setClip(const engine::DrawCommand& command);
    void drawQuad(const engine::DrawCommand& command);
    void drawText(const engine::DrawCommand& command);
    void forgetTextures();

    SDL_Renderer* renderer_;
    std::unordered_map<const Image*, SDL_Texture*> textures_;
    uint64_t generation_ = 0;
    GlyphAtlas atlas_;
};

}  // namespace sdl
