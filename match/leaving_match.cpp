// Leaving the match for the main menu: SAVE & LEAVE of the pause panel stores the
// unfinished match first, CONTINUE of the end panel has nothing left to store; both
// save the profile and play the interstitial advert before the main menu opens.

#include "match/game_logic.hpp"
#include "profile/player_controller.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"

void GameLogic::SaveAndChangeToMenuScene() {
    sendDesignEventToSdk(twoPlayers ? "TwoPlayersLeaveGame" : "LeaveGame");
    savePreviousGame();
    ChangeToMenuScene();
}

void GameLogic::ChangeToMenuScene() {
    // Also after a game between two: the pause panel's sound switches live in the
    // profile (the stored computer match in it is written back as it was).
    PlayerController::SavePlayer();
    ShowInterstitial();
}

void GameLogic::ShowInterstitial() {
    showInterstitialThen([](engine::Engine& owner) { owner.loadScene(kMainMenuScene); });
}

void GameLogic::showInterstitialThen(std::function<void(engine::Engine&)> next) {
    // The advert may close after this screen has gone; the engine outlives both.
    engine::Engine* owner = &engine();
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        next(*owner);
        return;
    }
    ads->ShowInter(100, [owner, next = std::move(next)] { next(*owner); });
}
