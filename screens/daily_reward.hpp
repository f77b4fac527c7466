#pragma once
// The daily reward, scene "DailyReward": a growing amount of gold once per time
// step (a day in the game's layout), over a seven-day streak. Three boxes show
// yesterday's, today's and tomorrow's reward; a countdown and a slider show the
// time to the next one; the claim button pays it, saves the profile and
// scrolls the boxes on by a day. Missing a whole step after the reward became
// ready breaks the streak back to day 1.
//
// The streak lives in the profile (rewardDay, lastChestOpen); the screen keeps
// only values derived from it. Its states, with next = lastChestOpen + step:
//   waiting   now <= next              the button is off, the countdown runs
//   ready     next < now <= next+step  the button is on, "READY"
//   lapsed    now > next+step          rewardDay goes back to 1, still ready
// A claim from ready keeps the rhythm (the next reward is due a step after the
// last due time, not after the claim); a claim from lapsed starts a new one.
//
// Every reference and the time step are set by the layout
// (daily_reward_layout.cpp). The back key leaves as the back arrow does, even
// during a scroll.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/rect_transform.hpp"
#include "platform/engine/slider.hpp"
#include "platform/engine/text_label.hpp"
#include "platform/engine/ui_image.hpp"
#include "platform/image.hpp"

class DailyReward : public engine::Controller {
  public:
    static constexpr int kBoxCount = 3;     // yesterday, today, tomorrow
    static constexpr int kRewardCount = 7;  // a streak pays seven amounts, then the last one
    static constexpr uint64_t hour = 36'000'000'000ull;  // 100-ns ticks
    static constexpr uint64_t min = 600'000'000ull;
    static constexpr uint64_t sec = 10'000'000ull;

    engine::Button* rewardButton = nullptr;
    engine::Slider* rewardSlider = nullptr;
    uint64_t hours = 0;
    uint64_t minutes = 0;
    uint64_t seconds = 0;
    std::array<engine::GameObject*, kBoxCount> rewardBox{};
    std::array<engine::UiImage*, kBoxCount> goldBox{};
    std::array<const Image*, kRewardCount> golds{};
    std::array<engine::TextLabel*, kBoxCount> dayText{};
    std::array<engine::TextLabel*, kBoxCount> goldAmountText{};
    engine::TextLabel* timeLeftText = nullptr;
    std::array<uint32_t, kRewardCount> goldAmounts = {2000, 4000, 8000, 15000, 25000, 40000, 75000};
    engine::UiImage* profilePicture = nullptr;
    engine::TextLabel* playerName = nullptr;
    engine::TextLabel* playerMoney = nullptr;
    float animDuration = 0.5f;  // each half of the scroll

    uint64_t now = 0;
    uint64_t nextRewardTime = 0;
    uint64_t timeStep = 0;
    float animTimer = 0;
    bool animating = false;
    engine::Vec2 yesterdayOffsetMin, yesterdayOffsetMax;
    engine::Vec2 todayOffsetMin, todayOffsetMax;
    engine::Vec2 tomorrowOffsetMin, tomorrowOffsetMax;
    engine::GameObject* canvas = nullptr;
    float canvasHeight = 0;
    bool dayOne = false;
    bool updated = false;

    // The reward index of streak day d: days 1 to 7 in order, the last from then on.
    static int rewardIndex(int32_t day);
    // Hours, minutes and seconds of `ticks`, two digits each at least: 07:05:09, 123:04:05.
    static std::string countdownText(uint64_t ticks);

    void Start() override;
    void Update(float dt) override;
    double nextChangeIn() const override;

    void updateRewards();
    void RewardButtonCheck();
    void MainMenuButton();

  private:
    void showPlayer();
    void rememberRestingOffsets();
    void advanceScroll(float dt);
    // Every box's two offsets at rest, moved up by `rise` canvas units.
    void placeBoxes(float rise);
    void fillBox(int box, int32_t day);
    bool lapsed() const;
};
