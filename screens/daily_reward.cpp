#include "screens/daily_reward.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "content/texts.hpp"
#include "platform/device.hpp"
#include "profile/player_controller.hpp"
#include "profile/save_records.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/player_name.hpp"
#include "services/analytics_controller.hpp"
#include "services/notification_controller.hpp"

namespace {

using PC = PlayerController;

// Times near the end of the tick range (a damaged save file, a clock far off)
// must not wrap round to the distant past and make a reward ready.
uint64_t addTicks(uint64_t a, uint64_t b) {
    return a > std::numeric_limits<uint64_t>::max() - b ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// Gold as the profile writes it (1.25K, MAX), in the player's language: its word
// for the most gold there is and its decimal separator.
std::string moneyText(uint32_t amount) {
    std::string written = PC::printMoney(amount);
    if (written == "MAX") return texts::text("money.max");
    const size_t point = written.find('.');
    if (point != std::string::npos) written.replace(point, 1, texts::decimalSeparator());
    return written;
}

std::string twoDigits(uint64_t value) {
    return std::to_string(value / 10) + std::to_string(value % 10);
}

// The gold label swells while the boxes scroll and rests small and faint.
constexpr float kMoneyScrollSize = 50;
constexpr float kMoneyRestSize = 30;
constexpr engine::Color kMoneyScrollColor{1, 1, 1, 1};
constexpr engine::Color kMoneyRestColor{1, 1, 1, 0.5f};

void styleMoney(engine::TextLabel* label, float size, engine::Color color) {
    if (!label) return;
    label->fontSize = size;
    label->color = color;
}

}  // namespace

int DailyReward::rewardIndex(int32_t day) {
    return std::clamp(day, 1, kRewardCount) - 1;
}

std::string DailyReward::countdownText(uint64_t ticks) {
    const uint64_t h = ticks / hour;
    const uint64_t m = (ticks - h * hour) / min;
    const uint64_t s = (ticks - h * hour - m * min) / sec;
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

void DailyReward::Start() {
    animTimer = 0;
    updated = false;
    animating = false;
    canvas = find("Canvas");
    canvasHeight = canvas && canvas->rect() ? canvas->rect()->height() : 0;
    rememberRestingOffsets();
    showPlayer();

    timeStep = hours * hour + minutes * min + seconds * sec;
    nextRewardTime = addTicks(PC::lastChestOpen, timeStep);
    now = device().localTicks();
    if (lapsed()) PC::rewardDay = 1;
    const bool ready = now > nextRewardTime;
    if (rewardButton) rewardButton->interactable = ready;
    if (ready) {
        if (rewardSlider) rewardSlider->value = 1;
        if (UltimateScript* store = UltimateScript::Instance()) store->isBonusReady = true;
        if (NotificationController* notifications = NotificationController::Instance())
            notifications->OnPrizeCollected();
    }
    updateRewards();
    dayOne = PC::rewardDay == 1;
}

void DailyReward::Update(float dt) {
    now = device().localTicks();
    if (now > nextRewardTime) {
        // The streak can break while the screen is open: the boxes scroll back to day 1.
        if (lapsed() && !dayOne) {
            PC::rewardDay = 1;
            animating = true;
            dayOne = true;
        }
        if (rewardSlider) rewardSlider->value = 1;
        if (rewardButton) rewardButton->interactable = true;
        if (timeLeftText) timeLeftText->text = texts::text("daily.ready");
    } else {
        const uint64_t left = nextRewardTime - now;
        if (rewardSlider)
            rewardSlider->value = timeStep == 0
                                      ? 1.0f
                                      : static_cast<float>(1.0 - static_cast<double>(left) /
                                                                     static_cast<double>(timeStep));
        if (timeLeftText) timeLeftText->text = countdownText(left);
    }
    if (animating) advanceScroll(dt);
}

// The countdown's text turns with each whole second left; once the reward is
// ready, the streak lapses a step later and the boxes scroll back. Counted from
// the clock the screen last showed, which may already have moved on.
double DailyReward::nextChangeIn() const {
    if (animating) return engine::kMoving;
    uint64_t ticks = 0;
    if (now <= nextRewardTime)
        ticks = (nextRewardTime - now) % sec + 1;
    else if (const uint64_t lapse = addTicks(nextRewardTime, timeStep); !dayOne && now <= lapse)
        ticks = lapse - now + 1;
    else
        return engine::kStill;
    const uint64_t at = device().localTicks();
    const uint64_t since = at > now ? at - now : 0;
    if (ticks <= since) return engine::kMoving;
    return static_cast<double>(ticks - since) / static_cast<double>(sec);
}

bool DailyReward::lapsed() const {
    return now > addTicks(nextRewardTime, timeStep);
}

void DailyReward::showPlayer() {
    if (profilePicture)
        profilePicture->picture =
            PC::avatarIndex < PC::avatars.size() ? PC::avatars[PC::avatarIndex] : nullptr;
    if (playerName) playerName->text = safePlayerName(PC::playerName);
    if (playerMoney) playerMoney->text = moneyText(PC::money);
}

void DailyReward::rememberRestingOffsets() {
    const auto offsets = [this](int box, engine::Vec2& lo, engine::Vec2& hi) {
        const engine::RectTransform* rect = rewardBox[box] ? rewardBox[box]->rect() : nullptr;
        if (!rect) return;
        lo = rect->offsetMin;
        hi = rect->offsetMax;
    };
    offsets(0, yesterdayOffsetMin, yesterdayOffsetMax);
    offsets(1, todayOffsetMin, todayOffsetMax);
    offsets(2, tomorrowOffsetMin, tomorrowOffsetMax);
}

void DailyReward::placeBoxes(float rise) {
    const engine::Vec2 shift{0, rise};
    const std::array<std::pair<engine::Vec2, engine::Vec2>, kBoxCount> rest = {{
        {yesterdayOffsetMin, yesterdayOffsetMax},
        {todayOffsetMin, todayOffsetMax},
        {tomorrowOffsetMin, tomorrowOffsetMax},
    }};
    for (int box = 0; box < kBoxCount; ++box) {
        engine::RectTransform* rect = rewardBox[box] ? rewardBox[box]->rect() : nullptr;
        if (!rect) continue;
        rect->offsetMin = rest[box].first + shift;
        rect->offsetMax = rest[box].second + shift;
    }
}

// The boxes leave over one half (up after a reset to day 1, down after a
// claim) and come back from the opposite edge over the other, relabelled in
// between. A frame long enough to skip the second half still relabels them at
// the end, so the boxes never keep showing the day before.
void DailyReward::advanceScroll(float dt) {
    animTimer += dt;
    const float T = animDuration;
    const float t = animTimer;
    const float s = dayOne ? 1.0f : -1.0f;
    if (t < T) {
        updated = false;
        styleMoney(playerMoney, kMoneyScrollSize, kMoneyScrollColor);
        placeBoxes(s * canvasHeight * t / T);
    } else if (t < 2 * T) {
        placeBoxes(-s * canvasHeight * (1 - (t - T) / T));
        if (!updated) {
            updated = true;
            updateRewards();
        }
    } else {
        placeBoxes(0);
        if (!updated) updateRewards();
        updated = false;
        animTimer = 0;
        animating = false;
        styleMoney(playerMoney, kMoneyRestSize, kMoneyRestColor);
    }
}

void DailyReward::fillBox(int box, int32_t day) {
    const int k = rewardIndex(day);
    if (goldBox[box]) goldBox[box]->picture = golds[k];
    if (goldAmountText[box]) goldAmountText[box]->text = moneyText(goldAmounts[k]);
    if (dayText[box]) dayText[box]->text = texts::text("daily.day", {{"day", texts::number(day)}});
}

void DailyReward::updateRewards() {
    const int32_t d = PC::rewardDay;
    if (rewardBox[0]) rewardBox[0]->setActive(d > 1);
    if (d > 1) fillBox(0, d - 1);
    fillBox(1, d);
    // A streak day read from a file may sit at the top of its range.
    fillBox(2, d < std::numeric_limits<int32_t>::max() ? d + 1 : d);
}

void DailyReward::RewardButtonCheck() {
    if (animating) return;
    const uint32_t amount = goldAmounts[rewardIndex(PC::rewardDay)];
    PC::money = PC::money > std::numeric_limits<uint32_t>::max() - amount
                    ? std::numeric_limits<uint32_t>::max()
                    : PC::money + amount;
    sendDesignEventToSdk("Day Reward Taken", static_cast<float>(PC::rewardDay));
    if (PC::rewardDay < std::numeric_limits<int32_t>::max()) PC::rewardDay += 1;

    now = device().localTicks();
    if (UltimateScript* store = UltimateScript::Instance()) {
        store->DailyBonusTime = {now, DateTimeKind::Local};
        store->isBonusReady = false;
    }
    if (NotificationController* notifications = NotificationController::Instance())
        notifications->OnPrizeCollected();
    animating = true;

    // Within a step of the due time the schedule keeps its rhythm; later than
    // that the streak starts a new one from now.
    PC::lastChestOpen = now < addTicks(nextRewardTime, timeStep) ? nextRewardTime : now;
    nextRewardTime = addTicks(PC::lastChestOpen, timeStep);

    if (rewardButton) rewardButton->interactable = false;
    if (playerMoney) playerMoney->text = moneyText(PC::money);
    dayOne = false;
    PC::SavePlayer();
}

void DailyReward::MainMenuButton() {
    sendDesignEventToSdk("ChangeToMenuFromDailyReward");
    loadScene("MainMenu");
}
