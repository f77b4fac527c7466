#pragma once
// The service objects on a headless engine, over the scripted advert SDK, the
// event recorder and a reminder file, with a progress store and a fresh profile
// in a private storage folder. Two screens: "Loader" (number 0) carries the
// service objects; "Screen" (number 1) carries them again, as a later screen
// whose copies remove themselves, an AdRewardController with two advert
// buttons that credits `receiver`, and the back key's rule, whose step back it
// counts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device.hpp"
#include "platform/engine/back_steps.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/engine/layout.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "services/ad_reward_controller.hpp"
#include "services/ads_controller.hpp"
#include "services/analytics_controller.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"
#include "services/service_objects.hpp"
#include "temp_folder.hpp"

// Stands in for the match: counts the undo refills it is given.
struct CountingReceiver : UndoRewardReceiver {
    int rewards = 0;
    void UndoAdsReward() override { ++rewards; }
};

// A private storage folder and debug log for one test.
class StorageSandbox {
  public:
    StorageSandbox() {
        storage::overrideFolder(folder_.path());
        debuglog::setQuiet(true);
        debuglog::setFile(logPath());
        PlayerController::assignDefaults();
    }
    ~StorageSandbox() {
        debuglog::setFile("");
        debuglog::setQuiet(false);
        storage::overrideFolder("");
        headlessDevice().ticks = 0;
        std::error_code ec;
        std::filesystem::remove(logPath(), ec);
    }
    const std::string& folder() const { return folder_.path(); }
    std::string logPath() const { return folder_.path() + ".log"; }
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        std::ifstream in(logPath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int logCount(const std::string& line) const {
        const auto lines = logLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

  private:
    TempFolder folder_;
};

// A progress store made as the first screen makes it: Awake loads its file.
struct LiveStore {
    UltimateScript store;
    LiveStore() { EXPECT_TRUE(store.Awake()); }
};

class ServicesTest : public ::testing::Test {
  protected:
    ServicesTest() { relaunch(); }

    // A new run of the app: a fresh engine with the two screens. The backends,
    // the progress store and the profile stay, as files and the device do.
    void relaunch() {
        driver.reset();
        driver = std::make_unique<engine::HeadlessDriver>();
        auto& engine = driver->engine();
        engine.addScene(0, "Loader",
                        [this](engine::Scene& s) { addServiceObjects(s, backends()); });
        engine.addScene(1, "Screen", [this](engine::Scene& s) {
            addServiceObjects(s, backends());
            layoutAdvertScreen(s);
        });
    }

    // Derived fixtures may put other backends behind the objects.
    virtual ServiceBackends backends() { return services.backends(); }

    void layoutAdvertScreen(engine::Scene& s) {
        engine::GameObject* canvas = s.createCanvas();
        reward = s.create("AdRewardController")->add<AdRewardController>();
        reward->MainCont = &receiver;
        for (const char* name : {"WatchButton", "WatchButton2"}) {
            auto* button = engine::ui::button(
                canvas, name, engine::ui::at({0.5f, 0.5f}, {0, 0}, {200, 100}), nullptr);
            button->interactable = false;
            AdRewardController* r = reward;
            button->onClick = [r] { r->UndoRewardedPressed(); };
            reward->AdButtons.push_back(button);
        }
        s.create("BackSteps")->add<engine::BackSteps>()->screenBack = [this] { ++screenBacks; };
    }

    void open(const char* scene) {
        driver->engine().loadScene(scene);
        driver->step();
    }
    void stepSeconds(float seconds) { driver->step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    AdsController& ads() { return *AdsController::Instance(); }
    bool buttonsInteractable() const {
        return std::all_of(reward->AdButtons.begin(), reward->AdButtons.end(),
                           [](const engine::Button* b) { return b->interactable; });
    }
    bool anyButtonInteractable() const {
        return std::any_of(reward->AdButtons.begin(), reward->AdButtons.end(),
                           [](const engine::Button* b) { return b->interactable; });
    }

    StorageSandbox sandbox;
    LiveStore live;
    ScriptedServices services{sandbox.folder() + "/notifications.json"};
    CountingReceiver receiver;
    AdRewardController* reward = nullptr;
    int screenBacks = 0;
    // Last, so the engine (and the objects holding the backends) goes first.
    std::unique_ptr<engine::HeadlessDriver> driver;
};
