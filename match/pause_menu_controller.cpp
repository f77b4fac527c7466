/*
 * Each press changes the stored setting first and then shows the new value on its control, so the
 * panel follows the settings and keeps no copy of its own.
 */
#include "match/pause_menu_controller.hpp"

#include <string>

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "profile/player_controller.hpp"
#include "profile/preferences.hpp"

void PauseMenuController::Start() {
    // Nothing is played for a switch that is on, so its picture has to begin in the on state.
    if (!PlayerController::musicON) play(0, "Toggle_Disabled_Idle");
    if (!PlayerController::effectsON) play(1, "Toggle_Disabled_Idle");
    showSpeed();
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

void PauseMenuController::OnSpeedButtonPressed() {
    Preferences::gameSpeed = nextGameSpeed(Preferences::gameSpeed);
    Preferences::Save();
    showSpeed();
    // Without a match the new speed is still stored, saved and shown.
    if (match) match->applyGameSpeed();
}

void PauseMenuController::showSpeed() {
    if (speedText)
        speedText->text = texts::text(
            "pause.speed", {{"speed", texts::text(speedTextKey(Preferences::gameSpeed))}});
}
