// The game in the browser. main() only opens the save folder; the game starts
// when IndexedDB has been read into it (and the reminders' list beside it), and from then on the
// browser calls one frame per animation frame while anything moves (BrowserGame sleeps while
// nothing does). The page (web/page.js) calls the exported functions below
// for its life cycle and to wake the loop after it changed something.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/web/browser_game.hpp"
#include "app/web/debug_hook.hpp"
#include "platform/log.hpp"
#include "platform/web/save_folder.hpp"
#include "platform/web/worker_reminders.hpp"
#include "screens/game_language.hpp"

namespace {

std::unique_ptr<BrowserGame> game;

// The language the page was opened in by its address (?lang=CODE), for trying a
// language on a device set to another; empty without one.
// clang-format off
EM_JS(char*, js_address_language, (), {
    const code = new URLSearchParams(location.search).get("lang") || "";
    const length = lengthBytesUTF8(code) + 1;
    const text = _malloc(length);
    stringToUTF8(code, text, length);
    return text;
});
// clang-format on

// clang-format off
EM_JS(void, js_game_quit, (), {
    if (Module.onGameQuit) Module.onGameQuit();
});
// clang-format on

void step() {
    if (game->frame(emscripten_get_now())) {
        game->sleepIfStill();
        return;
    }
    emscripten_cancel_main_loop();
    web::syncSaveFolder();
    js_game_quit();
}

void start() {
    char* addressLanguage = js_address_language();
    setSessionLanguage(addressLanguage);
    free(addressLanguage);
    game = std::make_unique<BrowserGame>();
    if (!game->open()) {
        debuglog::line("web: the game cannot draw in this browser");
        return;
    }
    debughook::attach(*game);
    emscripten_set_main_loop(step, 0, false);
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void checkers_page_hidden() {
    if (game) game->pageHidden();
}

EMSCRIPTEN_KEEPALIVE void checkers_page_shown() {
    if (game) game->pageShown();
}

// The page changed something the screen shows (the keyboard's text box), or a
// due time came: the next animation frame runs a frame.
EMSCRIPTEN_KEEPALIVE void checkers_wake() {
    if (!game) return;
    game->engine().requestFrame();
    game->wake();
}
}

// The game starts once its files are in the folder and it knows which
// reminders the service worker showed while it was closed.
int main() {
    web::openSaveFolder([] { web::readRemindersShownWhileAway(start); });
    return 0;
}
