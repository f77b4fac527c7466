#pragma once
// Draws the engine's draw list with an SDL renderer: pictures become textures
// on first use, quads are textured or plain rectangles with tint and opacity,
// and text runs are laid out with the game font and drawn from the glyph atlas.
//
// A window's renderer is given the asset registry: it has the registry draw a
// picture again when it must upload one whose pixels were released, and after
// each frame that uploaded something it releases every picture the registry
// can draw again. The textures are then the only copies of the pictures shown,
// and the pictures not shown take no memory at all. A renderer made again
// (after the graphics device lost its textures) draws them all again. An
// offscreen renderer, made afresh for each frame, leaves the pictures alone.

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
    // With `assets`, pictures of that registry are drawn again when wanted and
    // released once uploaded.
    explicit DrawListRenderer(SDL_Renderer* renderer, engine::Assets* assets = nullptr);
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
    void releasePictures();

    SDL_Renderer* renderer_;
    engine::Assets* assets_;
    bool uploaded_ = false;  // a picture was uploaded (or failed to be) in this frame
    std::unordered_map<const Image*, SDL_Texture*> textures_;
    uint64_t generation_ = 0;
    GlyphAtlas atlas_;
};

}  // namespace sdl
