// Undo takes back the last human turn together with the computer's reply, move by
// move, last first; the human then plays that turn again. Credits are few and are
// refilled by a rewarded video. The same history and a copy of the board are kept
// in the profile as the unfinished match, so a match can be resumed later.

#include <cstdlib>
#include <string>

#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/match_hint.hpp"
#include "match/two_player_match.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"

using engine::Vec3;

namespace {

// Puts one move back on the grids. A move that does not fit the position (the
// piece is not on its destination, the origin is taken, the captured piece is not
// off the board) leaves the grids untouched and gives false: a history that does
// not belong to the board must never corrupt it.
bool takeBack(Board& board, MenInfo& menInfo, const Move& move) {
    if (!isTeam(move.team) || !isStoneNumber(move.stone)) return false;
    const CellCoord o = move.origin;
    const CellCoord d = move.destination;
    if (!onBoard(o.x, o.y) || !onBoard(d.x, d.y)) return false;
    const int32_t distance = std::abs(d.x - o.x);
    if (std::abs(d.y - o.y) != distance || distance != (isJump(move) ? 2 : 1)) return false;
    if (board[d.x][d.y] != BoardCell{move.team, move.stone} || board[o.x][o.y] != BoardCell{})
        return false;
    const CellCoord m = jumpedSquare(move);
    const int32_t other = otherTeam(move.team);
    if (isJump(move) && (!isStoneNumber(move.stoneTaken) || board[m.x][m.y] != BoardCell{} ||
                         menInfo[other][move.stoneTaken].x != kNone))
        return false;

    board[d.x][d.y] = BoardCell{};
    board[o.x][o.y] = BoardCell{move.team, move.stone};
    Stone& piece = menInfo[move.team][move.stone];
    piece.x = o.x;
    piece.y = o.y;
    if (move.becameKing) piece.isKing = false;
    if (isJump(move)) {
        board[m.x][m.y] = BoardCell{other, move.stoneTaken};
        menInfo[other][move.stoneTaken].x = m.x;
        menInfo[other][move.stoneTaken].y = m.y;
    }
    return true;
}

// The whole group can be taken back from the current position.
bool groupFits(Board board, MenInfo menInfo, const std::vector<Move>& group) {
    for (auto it = group.rbegin(); it != group.rend(); ++it)
        if (!takeBack(board, menInfo, *it)) return false;
    return true;
}

}  // namespace

void GameLogic::UndoButtonClick() {
    // Nothing is taken back behind an open panel (or after the match has ended).
    if (showingUI) return;
    if (!twoPlayers && PlayerController::undoes == 0) {
        OpenRewardedPrompt();
        return;
    }
    if (!moveHistory->empty() && tappingTurn() && !movingStone && !multipleJumping) undone = true;
}

void GameLogic::undo() {
    // Only a whole turn with its reply, at rest, with a credit left; a history that
    // does not fit the board is left alone.
    if (moveHistory->empty() || !tappingTurn() || movingStone || multipleJumping) return;
    // Between two players an undo costs nothing and takes back the last turn alone.
    if (!twoPlayers && PlayerController::undoes == 0) return;
    const std::vector<Move> group = moveHistory->back();
    if (group.empty() || (!twoPlayers && group.size() < 2)) return;
    if (!groupFits(board, menInfo, group)) {
        debuglog::line(
            "match: the last turn of the history does not fit the board; nothing is undone");
        return;
    }

    // Every move of the group back on the grids and on screen, last first, so each
    // undoes the position its successor left.
    sendDesignEventToSdk(twoPlayers ? "TwoPlayersUndone" : "Undone");
    if (hint) hint->clear();
    hideHumanHighlights();
    for (auto it = group.rbegin(); it != group.rend(); ++it) takeBackShown(*it);
    // The side whose turn was taken back plays it again.
    if (twoPlayers) {
        playerTurn = group.front().team == player;
        opponentTurn = !playerTurn;
        turnBoardToMover();
    }

    // The human's turn starts afresh: its pieces are gathered again next frame.
    movingStone = givingInfo = choosingStone = choosingCell = false;
    collectingInfo = true;
    hideHumanHighlights();
    showSelectionRing(false);

    // The group leaves the history before the profile is written: the
    // history is the profile's own list, so saving first would store a turn that is
    // no longer on the board, and a later undo after a resume would corrupt it.
    if (!twoPlayers) --PlayerController::undoes;
    moveHistory->pop_back();
    record.rewindTo(Position{board, menInfo}, mover());
    currentTurn_.clear();
    markTurnsFromHistory();
    savePreviousGame();
    if (!twoPlayers) PlayerController::SavePlayer();
    UpdateUndo();
}

void GameLogic::takeBackShown(const Move& move) {
    takeBack(board, menInfo, move);
    const engine::Vec2 origin = squareCentre(move.origin);
    engine::GameObject*& shown = menList[move.team][move.stone];
    if (move.becameKing) {
        if (shown) destroy(shown);
        engine::GameObject* man = move.team == player ? playerMan : opponentMan;
        shown = man ? instantiate(*man, Vec3{origin.x, origin.y, 0}) : nullptr;
    } else if (shown) {
        shown->setPosition(Vec3{origin.x, origin.y, 0});
    }
    if (isJump(move)) {
        const int32_t other = otherTeam(move.team);
        const engine::Vec2 jumped = squareCentre(jumpedSquare(move));
        if (engine::GameObject* back = menList[other][move.stoneTaken]) {
            back->setPosition(Vec3{jumped.x, jumped.y, 0});
            back->setActive(true);
            if (auto* sprite = back->get<engine::Sprite>()) sprite->order = 0;
        }
        if (move.team == player)
            --opponentStonesTaken;
        else
            --playerStonesTaken;
        updatePoints();
    }
    originInt = move.origin;
    destinationInt = move.destination;
    updateMoves(board, menInfo, sides(), originInt, destinationInt);
    if (moveApplied) moveApplied(move);
}

void GameLogic::hideHumanHighlights() {
    for (int32_t i = 0; i < kStonesPerTeam; ++i) {
        removeHighlight(i);
        removeMoveHighlight(i);
    }
}

void GameLogic::UpdateUndo() {
    if (twoPlayers) {
        if (undoText) undoText->text = texts::text("match.undo");
        if (undoNText) undoNText->text.clear();
        if (undoButton) undoButton->interactable = true;
        return;
    }
    const uint8_t credits = PlayerController::undoes;
    if (credits > 0) {
        if (undoText) undoText->text = texts::text("match.undo");
        if (undoNText) undoNText->text = texts::number(credits);
        if (undoButton) undoButton->interactable = true;
        return;
    }
    const AdsController* ads = AdsController::Instance();
    if (undoButton) undoButton->interactable = ads && ads->RewardedReady();
    if (undoText) undoText->text = texts::text("match.watch");
    if (undoNText) undoNText->text = texts::text("match.ad");
}

void GameLogic::OpenRewardedPrompt() {
    showingUI = true;
    if (rewardedPrompt) rewardedPrompt->setActive(true);
}

void GameLogic::CloseRewardedPrompt() {
    if (rewardedPrompt) rewardedPrompt->setActive(false);
    resumeTurnLoop();
    UpdateUndo();
}

// A watched video sets the credits (it does not add to them). They are the
// player's from then on: the profile is written at once, with the match as it
// stands, so a reload or a close before the next move keeps them.
void GameLogic::UndoAdsReward() {
    const UltimateScript* progress = UltimateScript::Instance();
    PlayerController::undoes = progress && progress->isFirstTimePlaying ? 2 : 1;
    UpdateUndo();
    if (undoButton) undoButton->interactable = true;
    if (!matchSettled) savePreviousGame();
    PlayerController::SavePlayer();
}

// Out of credits the undo and hint buttons offer the video, so each follows the video's
// availability through the match, not only as it was when the match started.
void GameLogic::RewardedAvailabilityChanged() {
    UpdateUndo();
    if (hint) hint->UpdateHint();
}

void GameLogic::savePreviousGame() {
    // Between two players only whole turns are kept: a game left in the middle of a
    // capture chain goes on from the start of that turn.
    if (twoPlayers) {
        storedRecord_ = record;
        TwoPlayerMatch::storeUnfinished(record);
        return;
    }
    PlayerController::previousGameBoard = board;
    PlayerController::previousGameMenInfo = menInfo;
    PlayerController::previousGameBet = PlayerController::betAmount;
    PlayerController::previousGamePlayerChoseBlack = PlayerController::playerChoosesBlack;
    PlayerController::leftPreviousGame = true;
    // A turn left half-way (a capture chain) is kept with the rest.
    storedRecord_ = record;
    storedRecord_->addTurn(currentTurn_);
    storedRecord_->store();
}

// Only the time changes: the profile still holds the position the stored moves
// lead to, which a resume checks.
void GameLogic::OnApplicationPause(bool paused) {
    if (!paused || matchSettled || !storedRecord_) return;
    storedRecord_->playedSeconds = record.playedSeconds;
    if (twoPlayers)
        TwoPlayerMatch::storeUnfinished(*storedRecord_);
    else
        storedRecord_->store();
}
