#pragma once
// The profile setup screen, scene "ProfileSetup", opened when the player taps
// their avatar in the main menu: the avatar carousel, the stone colour and the
// name of the settings screen (SettingsForm), without the switches and the
// difficulty. Leaving always reports the avatar, effects, music and colour
// (the name only when it changed), saves the profile, sends
// "ChangeToMenuFromSettings" and returns to "MainMenu". The back key leaves
// the same way.

#include "screens/settings_form.hpp"

class ProfileSetup : public SettingsForm {
  public:
    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

    void LoadMainMenu();
};
