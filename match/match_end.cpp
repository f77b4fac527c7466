// The end of a match and what it earns: the result panel, experience and levels, the
// stake back on a draw, the difficulty step and statistics, analytics and a save.
// Around them the draw negotiation both ways and surrender.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "ai/difficulty_setter.hpp"
#include "content/texts.hpp"
#include "match/board_message.hpp"
#include "match/game_logic.hpp"
#include "match/match_hint.hpp"
#include "match/match_pdn.hpp"
#include "match/two_player_match.hpp"
#include "profile/experience.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/pdn_game.hpp"
#include "services/analytics_controller.hpp"

namespace {

int32_t toInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

std::string difficultyPart(const UltimateScript* progress) {
    return "Difficulty_" + std::to_string(progress ? progress->Difficulty : 0);
}

}  // namespace

bool GameLogic::anyMove(int32_t team) const {
    return std::any_of(menInfo[team].begin(), menInfo[team].end(),
                       [](const Stone& s) { return s.moves != 0; });
}

// The computer cannot move: a win while the human can, otherwise a win only when
// every computer piece is gone; two blocked sides draw.
void GameLogic::gameWin() {
    if (matchSettled) return;
    if (anyMove(player) ||
        (opponentStonesTaken == kStonesPerTeam && playerStonesTaken < kStonesPerTeam))
        settle(Result::Win);
    else
        gameDraw();
}

void GameLogic::gameLose() {
    if (matchSettled) return;
    if (anyMove(opponent) ||
        (playerStonesTaken == kStonesPerTeam && opponentStonesTaken < kStonesPerTeam))
        settle(Result::Lose);
    else
        gameDraw();
}

void GameLogic::gameDraw() {
    if (matchSettled) return;
    settle(Result::Draw);
}

void GameLogic::settle(Result outcome) {
    // The match stands still from now on: whatever panel was open closes.
    showingUI = true;
    matchSettled = true;
    settledAs_ = outcome;
    undone = false;
    if (hint) hint->endOfMatch();
    for (engine::GameObject* panel : {pausePopUp, rewardedPrompt, opponentOfferedDraw,
                                      opponentRejectedTie, selectionRing, surrenderConfirm})
        if (panel) panel->setActive(false);
    if (boardMessage) boardMessage->hide();

    // The end panel with this result's picture; advanceEndPanel slides it in over the
    // next frames.
    if (winImage) winImage->setActive(outcome == Result::Win);
    if (loseImage) loseImage->setActive(outcome == Result::Lose);
    if (tieImage) tieImage->setActive(outcome == Result::Draw);
    if (result) result->setActive(true);
    gameEnd = true;
    moveTiming = 0;
    if (twoPlayers) {
        settleTwoPlayers(outcome);
        return;
    }
    if (outcome == Result::Win) playEffect(winSound);
    if (outcome == Result::Lose) playEffect(loseSound);

    // A settled match is no longer one to resume: the stored match and its
    // record go. A draw returns the stake.
    PlayerController::leftPreviousGame = false;
    clearStoredHistory();
    MatchRecord::forget();
    if (outcome == Result::Draw) PlayerController::money += PlayerController::betAmount;

    // What the result earns, saved at once: the analytics events, the experience
    // and levels, the difficulty's step and the tier's statistics. Then the panel's
    // summary lines.
    sendResultEvents(outcome);
    static constexpr int32_t kExpEarned[] = {100, 10, 50};
    static constexpr float kExpMultiplier[] = {1.0f, 0.3f, 0.7f};
    _expEarned = kExpEarned[static_cast<int>(outcome)];
    _expMultiplier = kExpMultiplier[static_cast<int>(outcome)];
    CheckLevelCondition();
    DifficultySetter::SetDifficulty(outcome == Result::Win);
    DifficultySetter::SetGameStats(outcome == Result::Win    ? GameOutcome::Win
                                   : outcome == Result::Lose ? GameOutcome::Lose
                                                             : GameOutcome::Tie);
    PlayerController::SavePlayer();
    showSummary(outcome);

    // Counted after the save, so they reach the file with the next one: a win brings
    // the rating prompt a match nearer and counts in `experience` (matches won); a
    // player who has never won is reported at each loss.
    if (outcome == Result::Win) {
        if (PlayerController::willGiveFeedback && PlayerController::feedbackGameCount <= 2)
            ++PlayerController::feedbackGameCount;
        if (PlayerController::experience != std::numeric_limits<uint32_t>::max())
            ++PlayerController::experience;
    }
    if (outcome == Result::Lose && PlayerController::experience == 0)
        sendDesignEventToSdk("NeverWon");
}

void GameLogic::clearStoredHistory() {
    for (auto& group : PlayerController::prevGameMoveHist) group.clear();
    PlayerController::prevGameMoveHist.clear();
}

// The first match ever reports itself by name; later ones as progression.
void GameLogic::sendResultEvents(Result outcome) {
    UltimateScript* progress = UltimateScript::Instance();
    if (progress && progress->isFirstTimePlaying) {
        static const char* const kFirstGame[] = {"First Game Won", "First Game Lost",
                                                 "First Game Tie"};
        sendDesignEventToSdk(kFirstGame[static_cast<int>(outcome)]);
        progress->isFirstTimePlaying = false;
        return;
    }
    if (AnalyticsController* analytics = AnalyticsController::Instance())
        analytics->SendProgressionEvent(
            outcome == Result::Win ? ProgressionStatus::Complete : ProgressionStatus::Fail,
            "Normal Game", difficultyPart(progress), "", -1);
}

// The award grows with the difficulty and the level: base + S x L + the level term,
// computed in single precision and cut towards zero. At most two level-ups per call,
// and none past the highest level.
void GameLogic::CheckLevelCondition() {
    UltimateScript* progress = UltimateScript::Instance();
    if (!progress) return;
    const int64_t level = progress->PlayerLevel;
    const float levelTerm = _expMultiplier * static_cast<float>(level * level - 2 * level);
    const int32_t award =
        _isSurrendered
            ? 0
            : toInt32(_expEarned + progress->Difficulty * level + static_cast<int64_t>(levelTerm));
    progress->CurrentExp = toInt32(int64_t{progress->CurrentExp} + award);
    if (ExpEarnedText)
        ExpEarnedText->text = texts::text("end.experience", {{"xp", std::to_string(award)}});
    if (progress->CurrentExp < progress->MaxExpThisLevel || progress->PlayerLevel >= kHighestLevel)
        return;

    for (int levelUps = 0; levelUps < 2 && progress->CurrentExp >= progress->MaxExpThisLevel &&
                           progress->PlayerLevel < kHighestLevel;
         ++levelUps) {
        progress->PlayerLevel = toInt32(int64_t{progress->PlayerLevel} + 1);
        progress->CurrentExp = toInt32(int64_t{progress->CurrentExp} - progress->MaxExpThisLevel);
        progress->MaxExpThisLevel = maxExpOfLevel(progress->PlayerLevel);
    }
    sendDesignEventToSdk("Level_Up:" + std::to_string(progress->PlayerLevel));
    if (LevelUpText) {
        LevelUpText->setActive(true);
        if (auto* words = LevelUpText->get<engine::TextLabel>())
            words->text =
                texts::text("end.level_up_to", {{"level", texts::number(progress->PlayerLevel)}});
    }
}

// The panel's few lines under the result: why the match ended, then the moves
// played (a turn of each side to a move, as the move list numbers them), the
// pieces each side took and the time.
void GameLogic::showSummary(Result outcome) {
    if (resultReasonText) {
        resultReasonText->text =
            twoPlayers ? twoPlayerReasonWords(outcome) : resultReasonWords(outcome);
        resultReasonText->gameObject()->setActive(true);
    }
    if (showResultButton) showResultButton->setActive(false);
    if (!summaryText) return;
    const auto seconds = static_cast<int64_t>(record.playedSeconds);
    char clock[32];
    if (seconds >= 3600)
        std::snprintf(
            clock, sizeof clock, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    else
        std::snprintf(clock, sizeof clock, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    if (twoPlayers) {
        summaryText->text =
            texts::text("two.summary", {{"moves", texts::number(movesPlayed(record))},
                                        {"first", TwoPlayerMatch::names[0]},
                                        {"taken", texts::number(opponentStonesTaken)},
                                        {"second", TwoPlayerMatch::names[1]},
                                        {"lost", texts::number(playerStonesTaken)},
                                        {"time", clock}});
        return;
    }
    summaryText->text = texts::text("end.summary", {{"moves", texts::number(movesPlayed(record))},
                                                    {"taken", texts::number(opponentStonesTaken)},
                                                    {"lost", texts::number(playerStonesTaken)},
                                                    {"time", clock}});
}

std::string GameLogic::pdnResult() const {
    if (!settledAs_) return "*";
    switch (*settledAs_) {
        case Result::Win:
            return ::pdnResult(player);
        case Result::Lose:
            return ::pdnResult(opponent);
        case Result::Draw:
            break;
    }
    return ::pdnResult(std::nullopt);
}

// A side that cannot move has lost whether it has pieces left or not; which of the
// two tells the player how the game was won or lost.
std::string GameLogic::resultReasonWords(Result outcome) const {
    switch (outcome) {
        case Result::Win:
            return texts::text(hasPieces(opponent) ? "end.reason.computer_no_moves"
                                                   : "end.reason.computer_no_pieces");
        case Result::Lose:
            if (_isSurrendered) return texts::text("end.reason.surrendered");
            return texts::text(hasPieces(player) ? "end.reason.player_no_moves"
                                                 : "end.reason.player_no_pieces");
        case Result::Draw:
            break;
    }
    return drawReasonWords();
}

bool GameLogic::hasPieces(int32_t team) const {
    return std::any_of(menInfo[team].begin(), menInfo[team].end(),
                       [](const Stone& s) { return s.x != kNone; });
}

std::string GameLogic::drawReasonWords() const {
    switch (drawnBy) {
        case DrawReason::Repetition:
            return texts::text("end.reason.repetition");
        case DrawReason::FortyMoves:
            return texts::text("end.reason.forty_moves");
        case DrawReason::None:
            break;
    }
    if (agreedDraw_) return texts::text("end.reason.agreed");
    // The other draws come from a blocked computer: the human blocked too, or giving up.
    return texts::text(_isSurrendered ? "end.reason.computer_blocked" : "end.reason.both_blocked");
}

// After every turn: the third time the same position comes up with the same side
// to move, or 40 moves by each side with no capture and no man moved, draw the game.
// A turn that leaves the other side without a move has won instead; the turn loop
// settles that.
void GameLogic::checkDrawRules() {
    if (matchSettled) return;
    if (!anyMove(playerTurn ? player : opponent)) return;
    const DrawReason reason = record.drawReason();
    if (reason == DrawReason::None) return;
    drawnBy = reason;
    gameDraw();
}

// --- Draws ---------------------------------------------------------------------------

void GameLogic::opponentOffersDraw() {
    sendDesignEventToSdk("OpponentOfferedTie");
    showingUI = true;
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(true);
}

void GameLogic::PlayerAcceptTie() {
    sendDesignEventToSdk(twoPlayers ? "TwoPlayersDrawAccepted" : "PlayerAcceptTie");
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(false);
    agreedDraw_ = true;
    gameDraw();
}

// A new offer then needs tieMoveCount further quiet moves.
void GameLogic::PlayerRejectTie() {
    sendDesignEventToSdk(twoPlayers ? "TwoPlayersDrawRefused" : "PlayerRejectTie");
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(false);
    resumeTurnLoop();
    emptyTurnCount = 0;
}

// The computer considers a draw only in a quiet endgame with at least five pieces
// taken on each side; the longer the quiet run and the weaker its own material, the
// likelier it accepts.
void GameLogic::PlayerOfferTie() {
    if (matchSettled) return;
    if (pausePopUp) pausePopUp->setActive(false);
    if (twoPlayers) {
        offerDrawToOtherPlayer();
        return;
    }
    sendDesignEventToSdk("PlayerOfferedTie");
    if (playerStonesTaken >= 5 && opponentStonesTaken >= 5 && emptyTurnCount >= 10) {
        const float v = random().value();
        const auto material = [this](int32_t team) {
            float total = 0;
            for (const Stone& s : menInfo[team])
                if (s.x != kNone) total += s.isKing ? 15.0f : 10.0f;
            return total;
        };
        const float h = material(player);
        const float c = material(opponent);
        const float r = static_cast<float>(emptyTurnCount) / static_cast<float>(tieMoveCount);
        const float share = c + h > 0 ? c / (c + h) : 0.5f;
        const float p = std::clamp(r + r * (0.5f - share), 0.0f, 1.0f);
        if (v <= p) {
            sendDesignEventToSdk("OpponentAcceptTie");
            agreedDraw_ = true;
            gameDraw();
            return;
        }
    }
    sendDesignEventToSdk("OpponentRejectTie");
    offerTieTurnCount = 0;
    if (offerTieButton) offerTieButton->interactable = false;
    if (opponentRejectedTie) opponentRejectedTie->setActive(true);
}

void GameLogic::OpponentRejectOK() {
    resumeTurnLoop();
    if (opponentRejectedTie) opponentRejectedTie->setActive(false);
}

// A surrendered match earns nothing; when the computer cannot move either it is a draw.
void GameLogic::SurrenderGame() {
    if (matchSettled) return;
    if (twoPlayers) {
        surrenderTwoPlayerTurn();
        return;
    }
    _isSurrendered = true;
    PlayerController::leftPreviousGame = false;
    if (pausePopUp) pausePopUp->setActive(false);
    if (surrenderConfirm) surrenderConfirm->setActive(false);
    gameLose();
}

// Surrender asks first: the pause panel gives way to a confirmation, and cancelling
// brings the pause panel back.
void GameLogic::SurrenderButtonClick() {
    if (matchSettled || !surrenderConfirm) {
        SurrenderGame();
        return;
    }
    if (pausePopUp) pausePopUp->setActive(false);
    surrenderConfirm->setActive(true);
}

void GameLogic::CancelSurrenderClick() {
    if (surrenderConfirm) surrenderConfirm->setActive(false);
    if (pausePopUp && !matchSettled) pausePopUp->setActive(true);
}
