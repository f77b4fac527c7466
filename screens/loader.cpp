/*
 * Fills the player profile on creation and, once started, opens the menu after a delay.
 */
#include "screens/loader.hpp"

#include "match/match_record.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"

void Loader::Awake() {
    PlayerController::avatars.assign(avatarsToLoad.begin(), avatarsToLoad.end());
    // Sized by the pictures: with 5 avatars and 3 flags, entries 3 and 4 stay false and the loop
    // below stops at 3.
    PlayerController::isMale.assign(avatarsToLoad.size(), false);
    if (isMale.size() < avatarsToLoad.size())
        debuglog::line("Loader: fewer male flags than avatars; the rest count as women");
    for (size_t i = 0; i < avatarsToLoad.size() && i < isMale.size(); ++i)
        PlayerController::isMale[i] = isMale[i];
    PlayerController::LoadPlayer();
    MatchRecord::removeInterruptedSave();
}

void Loader::Start() {
    invoke("LoadMenu", kMenuDelay, [this] { LoadMenu(); });
}

void Loader::LoadMenu() {
    loadScene("MainMenu");
}
