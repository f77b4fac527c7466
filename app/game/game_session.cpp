#include "app/game/game_session.hpp"

#include <random>

#include "ai/difficulty_setter.hpp"
#include "content/content.hpp"
#include "platform/sdl/fallback_font.hpp"
#include "profile/player_controller.hpp"
#include "screens/scene_list.hpp"

namespace {

uint64_t seedOrFresh(std::optional<uint64_t> seed) {
    return seed ? *seed : std::random_device{}();
}

}  // namespace

GameSession::GameSession(std::optional<uint64_t> seed, std::launch contentDrawing,
                         NotificationRelay* reminderRelay)
    : advertRandom_(seedOrFresh(seed)),
      services_(advertRandom_, {}, reminderRelay),
      profileRandom_(PlayerController::random),
      difficultyRandom_(DifficultySetter::random) {
    // Every draw of the game comes from the engine's one source, so a seed
    // replays the opponents and the difficulty's depths as well as the search.
    engine_.seedRandom(seedOrFresh(seed));
    PlayerController::random = &engine_.random();
    DifficultySetter::random = &engine_.random();
    // The window keeps what it shows as textures; the registry keeps the rest
    // only as recipes. What the loading screen does without is made while it shows.
    content::loadContent(engine_.assets(), contentDrawing, content::PictureMemory::DrawnWhenShown,
                         content::Arrival::FirstScreenFirst);
    sdl::provideSystemFallbackFont();
    registerGameScenes(engine_, services_.backends());
    engine_.loadScene(0);
}

GameSession::~GameSession() {
    PlayerController::random = profileRandom_;
    DifficultySetter::random = difficultyRandom_;
}
