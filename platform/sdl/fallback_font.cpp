#include "platform/sdl/fallback_font.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/engine/game_fonts.hpp"

namespace sdl {

namespace {

// Whole, or nothing: a short read would only be a broken font.
std::vector<uint8_t> readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return in.bad() ? std::vector<uint8_t>{} : bytes;
}

}  // namespace

void provideFallbackFontFile(const std::string& path) {
    engine::provideFallbackFont({path, [path] { return readWholeFile(path); }});
}

void provideSystemFallbackFont() { provideFallbackFontFile(CHECKERS_FALLBACK_FONT); }

}  // namespace sdl
