#pragma once
// The back key (Escape: the phone's back key and back gesture) by one rule on
// every screen: it closes the open panel nearest the top; with none open it
// takes the screen's own step back, to the screen before; only a screen with
// no step back of its own (the main menu) leaves the game then.
//
// A screen's layout adds one, after its controllers, and names its panels from
// the top down, each with what its own close control does:
//
//   auto* back = scene.create("BackSteps")->add<engine::BackSteps>();
//   back->panel(menu->helpPopUp, [menu] { menu->CloseHelpPopUp(); });
//   back->screenBack = [settings] { settings->LoadMainMenu(); };  // unset: back quits
//
// After every frame it tells the device whether the back key would stay in the
// game, so a browser page keeps a history entry for the back gesture just while
// it does.

#include <functional>
#include <vector>

#include "platform/engine/component.hpp"

namespace engine {

class BackSteps : public Component {
  public:
    // The screen's step back; unset, the back key leaves the game.
    std::function<void()> screenBack;

    // A panel of the screen, named after those that lie above it.
    void panel(GameObject* panel, std::function<void()> close);
    // What the back key does now.
    void stepBack();
    // Whether that stays in the game.
    bool canStepBack() const;

    void Update(float dt) override;

  private:
    struct Panel {
        GameObject* object;
        std::function<void()> close;
    };
    const Panel* openPanel() const;
    std::vector<Panel> panels_;
};

}  // namespace engine
