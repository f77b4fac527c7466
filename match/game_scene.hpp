#pragma once
// The match screen "GameScene" for a portrait phone (1080 x 1920 reference canvas):
// the board centred on the world origin with the side areas above and below it, the
// opponent's bar at the top (menu button, avatar, name, stars, captures) and the
// player's at the bottom (avatar, name, captures, undo button), and the panels:
// pause with the sound switches, the two draw panels, the rewarded-video prompt and
// the end panel. Pictures and sounds come from the engine's assets by name. On a
// screen wider than high (a phone on its side, a desktop window) the board takes the
// whole height, each bar and side area stands beside it, and the tall panels are
// laid out wide; a turn of the screen moves everything at once (arrangement.hpp).

#include "platform/engine/scene.hpp"

class GameLogic;

inline constexpr int kGameSceneIndex = 2;
inline constexpr const char* kGameSceneName = "GameScene";

// Builds the scene and returns its controller (tests and tools reach it this way
// too, through engine.findComponent<GameLogic>()).
GameLogic* layoutGameScene(engine::Scene& scene);
