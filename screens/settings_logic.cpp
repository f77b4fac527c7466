/*
 * Runs the settings screen's switches and difficulty buttons, and the way out of it. A press
 * changes the player's or the store's setting at once and raises that switch's update flag; Update
 * then moves the slider towards the setting frame by frame. Start has to run first, since it
 * places the sliders, clears the flags and marks the current difficulty. Both exits go through
 * leaveFor, which reports and saves before it loads the next scene.
 */
#include "screens/settings_logic.hpp"

#include <string>

#include "ai/difficulty_setter.hpp"
#include "platform/engine/sound_player.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/switch_glide.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"

namespace {

using PC = PlayerController;

// Reminders are wanted unless the progress store says otherwise; without a
// store there is nothing to switch.
bool notificationsWanted() {
    const UltimateScript* store = UltimateScript::Instance();
    return store ? store->SendNotification : true;
}

// Null when there is no audio manager or it has no source, so callers check before playing or
// stopping.
engine::SoundPlayer* music() {
    return AudioManager::instance ? AudioManager::instance->audioSource : nullptr;
}

}  // namespace

// The levels the buttons pass, 1, 4, 9 and 11, map back to 0, 1, 2 and 3. Zero and negative levels
// fall to 0, so the result is a valid button index for any input.
int32_t SettingsLogic::difficultyButtonIndex(int32_t difficulty) {
    if (difficulty <= 3) return 0;
    if (difficulty <= 6) return 1;
    if (difficulty <= 10) return 2;
    return 3;
}

void SettingsLogic::Start() {
    prevNotifications = notificationsWanted();
    const UltimateScript* store = UltimateScript::Instance();
    // Without a store, level 3 stands in, which marks button 0.
    prevDifficultyIndex = difficultyButtonIndex(store ? store->Difficulty : 3);
    setButtonInteractable(prevDifficultyIndex, false);

    // Sliders are set straight to their ends and the flags cleared below, so opening the screen
    // starts no glide.
    setSwitchSlider(EffectsSlider, PC::effectsON ? 1.0f : 0.0f);
    setSwitchSlider(MusicSlider, PC::musicON ? 1.0f : 0.0f);
    setSwitchSlider(NotificationsSlider, prevNotifications ? 1.0f : 0.0f);
    updateEffects = updateMusic = updateNotification = false;
    effectsTimer = musicTimer = notificationTimer = 0;

    startForm();
}

void SettingsLogic::Update(float dt) {
    glideSwitch(EffectsSlider, PC::effectsON, updateEffects, effectsTimer, updateTime, dt);
    glideSwitch(MusicSlider, PC::musicON, updateMusic, musicTimer, updateTime, dt);
    // The target is read from the store each frame, so the slider follows the stored setting and
    // not prevNotifications.
    glideSwitch(NotificationsSlider, notificationsWanted(), updateNotification, notificationTimer,
                updateTime, dt);
    updateCarousel(dt);
}

double SettingsLogic::nextChangeIn() const {
    // Any raised flag means a slider is still moving; otherwise the carousel alone decides. An
    // animation added to Update needs its place here too.
    const bool gliding = updateEffects || updateMusic || updateNotification;
    return gliding ? engine::kMoving : SettingsForm::carouselChangeIn();
}

void SettingsLogic::EffectsButtonCheck() {
    if (updateEffects) return;
    PC::effectsON = !PC::effectsON;
    effectsTimer = 0;
    updateEffects = true;
}

void SettingsLogic::MusicButtonCheck() {
    if (updateMusic) return;
    engine::SoundPlayer* player = music();
    if (PC::musicON) {
        // The setting flips even without a player, so the choice is still kept.
        PC::musicON = false;
        if (player) player->stop();
    } else {
        PC::musicON = true;
        if (player) player->play();
    }
    musicTimer = 0;
    updateMusic = true;
}

void SettingsLogic::NotificationButtonCheck() {
    if (updateNotification) return;
    UltimateScript* store = UltimateScript::Instance();
    // Returns before the flag is raised, so without a store the switch stays where it is.
    if (!store) return;
    NotificationController* notifications = NotificationController::Instance();
    if (store->SendNotification) {
        store->SendNotification = false;
        if (notifications) notifications->OnNotificationsCancelled();
    } else {
        store->SendNotification = true;
        if (notifications) {
            notifications->CheckNotifications();
            notifications->AskLeave(ReminderLeave::RemindersTurnedOn);
        }
    }
    notificationTimer = 0;
    updateNotification = true;
}

void SettingsLogic::SetDifficulty(int32_t difficulty) {
    UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    store->Difficulty = difficulty;
    store->CurrentDifficulty = DifficultySetter::GetDifficulty(difficulty);
    if (AnalyticsController* analytics = AnalyticsController::Instance())
        analytics->SendDesignEvent("Difficulty_Settings:" + std::to_string(difficulty), -1);
    // Comes after both difficulty fields are written, and is skipped while isFirstTimePlaying is
    // set.
    if (!store->isFirstTimePlaying) DifficultySetter::SetMinMaxThresholds();
}

void SettingsLogic::HandleButtonConditions(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(DifficultyButtons.size())) return;
    // The old button is released before the new one is locked. If index equals
    // prevDifficultyIndex, the reverse order would leave the chosen button pressable and unmarked.
    setButtonInteractable(prevDifficultyIndex, true);
    prevDifficultyIndex = index;
    setButtonInteractable(index, false);
}

void SettingsLogic::setButtonInteractable(int32_t index, bool interactable) {
    if (index < 0 || index >= static_cast<int32_t>(DifficultyButtons.size())) return;
    engine::Button* button = DifficultyButtons[index];
    // Empty slots are skipped, and a button without a mark child still changes its interactable
    // state.
    if (button == nullptr) return;
    button->interactable = interactable;
    if (engine::GameObject* mark = button->gameObject()->findChild(kChosenMarkName))
        mark->setActive(!interactable);
}

// The notification switch and the difficulty report nothing here: the
// difficulty was reported when chosen, and both live in the progress store,
// which is written when the app is next paused.
void SettingsLogic::LoadMainMenu() {
    leaveFor("MainMenu");
}

// The screen built afresh, in the language just chosen, as if the player had left
// and come back: what they changed is reported and kept first.
void SettingsLogic::OpenAgain() {
    leaveFor("Settings");
}

void SettingsLogic::leaveFor(const char* scene) {
    // Taken first, so that the name event and the save below come after it.
    takeUnconfirmedName();
    sendAvatarEvent(false);
    sendEffectsEvent(false);
    sendMusicEvent(false);
    sendStoneChoiceEvent(false);
    sendNameEventIfChanged();
    PC::SavePlayer();
    loadScene(scene);
}
