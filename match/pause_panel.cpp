// The pause panel opened by the menu button, and the way every panel of the match
// hands the board back to the turn loop when it closes. The panel's sound switches
// and game speed are PauseMenuController's (pause_menu_controller.cpp).

#include "match/game_logic.hpp"

void GameLogic::MenuButtonClick() {
    if (showingUI) return;  // one panel at a time, and none after the end
    if (!playerTurn || movingStone) return;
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
