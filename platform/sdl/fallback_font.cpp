#include "platform/sdl/fallback_font.hpp"

#include "platform/engine/game_fonts.hpp"
#include "platform/storage.hpp"

namespace sdl {

// Whole, or nothing: a short read would only be a broken font.
void provideFallbackFontFiles(const std::vector<std::string>& paths) {
    std::vector<engine::FallbackFontSource> sources;
    for (const std::string& path : paths)
        sources.push_back(
            {path, [path] { return storage::readAll(path).value_or(std::vector<uint8_t>{}); }});
    engine::provideFallbackFonts(std::move(sources));
}

void provideSystemFallbackFont() {
    provideFallbackFontFiles({CHECKERS_WHOLE_FONT, CHECKERS_FALLBACK_FONT});
}

}  // namespace sdl
