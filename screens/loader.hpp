#pragma once
// The loading screen's controller, the entry of the app. As soon as it is
// created it fills the profile's avatar tables from its own and loads the
// player save file; when its screen starts it opens the main menu one second
// later. Nothing else reads the profile before this has run: the layout creates
// the loader before the persistent objects (layoutLoader, scene_list.hpp), so
// the music player already knows at its creation whether music is on.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/image.hpp"

class Loader : public engine::Controller {
  public:
    static constexpr float kMenuDelay = 1.0f;  // seconds

    // Every avatar picture, in index order, and per picture whether it shows a man.
    std::vector<const Image*> avatarsToLoad;
    std::vector<bool> isMale;

    void Awake() override;
    void Start() override;
    void LoadMenu();
};
