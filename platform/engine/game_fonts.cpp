#include "platform/engine/game_fonts.hpp"

#include <memory>

#include "platform/log.hpp"

namespace engine {

namespace {

// A fallback and the bytes it reads from, loaded on first demand.
struct Fallback {
    FallbackFontSource source;
    bool tried = false;
    std::vector<uint8_t> bytes;
    std::unique_ptr<Font> font;

    const Font* get(const std::function<const Font*()>& next) {
        if (!tried) load(next);
        return font.get();
    }

    void load(const std::function<const Font*()>& next) {
        tried = true;
        if (!source.read) return;
        bytes = source.read();
        auto candidate = std::make_unique<Font>();
        if (bytes.empty() || !candidate->load(bytes.data(), bytes.size())) {
            debuglog::line("font: the fallback font " + source.name +
                           " is missing or unreadable; the characters it would draw show as boxes");
            bytes.clear();
            return;
        }
        candidate->setFallback(next);
        font = std::move(candidate);
    }
};

struct Faces {
    Font regular, bold;
    std::vector<Fallback> fallbacks;

    Faces() {
        for (Font* face : {&regular, &bold}) face->setFallback(link(0));
    }
    Font& of(FontFace face) { return face == FontFace::Bold ? bold : regular; }

    // The fallback at `index`, or past one that cannot be read, the next that can.
    std::function<const Font*()> link(size_t index) {
        return [this, index]() -> const Font* {
            for (size_t i = index; i < fallbacks.size(); ++i)
                if (const Font* font = fallbacks[i].get(link(i + 1))) return font;
            return nullptr;
        };
    }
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

void provideFallbackFonts(std::vector<FallbackFontSource> sources) {
    std::vector<Fallback>& fallbacks = faces().fallbacks;
    fallbacks.clear();
    for (FallbackFontSource& source : sources) {
        Fallback& fallback = fallbacks.emplace_back();
        fallback.source = std::move(source);
    }
}

size_t fallbackFontsLoaded() {
    size_t loaded = 0;
    for (const Fallback& fallback : faces().fallbacks) loaded += fallback.font ? 1 : 0;
    return loaded;
}

const Font& gameFont(FontFace face) {
    return faces().of(face);
}

}  // namespace engine
