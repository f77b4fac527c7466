// A game between two people on one board. The turn loop plays both sides as it plays
// the human against the computer: gather the side's pieces, a tap on a piece and on
// its target, the slide, a capture chain; then, instead of the computer's reply, the
// other side's turn. What differs lives here: both names, the sides' colours, the
// game kept in a file of its own after every turn, an undo of one turn that costs
// nothing, a draw offered to the other player, a surrender by the side to move, and
// an end that counts the game and earns nothing.

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"
#include "rules/position.hpp"
#include "services/analytics_controller.hpp"

namespace {

// The next avatar of the table: the second player's, so the two bars differ.
const Image* secondAvatar() {
    const auto& avatars = PlayerController::avatars;
    if (avatars.empty()) return nullptr;
    return avatars[(PlayerController::avatarIndex + 1) % avatars.size()];
}

void setLabel(engine::GameObject* holder, const std::string& words) {
    if (!holder) return;
    if (auto* label = holder->get<engine::TextLabel>()) label->text = words;
}

}  // namespace

// The bar at the screen's foot shows the side playing up the screen.
void GameLogic::showTwoPlayerNames() {
    const auto& avatars = PlayerController::avatars;
    const Image* first = PlayerController::avatarIndex < avatars.size()
                             ? avatars[PlayerController::avatarIndex]
                             : nullptr;
    const bool turned = viewTurned();
    if (profilePicture) profilePicture->picture = turned ? secondAvatar() : first;
    if (opponentPicture) opponentPicture->picture = turned ? first : secondAvatar();
    if (playerName) playerName->text = TwoPlayerMatch::names[turned ? 1 : 0];
    if (opponentName) opponentName->text = TwoPlayerMatch::names[turned ? 0 : 1];
    updatePoints();
    // Nobody thinks at the top: its side is told its turn as the bottom's is.
    setLabel(opponentThinkingText, texts::text("match.your_turn"));
    for (engine::UiImage* star : OpponentStars)
        if (star) star->gameObject()->setActive(false);
}

bool GameLogic::viewTurned() const {
    return cam && cam->halfTurned;
}

void GameLogic::turnBoardToMover() {
    if (!twoPlayers || !cam) return;
    const bool turned = TwoPlayerMatch::turnBoard && opponentTurn;
    if (turned == cam->halfTurned) return;
    cam->halfTurned = turned;
    showTwoPlayerNames();
}

// A stored game keeps its colours; a new one gives the first player the colour the
// settings choose.
void GameLogic::chooseTwoPlayerSides() {
    resumedGame_.reset();
    if (TwoPlayerMatch::resume) resumedGame_ = TwoPlayerMatch::unfinished();
    TwoPlayerMatch::resume = false;
    if (resumedGame_) {
        playerChoosesBlack = resumedGame_->humanTeam == 1;
        return;
    }
    switch (PlayerController::stoneChoice) {
        case 1:
            playerChoosesBlack = true;
            break;
        case 2:
            playerChoosesBlack = random().value() < 0.5f;
            break;
        default:
            playerChoosesBlack = false;
            break;
    }
}

// The board is the record's end; the side to move is the one that did not play the
// last turn. The undo history is rebuilt from the record, a turn to a group.
void GameLogic::setUpTwoPlayerGame() {
    twoPlayerHistory_.clear();
    moveHistory = &twoPlayerHistory_;
    const std::optional<Position> end = resumedGame_ ? resumedGame_->endPosition() : std::nullopt;
    if (end) {
        record = std::move(*resumedGame_);
        board = end->board;
        menInfo = end->menInfo;
        const int32_t toMove =
            record.turns.empty() ? record.firstTeam : otherTeam(record.turns.back().front().team);
        playerTurn = toMove == player;
        opponentTurn = !playerTurn;
        for (const Turn& turn : record.turns) twoPlayerHistory_.push_back(turn);
        sendDesignEventToSdk("TwoPlayersGameContinued");
        return;
    }
    // Black moves first.
    playerTurn = playerChoosesBlack;
    opponentTurn = !playerChoosesBlack;
    setStartingPosition(board, menInfo, sides());
    record.begin(Position{board, menInfo}, player, playerChoosesBlack ? player : opponent,
                 device().localTicks());
    sendDesignEventToSdk("TwoPlayersGameStarted");
}

// The turn passes at once: the next player is already at the board.
void GameLogic::handOverTurn() {
    finishTurn();
    movingStone = false;
    playerTurn = !playerTurn;
    opponentTurn = !opponentTurn;
    collectingInfo = true;
    playerFirstMove = true;
    countCompletedTurn();
    savePreviousGame();
    checkDrawRules();
    if (!matchSettled) turnBoardToMover();
}

// By the rules a side that cannot move has lost, whether pieces are left or not.
void GameLogic::endBlockedTwoPlayerTurn() {
    const int32_t blocked = mover();
    playerTurn = opponentTurn = false;
    settle(resultAgainst(blocked));
}

void GameLogic::surrenderTwoPlayerTurn() {
    const int32_t surrendering = mover();
    sendDesignEventToSdk("TwoPlayersSurrendered");
    _isSurrendered = true;
    if (pausePopUp) pausePopUp->setActive(false);
    if (surrenderConfirm) surrenderConfirm->setActive(false);
    playerTurn = opponentTurn = false;
    settle(resultAgainst(surrendering));
}

// The side to move offers; the other player answers on the same panel the computer's
// offers use.
void GameLogic::offerDrawToOtherPlayer() {
    sendDesignEventToSdk("TwoPlayersDrawOffered");
    const int32_t offering = mover();
    const std::string& from = TwoPlayerMatch::names[offering == player ? 0 : 1];
    const std::string& to = TwoPlayerMatch::names[offering == player ? 1 : 0];
    if (drawOfferMessage)
        drawOfferMessage->text = texts::text("two.draw_offer", {{"from", from}, {"to", to}});
    showingUI = true;
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(true);
}

// Nothing to earn: the game is counted, the stored one goes, and the panel names
// the winner.
void GameLogic::settleTwoPlayers(Result outcome) {
    TwoPlayerMatch::finishGame();
    static const char* const kEvent[] = {"TwoPlayersGameEnded:BottomWon",
                                         "TwoPlayersGameEnded:TopWon", "TwoPlayersGameEnded:Draw"};
    sendDesignEventToSdk(kEvent[static_cast<int>(outcome)]);
    if (outcome == Result::Draw) {
        playEffect(loseSound);
    } else {
        playEffect(winSound);
        const std::string& winner = TwoPlayerMatch::names[outcome == Result::Win ? 0 : 1];
        if (winImage)
            setLabel(winImage->findChild("Title"), texts::text("two.wins", {{"name", winner}}));
        if (winImage) winImage->setActive(true);
        if (loseImage) loseImage->setActive(false);
    }
    if (ExpEarnedText) ExpEarnedText->gameObject()->setActive(false);
    if (LevelUpText) LevelUpText->setActive(false);
    showSummary(outcome);
}

std::string GameLogic::twoPlayerReasonWords(Result outcome) const {
    if (outcome == Result::Draw) return drawReasonWords();
    const int32_t loser = outcome == Result::Win ? opponent : player;
    const std::string& name = TwoPlayerMatch::names[loser == player ? 0 : 1];
    if (_isSurrendered) return texts::text("two.reason.surrendered", {{"name", name}});
    return texts::text(hasPieces(loser) ? "two.reason.no_moves" : "two.reason.no_pieces",
                       {{"name", name}});
}
