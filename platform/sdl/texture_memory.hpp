#pragma once
// What a renderer's textures hold, for the memory benchmark. Free of SDL
// headers, so the game and the benchmarks can read it.

#include <cstddef>

namespace sdl {

struct TextureMemory {
    size_t pictureBytes = 0;  // the pictures' textures
    int pictures = 0;
    size_t glyphAtlasBytes = 0;
};

}  // namespace sdl
