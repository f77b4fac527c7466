#pragma once
// Draws the engine's draw list with an SDL renderer: pictures become textures
// on first use, quads are textured or plain rectangles with tint and opacity,
// and text runs are laid out with the game font and drawn from the glyph atlas.
//
// A window's renderer is given the asset registry, and frees each picture's
// pixels once its texture holds them: the texture is the only copy the game
// draws from, and keeping both would hold every picture twice. An offscreen
// renderer, made afresh for each frame, leaves the pictures alone.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/engine/draw_list.hpp"
#include "platform/sdl/glyph_atlas.hpp"
#include "platform/sdl/texture_memory.hpp"

namespace engine {
class Assets;
}

namespace sdl {

// Whether two frames would draw the same pixels (with the same pictures): an
// idle screen then need not be drawn again, which keeps a software renderer
// from spending a core on a menu nobody touches.
bool sameFrame(const engine::DrawList& a, const engine::DrawList& b);

class DrawListRenderer {
  public:
    // With `releaseFrom`, pictures of that registry lose their pixels once uploaded.
    explicit DrawListRenderer(SDL_Renderer* renderer, engine::Assets* releaseFrom = nullptr);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's colour and draws every command. When the asset
    // generation changes, pictures that hold pixels again (replaced ones) are
    // uploaded again; the textures of released pictures stay.
    void draw(const engine::DrawList& list, uint64_t assetGeneration = 0);

    TextureMemory memoryUse() const;

  private:
    SDL_Texture* textureFor(const Image& picture);
    void setClip(const engine::DrawCommand& command);
    void drawQuad(const engine::DrawCommand& command);
    void drawText(const engine::DrawCommand& command);
    void forgetTextures(bool keepReleased);
    void returnFreedMemory();

    SDL_Renderer* renderer_;
    engine::Assets* releaseFrom_;
    bool released_ = false;  // pixels were released in this frame
    std::unordered_map<const Image*, SDL_Texture*> textures_;
    uint64_t generation_ = 0;
    GlyphAtlas atlas_;
};

}  // namespace sdl
