/*
 * Paints a DrawList with SDL: it clears the target, then draws the commands in list order, so
 * later ones cover earlier ones. Quads are plain fills or copies from a texture cached per
 * picture, and text is copied glyph by glyph from a shared atlas. A picture is uploaded the first
 * time a command shows it. A changed asset generation drops outdated textures before anything is
 * drawn, and a frame that uploaded something ends by releasing pixels that can be made again.
 */
#include "platform/sdl/draw_list_renderer.hpp"

#include <algorithm>
#include <cmath>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/assets.hpp"
#include "platform/engine/game_fonts.hpp"
#include "platform/engine/text_fit.hpp"
#include "platform/log.hpp"

namespace sdl {

namespace {

// Adding 0.5 before the cast rounds to nearest: 0.5 gives 128, and 1 gives 255.5, which is cut to
// 255. Clamping first keeps out-of-range colours from overflowing the byte.
uint8_t channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whole-pixel edges, each rounded on its own, so the slices of a stretched
// picture meet without a gap: SDL's software renderer truncates a rectangle's
// corner and size separately, which opened a one-pixel seam across buttons
// drawn at half size.
SDL_FRect toPixelEdges(const engine::Rect& r) {
    // A slice from 10.4 to 15.6 becomes 10 to 16, and its neighbour starting at 15.6 also starts
    // at 16. Rounding the width of 5.2 instead would give 5 and leave column 15 bare.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.xMax()) - x0, std::round(r.yMax()) - y0};
}

size_t textureBytes(SDL_Texture* texture) {
    Uint32 format = 0;
    int w = 0, h = 0;
    SDL_QueryTexture(texture, &format, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * SDL_BYTESPERPIXEL(format);
}

bool releasedSizeMatches(const Image& picture, SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return w == picture.width && h == picture.height;
}

}  // namespace

// Compares exactly and in order, with pictures compared by address. New pixels behind the same
// Image therefore don't show up here; draw() learns of those through the asset generation.
bool sameFrame(const engine::DrawList& a, const engine::DrawList& b) {
    if (a.width != b.width || a.height != b.height || !(a.clearColor == b.clearColor) ||
        a.commands.size() != b.commands.size())
        return false;
    for (size_t i = 0; i < a.commands.size(); ++i) {
        const engine::DrawCommand& p = a.commands[i];
        const engine::DrawCommand& q = b.commands[i];
        // The clip rectangle counts only when the command is clipped, as setClip ignores it
        // otherwise.
        if (p.kind != q.kind || !(p.rect == q.rect) || !(p.color == q.color) ||
            p.clipped != q.clipped || (p.clipped && !(p.clip == q.clip)) ||
            p.picture != q.picture || !(p.source == q.source) || p.text != q.text ||
            p.fontSize != q.fontSize || p.horizontal != q.horizontal || p.vertical != q.vertical ||
            p.wrap != q.wrap || p.bold != q.bold)
            return false;
    }
    return true;
}

// Neither pointer is owned. The SDL renderer must outlive this object, whose destructor destroys
// textures made with it. Without assets, only pictures that already hold pixels can be uploaded,
// and none are released.
DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, engine::Assets* assets)
    : renderer_(renderer), assets_(assets), atlas_(renderer) {}

DrawListRenderer::~DrawListRenderer() {
    forgetTextures(false);
}

// A picture replaced in the registry comes with pixels of its own; one without
// pixels (of the same size) was released after its upload, so its texture
// still shows it.
void DrawListRenderer::forgetTextures(bool keepReleased) {
    std::erase_if(textures_, [keepReleased](const auto& entry) {
        const auto& [picture, texture] = entry;
        // Reads the Image behind the key, so with keepReleased the cached pictures must still
        // exist when the generation changes. Entries without a texture are erased too, which gives
        // a failed upload another try.
        if (keepReleased && texture != nullptr && !picture->hasPixels() &&
            releasedSizeMatches(*picture, texture))
            return false;
        if (texture != nullptr) SDL_DestroyTexture(texture);
        return true;
    });
}

TextureMemory DrawListRenderer::memoryUse() const {
    TextureMemory use;
    for (const auto& [picture, texture] : textures_) {
        if (texture == nullptr) continue;
        use.pictureBytes += textureBytes(texture);
        ++use.pictures;
    }
    if (atlas_.texture() != nullptr) use.glyphAtlasBytes = textureBytes(atlas_.texture());
    return use;
}

SDL_Texture* DrawListRenderer::textureFor(const Image& picture) {
    // The stored texture may be null, meaning an earlier attempt failed; it is not tried again
    // until forgetTextures drops the entry.
    if (auto it = textures_.find(&picture); it != textures_.end()) return it->second;
    SDL_Texture* texture = nullptr;
    // Must come before the hasPixels test, because a picture whose pixels were released has none
    // until they are made again.
    if (assets_ != nullptr) assets_->makePixels(&picture);
    if (picture.hasPixels()) {
        texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    picture.width, picture.height);
    }
    if (texture == nullptr) {
        debuglog::line("renderer: cannot make a texture of picture '" + picture.name +
                       "': " + SDL_GetError());
    } else {
        // The last argument is the bytes per row: RGBA32 takes four per pixel, so a picture 100
        // wide has rows of 400.
        SDL_UpdateTexture(texture, nullptr, picture.pixels.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    // Set after a failure as well, since makePixels may have made pixels that still need
    // releasing.
    uploaded_ = true;
    textures_[&picture] = texture;  // a failure is remembered, and logged once
    return texture;
}

void DrawListRenderer::draw(const engine::DrawList& list, uint64_t assetGeneration) {
    if (assetGeneration != generation_) {
        forgetTextures(true);
        generation_ = assetGeneration;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, channel(list.clearColor.r), channel(list.clearColor.g),
                           channel(list.clearColor.b), 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const engine::DrawCommand& command : list.commands) {
        // Skipping here, ahead of textureFor, means a fully transparent picture costs no upload.
        if (command.color.a <= 0.0f) continue;
        // The clip stays set in the renderer between calls, so each command drawn sets or clears
        // its own.
        setClip(command);
        if (command.kind == engine::DrawCommand::Kind::Quad)
            drawQuad(command);
        else
            drawText(command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Waits until the last command is drawn, so pixels made for one picture remain for others
    // uploaded in the same frame.
    if (uploaded_ && assets_ != nullptr) releasePictures();
}

// Whatever was drawn again for this frame's uploads (a picture's whole group)
// goes as soon as the frame is drawn: a texture holds each picture shown, and
// the recipe draws any other one when it is shown.
void DrawListRenderer::releasePictures() {
    uploaded_ = false;
    assets_->releaseRemakeablePixels();
    // Freed pixels in the middle of the C library's pools (the content threads'
    // above all) would stay resident without this.
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void DrawListRenderer::setClip(const engine::DrawCommand& command) {
    if (!command.clipped) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Rounds outwards so partly covered edge pixels stay visible: 10.4 to 20.2 becomes 10 to 21, a
    // width of 11.
    const int x0 = static_cast<int>(std::floor(command.clip.x)),
              y0 = static_cast<int>(std::floor(command.clip.y));
    const int x1 = static_cast<int>(std::ceil(command.clip.xMax())),
              y1 = static_cast<int>(std::ceil(command.clip.yMax()));
    // An empty clip would mean "no clip" to SDL; a one-pixel clip off screen hides all.
    const SDL_Rect clip =
        x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void DrawListRenderer::drawQuad(const engine::DrawCommand& command) {
    if (command.rect.width <= 0 || command.rect.height <= 0) return;
    const engine::Color& c = command.color;
    const SDL_FRect dst = toPixelEdges(command.rect);
    // A thin quad can vanish in the rounding: 10.1 to 10.4 gives both edges at 10 and a width of
    // 0.
    if (dst.w <= 0 || dst.h <= 0) return;
    if (command.picture == nullptr) {
        SDL_SetRenderDrawColor(renderer_, channel(c.r), channel(c.g), channel(c.b), channel(c.a));
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    SDL_Texture* texture = textureFor(*command.picture);
    if (texture == nullptr) return;
    const float w = static_cast<float>(command.picture->width),
                h = static_cast<float>(command.picture->height);
    // The source is in fractions of the picture: 0.25 to 0.75 of a width of 64 reads columns 16 to
    // 47. The minimum of 1 keeps a very narrow slice from becoming an empty source.
    const engine::Rect& s = command.source;
    const int sx = static_cast<int>(std::lround(s.x * w)),
              sy = static_cast<int>(std::lround(s.y * h));
    const SDL_Rect src{sx, sy, std::max(1, static_cast<int>(std::lround(s.xMax() * w)) - sx),
                       std::max(1, static_cast<int>(std::lround(s.yMax() * h)) - sy)};
    // Tint and alpha are stored in the texture, which other commands may share, so they are set
    // before every copy.
    SDL_SetTextureColorMod(texture, channel(c.r), channel(c.g), channel(c.b));
    SDL_SetTextureAlphaMod(texture, channel(c.a));
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void DrawListRenderer::drawText(const engine::DrawCommand& command) {
    if (command.text.empty() || command.fontSize <= 0) return;
    // Glyphs are requested by whole pixel size, and the same size goes to layout and atlas so that
    // both agree. A size of 0.3 rounds to 0 and is raised to 1.
    const int size = std::clamp(static_cast<int>(std::lround(command.fontSize)), 1, 512);
    const engine::Font& font =
        engine::gameFont(command.bold ? engine::FontFace::Bold : engine::FontFace::Regular);
    const engine::PlacedText placed =
        engine::placeText(font, command.text, size, command.rect,
                          {command.horizontal, command.vertical, command.wrap});
    const engine::Color& c = command.color;
    for (const engine::PlacedGlyph& glyph : placed.layout.glyphs) {
        const GlyphAtlas::Glyph* g = atlas_.glyph(command.bold, glyph.codepoint, size);
        // A glyph that is unavailable or has no width is skipped, and the rest of the text is
        // still drawn.
        if (g == nullptr || g->source.w <= 0) continue;
        // The destination takes its size from the atlas cell, so glyphs are copied unscaled.
        const SDL_FRect dst{glyph.x + static_cast<float>(g->left),
                            glyph.y + static_cast<float>(g->top), static_cast<float>(g->source.w),
                            static_cast<float>(g->source.h)};
        SDL_SetTextureColorMod(atlas_.texture(), channel(c.r), channel(c.g), channel(c.b));
        SDL_SetTextureAlphaMod(atlas_.texture(), channel(c.a));
        SDL_RenderCopyF(renderer_, atlas_.texture(), &g->source, &dst);
    }
}

}  // namespace sdl
