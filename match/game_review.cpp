#include "match/game_review.hpp"

#include <algorithm>
#include <string>

#include "content/texts.hpp"
#include "match/board_message.hpp"
#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/match_hint.hpp"
#include "platform/engine/arrangement.hpp"
#include "platform/engine/game_object.hpp"
#include "rules/records.hpp"

void GameReview::open(const PdnReplay& replay, int32_t bottomTeam, size_t turn,
                      std::function<void()> onList, std::function<void()> onLeave) {
    replay_ = replay;
    bottomTeam_ = bottomTeam;
    onList_ = std::move(onList);
    onLeave_ = std::move(onLeave);
    if (!boardTaken_) hideMatch(true);
    boardTaken_ = true;
    gameObject()->setActive(true);
    if (movesButton) movesButton->gameObject()->setActive(onList_ != nullptr);
    if (bottomSide) bottomSide->setActive(false);
    layBottomSide();
    if (marks) marks->assignTeams(bottomTeam);
    show(turn);
}

void GameReview::nameBottomSide(const std::string& name, const Image* avatar) {
    if (!bottomSide) return;
    if (bottomName) bottomName->text = name;
    if (bottomAvatar && avatar) bottomAvatar->picture = avatar;
    bottomSide->setActive(true);
    layBottomSide();
}

// Upright the side shares the top row with the turn, which steps to the right for
// it; on its side it stands above the review, clear of the turn.
void GameReview::layBottomSide() {
    const bool named = bottomSide && bottomSide->activeSelf();
    const engine::Arrangement* arrangement = engine::ui::arrangementOf(gameObject());
    const bool sideways = arrangement && arrangement->sideways();
    if (bottomSideBacking) bottomSideBacking->setEnabled(sideways);
    if (turnText)
        turnText->horizontal = named && !sideways ? engine::HAlign::Right : engine::HAlign::Center;
}

bool GameReview::isOpen() const {
    return gameObject()->activeSelf();
}

// The list opens over the position shown, which stays on the board behind it.
void GameReview::MovesClick() {
    if (!onList_) {
        CloseClick();
        return;
    }
    gameObject()->setActive(false);
    if (onList_) onList_();
}

void GameReview::CloseClick() {
    handBack();
    if (onLeave_) onLeave_();
}

// The board is the match's again, as it was.
void GameReview::handBack() {
    gameObject()->setActive(false);
    if (!boardTaken_) return;
    boardTaken_ = false;
    clearPieces();
    if (marks) marks->clearAll();
    hideMatch(false);
    if (match) match->updatePoints();
}

const Position& GameReview::shownPosition() const {
    return shown_ == 0 ? replay_.start.position : replay_.turns[shown_ - 1].after;
}

namespace {

// The pieces of `team` gone from `position`: what the other side has taken.
int32_t takenFrom(const Position& position, int32_t team) {
    int32_t left = 0;
    for (const Stone& piece : position.menInfo[team])
        if (piece.x >= 0) ++left;
    return kStonesPerTeam - left;
}

}  // namespace

void GameReview::show(size_t turn) {
    shown_ = std::min(turn, replay_.turns.size());
    placePieces(shownPosition());
    // The top bar, in sight over the review, counts what its side had taken by then.
    if (match && match->opponentPointsText)
        match->opponentPointsText->text = std::to_string(takenFrom(shownPosition(), bottomTeam_));
    if (marks) marks->clearAll();
    if (shown_ > 0) markTurn(replay_.turns[shown_ - 1].played);
    if (turnText) {
        const std::string count = texts::text(
            "review.count", {{"turn", texts::number(static_cast<int64_t>(shown_))},
                             {"turns", texts::number(static_cast<int64_t>(replay_.turns.size()))}});
        turnText->text = shown_ == 0 ? texts::text("review.start") + "   " + count
                                     : replay_.turns[shown_ - 1].number + " " +
                                           replay_.turns[shown_ - 1].move + "   " + count;
    }
    const bool atStart = shown_ == 0;
    const bool atEnd = shown_ == replay_.turns.size();
    for (engine::Button* button : {startButton, backButton})
        if (button) button->interactable = !atStart;
    for (engine::Button* button : {forwardButton, endButton})
        if (button) button->interactable = !atEnd;
}

// The game's squares have White at the bottom; the match's board has the player's
// side there, so a match played as Black is seen turned round.
CellCoord GameReview::onBoard(CellCoord square) const {
    if (bottomTeam_ == kWhite) return square;
    return {kBoardSize - 1 - square.x, kBoardSize - 1 - square.y};
}

void GameReview::placePieces(const Position& position) {
    clearPieces();
    if (!match) return;
    for (int32_t team = 0; team < kTeamCount; ++team) {
        const bool players = team == match->player;
        for (const Stone& piece : position.menInfo[team]) {
            if (piece.x < 0) continue;
            engine::GameObject* original = piece.isKing
                                               ? (players ? match->playerKing : match->opponentKing)
                                               : (players ? match->playerMan : match->opponentMan);
            if (!original) continue;
            const engine::Vec2 at = GameLogic::squareCentre(onBoard({piece.x, piece.y}));
            pieces_.push_back(instantiate(*original, engine::Vec3{at.x, at.y, 0}));
        }
    }
}

void GameReview::markTurn(const Turn& turn) {
    if (!marks) return;
    for (size_t i = 0; i < turn.size(); ++i) {
        Move move = turn[i];
        move.origin = onBoard(move.origin);
        move.destination = onBoard(move.destination);
        marks->markMove(move, i == 0);
    }
}

void GameReview::clearPieces() {
    for (engine::GameObject* piece : pieces_) destroy(piece);
    pieces_.clear();
}

// The match's pieces, square highlights, ring and marks step aside for the review's,
// and its player's bar and UNDO for the review's controls.
void GameReview::hideMatch(bool hide) {
    if (!match) return;
    if (hide) {
        hiddenObjects_.clear();
        const auto stepAside = [this](engine::GameObject* object) {
            if (!object || !object->activeSelf()) return;
            object->setActive(false);
            hiddenObjects_.push_back(object);
        };
        for (const auto& team : match->menList)
            for (engine::GameObject* piece : team) stepAside(piece);
        for (const auto& column : match->glows)
            for (engine::GameObject* glow : column) stepAside(glow);
        stepAside(match->selectionRing);
        if (match->boardMessage) stepAside(match->boardMessage->gameObject());
        // The review's controls stand where the player's bar, HINT and UNDO are.
        if (match->undoButton) stepAside(match->undoButton->gameObject());
        if (match->hint && match->hint->hintButton)
            stepAside(match->hint->hintButton->gameObject());
        if (match->playerName) stepAside(match->playerName->gameObject()->parent());
    } else {
        for (engine::GameObject* object : hiddenObjects_) object->setActive(true);
        hiddenObjects_.clear();
    }
    if (match->lastTurnMarks) match->lastTurnMarks->setShown(!hide);
}
