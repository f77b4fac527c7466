#pragma once
// The main menu's panel for a game between two people on one phone: both names
// (the first player's from the settings, "Player 2" for the second, each
// editable), whether the board turns to the side to move after every turn,
// START for a new game and, when one was left unfinished, CONTINUE.
// The first name plays at the bottom of the board, with the colour the settings
// choose for the player.
//
//   TwoPlayerSetup* setup = buildTwoPlayerSetup(canvas);   // hidden
//   kit::button(..., [setup] { setup->Open(); });

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/input_field.hpp"
#include "platform/engine/text_label.hpp"

class TwoPlayerSetup : public engine::Controller {
  public:
    engine::InputField* firstName = nullptr;
    engine::InputField* secondName = nullptr;
    engine::GameObject* continueButton = nullptr;
    // Whether the board turns to the side to move after every turn; kept between games.
    engine::TextLabel* turnBoardCaption = nullptr;

    // Fresh names each time, and CONTINUE only while a game waits.
    void Open();
    void Close();
    void StartClick();
    void ContinueClick();
    void TurnBoardClick();

  private:
    // The names as typed, each made safe; an empty one takes its default.
    void takeNames();
    void openMatch(bool resume);
};

TwoPlayerSetup* buildTwoPlayerSetup(engine::GameObject* canvas);
engine::GameObject* twoPlayerSetupRoot(TwoPlayerSetup* setup);
