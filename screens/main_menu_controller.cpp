/*
 * Runs the main menu: fills it from the profile and the progress store when it starts, then
 * answers its buttons. The ways into a match set static flags first (the player's colour, resume
 * or fresh, one or two players, a pasted game) and then load GameScene, so these must be written
 * before loadScene. Play passes through the unfinished-match warning or the difficulty choice
 * before StartNewGame. The pasted-game path is asynchronous, and a shared token tells a late
 * answer whether the menu is still there.
 */
#include "screens/main_menu_controller.hpp"

#include <string>

#include "ai/difficulty_setter.hpp"
#include "content/texts.hpp"
#include "match/pasted_game.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/engine/sound_player.hpp"
#include "platform/log.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/player_name.hpp"
#include "screens/screen_kit.hpp"
#include "screens/two_player_setup.hpp"
#include "screens/web_addresses.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"

namespace {

using PC = PlayerController;

}  // namespace

void MainMenuController::Start() {
    if (NotificationController* notifications = NotificationController::Instance())
        notifications->RecheckNotifications();
    // This panel and the warning stand in the same place, so one is shown while the other is
    // hidden. PlayButtonCheck and CloseWarning swap them.
    kit::setShown(newGameBetContent, true);
    kit::setShown(previousGameWarning, false);
    kit::setShown(reviewAGameButton, true);
    showPlayer();
    kit::setShown(helpPopUp, false);
    kit::setShown(pasteProblem, false);
    startMusic();
    // Both conditions are needed: a count of 3 shows the prompt only while the player is still
    // willing. Each answer puts the count back to 0.
    kit::setShown(feedbackPrompt, PC::willGiveFeedback && PC::feedbackGameCount >= kFeedbackGames);
    const UltimateScript* store = UltimateScript::Instance();
    // Without a progress store the level and the bar keep what the layout gave them, "1" and an
    // empty bar.
    if (!store) return;
    if (LevelText) LevelText->text = std::to_string(store->PlayerLevel);
    // The casts make the division a fraction: 30 points of 120 fill 0.25 of the bar.
    if (LevelProgess)
        LevelProgess->fillAmount =
            static_cast<float>(store->CurrentExp) / static_cast<float>(store->MaxExpThisLevel);
}

// The avatar index comes from the save file; one past the table shows no
// picture rather than reading outside it.
void MainMenuController::showPlayer() {
    if (profilePicture)
        profilePicture->picture =
            PC::avatarIndex < PC::avatars.size() ? PC::avatars[PC::avatarIndex] : nullptr;
    if (playerName) playerName->text = safePlayerName(PC::playerName);
}

void MainMenuController::startMusic() {
    // Respects the saved music switch. Music that is already playing is left alone, so coming back
    // to the menu does not call play again.
    if (!PC::musicON || !AudioManager::instance) return;
    engine::SoundPlayer* music = AudioManager::instance->audioSource;
    if (music && !music->isPlaying()) music->play();
}

// With a match left unfinished, the warning replaces the panel and no difficulty is asked. Its
// give-up button goes straight to StartNewGame, so that match keeps the difficulty already stored.
void MainMenuController::PlayButtonCheck() {
    if (PC::leftPreviousGame) {
        kit::setShown(newGameBetContent, false);
        kit::setShown(reviewAGameButton, false);
        kit::setShown(previousGameWarning, true);
        return;
    }
    kit::setShown(DifficultyPopUp, true);
}

void MainMenuController::SetDifficultyFirstTime(int32_t diff) {
    if (AnalyticsController* analytics = AnalyticsController::Instance())
        analytics->SendDesignEvent("Difficulty_Selected:" + std::to_string(diff), -1);
    const ::Difficulty tier = DifficultySetter::GetDifficulty(diff);
    // Only a change of tier is written. If the stored fine level lies in the same tier as the
    // choice, it stays as it is instead of falling back to the button's level.
    if (UltimateScript* store = UltimateScript::Instance();
        store && tier != store->CurrentDifficulty) {
        store->CurrentDifficulty = tier;
        store->Difficulty = diff;
        if (!store->isFirstTimePlaying) DifficultySetter::SetMinMaxThresholds();
    }
    StartNewGame();
}

void MainMenuController::StartNewGame() {
    // Giving up the old match happens here, whether the player came from the warning or not.
    // Clearing both flags keeps the match screen from being told to resume.
    if (PC::leftPreviousGame) {
        PC::leftPreviousGame = false;
        PC::continuePreviousGame = false;
        sendDesignEventToSdk("Give Up Previous Game");
    }
    // The stone setting decides the colour: 2 draws it at random, 1 is black, 0 is not black.
    // Another value leaves the colour of the last match in place.
    switch (PC::stoneChoice) {
        case 2:
            PC::playerChoosesBlack = random().value() < 0.5f;
            break;
        case 1:
            PC::playerChoosesBlack = true;
            break;
        case 0:
            PC::playerChoosesBlack = false;
            break;
        default:
            break;
    }
    PC::ChangeOpponent();
    // This flag is static and outlives the scene, so a two-player choice made earlier must be
    // cleared before a match against the computer.
    TwoPlayerMatch::chosen = false;
    loadScene("GameScene");
}

void MainMenuController::ContinuePreviousGame() {
    // The colour comes from the stored match, not from the stone setting, which may have been
    // changed since.
    PC::playerChoosesBlack = PC::previousGamePlayerChoseBlack;
    PC::continuePreviousGame = true;
    TwoPlayerMatch::chosen = false;
    loadScene("GameScene");
}

void MainMenuController::ChangeToStoreScene() {
    sendDesignEventToSdk("ChangeToStoreScene");
    loadScene("Store");
}

void MainMenuController::ChangeToSettingsScene() {
    sendDesignEventToSdk("ChangeToSettingScene");
    loadScene("Settings");
}

void MainMenuController::ChangeToDailyRewardScene() {
    sendDesignEventToSdk("ChangeToDailyRewardScene");
    loadScene("DailyReward");
}

void MainMenuController::HelpButtonCheck() {
    sendDesignEventToSdk("OpenHelp");
    kit::setShown(helpPopUp, true);
}

void MainMenuController::CloseHelpPopUp() {
    kit::setShown(helpPopUp, false);
}

// The event names of the later and the never answers cross over: the reports
// built on them have always read them that way.
void MainMenuController::GiveFeedbackNow() {
    // The answer is saved before the store page opens, since opening it can send the app to the
    // background.
    answerFeedback(false, "GiveFeedbackNow");
    device().openUrl(webaddress::storePage());
}

void MainMenuController::GiveFeedbackLater() {
    answerFeedback(true, "NeverGiveFeedback");
}

void MainMenuController::NeverGiveFeedback() {
    answerFeedback(false, "GiveFeedbackLater");
}

void MainMenuController::answerFeedback(bool willGiveFeedback, const char* event) {
    // Starting again from 0 makes "later" wait for three more counted matches. With willingness
    // false the count no longer matters, as Start tests both.
    PC::feedbackGameCount = 0;
    PC::willGiveFeedback = willGiveFeedback;
    PC::SavePlayer();
    sendDesignEventToSdk(event);
    kit::setShown(feedbackPrompt, false);
}

void MainMenuController::CloseDifficultyPopUp() {
    kit::setShown(DifficultyPopUp, false);
}

void MainMenuController::CloseWarning() {
    // Undoes what PlayButtonCheck showed and hid. The unfinished match stays marked, so the next
    // press of Play brings the warning back.
    kit::setShown(previousGameWarning, false);
    kit::setShown(newGameBetContent, true);
    kit::setShown(reviewAGameButton, true);
}

void MainMenuController::OpenProfileSetup() {
    loadScene("ProfileSetup");
}

void MainMenuController::OpenStatistics() {
    kit::setShown(statisticsPanel, true);
}

void MainMenuController::OpenTwoPlayers() {
    if (twoPlayerSetup) twoPlayerSetup->Open();
}

void MainMenuController::ReviewPastedGame() {
    if (pasteAwaited_) return;
    // The token is made before the request, so it is already in place if the answer comes within
    // the call.
    pasteAwaited_ = std::make_shared<bool>(true);
    device().readPastedText(
        [this, awaited = std::weak_ptr<bool>(pasteAwaited_)](std::optional<std::string> text) {
            // Tested before anything of the menu is touched: the captured pointer to the menu may
            // no longer be valid, while the weak token belongs to the callback itself.
            if (awaited.expired()) {
                debuglog::line("review: the clipboard answered after the menu was left");
                return;
            }
            // Released before the text is read, so that after a failed reading the button can ask
            // the clipboard again.
            pasteAwaited_.reset();
            reviewPasted(text);
        });
}

// The menu left before the clipboard answered: the answer is not wanted.
void MainMenuController::OnDisable() {
    // This is the only lasting strong reference, so dropping it expires the callback's weak one.
    pasteAwaited_.reset();
}

// The review opens on the match screen, which starts no match while a pasted game
// waits for it.
void MainMenuController::reviewPasted(const std::optional<std::string>& clipboard) {
    PasteReading reading = readPastedGame(clipboard);
    if (!reading.game) {
        debuglog::line(reading.logLine);
        if (pasteProblemText) pasteProblemText->text = texts::text(reading.problemKey);
        kit::setShown(pasteProblem, true);
        return;
    }
    sendDesignEventToSdk("ReviewPastedGame");
    // The game is handed over through a static, which must be filled before the scene changes
    // because this menu does not carry over.
    PastedGame::pending = std::move(reading.game);
    loadScene("GameScene");
}

void MainMenuController::ClosePasteProblem() {
    kit::setShown(pasteProblem, false);
}
