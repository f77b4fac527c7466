#pragma once
// The settings' choice of language: a button showing the language the game
// speaks, by its own name, that opens a pop-up listing every language the game
// speaks, each by its own name ("Deutsch", "日本語"), so a player finds theirs
// whatever the game speaks now. The one in force wears a gold ring. A choice is
// kept in the preferences and the settings screen opens again in it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/layout.hpp"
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

struct LanguageChoiceParts {
    LanguageChoice* choice = nullptr;
    engine::GameObject* opener = nullptr;  // the button, for the screen to place
};

// The opener goes on `canvas` at `where`; the pop-up over the whole canvas.
LanguageChoiceParts layoutLanguageChoice(engine::Scene& scene, engine::GameObject* canvas,
                                         const engine::ui::Placement& where);
