#include "screens/main_menu_controller.hpp"

#include <string>

#include "ai/difficulty_setter.hpp"
#include "platform/device.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/sound_player.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/player_name.hpp"
#include "screens/web_addresses.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"

namespace {

using PC = PlayerController;

// The menu's design events carry only their name.
void sendDesignEvent(const std::string& name) {
    if (AnalyticsSdk* sdk = AnalyticsController::Sdk()) sdk->designEvent(name);
}

void setShown(engine::GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

}  // namespace

void MainMenuController::Start() {
    if (NotificationController* notifications = NotificationController::Instance())
        notifications->RecheckNotifications();
    setShown(newGameBetContent, true);
    setShown(previousGameWarning, false);
    showPlayer();
    setShown(helpPopUp, false);
    startMusic();
    setShown(feedbackPrompt, PC::willGiveFeedback && PC::feedbackGameCount >= kFeedbackGames);
    const UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    if (LevelText) LevelText->text = std::to_string(store->PlayerLevel);
    if (LevelProgess)
        LevelProgess->fillAmount = static_cast<float>(store->CurrentExp) / static_cast<float>(store->MaxExpThisLevel);
}

// The avatar index comes from the save file; one past the table shows no
// picture rather than reading outside it.
void MainMenuController::showPlayer() {
    if (profilePicture)
        profilePicture->picture = PC::avatarIndex < PC::avatars.size() ? PC::avatars[PC::avatarIndex] : nullptr;
    if (playerName) playerName->text = safePlayerName(PC::playerName);
}

void MainMenuController::startMusic() {
    if (!PC::musicON || !AudioManager::instance) return;
    engine::SoundPlayer* music = AudioManager::instance->audioSource;
    if (music && !music->isPlaying()) music->play();
}

void MainMenuController::Update(float) {
    if (input().backPressed()) device().quit();
}

void MainMenuController::PlayButtonCheck() {
    if (PC::leftPreviousGame) {
        setShown(newGameBetContent, false);
        setShown(previousGameWarning, true);
        return;
    }
    setShown(DifficultyPopUp, true);
}

void MainMenuController::SetDifficultyFirstTime(int32_t diff) {
    if (AnalyticsController* analytics = AnalyticsController::Instance())
        analytics->SendDesignEvent("Difficulty_Selected:" + std::to_string(diff), -1);
    const ::Difficulty tier = DifficultySetter::GetDifficulty(diff);
    if (UltimateScript* store = UltimateScript::Instance(); store && tier != store->CurrentDifficulty) {
        store->CurrentDifficulty = tier;
        store->Difficulty = diff;
        if (!store->isFirstTimePlaying) DifficultySetter::SetMinMaxThresholds();
    }
    StartNewGame();
}

void MainMenuController::StartNewGame() {
    if (PC::leftPreviousGame) {
        PC::leftPreviousGame = false;
        PC::continuePreviousGame = false;
        sendDesignEvent("Give Up Previous Game");
    }
    switch (PC::stoneChoice) {
        case 2: PC::playerChoosesBlack = random().value() < 0.5f; break;
        case 1: PC::playerChoosesBlack = true; break;
        case 0: PC::playerChoosesBlack = false; break;
        default: break;
    }
    PC::ChangeOpponent();
    loadScene("GameScene");
}

void MainMenuController::ContinuePreviousGame() {
    PC::playerChoosesBlack = PC::previousGamePlayerChoseBlack;
    PC::continuePreviousGame = true;
    loadScene("GameScene");
}

void MainMenuController::ChangeToStoreScene() {
    sendDesignEvent("ChangeToStoreScene");
    loadScene("Store");
}

void MainMenuController::ChangeToSettingsScene() {
    sendDesignEvent("ChangeToSettingScene");
    loadScene("Settings");
}

void MainMenuController::ChangeToDailyRewardScene() {
    sendDesignEvent("ChangeToDailyRewardScene");
    loadScene("DailyReward");
}

void MainMenuController::HelpButtonCheck() {
    sendDesignEvent("OpenHelp");
    setShown(helpPopUp, true);
}

void MainMenuController::CloseHelpPopUp() { setShown(helpPopUp, false); }

// The event names of the later and the never answers cross over: the reports
// built on them have always read them that way.
void MainMenuController::GiveFeedbackNow() {
    answerFeedback(false, "GiveFeedbackNow");
    device().openUrl(webaddress::storePage());
}

void MainMenuController::GiveFeedbackLater() { answerFeedback(true, "NeverGiveFeedback"); }

void MainMenuController::NeverGiveFeedback() { answerFeedback(false, "GiveFeedbackLater"); }

void MainMenuController::answerFeedback(bool willGiveFeedback, const char* event) {
    PC::feedbackGameCount = 0;
    PC::willGiveFeedback = willGiveFeedback;
    PC::SavePlayer();
    sendDesignEvent(event);
    setShown(feedbackPrompt, false);
}

void MainMenuController::CloseDifficultyPopUp() { setShown(DifficultyPopUp, false); }

void MainMenuController::CloseWarning() {
    setShown(previousGameWarning, false);
    setShown(newGameBetContent, true);
}

void MainMenuController::OpenProfileSetup() { loadScene("ProfileSetup"); }

void MainMenuController::OpenStatistics() { setShown(statisticsPanel, true); }
