#pragma once
// One picture of the headless tour (`checkers --tour`): its file name and how to
// bring a game that has passed the loading screen into the state it shows.

#include <functional>
#include <string>

namespace engine {
class HeadlessDriver;
}

struct TourStep {
    std::string name;  // the picture's file name, without ".png"
    std::function<void(engine::HeadlessDriver&)> arrange;
};

// Opens a scene and runs `settleFrames` more frames, so that its start-up and
// any opening animation are over before the picture; a scene that does not
// open is a logged line.
void openSceneAndSettle(engine::HeadlessDriver& driver, const std::string& scene, int settleFrames);
