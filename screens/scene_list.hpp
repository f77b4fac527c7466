#pragma once
// The game's scenes and the layout function of each screen.
//
// registerGameScenes registers every scene of kGameScenes with the engine; the
// app calls it once and opens scene 0, the loading screen. The loading screen
// also creates the persistent objects (progress store, music player, adverts,
// analytics, notifications) on the backends given here, which must outlive
// the engine.
//
// A screen joins the game with two lines here, added once its layout function
// exists: the function's declaration below, and its row in kGameScenes.
// Numbers are fixed: 0 the loader, 1 "MainMenu", 2 "GameScene", 3 "Store",
// 4 "Settings", 5 "DailyReward", 6 "ProfileSetup". A panel that lives on
// another screen (the statistics panel on the main menu) is not a scene.

#include <array>
#include <string_view>

#include "match/game_scene.hpp"
#include "platform/engine/scene.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine
struct ServiceBackends;

void registerGameScenes(engine::Engine& engine, const ServiceBackends& backends);

// Scene 0. It takes the backends of the persistent objects it creates.
void layoutLoader(engine::Scene& scene, const ServiceBackends& backends);

// The other screens' layout functions, one line each. The match screen's
// layout is declared in match/game_scene.hpp.
void layoutMainMenu(engine::Scene& scene);
void layoutSettings(engine::Scene& scene);
void layoutProfileSetup(engine::Scene& scene);
void layoutDailyReward(engine::Scene& scene);
void layoutStore(engine::Scene& scene);

struct SceneRow {
    int number;
    std::string_view name;
    void (*layout)(engine::Scene& scene);
};

inline constexpr std::array kGameScenes{
    SceneRow{1, "MainMenu", layoutMainMenu},
    SceneRow{kGameSceneIndex, kGameSceneName, [](engine::Scene& scene) { layoutGameScene(scene); }},
    SceneRow{3, "Store", layoutStore},
    SceneRow{4, "Settings", layoutSettings},
    SceneRow{5, "DailyReward", layoutDailyReward},
    SceneRow{6, "ProfileSetup", layoutProfileSetup},
};
