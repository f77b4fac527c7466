/*
 * Asks SDL for the per-user folder, hands it to storage as the default, then frees the string,
 * which SDL allocates for the caller.
 */
#include "platform/sdl/preference_path.hpp"

#include <SDL.h>

#include <string>

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace sdl {

void usePreferencePath() {
    char* path = SDL_GetPrefPath("", "checkers");
    if (path == nullptr) {
        debuglog::line(std::string("storage: no per-user data folder from SDL: ") + SDL_GetError());
        return;
    }
    storage::setPlatformDefault(path);
    SDL_free(path);
}

}  // namespace sdl
