/*
 * Runs the shared settings form as its own screen and, on leaving, reports the choices before
 * saving them.
 */
#include "screens/profile_setup.hpp"

#include "profile/player_controller.hpp"
#include "services/analytics_controller.hpp"

void ProfileSetup::Start() {
    startForm();
}

void ProfileSetup::Update(float dt) {
    updateCarousel(dt);
}

double ProfileSetup::nextChangeIn() const {
    return carouselChangeIn();
}

void ProfileSetup::LoadMainMenu() {
    // Must stay ahead of the name event and the save, which both depend on the name.
    takeUnconfirmedName();
    sendAvatarEvent(true);
    sendEffectsEvent(true);
    sendMusicEvent(true);
    sendStoneChoiceEvent(true);
    sendNameEventIfChanged();
    PlayerController::SavePlayer();
    sendDesignEventToSdk("ChangeToMenuFromSettings");
    loadScene("MainMenu");
}
