#pragma once
// A pass-through screen: when it starts it opens the main menu at once, and it
// does nothing per frame. A screen that only has to reach the menu (a deep
// link, a restart) carries it.

#include "platform/engine/component.hpp"

class InitialScreen : public engine::Controller {
  public:
    void Start() override { loadScene("MainMenu"); }
};
