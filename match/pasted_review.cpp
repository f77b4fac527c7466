// The match screen opened for a game pasted in the main menu: the board, the theme
// and the game's own names, with the review over it at the game's start. No match
// starts, none resumes and nothing is stored; leaving the review goes back to the
// main menu.

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/pasted_game.hpp"
#include "match/square_numbers.hpp"
#include "profile/player_controller.hpp"
#include "rules/position.hpp"

namespace {

std::string nameOr(const std::string& name, const char* untoldKey) {
    return name.empty() || name == "?" ? texts::text(untoldKey) : name;
}

}  // namespace

void GameLogic::startPastedReview() {
    const PastedGame pasted = std::move(*PastedGame::pending);
    PastedGame::pending.reset();
    reviewingPasted = true;
    // The turn loop stands still for good and nothing counts as a match played.
    matchSettled = true;
    showingUI = true;
    waiting = false;
    if (result) result->setActive(false);
    if (rewardedPrompt) rewardedPrompt->setActive(false);
    if (pausePopUp) pausePopUp->setActive(false);
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(false);
    if (opponentRejectedTie) opponentRejectedTie->setActive(false);
    for (engine::UiImage* star : OpponentStars)
        if (star) star->gameObject()->setActive(false);

    theme = PlayerController::currentBoard;
    playerChoosesBlack = pasted.bottomTeam == kBlack;
    player = pasted.bottomTeam;
    opponent = 1 - player;
    chooseTemplates();
    showPlayers();  // the avatars; the names are the game's
    const int32_t top = 1 - pasted.bottomTeam;
    if (playerName) playerName->text = nameOr(pasted.names[pasted.bottomTeam], "paste.white");
    if (opponentName) opponentName->text = nameOr(pasted.names[top], "paste.black");

    setStartingPosition(board, menInfo, sides());
    createPieceObjects();
    if (boardRenderer && theme < boardSprite.size()) boardRenderer->picture = boardSprite[theme];
    adjustCam();
    adjustBGImage();
    showSquareNumbers();
    if (playerTurnText) playerTurnText->setActive(false);
    if (opponentThinkingText) opponentThinkingText->setActive(false);
    if (review)
        review->open(pasted.replay, pasted.bottomTeam, 0, nullptr,
                     [this] { engine().loadScene(kMainMenuScene); });
}
