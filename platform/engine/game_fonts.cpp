#include "platform/engine/game_fonts.hpp"

#include <memory>

#include "platform/log.hpp"

namespace engine {

namespace {

// The fallback and the bytes it reads from, loaded on first demand.
struct Fallback {
    FallbackFontSource source;
    bool tried = false;
    std::vector<uint8_t> bytes;
    std::unique_ptr<Font> font;

    const Font* get() {
        if (!tried) load();
        return font.get();
    }

    void load() {
        tried = true;
        if (!source.read) return;
        bytes = source.read();
        auto candidate = std::make_unique<Font>();
        if (bytes.empty() || !candidate->load(bytes.data(), bytes.size())) {
            debuglog::line(
                "font: the fallback font " + source.name +
                " is missing or unreadable; characters the game's font lacks show as boxes");
            bytes.clear();
            return;
        }
        font = std::move(candidate);
    }
};

struct Faces {
    Font regular, bold;
    Fallback fallback;

    Faces() {
        for (Font* face : {&regular, &bold}) face->setFallback([this] { return fallback.get(); });
    }
    Font& of(FontFace face) { return face == FontFace::Bold ? bold : regular; }
};

Faces& faces() {
    static Faces all;
    return all;
}

}  // namespace

void provideFace(FontFace face, const uint8_t* data, size_t size, const std::string& name) {
    if (!faces().of(face).load(data, size))
        debuglog::line("font: " + name + " is unreadable; text shows as boxes");
}

void provideFallbackFont(FallbackFontSource source) {
    Fallback& fallback = faces().fallback;
    fallback.font.reset();
    fallback.bytes.clear();
    fallback.tried = false;
    fallback.source = std::move(source);
}

bool fallbackFontLoaded() {
    return faces().fallback.font != nullptr;
}

const Font& gameFont(FontFace face) {
    return faces().of(face);
}

}  // namespace engine
