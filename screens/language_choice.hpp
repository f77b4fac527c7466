#pragma once
// The settings' choice of language: a round button with a globe beside the
// back arrow opens a pop-up listing every language the game speaks, each by its
// own name ("Deutsch", "日本語"), so a player finds theirs whatever the game
// speaks now; the one in force is green. A choice is kept in the preferences and
// the screen opens again in it.

#include <functional>
#include <string_view>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene.hpp"

class LanguageChoice : public engine::Controller {
  public:
    engine::GameObject* popUp = nullptr;
    // Shows the screen again in the language chosen.
    std::function<void()> reopenScreen;

    void OpenLanguageChoice();
    void CloseLanguageChoice();
    void ChooseLanguage(std::string_view code);
};

// The globe ("LanguageButton") goes on `canvas` beside the back arrow, the
// pop-up ("LanguagePopUp") over the whole canvas.
LanguageChoice* layoutLanguageChoice(engine::Scene& scene, engine::GameObject* canvas);
