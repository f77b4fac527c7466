#pragma once
// The main menu, scene "MainMenu": the player's avatar, name, level and level
// bar; starting a new match (through the difficulty choice) or resuming the
// stored one; the rating prompt after a few won matches; the help panel; and
// the way to the store, the settings, the daily reward, the profile setup (a
// tap on the avatar) and the statistics panel. The menu keeps nothing of its
// own between visits: all it shows or changes lives in the profile and the
// progress store. The back key closes the open panel; with none open it quits
// the app.
//
// Every reference is set by the layout (main_menu_layout.cpp), which also binds
// each button to its handler and each panel to the back key.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"

class TwoPlayerSetup;

class MainMenuController : public engine::Controller {
  public:
    // The fine difficulty level each choice of DifficultyPopUp passes, easiest
    // first: one level inside each tier (Easy, Medium, Hard, Expert).
    static constexpr std::array<int32_t, 4> kDifficultyChoices = {1, 4, 9, 11};
    // Won matches, counted by the match end, after which the rating prompt shows.
    static constexpr uint32_t kFeedbackGames = 3;

    engine::UiImage* LevelProgess = nullptr;
    engine::TextLabel* LevelText = nullptr;
    engine::GameObject* newGameBetContent = nullptr;
    engine::GameObject* previousGameWarning = nullptr;
    engine::UiImage* profilePicture = nullptr;
    engine::TextLabel* playerName = nullptr;
    engine::GameObject* helpPopUp = nullptr;
    engine::GameObject* feedbackPrompt = nullptr;
    engine::GameObject* DifficultyPopUp = nullptr;
    // The statistics panel carried by this screen; showing it refreshes its counts.
    engine::GameObject* statisticsPanel = nullptr;
    // The setup of a game between two players on this phone.
    TwoPlayerSetup* twoPlayerSetup = nullptr;
    engine::GameObject* twoPlayersPopUp = nullptr;
    // REVIEW A GAME steps aside for the unfinished-match warning's ribbon.
    engine::GameObject* reviewAGameButton = nullptr;
    // Why the pasted text could not be reviewed, over the menu.
    engine::GameObject* pasteProblem = nullptr;
    engine::TextLabel* pasteProblemText = nullptr;

    void Start() override;
    void OnDisable() override;

    void PlayButtonCheck();
    void SetDifficultyFirstTime(int32_t diff);
    void StartNewGame();
    void ContinuePreviousGame();
    void ChangeToStoreScene();
    void ChangeToSettingsScene();
    void ChangeToDailyRewardScene();
    void HelpButtonCheck();
    void CloseHelpPopUp();
    void GiveFeedbackNow();
    void GiveFeedbackLater();
    void NeverGiveFeedback();

    // Our own handlers, for the controls the menu adds.
    void CloseDifficultyPopUp();
    void CloseWarning();  // back from the unfinished-match warning to the new-match panel
    void OpenProfileSetup();
    void OpenStatistics();  // the panel's own close button hides it
    void OpenTwoPlayers();
    // REVIEW A GAME: the clipboard's game on the board, or the message why not. The
    // clipboard may answer later; a tap while it has not answered asks nothing more.
    void ReviewPastedGame();
    void ClosePasteProblem();

  private:
    void showPlayer();
    void startMusic();
    void answerFeedback(bool willGiveFeedback, const char* event);
    void reviewPasted(const std::optional<std::string>& clipboard);

    // Held while the clipboard's answer is awaited. The answer holds it weakly: once
    // the menu has been left it finds it gone and does nothing.
    std::shared_ptr<bool> pasteAwaited_;
};
