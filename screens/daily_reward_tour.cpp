/*
 * Builds a list of named steps, each holding a function that puts the app into one fixed state for
 * a picture. The functions write the profile or progress store first and open the scene
 * afterwards, because the daily reward works out its state as it starts. Both scene helpers go
 * through the same settling wait.
 */
#include "screens/daily_reward_tour.hpp"

#include "platform/engine/headless_driver.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/daily_reward.hpp"
#include "screens/store_controller.hpp"

namespace {

using PC = PlayerController;

// 2024-03-01 09:30 local time, so every tour shows the same countdown.
constexpr uint64_t kTourClock = 638'448'822'000'000'000ull;
constexpr uint64_t kDay = 24 * DailyReward::hour;
constexpr int kSettleFrames = 90;  // past any scroll or slide

void openScene(engine::HeadlessDriver& driver, const char* name) {
    openSceneAndSettle(driver, name, kSettleFrames);
}

void openDailyReward(engine::HeadlessDriver& driver, int32_t day, uint64_t lastChestOpen) {
    PC::rewardDay = day;
    PC::lastChestOpen = lastChestOpen;
    driver.setClock(kTourClock);
    openScene(driver, "DailyReward");
}

// Opens the store at `level` and pages forward to `theme`.
void openStore(engine::HeadlessDriver& driver, int32_t level, uint32_t theme) {
    // The level is set before the scene opens, so the store starts with it.
    if (UltimateScript* store = UltimateScript::Instance()) store->PlayerLevel = level;
    openScene(driver, "Store");
    auto* controller = driver.engine().findComponent<StoreController>();
    // Settling after each page lets one slide finish before the next begins; theme 0 pages
    // nowhere.
    for (uint32_t i = 0; controller && i < theme; ++i) {
        controller->nextItem();
        driver.step(kSettleFrames);
    }
}

}  // namespace

std::vector<TourStep> dailyRewardAndStoreTourSteps() {
    return {
        {"daily_reward_ready",
         [](engine::HeadlessDriver& driver) {
             PC::money = 12'480;
             // Opened 26 hours ago, so the reward fell due 2 hours ago: ready, and well short of
             // the 48 hours that would reset day 3.
             openDailyReward(driver, 3, kTourClock - kDay - 2 * DailyReward::hour);
         }},
        {"daily_reward_waiting",
         [](engine::HeadlessDriver& driver) {
             PC::money = 20'480;
             // Opened 5 h 12 min ago, leaving 18:48:00 on the countdown.
             openDailyReward(driver, 4, kTourClock - 5 * DailyReward::hour - 12 * DailyReward::min);
         }},
        {"store_locked_theme", [](engine::HeadlessDriver& driver) { openStore(driver, 7, 2); }},
        {"store_equipped_theme",
         [](engine::HeadlessDriver& driver) {
             PC::currentBoard = 1;
             openStore(driver, 7, 1);
         }},
    };
}
