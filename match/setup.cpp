// Start-up of the match screen: a new match in the starting position or the stored
// unfinished one resumed, both sides' pictures and names, the theme, the stars, the
// screen fit, the display objects, and the position stored at once so that a match
// interrupted at any moment can be resumed.

#include <algorithm>
#include <string>

#include "ai/difficulty_setter.hpp"
#include "ai/minimax.hpp"
#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/match_hint.hpp"
#include "match/pasted_game.hpp"
#include "match/square_numbers.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "profile/hint_credits.hpp"
#include "profile/player_controller.hpp"
#include "profile/preferences.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/invariants.hpp"
#include "rules/position.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// A value read from the stored profile indexes a table here only when it lies
// inside it; the profile's repairs should already see to that.
template <class Table>
auto* entryOrNull(const Table& table, uint32_t index) {
    return index < table.size() ? table[index] : nullptr;
}

}  // namespace

void GameLogic::Start() {
    if (PastedGame::pending) {
        startPastedReview();
        return;
    }
    twoPlayers = TwoPlayerMatch::chosen;
    // The opponent's strength and its stars; two players have none.
    if (!twoPlayers) {
        UltimateScript* progress = UltimateScript::Instance();
        DifficultySetter::SetProbability(progress ? progress->Difficulty : 0);
        showDifficultyStars();
    }

    // Draw offers: the human may offer at once; the computer waits for a quiet run.
    if (offerTieButton) offerTieButton->interactable = true;
    offerTieTurnCount = offerTieWait;
    if (opponentOfferedDraw) opponentOfferedDraw->setActive(false);
    if (opponentRejectedTie) opponentRejectedTie->setActive(false);
    emptyTurnCount = 0;

    applyGameSpeed();

    // The end panel's resting place, which its slide in comes back to.
    if (resultBox) {
        resultBoxOffsetMin = resultBox->offsetMin;
        resultBoxOffsetMax = resultBox->offsetMax;
    }
    gameEnd = false;

    // Silence, the opening pause, the screen's sound player.
    if (AudioManager::instance && AudioManager::instance->audioSource)
        AudioManager::instance->audioSource->stop();
    if (result) result->setActive(false);
    waiting = true;
    audioSource = get<engine::SoundPlayer>();
    if (rewardedPrompt) rewardedPrompt->setActive(false);

    // Who plays, with which colours and theme.
    theme = PlayerController::currentBoard;
    if (twoPlayers) {
        showTwoPlayerNames();
        chooseTwoPlayerSides();
    } else {
        showPlayers();
        playerChoosesBlack = PlayerController::playerChoosesBlack;
    }
    player = playerChoosesBlack ? 1 : 0;
    opponent = 1 - player;
    chooseTemplates();

    // The position: the stored match when it can be resumed, else the start.
    aIact = AIact{};
    if (twoPlayers) {
        setUpTwoPlayerGame();
    } else {
        const bool resumed = PlayerController::continuePreviousGame && resumablePosition();
        if (resumed)
            resumeStoredMatch();
        else
            startNewMatch();

        if (resumed)
            resumeRecord();
        else
            record.begin(Position{board, menInfo}, player, playerChoosesBlack ? player : opponent,
                         device().localTicks());
    }

    // Counters and the pieces on screen.
    opponentStonesTaken = 0;
    playerStonesTaken = 0;
    createPieceObjects();

    // Board picture, panels, screen fit, and the human's first stage.
    if (boardRenderer) {
        if (const Image* picture = entryOrNull(boardSprite, theme))
            boardRenderer->picture = picture;
    }
    showingUI = false;
    if (pausePopUp) pausePopUp->setActive(false);
    adjustCam();
    adjustBGImage();
    turnBoardToMover();
    showSquareNumbers();
    if (hint) hint->UpdateHint();
    movingStone = givingInfo = choosingStone = choosingCell = multipleJumping = false;
    collectingInfo = true;

    // Square highlights, undo, and the position stored. The last
    // turns of a resumed match are marked from its history.
    createSquareHighlights();
    if (selectionRing) selectionRing->setActive(false);
    if (lastTurnMarks) {
        lastTurnMarks->enabled = Preferences::lastMoveMarker;
        lastTurnMarks->assignTeams(player);
    }
    markTurnsFromHistory();
    showTurnIndicator();
    playerFirstMove = true;
    undone = false;
    UpdateUndo();
    savePreviousGame();
    if (!twoPlayers) PlayerController::SavePlayer();
}

void GameLogic::showDifficultyStars() {
    const int32_t stars = DifficultySetter::GetOpponentStars();
    for (int32_t i = 0; i < stars && i < static_cast<int32_t>(OpponentStars.size()); ++i)
        if (OpponentStars[i]) OpponentStars[i]->picture = StarSprite;
}

void GameLogic::showPlayers() {
    const auto& avatars = PlayerController::avatars;
    if (profilePicture) {
        if (const Image* picture = entryOrNull(avatars, PlayerController::avatarIndex))
            profilePicture->picture = picture;
    }
    if (opponentPicture) {
        if (const Image* picture = entryOrNull(avatars, PlayerController::opponentAvatarIndex))
            opponentPicture->picture = picture;
    }
    if (playerName) playerName->text = PlayerController::playerName;
    if (opponentName) opponentName->text = PlayerController::opponentName.value_or("");
}

void GameLogic::chooseTemplates() {
    // A theme the screen has no pieces for falls back to the first one.
    const auto pick = [this](const std::vector<GameObject*>& table) {
        GameObject* chosen = entryOrNull(table, theme);
        return chosen ? chosen : (table.empty() ? nullptr : table.front());
    };
    GameObject* blackMen = pick(blackMan);
    GameObject* whiteMen = pick(whiteMan);
    GameObject* blackKings = pick(blackKing);
    GameObject* whiteKings = pick(whiteKing);
    playerMan = playerChoosesBlack ? blackMen : whiteMen;
    opponentMan = playerChoosesBlack ? whiteMen : blackMen;
    playerKing = playerChoosesBlack ? blackKings : whiteKings;
    opponentKing = playerChoosesBlack ? whiteKings : blackKings;
}

// The save file's repairs drop a stored match that does not hold together; this
// also guards a request to continue when no match was ever stored (the profile's
// grids are then all zero, every square naming piece 0 of white).
bool GameLogic::resumablePosition() const {
    const auto fault = findBrokenPlacement(PlayerController::previousGameBoard,
                                           PlayerController::previousGameMenInfo);
    if (!fault) return true;
    debuglog::line("match: the stored match cannot be resumed (" + *fault +
                   "); a new match starts");
    PlayerController::continuePreviousGame = false;
    return false;
}

void GameLogic::resumeStoredMatch() {
    PlayerController::continuePreviousGame = false;
    sendDesignEventToSdk("Continuing Previous Game");
    playerTurn = true;
    opponentTurn = false;
    board = PlayerController::previousGameBoard;
    menInfo = PlayerController::previousGameMenInfo;
    moveHistory = &PlayerController::prevGameMoveHist;
    HintCredits::Load();
}

void GameLogic::startNewMatch() {
    HintCredits::startMatch();
    UltimateScript* progress = UltimateScript::Instance();
    if (progress && progress->isFirstTimePlaying) {
        PlayerController::undoes = 2;
        sendDesignEventToSdk("First Game Started");
    } else {
        PlayerController::undoes = 1;
        if (AnalyticsController* analytics = AnalyticsController::Instance())
            analytics->SendProgressionEvent(
                ProgressionStatus::Start, "Normal Game",
                "Difficulty_" + std::to_string(progress ? progress->Difficulty : 0), "", -1);
    }
    playerTurn = playerChoosesBlack;
    opponentTurn = !playerChoosesBlack;
    setStartingPosition(board, menInfo, sides());
    PlayerController::money -= PlayerController::betAmount;
    PlayerController::prevGameMoveHist.clear();
    moveHistory = &PlayerController::prevGameMoveHist;
}

// The stored record counts on only when it leads to the position resumed; otherwise
// it is kept aside and the counting of the drawn-game rules starts afresh here. The
// stored match goes on with the human's turn, also one stored before anyone moved.
void GameLogic::resumeRecord() {
    const Position here{board, menInfo};
    if (std::optional<MatchRecord> stored = MatchRecord::load()) {
        if (const std::optional<std::string> why = stored->misfit(here, player)) {
            MatchRecord::setAside(*why);
        } else {
            record = std::move(*stored);
            if (record.turns.empty()) record.firstTeam = player;
            return;
        }
    }
    record.begin(here, player, player, device().localTicks());
}

GameObject* GameLogic::pieceTemplate(int32_t team, bool king) const {
    if (team == player) return king ? playerKing : playerMan;
    return king ? opponentKing : opponentMan;
}

void GameLogic::createPieceObjects() {
    for (int32_t t = 0; t < kTeamCount; ++t) {
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const Stone& piece = menInfo[t][s];
            GameObject* original = pieceTemplate(t, piece.isKing);
            menList[t][s] = nullptr;
            if (!original) continue;
            const engine::Vec2 at = squareCentre({piece.x, piece.y});
            GameObject* clone = instantiate(*original, Vec3{at.x, at.y, 0});
            menList[t][s] = clone;
            if (piece.x != kNone) continue;
            // Taken before the match was left: back in its pile, so the piles show
            // what the counters say.
            int32_t& taken = t == player ? playerStonesTaken : opponentStonesTaken;
            layInSideArea(t, s, taken);
            ++taken;
            updatePoints();
        }
    }
}

void GameLogic::createSquareHighlights() {
    for (int32_t x = 0; x < kBoardSize; ++x) {
        for (int32_t y = 0; y < kBoardSize; ++y) {
            glows[x][y] = nullptr;
            if (!glowEffect) continue;
            const engine::Vec2 at = squareCentre({x, y});
            glows[x][y] = instantiate(*glowEffect, Vec3{at.x, at.y, 0});
            glows[x][y]->setActive(false);
        }
    }
}

// Each bar counts what its side has taken; a board turned to the top side
// (two_players.cpp) has that side's bar at the foot.
void GameLogic::updatePoints() {
    const bool swapped = twoPlayers && viewTurned();
    const int32_t bottomTook = swapped ? playerStonesTaken : opponentStonesTaken;
    const int32_t topTook = swapped ? opponentStonesTaken : playerStonesTaken;
    if (playerPointText) playerPointText->text = std::to_string(bottomTook);
    if (opponentPointsText) opponentPointsText->text = std::to_string(topTook);
}

// On screens narrower than 9:16 the whole width of the board shows; on wider ones
// the height is kept at that of the 9:16 reference.
void GameLogic::adjustCam() {
    if (!cam) return;
    const bool sideways = engine().screenIsSideways();
    if (sideways) {
        // The board takes the whole height, unless that leaves the bars no room
        // beside it.
        cam->orthographicSize = std::max(width, (width + sideColumn) / cam->aspect());
    } else {
        cam->orthographicSize = width / std::min(cam->aspect(), expectedRatio);
    }
    fittedView_ = {sideways, cam->halfWidth(), cam->orthographicSize};
}

// The squares' numbers as the player sees the board, when the settings ask for them.
void GameLogic::showSquareNumbers() {
    if (!squareNumbers) return;
    squareNumbers->show(Preferences::squareNumbers, player);
    if (cam) squareNumbers->place(*cam);
}

// The background measures 10.8 x 19.2 units at scale 1: it fills the visible height
// on narrow screens and the visible width on wide ones.
void GameLogic::adjustBGImage() {
    if (!cam || !backgroundImage) return;
    const float aspect = cam->aspect();
    const float height = 2 * cam->orthographicSize;
    const float scale = aspect <= 0.5625f ? height / 19.2f : height * aspect / 10.8f;
    backgroundImage->localScale = {scale, scale, scale};
}

void GameLogic::applyGameSpeed() {
    if (normalMoveDuration_ < 0) {
        normalMoveDuration_ = moveDuration;
        normalWaitDuration_ = waitDuration;
    }
    const float factor = speedFactor(Preferences::gameSpeed);
    moveDuration = normalMoveDuration_ * factor;
    waitDuration = normalWaitDuration_ * factor;
}

int32_t GameLogic::randomInt(int32_t min, int32_t max) {
    return ::randomInt(random(), min, max);
}
