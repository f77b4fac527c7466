// The pause panel opened by the menu button, and the way every panel of the match
// hands the board back to the turn loop when it closes. The panel's sound switches
// and game speed are PauseMenuController's (pause_menu_controller.cpp).

#include "match/game_logic.hpp"

// One panel at a time and none after the end; the match stops only on the
// player's turn with nothing sliding.
bool GameLogic::canPause() const {
    return !showingUI && tappingTurn() && !movingStone;
}

void GameLogic::MenuButtonClick() {
    if (!canPause()) return;
    showingUI = true;
    if (pausePopUp) pausePopUp->setActive(true);
}

void GameLogic::PopUpResumeButtonClick() {
    if (pausePopUp) pausePopUp->setActive(false);
    resumeTurnLoop();
}

void GameLogic::resumeTurnLoop() {
    if (!matchSettled) showingUI = false;
    panelClosedFrame = engine().frameCount();
}
