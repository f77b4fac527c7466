#include "platform/engine/game_fonts.hpp"

#include <memory>

#include "platform/log.hpp"

namespace engine {

namespace {

uint64_t arrivals = 0;

// A fallback and the bytes it reads from, asked for on first demand. Shared
// with its delivery, which may come after the fallbacks were replaced: it
// then fills a fallback nobody asks any more.
struct Fallback {
    enum class State { Unasked, Waiting, Ready, Missing };
    FallbackFontSource source;
    State state = State::Unasked;
    bool reading = false;  // inside source.read: a delivery now is no arrival
    std::vector<uint8_t> bytes;
    Font font;

    bool standsBehind(FontFace face) const { return !source.face || *source.face == face; }
    bool mayHave(char32_t c) const { return !source.mayHave || source.mayHave(c); }

    static void ask(const std::shared_ptr<Fallback>& self) {
        if (self->state != State::Unasked) return;
        self->state = State::Waiting;
        if (!self->source.read) {
            self->state = State::Missing;
            return;
        }
        std::weak_ptr<Fallback> weak = self;
        self->reading = true;
        self->source.read([weak](std::vector<uint8_t> delivered) {
            if (auto fallback = weak.lock()) fallback->take(std::move(delivered));
        });
        self->reading = false;
    }

    void take(std::vector<uint8_t> delivered) {
        if (state != State::Waiting) return;
        bytes = std::move(delivered);
        if (bytes.empty() || !font.load(bytes.data(), bytes.size())) {
            debuglog::line("font: the fallback font " + source.name +
                           " is missing or unreadable; the characters it would draw show as boxes");
            bytes.clear();
            state = State::Missing;
        } else {
            state = State::Ready;
        }
        // Boxes were drawn for what it has (or may have had) while it was on its way.
        if (!reading) ++arrivals;
    }
};

struct Faces {
    Font regular, bold;
    std::vector<std::shared_ptr<Fallback>> fallbacks;

    Faces() {
        regular.setFallback(chain(FontFace::Regular));
        bold.setFallback(chain(FontFace::Bold));
    }
    Font& of(FontFace face) { return face == FontFace::Bold ? bold : regular; }

    // The first fallback behind `face` that has the character. One still on its
    // way ends the search: it may have it, and those after it need not be read.
    std::function<const Font*(char32_t)> chain(FontFace face) {
        return [this, face](char32_t c) -> const Font* {
            for (const std::shared_ptr<Fallback>& fallback : fallbacks) {
                if (!fallback->standsBehind(face) || !fallback->mayHave(c)) continue;
                Fallback::ask(fallback);
                if (fallback->state == Fallback::State::Waiting) return nullptr;
                if (fallback->state == Fallback::State::Ready && fallback->font.hasGlyph(c))
                    return &fallback->font;
            }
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
    std::vector<std::shared_ptr<Fallback>>& fallbacks = faces().fallbacks;
    fallbacks.clear();
    for (FallbackFontSource& source : sources) {
        auto fallback = std::make_shared<Fallback>();
        fallback->source = std::move(source);
        fallbacks.push_back(std::move(fallback));
    }
}

size_t fallbackFontsLoaded() {
    size_t loaded = 0;
    for (const std::shared_ptr<Fallback>& fallback : faces().fallbacks)
        loaded += fallback->state == Fallback::State::Ready ? 1 : 0;
    return loaded;
}

uint64_t fontGeneration() {
    return arrivals;
}

const Font& gameFont(FontFace face) {
    return faces().of(face);
}

}  // namespace engine
