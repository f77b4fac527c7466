#include "app/web/debug_hook.hpp"

#include <emscripten.h>

#include <optional>
#include <string>

#include "app/web/browser_game.hpp"
#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "platform/device.hpp"
#include "platform/web/save_folder.hpp"
#include "platform/web/web_device.hpp"
#include "rules/notation.hpp"

namespace debughook {
namespace {

// Not owned: the game must outlive every call the page makes through the hook.
BrowserGame* attached = nullptr;
// Each successful query overwrites the pair, so it must be read before the next one.
float point[2];  // the last answer of a position query, read by the page

// clang-format off
EM_JS(void, js_install_debug_hook, (), {
    // The game answers from the canvas's corner; the page may place the canvas
    // inside the safe area, away from its own corner.
    const at = (found) => {
        if (!found) return null;
        const point = Module._checkers_debug_point() >> 2;
        const box = Module.canvas.getBoundingClientRect();
        return { x: box.left + HEAPF32[point], y: box.top + HEAPF32[point + 1] };
    };
    window.checkersDebug = Object.freeze({
        scene: () => UTF8ToString(Module._checkers_debug_scene()),
        framesDrawn: () => Module._checkers_debug_frames_drawn(),
        asleep: () => Module._checkers_debug_asleep() !== 0,
        nextFrameIn: () => Module._checkers_debug_next_frame_in(),
        firstFrameMs: () => { const ms = Module._checkers_debug_first_frame_ms(); return ms < 0 ? null : ms; },
        frameStats: () => ({
            count: Module._checkers_debug_frame_count(),
            worstMs: Module._checkers_debug_frame_worst_ms(),
            meanMs: Module._checkers_debug_frame_mean_ms(),
        }),
        resetFrameStats: () => { Module._checkers_debug_reset_frame_stats(); },
        centreOf: (name) => {
            const length = lengthBytesUTF8(String(name)) + 1;
            const text = _malloc(length);
            stringToUTF8(String(name), text, length);
            const found = Module._checkers_debug_centre_of(text);
            _free(text);
            return at(found);
        },
        squareCentre: (n) => at(Module._checkers_debug_square_centre(n | 0)),
        syncCount: () => Module._checkers_debug_sync_count(),
        storageMode: () => UTF8ToString(Module._checkers_debug_storage_mode()),
        playerSide: () => { const side = UTF8ToString(Module._checkers_debug_player_side()); return side === "" ? null : side; },
        language: () => UTF8ToString(Module._checkers_debug_language()),
    });
});
// clang-format on

// A screen pixel (bottom-left origin) as a CSS pixel from the canvas's top left.
int answer(engine::Vec2 screen) {
    // At a ratio of 3 on a screen 1920 pixels high, (540, 1800) becomes (180, 40): y is flipped
    // before it is scaled.
    const float ratio = web::canvasPixelRatio();
    point[0] = screen.x / ratio;
    point[1] = (static_cast<float>(device().screenHeight()) - screen.y) / ratio;
    return 1;
}

// A UI object's rectangle is already in screen pixels; anything else is projected from its world
// position, which needs a main camera.
std::optional<engine::Vec2> screenCentreOf(engine::Engine& engine, const std::string& name) {
    engine::GameObject* object = engine.find(name);
    if (object == nullptr) return std::nullopt;
    if (engine::RectTransform* rect = object->rect()) return rect->screenRect().center();
    const engine::Camera* camera = engine.mainCamera();
    if (camera == nullptr) return std::nullopt;
    return camera->worldToScreenPoint(object->position());
}

// The engine, once the open scene has started (and so has been drawn): until
// then its objects stand as laid out, and the hook reports nothing of it.
engine::Engine* startedEngine() {
    if (attached == nullptr || !attached->engine().sceneStarted()) return nullptr;
    return &attached->engine();
}

GameLogic* startedMatch() {
    engine::Engine* engine = startedEngine();
    return engine != nullptr ? engine->findComponent<GameLogic>() : nullptr;
}

}  // namespace

void attach(BrowserGame& game) {
    attached = &game;
    js_install_debug_hook();
}

}  // namespace debughook

using debughook::attached;
using debughook::startedEngine;
using debughook::startedMatch;

extern "C" {

EMSCRIPTEN_KEEPALIVE float* checkers_debug_point() {
    return debughook::point;
}

// The code of the language the game speaks ("en", "de").
EMSCRIPTEN_KEEPALIVE const char* checkers_debug_language() {
    static std::string code;
    code = std::string(texts::language().code);
    return code.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* checkers_debug_scene() {
    static std::string name;
    name = startedEngine() != nullptr ? startedEngine()->sceneName() : std::string();
    return name.c_str();
}

// Returned as a double because a 64-bit integer does not reach JavaScript as a plain number;
// counts stay exact up to 2^53.
EMSCRIPTEN_KEEPALIVE double checkers_debug_frames_drawn() {
    return attached ? static_cast<double>(attached->app().framesDrawn()) : 0;
}

// The loop has stopped asking for animation frames: nothing moves.
EMSCRIPTEN_KEEPALIVE int checkers_debug_asleep() {
    return attached && attached->asleep() ? 1 : 0;
}

// Seconds until the engine next needs a frame; Infinity while only input can
// change anything.
EMSCRIPTEN_KEEPALIVE double checkers_debug_next_frame_in() {
    return attached ? attached->engine().nextFrameIn() : 0;
}

EMSCRIPTEN_KEEPALIVE double checkers_debug_first_frame_ms() {
    return attached ? attached->firstFrameMs() : -1;
}

EMSCRIPTEN_KEEPALIVE double checkers_debug_frame_count() {
    return attached ? static_cast<double>(attached->frameStats().count) : 0;
}

EMSCRIPTEN_KEEPALIVE double checkers_debug_frame_worst_ms() {
    return attached ? attached->frameStats().worstMs : 0;
}

EMSCRIPTEN_KEEPALIVE double checkers_debug_frame_mean_ms() {
    return attached ? attached->frameStats().meanMs() : 0;
}

// Replacing the whole struct restarts count, worst and total together, and the mean reads 0 until
// the next frame is added.
EMSCRIPTEN_KEEPALIVE void checkers_debug_reset_frame_stats() {
    if (attached) attached->frameStats() = {};
}

EMSCRIPTEN_KEEPALIVE int checkers_debug_centre_of(const char* name) {
    engine::Engine* engine = startedEngine();
    if (engine == nullptr) return 0;
    const auto centre = debughook::screenCentreOf(*engine, name);
    return centre ? debughook::answer(*centre) : 0;
}

// Squares in the standard numbering, 1 at the top left of the player's view.
EMSCRIPTEN_KEEPALIVE int checkers_debug_square_centre(int number) {
    if (number < 1 || number > 32) return 0;
    GameLogic* match = startedMatch();
    if (match == nullptr || match->cam == nullptr) return 0;
    const engine::Vec2 centre = GameLogic::squareCentre(squareCoord(number));
    return debughook::answer(match->cam->worldToScreenPoint({centre.x, centre.y, 0}));
}

// The colour the player has in the match shown ("white" or "black"; the
// player's pieces are at the bottom either way), empty with no match.
EMSCRIPTEN_KEEPALIVE const char* checkers_debug_player_side() {
    GameLogic* match = startedMatch();
    if (match == nullptr) return "";
    return match->playerChoosesBlack ? "black" : "white";
}

EMSCRIPTEN_KEEPALIVE int checkers_debug_sync_count() {
    return web::completedSyncs();
}

EMSCRIPTEN_KEEPALIVE const char* checkers_debug_storage_mode() {
    return web::storageModeName(web::storageMode());
}
}
