#pragma once
// The settings screen, scene "Settings", opened from the main menu: switches
// for sound effects, music and reminder notifications, the avatar carousel,
// the stone colour, the player name (all from SettingsForm) and the
// difficulty. Every change takes effect in memory at once; leaving by
// LoadMainMenu reports what changed since the screen started, saves the
// profile and returns to "MainMenu"; the back arrow, the OK button and the back
// key (once no pop-up is open) all leave so.
//
// A switch is drawn as a slider: 1 on, 0 off, values between while it glides
// over updateTime seconds; a press while it glides is ignored. Each
// difficulty button passes its fine level (kDifficultyLevels) to
// SetDifficulty and its index to HandleButtonConditions; the chosen one is
// not interactable, so it cannot be chosen twice, and shows its mark (the
// child kChosenMarkName), so it looks chosen rather than disabled.

#include <array>
#include <cstdint>

#include "platform/engine/button.hpp"
#include "platform/engine/slider.hpp"
#include "screens/settings_form.hpp"

class SettingsLogic : public SettingsForm {
  public:
    // One level inside each tier, easiest first: Easy, Medium, Hard, Expert.
    static constexpr std::array<int32_t, 4> kDifficultyLevels = {1, 4, 9, 11};
    // The child of a difficulty button shown while it is the chosen one.
    static constexpr const char* kChosenMarkName = "ChosenMark";

    engine::Slider* EffectsSlider = nullptr;
    engine::Slider* MusicSlider = nullptr;
    engine::Slider* NotificationsSlider = nullptr;
    std::array<engine::Button*, 4> DifficultyButtons{};
    int32_t prevDifficultyIndex = 0;

    bool updateEffects = false;
    bool updateMusic = false;
    bool updateNotification = false;
    float effectsTimer = 0;
    float musicTimer = 0;
    float notificationTimer = 0;
    bool prevNotifications = true;

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

    void EffectsButtonCheck();
    void MusicButtonCheck();
    void NotificationButtonCheck();
    void SetDifficulty(int32_t difficulty);
    void HandleButtonConditions(int32_t index);
    void LoadMainMenu();
    void OpenAgain();

    // The button that marks a fine difficulty level: 0 up to 3, 1 up to 6, 2 up to 10, else 3.
    static int32_t difficultyButtonIndex(int32_t difficulty);

  private:
    void setButtonInteractable(int32_t index, bool interactable);
    void leaveFor(const char* scene);
};
