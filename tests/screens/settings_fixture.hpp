#pragma once
// The settings and profile setup screens on the headless driver, reached as
// the player reaches them: the loading screen, the main menu, then the
// screen. Frames last 1/16 of a second once a screen is open, so the 0.25
// second animations take exactly four frames without rounding.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "platform/engine/input.hpp"
#include "screen_fixture.hpp"
#include "screens/avatar_slider.hpp"
#include "screens/player_name.hpp"
#include "screens/profile_setup.hpp"
#include "screens/settings_logic.hpp"
#include "screens/statistics_panel.hpp"

class SettingsScreenTest : public ScreenTest {
  protected:
    static constexpr float kFrame = 1.0f / 16;
    static constexpr int kAnimationFrames = 4;  // 0.25 s

    void SetUp() override {
        ScreenTest::SetUp();
        registerOwnScenes();
    }
    void registerOwnScenes() {
        engine().addScene(4, "Settings", layoutSettings);
        engine().addScene(6, "ProfileSetup", layoutProfileSetup);
    }

    // The screen opened from a started menu; its controller has started.
    void open(const char* scene) {
        startAtMenu();
        services->analytics.clear();
        engine().loadScene(scene);
        driver->step();
        ASSERT_EQ(engine().sceneName(), scene);
        driver->setFrameTime(kFrame);
    }
    SettingsLogic& settings() { return *engine().findComponent<SettingsLogic>(); }
    ProfileSetup& setup() { return *engine().findComponent<ProfileSetup>(); }
    SettingsForm& form() {
        if (auto* s = engine().findComponent<SettingsLogic>()) return *s;
        return setup();
    }

    const Image* slotPicture(const char* slot) {
        return engine().find(slot) ? engine().find(slot)->get<engine::UiImage>()->picture : nullptr;
    }
    const Image* avatar(size_t i) const { return PlayerController::avatars.at(i); }
    std::vector<AvatarSlider*> slides() const {
        return driver->engine().findComponents<AvatarSlider>();
    }

    // Clears the name field, types into it and confirms with Return.
    void typeName(const std::string& text) {
        tap("NameInput");
        clearField();
        driver->typeText(text);
        driver->step();
        driver->pressKey(engine::Key::Return);
        driver->step(2);
    }

    void clearField() {
        for (int i = 0; i < kPlayerNameLimit; ++i) {
            driver->pressKey(engine::Key::Backspace);
            driver->step();
        }
    }
    void leaveBy(const std::string& button) {
        tap(button);
        ASSERT_EQ(engine().sceneName(), "MainMenu");
    }
    // The design events sent since the screen opened, "START" aside.
    std::vector<DesignEvent> leavingEvents() const {
        std::vector<DesignEvent> events;
        for (const AnalyticsEvent& e : services->analytics.events())
            if (auto* design = std::get_if<DesignEvent>(&e); design && design->name != "START")
                events.push_back(*design);
        return events;
    }
    // The profile as the next launch reads it.
    void reloadProfile() {
        std::vector<const Image*> avatars = PlayerController::avatars;
        std::vector<bool> male = PlayerController::isMale;
        PlayerController::assignDefaults();
        PlayerController::avatars = avatars;
        PlayerController::isMale = male;
        ASSERT_TRUE(PlayerController::LoadPlayer());
    }
};

inline DesignEvent named(const std::string& name) {
    return {name, std::nullopt};
}
