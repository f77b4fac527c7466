#include "match/pause_menu_controller.hpp"

#include "profile/player_controller.hpp"

void PauseMenuController::Start() {
    if (!PlayerController::musicON) play(0, "Toggle_Disabled_Idle");
    if (!PlayerController::effectsON) play(1, "Toggle_Disabled_Idle");
}

void PauseMenuController::OnSoundButtonPressed() {
    PlayerController::musicON = !PlayerController::musicON;
    play(0, PlayerController::musicON ? "Toggle_Enabled" : "Toggle_Disabled");
}

void PauseMenuController::OnEffectsButtonPressed() {
    PlayerController::effectsON = !PlayerController::effectsON;
    play(1, PlayerController::effectsON ? "Toggle_Enabled" : "Toggle_Disabled");
}

void PauseMenuController::play(size_t which, const char* state) {
    if (ToggleAnimations[which]) ToggleAnimations[which]->play(state);
}
