#pragma once
// The game's screens on the headless driver: a private storage folder, a fresh
// profile, the scripted advert SDK with the in-memory analytics recorder, the
// real scene list, and empty stand-ins for the scenes the game has not got yet,
// so leaving the menu can be seen as a scene switch.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ai/difficulty_setter.hpp"
#include "content/content.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/scene_list.hpp"
#include "services/service_objects.hpp"
#include "temp_folder.hpp"

// Content is drawn once per test program; every engine shares the registry.
inline engine::Assets& sharedAssets() {
    static engine::Assets assets;
    static const bool loaded = (content::loadContent(assets), true);
    (void)loaded;
    return assets;
}

class ScreenTest : public ::testing::Test {
  protected:
    static constexpr int kOneSecond = 60;  // frames at the driver's 60 a second

    void SetUp() override {
        ASSERT_FALSE(folder.empty()) << "no temporary folder";
        storage::overrideFolder(folder);
        debuglog::setQuiet(true);
        PlayerController::assignDefaults();
        PlayerController::avatars.clear();
        PlayerController::isMale.clear();
        PlayerController::random = &profileRandom;
        DifficultySetter::random = &profileRandom;
        HeadlessDevice& d = headlessDevice();
        d.quitRequested = false;
        d.lastUrl.clear();
        d.versionString = "1.4.2";
        d.reminderLeaveAsked.clear();
        newProcess();
    }

    void TearDown() override {
        endProcess();
        PlayerController::random = savedProfileRandom;
        DifficultySetter::random = savedDifficultyRandom;
        storage::overrideFolder("");
        debuglog::setQuiet(false);
    }

    // A new run of the app on the same storage folder: the engine, the
    // persistent objects and the profile start afresh and read the files.
    void newProcess() {
        endProcess();
        PlayerController::assignDefaults();
        TwoPlayerMatch::reset();
        services = std::make_unique<ScriptedServices>(storage::join(folder, "/reminders.json"));
        driver = std::make_unique<engine::HeadlessDriver>();
        driver->engine().useAssets(&sharedAssets());
        registerGameScenes(driver->engine(), services->backends());
        int number = 2;
        for (const char* name : {"GameScene", "Store", "Settings", "DailyReward", "ProfileSetup"}) {
            if (!driver->engine().hasScene(name))
                driver->engine().addScene(number, name, [](engine::Scene&) {});
            ++number;
        }
    }
    void endProcess() {
        driver.reset();
        services.reset();
    }

    engine::Engine& engine() { return driver->engine(); }
    // Opens the loading screen and runs until the main menu has started.
    void startAtMenu() {
        engine().loadScene(0);
        ASSERT_TRUE(
            driver->stepUntil([&] { return engine().sceneName() == "MainMenu"; }, 3 * kOneSecond));
        driver->step();
    }
    // A tap on a visible control, and the frames for its press and release.
    void tap(const std::string& name) {
        ASSERT_TRUE(driver->tapOn(name)) << name << " is not on screen";
        driver->step(2);
    }
    bool shown(const std::string& name) const {
        const engine::GameObject* object = driver->engine().find(name);
        return object && object->activeInHierarchy();
    }
    std::vector<std::string> designEvents() const { return services->analytics.designNames(); }
    long countOf(const std::string& event) const {
        const std::vector<std::string> names = designEvents();
        return std::count(names.begin(), names.end(), event);
    }
    UltimateScript& store() { return *UltimateScript::Instance(); }

    TempFolder scratch;
    const std::string folder = scratch.path();
    std::unique_ptr<ScriptedServices> services;
    std::unique_ptr<engine::HeadlessDriver> driver;
    SeededRandom profileRandom{7};
    RandomSource* savedProfileRandom = PlayerController::random;
    RandomSource* savedDifficultyRandom = DifficultySetter::random;
};
