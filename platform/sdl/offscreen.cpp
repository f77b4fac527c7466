/*
 * Makes a surface, a software renderer on it and a drawer for one frame, copies the pixels out,
 * then takes it all down in reverse order.
 */
#include "platform/sdl/offscreen.hpp"

#include <SDL.h>

#include "platform/log.hpp"
#include "platform/sdl/draw_list_renderer.hpp"

namespace sdl {

Image renderOffscreen(const engine::DrawList& list) {
    Image frame("frame", 0, 0);
    if (list.width <= 0 || list.height <= 0) return frame;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        debuglog::line(std::string("offscreen: no surface: ") + SDL_GetError());
        return frame;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        debuglog::line(std::string("offscreen: no software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return frame;
    }
    {
        // The block ends the drawer first: its textures belong to the renderer, and destroying
        // them after it would touch freed memory.
        DrawListRenderer drawer(renderer);
        drawer.draw(list);
        frame = Image("frame", list.width, list.height);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, frame.pixels.data(),
                             list.width * 4);
    }
    // The renderer draws into the surface, so it must go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    for (Rgba& p : frame.pixels) p.a = 255;  // the frame is opaque, whatever blending left in alpha
    return frame;
}

}  // namespace sdl
