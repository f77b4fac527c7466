#pragma once
// The loading screen's controller, the entry of the app. When its screen
// starts it fills the profile's avatar tables from its own, loads the player
// save file and opens the main menu one second later. Nothing else reads the
// profile before this has run; the persistent objects the menu needs are
// created on the same screen (layoutLoader, scene_list.hpp).

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/image.hpp"

class Loader : public engine::Controller {
public:
    static constexpr float kMenuDelay = 1.0f;  // seconds

    // Every avatar picture, in index order, and per picture whether it shows a man.
    std::vector<const Image*> avatarsToLoad;
    std::vector<bool> isMale;

    void Start() override;
    void LoadMenu();
};
