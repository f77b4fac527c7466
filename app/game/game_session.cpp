#include "app/game/game_session.hpp"

#include <random>

#include "content/content.hpp"
#include "screens/scene_list.hpp"

GameSession::GameSession(std::optional<uint64_t> seed)
    : advertRandom_(seed ? *seed : std::random_device{}()), services_(advertRandom_) {
    if (seed) engine_.seedRandom(*seed);
    content::loadContent(engine_.assets());
    registerGameScenes(engine_, services_.backends());
    engine_.loadScene(0);
}
