// The board on screen: taps turned into squares, the square highlights and the ring
// round the selected piece, whose turn it is, the last turns marked, the drawing
// order of a sliding piece, and crowning and captures shown. The panels over the
// board have files of their own: pause_panel.cpp, end_panel.cpp, and
// leaving_match.cpp for the way out.

#include <algorithm>
#include <cmath>

#include "match/game_logic.hpp"
#include "match/last_turn_marks.hpp"
#include "match/removed_stone_highlight.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

// The square under a world coordinate; far-off points stay far off the board.
int32_t squareIndex(float world) {
    return static_cast<int32_t>(std::floor(std::clamp(world + 4.0f, -1000.0f, 1000.0f)));
}

void setOrder(GameObject* shown, int order) {
    if (!shown) return;
    if (auto* sprite = shown->get<engine::Sprite>()) sprite->order = order;
}

}  // namespace

bool GameLogic::handleInput() {
    const engine::Input& in = input();
    engine::Vec2 point;
    if (in.mouseButtonDown(0))
        point = in.mouseDownPosition();
    else if (in.touchCount() == 1 && in.touch(0).phase == engine::TouchPhase::Began)
        point = in.touch(0).position;
    else
        return false;
    if (!cam) return false;
    const Vec3 world = cam->screenPointToRay(point).origin;
    inputX = squareIndex(world.x);
    inputY = squareIndex(world.y);
    // A press and release within one frame on a panel's button closes the panel
    // before this step runs; that same tap must not also play on the board.
    if (engine().frameCount() == panelClosedFrame) return false;
    return onBoard(inputX, inputY);
}

void GameLogic::setGlow(int32_t x, int32_t y, bool show, const Image* picture) {
    if (!onBoard(x, y) || !glows[x][y]) return;
    if (show && (picture || squareGlow)) {
        if (auto* sprite = glows[x][y]->get<engine::Sprite>())
            sprite->picture = picture ? picture : squareGlow;
    }
    glows[x][y]->setActive(show);
}

// A piece that must capture glows in a colour of its own.
void GameLogic::Highlight(int32_t i) {
    const Stone& piece = menInfo[mover()][i];
    const bool mustCapture = mandatoryMove && canCapture(piece);
    setGlow(piece.x, piece.y, true, mustCapture ? mustCaptureGlow : nullptr);
}

void GameLogic::removeHighlight(int32_t i) {
    const Stone& piece = menInfo[mover()][i];
    setGlow(piece.x, piece.y, false);
}

// A piece that can capture shows only its jump targets.
void GameLogic::showTargets(int32_t i, bool show) {
    const Stone& piece = menInfo[mover()][i];
    if (!onBoard(piece.x, piece.y)) return;
    const int first = canCapture(piece) ? kFirstJumpDirection : 0;
    for (int k = first; k < first + 4; ++k)
        if (piece.moves & (1u << k))
            setGlow(piece.x + movesInt[0][k], piece.y + movesInt[1][k], show);
}

void GameLogic::moveHighlight(int32_t i) {
    showTargets(i, true);
}
void GameLogic::removeMoveHighlight(int32_t i) {
    showTargets(i, false);
}

// The ring round the selected piece (also the piece a capture chain goes on with).
void GameLogic::showSelectionRing(bool show) {
    if (!selectionRing) return;
    const Stone& piece = menInfo[mover()][std::clamp(stoneMoving, 0, kStonesPerTeam - 1)];
    const bool onSquare = show && stoneMoving >= 0 && onBoard(piece.x, piece.y);
    if (onSquare) {
        const engine::Vec2 at = squareCentre({piece.x, piece.y});
        selectionRing->setPosition(Vec3{at.x, at.y, 0});
    }
    selectionRing->setActive(onSquare);
}

// Quietly, by the name of the side to move: "your turn", or "thinking" while the
// computer is (its pause, its search and its slides).
// Between two players each bar says "your turn" for its own side.
void GameLogic::showTurnIndicator() {
    const bool live = !matchSettled;
    const bool footToMove = twoPlayers && viewTurned() ? opponentTurn : playerTurn;
    const bool headToMove = twoPlayers && viewTurned() ? playerTurn : opponentTurn;
    if (playerTurnText) playerTurnText->setActive(live && footToMove);
    if (opponentThinkingText) opponentThinkingText->setActive(live && headToMove);
}

// After a resume or an undo the last turns come from the history's last group: the
// human's turn, which the computer has answered, and the computer's reply.
void GameLogic::markTurnsFromHistory() {
    if (!lastTurnMarks) return;
    lastTurnMarks->clearAll();
    if (!moveHistory || moveHistory->empty()) return;
    int32_t previousTeam = kNoTeam;
    for (const Move& move : moveHistory->back()) {
        lastTurnMarks->markMove(move, move.team != previousTeam);
        previousTeam = move.team;
    }
    lastTurnMarks->fade(mover());
}

// A sliding piece is drawn above the others; at rest it is back at level 0.
void GameLogic::setSlideLevel(int32_t team, int32_t stone, bool sliding) {
    setOrder(menList[team][stone], sliding ? 1 : 0);
}

void GameLogic::showCrowning(int32_t team, int32_t stone) {
    GameObject*& shown = menList[team][stone];
    if (shown) destroy(shown);
    GameObject* king = team == player ? playerKing : opponentKing;
    shown = king ? instantiate(*king, Vec3{moveDestination.x, moveDestination.y, 0}) : nullptr;
}

// A captured piece lies at a random spot of the capturing side's area, above the
// pieces taken before it. The spot is returned.
Vec3 GameLogic::layInSideArea(int32_t team, int32_t stone, int32_t takenBefore) {
    const float r1 = random().value();
    const float r2 = random().value();
    const engine::Rect area = sideArea(team == opponent);
    const float x = area.x + area.width * r1;
    const float y = area.y + area.height * r2;
    if (GameObject* shown = menList[team][stone]) {
        shown->setPosition(Vec3{x, y, 0});
        setOrder(shown, takenBefore);
    }
    return {x, y, 0};
}

// A capture in play is laid into its pile with a glow that fades out.
void GameLogic::showCapture(int32_t team, int32_t stone) {
    const Vec3 at =
        layInSideArea(team, stone, team == opponent ? opponentStonesTaken : playerStonesTaken);
    if (!removedStoneHighlight) return;
    GameObject* glow = instantiate(*removedStoneHighlight, at);
    if (auto* fading = glow->get<RemovedStoneHighlight>()) fading->animDuration = 2 * moveDuration;
}
