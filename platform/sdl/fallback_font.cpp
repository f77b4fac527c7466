/*
 * Wraps each font path in a source whose callback loads the file, and hands the list to the
 * engine. Registering reads no file; that waits for the callback.
 */
#include "platform/sdl/fallback_font.hpp"

#include <optional>

#include "platform/engine/game_fonts.hpp"
#include "platform/storage.hpp"

namespace sdl {

namespace {

// Whole, or nothing: a short read would only be a broken font.
engine::FallbackFontSource fontFile(const std::string& path,
                                    std::optional<engine::FontFace> face = std::nullopt) {
    // The lambda copies the path, as it can outlive the caller's string. If nothing could be read,
    // deliver still gets an empty vector.
    return {.name = path,
            .read =
                [path](const engine::FallbackFontSource::Deliver& deliver) {
                    deliver(storage::readAll(path).value_or(std::vector<uint8_t>{}));
                },
            .face = face,
            .mayHave = {}};
}

}  // namespace

void provideFallbackFontFiles(const std::vector<std::string>& paths) {
    std::vector<engine::FallbackFontSource> sources;
    for (const std::string& path : paths) sources.push_back(fontFile(path));
    engine::provideFallbackFonts(std::move(sources));
}

void provideSystemFallbackFont() {
    // The last source names no face, so it serves both.
    engine::provideFallbackFonts({fontFile(CHECKERS_WHOLE_FONT, engine::FontFace::Regular),
                                  fontFile(CHECKERS_WHOLE_BOLD_FONT, engine::FontFace::Bold),
                                  fontFile(CHECKERS_FALLBACK_FONT)});
}

}  // namespace sdl
