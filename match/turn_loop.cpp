// The frame step: one small step of the match per frame. The human's turn gathers
// which pieces may move, shows them, waits for a piece and a target, slides the piece
// and applies the move, continuing a capture chain; the computer's turn searches in
// one frame and slides every move of its chosen line. A pause of waitDuration sits
// before the computer's turn, and nothing advances while a panel is open.

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "ai/difficulty_setter.hpp"
#include "ai/minimax.hpp"
#include "content/texts.hpp"
#include "match/board_message.hpp"
#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/match_hint.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"

using engine::Vec3;

void GameLogic::Update(float dt) {
    // The player's time thinking passes while the loop sleeps, so it is the clock's.
    if (!matchSettled) record.playedSeconds += engine().sinceLastFrame();
    if (waiting) {
        waitTimer += dt;
        if (waitTimer > waitDuration) {
            waiting = false;
            waitTimer = 0;
        }
    } else if (!showingUI) {
        if (undone) {
            undo();
            undone = false;
        }
        if (tappingTurn())
            humanStage(dt);
        else if (opponentTurn)
            computerStage(dt);
    }
    if (gameEnd) advanceEndPanel(dt);
    showTurnIndicator();
}

// Mirrors the stages Update steps through: a stage that runs without a tap
// needs the next frame.
double GameLogic::nextChangeIn() const {
    if (gameEnd || waiting) return engine::kMoving;
    if (showingUI) return engine::kStill;
    if (undone) return engine::kMoving;
    if (tappingTurn()) {
        const bool waitsForTap =
            !collectingInfo && !givingInfo && (choosingStone || multipleJumping);
        return waitsForTap || !(collectingInfo || givingInfo || movingStone) ? engine::kStill
                                                                             : engine::kMoving;
    }
    if (opponentTurn) return collectingInfo || movingStone ? engine::kMoving : engine::kStill;
    return engine::kStill;
}

// --- The human's turn -------------------------------------------------------------

void GameLogic::humanStage(float dt) {
    if (collectingInfo)
        collectHumanInfo();
    else if (givingInfo)
        giveHumanInfo();
    else if (choosingStone)
        chooseHumanStone();
    else if (multipleJumping)
        chooseNextJump();
    else if (movingStone)
        advanceSlide(mover(), dt);
}

void GameLogic::collectHumanInfo() {
    canMove = false;
    mandatoryMove = false;
    for (const Stone& piece : menInfo[mover()]) {
        if (piece.moves != 0) canMove = true;
        if (canCapture(piece)) mandatoryMove = true;
    }
    collectingInfo = false;
    givingInfo = true;
}

void GameLogic::giveHumanInfo() {
    if (!canMove) {
        if (twoPlayers) {
            endBlockedTwoPlayerTurn();
            return;
        }
        playerTurn = false;
        gameLose();
        return;
    }
    highlightSelectable(true);
    givingInfo = false;
    choosingStone = true;
}

// Capturing is compulsory: while any piece can capture, only those pieces count.
bool GameLogic::selectable(const Stone& piece) const {
    return piece.moves != 0 && (!mandatoryMove || canCapture(piece));
}

void GameLogic::highlightSelectable(bool show) {
    for (int32_t s = 0; s < kStonesPerTeam; ++s) {
        if (!selectable(menInfo[mover()][s])) continue;
        if (show)
            Highlight(s);
        else
            removeHighlight(s);
    }
}

// A tap on a selectable piece selects it; a tap on one of the selected piece's
// targets starts the move. Both are tried for the same tap, in that order. A tap
// on one of the human's pieces that cannot move now, or on a square the selected
// piece cannot reach, is answered with a short message.
void GameLogic::chooseHumanStone() {
    if (!handleInput()) return;
    const BoardCell& cell = board[inputX][inputY];
    const int32_t team = mover();
    const bool ownPiece = cell.team == team && cell.stone >= 0;
    if (ownPiece && selectable(menInfo[team][cell.stone])) {
        if (choosingCell) removeMoveHighlight(stoneMoving);
        stoneMoving = cell.stone;
        playEffect(pickSound);
        moveHighlight(stoneMoving);
        choosingCell = true;
        originInt = {inputX, inputY};
        moveOrigin = squareCentre(originInt);
        showSelectionRing(true);
    } else if (ownPiece) {
        refuseTap(mandatoryMove ? BoardMessage::kMustCapture : BoardMessage::kCannotMove);
    }
    if (!choosingCell || board[inputX][inputY].stone != kNone) return;
    if (!canMoveToInputPosition()) {
        refuseEmptySquare();
        return;
    }
    choosingStone = false;
    choosingCell = false;
    movingStone = true;
    // A hint stands until the human moves.
    if (hint) hint->clear();
    // The other side's turn has been seen: the player has answered it.
    if (lastTurnMarks) lastTurnMarks->fade(otherTeam(team));
    destinationInt = {inputX, inputY};
    moveDestination = squareCentre(destinationInt);
    moveTiming = 0;
    setSlideLevel(team, stoneMoving, true);
    removeMoveHighlight(stoneMoving);
    highlightSelectable(false);
    showSelectionRing(false);
    if (!canCapture(menInfo[team][stoneMoving])) playEffect(moveSound);
}

// While a capture is compulsory every refused square is for that reason; otherwise
// the selected piece simply cannot go there.
void GameLogic::refuseEmptySquare() {
    refuseTap(mandatoryMove ? BoardMessage::kMustCapture : BoardMessage::kCannotGoThere);
}

void GameLogic::refuseTap(const char* messageKey) {
    if (boardMessage) boardMessage->show(texts::text(messageKey));
    playEffect(refuseSound);
}

// Several jumps can continue the chain: only one of them, with this piece, goes on.
void GameLogic::chooseNextJump() {
    if (!handleInput()) return;
    if (board[inputX][inputY].stone != kNone || !canMoveToInputPosition()) {
        refuseTap(BoardMessage::kMustCapture);
        return;
    }
    showSelectionRing(false);
    removeHighlight(stoneMoving);
    removeMoveHighlight(stoneMoving);
    multipleJumping = false;
    movingStone = true;
    destinationInt = {inputX, inputY};
    moveDestination = squareCentre(destinationInt);
    moveTiming = 0;
    setSlideLevel(mover(), stoneMoving, true);
}

bool GameLogic::canMoveToInputPosition() const {
    if (stoneMoving < 0 || stoneMoving >= kStonesPerTeam) return false;
    const Stone& piece = menInfo[mover()][stoneMoving];
    const int32_t dx = inputX - piece.x;
    const int32_t dy = inputY - piece.y;
    if (dx < -2 || dx > 2) return false;
    if (dx != dy && dx != -dy) return false;
    for (int k = 0; k < 8; ++k) {
        if (dx != movesInt[0][k] || dy != movesInt[1][k] || !(piece.moves & (1u << k))) continue;
        return k >= kFirstJumpDirection || !canCapture(piece);
    }
    return false;
}

// --- Slides -------------------------------------------------------------------------

void GameLogic::advanceSlide(int32_t team, float dt) {
    engine::GameObject* shown = menList[team][stoneMoving];
    const float f = moveDuration > 0 ? moveTiming / moveDuration : 1.0f;
    const engine::Vec2 at = moveOrigin + (moveDestination - moveOrigin) * f;
    if (shown) shown->setPosition(Vec3{at.x, at.y, 0});
    moveTiming += dt;
    if (moveTiming < moveDuration) return;
    if (shown) shown->setPosition(Vec3{moveDestination.x, moveDestination.y, 0});
    setSlideLevel(team, stoneMoving, false);
    if (tappingTurn())
        applyHumanMove();
    else
        applyComputerMove();
}

void GameLogic::beginSlide(int32_t team, const Move& move) {
    stoneMoving = move.stone;
    originInt = move.origin;
    destinationInt = move.destination;
    moveOrigin = squareCentre(originInt);
    moveDestination = squareCentre(destinationInt);
    moveTiming = 0;
    setSlideLevel(team, stoneMoving, true);
}

void GameLogic::placeMovedStone(int32_t team) {
    board[originInt.x][originInt.y] = BoardCell{};
    board[destinationInt.x][destinationInt.y] = BoardCell{team, stoneMoving};
    Stone& piece = menInfo[team][stoneMoving];
    piece.x = destinationInt.x;
    piece.y = destinationInt.y;
}

// --- Applying the human's move ----------------------------------------------------

void GameLogic::applyHumanMove() {
    const int32_t team = mover();
    placeMovedStone(team);
    Stone& piece = menInfo[team][stoneMoving];
    bool becameKing = false;
    if (destinationInt.y == crowningRow(sides(), team) && !piece.isKing) {
        piece.isKing = true;
        showCrowning(team, stoneMoving);
        becameKing = true;
    }
    if (playerFirstMove || moveHistory->empty()) {
        playerFirstMove = false;
        moveHistory->emplace_back();
    }
    int32_t stoneTaken = kNone;
    if (mandatoryMove) {
        const CellCoord jumped = jumpedSquare(originInt, destinationInt);
        stoneTaken = board[jumped.x][jumped.y].stone;
        removeStone(board, menInfo, jumped.x, jumped.y);
        showCapture(otherTeam(team), stoneTaken);
        ++(team == player ? opponentStonesTaken : playerStonesTaken);
        updatePoints();
        emptyTurnCount = 0;
        playEffect(jumpSound);
    } else {
        emptyTurnCount = piece.isKing ? emptyTurnCount + 1 : 0;
    }
    const Move move{team, stoneMoving, stoneTaken, originInt, destinationInt, becameKing};
    moveHistory->back().push_back(move);
    updateMoves(board, menInfo, sides(), originInt, destinationInt);
    recordMove(move);
    if (moveApplied) moveApplied(move);

    if (!mandatoryMove || becameKing || !canCapture(piece)) {
        endHumanTurn();
        return;
    }
    continueHumanChain();
}

// One further jump plays by itself; with several the human picks one.
void GameLogic::continueHumanChain() {
    const Stone& piece = menInfo[mover()][stoneMoving];
    originInt = destinationInt;
    moveOrigin = squareCentre(originInt);
    const unsigned jumps = piece.moves & kJumpBits;
    if (std::popcount(jumps) == 1) {
        const int k = std::bit_width(jumps) - 1;
        destinationInt = {originInt.x + movesInt[0][k], originInt.y + movesInt[1][k]};
        moveDestination = squareCentre(destinationInt);
        moveTiming = 0;
        setSlideLevel(mover(), stoneMoving, true);
        return;
    }
    movingStone = false;
    multipleJumping = true;
    Highlight(stoneMoving);
    moveHighlight(stoneMoving);
    showSelectionRing(true);
}

void GameLogic::endHumanTurn() {
    if (twoPlayers) {
        handOverTurn();
        return;
    }
    finishTurn();
    movingStone = false;
    playerTurn = false;
    opponentTurn = true;
    collectingInfo = true;
    waiting = true;
    countCompletedTurn();
    checkDrawRules();
}

void GameLogic::countCompletedTurn() {
    ++offerTieTurnCount;
    if (offerTieTurnCount >= offerTieWait && offerTieButton) offerTieButton->interactable = true;
}

// --- The computer's turn ----------------------------------------------------------

void GameLogic::computerStage(float dt) {
    if (collectingInfo)
        startComputerTurn();
    else if (movingStone)
        advanceSlide(opponent, dt);
}

void GameLogic::startComputerTurn() {
    canMove = false;
    for (const Stone& piece : menInfo[opponent]) {
        if (piece.moves != 0) {
            canMove = true;
            break;
        }
    }
    if (!canMove) {
        opponentTurn = false;
        gameWin();
        return;
    }
    aIact = minimax(board, menInfo, sides(), DifficultySetter::GetCurrentDepth(), random());
    // Only the computer's own moves of this turn are played; the rest is prediction.
    auto& line = aIact.moves;
    line.erase(std::find_if(line.begin(), line.end(),
                            [this](const Move& m) { return m.team != opponent; }),
               line.end());
    if (line.empty()) {
        // The search always finds a move for a side that can move; should it ever
        // not, the computer is treated as blocked rather than left hanging.
        debuglog::line("match: the search returned no move for a side that can move");
        opponentTurn = false;
        gameWin();
        return;
    }
    collectingInfo = false;
    movingStone = true;
    if (lastTurnMarks) lastTurnMarks->fade(player);
    beginSlide(opponent, line.front());
    if (!canCapture(menInfo[opponent][stoneMoving])) playEffect(moveSound);
    checkComputerDrawOffer();
}

// After a long run of quiet moves in an even-ish endgame the computer may offer a
// draw: always with equal captures, one time in four when they differ by one.
void GameLogic::checkComputerDrawOffer() {
    if (emptyTurnCount < tieMoveCount || playerStonesTaken < 5 || opponentStonesTaken < 5) return;
    const float v = random().value();
    const int32_t difference = std::abs(playerStonesTaken - opponentStonesTaken);
    if (difference == 0 || (difference == 1 && v < 0.25f)) opponentOffersDraw();
}

void GameLogic::applyComputerMove() {
    const Move move = aIact.moves.front();
    const bool wasKing = menInfo[opponent][stoneMoving].isKing;
    placeMovedStone(opponent);
    if (!isJump(move)) {
        emptyTurnCount = wasKing ? emptyTurnCount + 1 : 0;
    } else {
        takeHumanStone(move.stoneTaken);
    }
    if (move.becameKing) {
        menInfo[opponent][stoneMoving].isKing = true;
        showCrowning(opponent, stoneMoving);
    }
    // The computer's moves before the human's first move are not recorded.
    if (!moveHistory->empty()) moveHistory->back().push_back(move);
    aIact.moves.erase(aIact.moves.begin());
    updateMoves(board, menInfo, sides(), originInt, destinationInt);
    recordMove(move);
    if (moveApplied) moveApplied(move);

    if (aIact.moves.empty()) {
        endComputerTurn(move);
        return;
    }
    beginSlide(opponent, aIact.moves.front());
    if (isJump(move)) playEffect(jumpSound);
}

void GameLogic::takeHumanStone(int32_t stone) {
    if (stone < 0 || stone >= kStonesPerTeam) return;
    const Stone& taken = menInfo[player][stone];
    if (!onBoard(taken.x, taken.y)) {
        debuglog::line("match: the computer jumped a piece that is not on the board");
        return;
    }
    removeStone(board, menInfo, taken.x, taken.y);
    showCapture(player, stone);
    ++playerStonesTaken;
    updatePoints();
    emptyTurnCount = 0;
}

void GameLogic::endComputerTurn(const Move& last) {
    finishTurn();
    savePreviousGame();
    PlayerController::SavePlayer();
    if (isJump(last)) playEffect(jumpSound);
    movingStone = false;
    opponentTurn = false;
    playerTurn = true;
    collectingInfo = true;
    playerFirstMove = true;
    countCompletedTurn();
    checkDrawRules();
}

// A side's last turn is marked move by move: where its piece started, every square it
// landed on and where each taken piece stood.
void GameLogic::recordMove(const Move& move) {
    if (lastTurnMarks) {
        if (currentTurn_.empty()) lastTurnMarks->clear(move.team);
        lastTurnMarks->markMove(move, currentTurn_.empty());
    }
    currentTurn_.push_back(move);
}

void GameLogic::finishTurn() {
    record.addTurn(currentTurn_);
    currentTurn_.clear();
}

void GameLogic::playEffect(const SoundClip* clip) {
    if (PlayerController::effectsON && audioSource && clip) audioSource->playOneShot(clip);
}
