// The end panel: its slide in once the match is settled, putting it aside to see the
// final board and bringing it back, and a new match at once from it.

#include "match/game_logic.hpp"
#include "match/game_scene.hpp"
#include "match/two_player_match.hpp"
#include "profile/player_controller.hpp"
#include "services/notification_controller.hpp"

// The box slides in from the left over moveDuration while the backdrop darkens.
void GameLogic::advanceEndPanel(float dt) {
    moveTiming += dt;
    const bool done = moveDuration <= 0 || moveTiming >= moveDuration;
    const float t = done ? 1.0f : moveTiming / moveDuration;
    const float h = result && result->rect() ? result->rect()->height() : 0;
    const float shift = h * (1 - t);
    if (resultBox) {
        resultBox->offsetMin = {resultBoxOffsetMin.x - shift, resultBoxOffsetMin.y};
        resultBox->offsetMax = {resultBoxOffsetMax.x - shift, resultBoxOffsetMax.y};
    }
    if (engine::UiImage* backdrop = result ? result->get<engine::UiImage>() : nullptr)
        backdrop->color = {0, 0, 0, 0.6f * t};
    if (done) gameEnd = false;
}

// The panel goes aside to show the final board; a button brings it back.
void GameLogic::LookAtBoardClick() {
    if (!matchSettled) return;
    if (result) result->setActive(false);
    if (showResultButton) showResultButton->setActive(true);
}

void GameLogic::ShowResultClick() {
    if (showResultButton) showResultButton->setActive(false);
    if (result && matchSettled) result->setActive(true);
}

// A new match at once, at the same level and with the same colour, behind the same
// advert as CONTINUE.
void GameLogic::PlayAgainClick() {
    if (!matchSettled) return;
    askReminderLeave();
    if (twoPlayers) {
        TwoPlayerMatch::resume = false;
        showInterstitialThen([](engine::Engine& owner) { owner.loadScene(kGameSceneName); });
        return;
    }
    PlayerController::continuePreviousGame = false;
    PlayerController::ChangeOpponent();
    PlayerController::SavePlayer();
    showInterstitialThen([](engine::Engine& owner) { owner.loadScene(kGameSceneName); });
}

void GameLogic::ResultContinueClick() {
    if (matchSettled) askReminderLeave();
    ChangeToMenuScene();
}

// The player has just finished a match and tapped on: a moment the question of
// reminders makes sense, and an answer to it comes from a tap, as browsers want.
void GameLogic::askReminderLeave() {
    if (NotificationController* notifications = NotificationController::Instance())
        notifications->AskLeave(ReminderLeave::AfterMatch);
}
