#include "platform/sdl/fallback_font.hpp"

#include <vector>

#include "platform/engine/game_fonts.hpp"
#include "platform/storage.hpp"

namespace sdl {

// Whole, or nothing: a short read would only be a broken font.
void provideFallbackFontFile(const std::string& path) {
    engine::provideFallbackFont(
        {path, [path] { return storage::readAll(path).value_or(std::vector<uint8_t>{}); }});
}

void provideSystemFallbackFont() {
    provideFallbackFontFile(CHECKERS_FALLBACK_FONT);
}

}  // namespace sdl
