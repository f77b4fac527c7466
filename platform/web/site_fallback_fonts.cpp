/*
 * Offers the engine six font files of the site as fallback sources, each with a test of the
 * characters it may have. When the engine reads a source, its deliver callback is filed in
 * downloads under a new number and the script fetches the file. The bytes return through
 * checkers_font_arrived, which finds the callback by that number, hands them over and then wakes
 * the loop through onArrival. A failed fetch takes the same path with no bytes.
 */
#include "platform/web/site_fallback_fonts.hpp"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/game_fonts.hpp"

namespace web {
namespace {

// The ranges each font has (web/browser_build.cmake), as first and last of each.
constexpr char32_t kScriptFontRanges[] = {CHECKERS_SCRIPT_FONT_RANGES};
constexpr char32_t kWholeFontRanges[] = {CHECKERS_WHOLE_FONT_RANGES};
constexpr char32_t kHangulFontRanges[] = {CHECKERS_HANGUL_FONT_RANGES};
constexpr char32_t kHanFontRanges[] = {CHECKERS_HAN_FONT_RANGES};

// Both ends of a range count: with the pair 0x41, 0x5A, the character 0x5A is inside and 0x5B is
// not.
template <size_t N>
bool inRanges(const char32_t (&ranges)[N], char32_t c) {
    // With an odd count the last pass would read one element past the array.
    static_assert(N % 2 == 0, "the ranges come in pairs");
    for (size_t i = 0; i < N; i += 2)
        if (c >= ranges[i] && c <= ranges[i + 1]) return true;
    return false;
}

bool inScriptFont(char32_t c) {
    return inRanges(kScriptFontRanges, c);
}

bool inWholeFont(char32_t c) {
    return inRanges(kWholeFontRanges, c);
}

bool inHangulFont(char32_t c) {
    return inRanges(kHangulFontRanges, c);
}

bool inHanFont(char32_t c) {
    return inRanges(kHanFontRanges, c);
}

// An entry lives from the read until its fetch ends, well or badly.
std::map<int, engine::FallbackFontSource::Deliver> downloads;
int lastDownload = 0;
std::function<void()> onArrival;

// clang-format off
// The bytes go to the game through its heap; a failed fetch (offline before the
// service worker kept the file, or a host without it) hands over none. The page
// may have started the fetch already, for the language it opens in (page.js).
EM_JS(void, js_fetch_font, (const char* path, int download), {
    const url = UTF8ToString(path);
    const hand = (bytes) => {
        const at = bytes.length > 0 ? _malloc(bytes.length) : 0;
        if (at) HEAPU8.set(bytes, at);
        Module._checkers_font_arrived(download, at, at ? bytes.length : 0);
        if (at) _free(at);
    };
    const early = Module.earlyFonts && Module.earlyFonts[url];
    if (early) delete Module.earlyFonts[url];
    (early || (Module.fetchFont ? Module.fetchFont(url) : fetch(url)))
        .then((response) => {
            if (!response.ok) throw new Error("HTTP " + response.status);
            return response.arrayBuffer();
        })
        .then((buffer) => hand(new Uint8Array(buffer)))
        .catch((error) => {
            console.warn("font: " + url + " could not be fetched: " + error.message);
            hand(new Uint8Array(0));
        });
});
// clang-format on

engine::FallbackFontSource siteFont(const char* path, std::optional<engine::FontFace> face,
                                    std::function<bool(char32_t)> mayHave) {
    // The lambda keeps the bare pointer, so path must outlive the source; the callers below pass
    // string literals.
    return {.name = path,
            .read =
                [path](engine::FallbackFontSource::Deliver deliver) {
                    // Filed before the fetch starts, so the arrival finds it. The first download
                    // gets number 1.
                    downloads[++lastDownload] = std::move(deliver);
                    js_fetch_font(path, lastDownload);
                },
            .face = face,
            .mayHave = std::move(mayHave)};
}

}  // namespace

void provideSiteFallbackFonts(std::function<void()> arrived) {
    onArrival = std::move(arrived);
    // The DejaVu cuts come as regular and bold pairs sharing one range test; the hangul and Han
    // files have a single file each and so name no face.
    engine::provideFallbackFonts(
        {siteFont("fonts/DejaVuSans-LatinGreekCyrillic.ttf", engine::FontFace::Regular,
                  inScriptFont),
         siteFont("fonts/DejaVuSans-Bold-LatinGreekCyrillic.ttf", engine::FontFace::Bold,
                  inScriptFont),
         siteFont("fonts/DejaVuSans.ttf", engine::FontFace::Regular, inWholeFont),
         siteFont("fonts/DejaVuSans-Bold.ttf", engine::FontFace::Bold, inWholeFont),
         siteFont("fonts/DroidSansFallback-Hangul.ttf", std::nullopt, inHangulFont),
         siteFont("fonts/DroidSansFallback-HanKana.ttf", std::nullopt, inHanFont)});
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void checkers_font_arrived(int download, const uint8_t* bytes,
                                                           int size) {
    auto it = web::downloads.find(download);
    // A number already used up is ignored: the script's catch also covers its own handover, so an
    // error thrown there leads to a second call.
    if (it == web::downloads.end()) return;
    // Taken out of the map before it is called, so a deliver that starts another read finds the
    // map in order.
    const engine::FallbackFontSource::Deliver deliver = std::move(it->second);
    web::downloads.erase(it);
    // The bytes are copied because the script frees its buffer as soon as this call returns; a
    // size of 0 gives an empty vector.
    deliver(std::vector<uint8_t>(bytes, bytes + std::max(size, 0)));
    if (web::onArrival) web::onArrival();
}
