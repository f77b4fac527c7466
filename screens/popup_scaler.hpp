#pragma once
// Holds the pop-ups of a screen for a layout that wants to scale them to the
// device. The canvas already scales every screen from its portrait reference,
// so the helper takes no action when its screen starts.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

class PopupScaler : public engine::Controller {
  public:
    std::vector<engine::GameObject*> PopUps;

    void Start() override {}
};
