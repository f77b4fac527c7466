// The match screen opened for a game pasted in the main menu: the board, the theme
// and the game's own names, with the review over it at the game's start. No match
// starts, none resumes and nothing is stored; leaving the review goes back to the
// main menu.

#include "content/content.hpp"
#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/pasted_game.hpp"
#include "match/square_numbers.hpp"
#include "profile/player_controller.hpp"
#include "rules/position.hpp"

namespace {

// A name the game leaves untold is the side's colour.
std::string sideName(const PastedGame& pasted, int32_t team) {
    const std::string& name = pasted.names[static_cast<size_t>(team)];
    if (!name.empty() && name != "?") return name;
    return texts::text(team == kWhite ? "paste.white" : "paste.black");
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
    // Neither side is the player: both are named by the game and neither wears the
    // profile's face. The player's bar steps aside for the review, which names the
    // bottom side itself.
    const Image* neutral = engine().assets().picture(content::kNeutralAvatarName);
    if (profilePicture) profilePicture->picture = neutral;
    if (opponentPicture) opponentPicture->picture = neutral;
    const std::string bottomName = sideName(pasted, pasted.bottomTeam);
    if (playerName) playerName->text = bottomName;
    if (opponentName) opponentName->text = sideName(pasted, 1 - pasted.bottomTeam);

    setStartingPosition(board, menInfo, sides());
    createPieceObjects();
    if (boardRenderer && theme < boardSprite.size()) boardRenderer->picture = boardSprite[theme];
    adjustCam();
    adjustBGImage();
    showSquareNumbers();
    if (playerTurnText) playerTurnText->setActive(false);
    if (opponentThinkingText) opponentThinkingText->setActive(false);
    if (!review) return;
    review->open(pasted.replay, pasted.bottomTeam, 0, nullptr,
                 [this] { engine().loadScene(kMainMenuScene); });
    review->nameBottomSide(bottomName, neutral);
}
