#pragma once
// The settings' way to install the game as an app of its own, as the device
// offers it: an INSTALL button that opens the browser's own prompt or, on an
// iPhone, which has no prompt, a line saying how to add the game from the Share
// menu. Neither shows where the device offers nothing: the desktop, or a game
// already running installed. A browser makes its offer when it likes and takes
// it back once used, so the view follows the device every frame.
//
// The layout sets the references and `arrangeRow`, which lays out the row that
// the button joins with or without it.

#include <functional>
#include <optional>

#include "platform/device.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

class InstallOfferView : public engine::Controller {
  public:
    engine::GameObject* installButton = nullptr;
    engine::GameObject* homeScreenLine = nullptr;
    std::function<void(bool withButton)> arrangeRow;

    void Start() override { follow(); }
    void Update(float) override { follow(); }
    // The row is laid out anew for the screen's new shape.
    void OnScreenResize() override {
        shown_.reset();
        follow();
    }
    void InstallButtonCheck();

  private:
    void follow();
    std::optional<InstallOffer> shown_;
};
