// The daily reward screen, laid out for a portrait phone (1080 x 1920 canvas):
// the back arrow and the player's card (avatar, name, gold) at the top, the
// title, the three reward cards side by side (yesterday's, marked collected;
// today's, large; tomorrow's), the countdown with its bar, and the claim
// button. The cards scroll inside a clipped strip, so they slip away under its
// edges rather than fly over the rest of the screen. On a screen wider than
// high the cards and the claim button take the right half, the countdown the
// left under the title.

#include <array>
#include <string>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "screens/daily_reward.hpp"
#include "screens/scene_list.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screenshot_taker.hpp"
#include "screens/store_player_card.hpp"

namespace {

namespace ui = engine::ui;

// A reward comes once a day.
constexpr uint64_t kStepHours = 24;

constexpr engine::Color kCollectedGreen{0.26f, 0.66f, 0.30f, 1};

struct BoxShape {
    const char* name;
    float x;
    engine::Vec2 size;
    float captionSize;
};
constexpr float kRibbonShare = 0.92f;
// Yesterday, today, tomorrow: today's card stands larger in the middle.
constexpr std::array<BoxShape, DailyReward::kBoxCount> kBoxes = {{
    {"YesterdayBox", -350, {270, 420}, 46},
    {"TodayBox", 0, {390, 540}, 60},
    {"TomorrowBox", 350, {270, 420}, 46},
}};

// One reward card: its day on the ribbon, the gold pile and the amount, laid
// on the card itself (a small card's body inset would leave no room).
void layoutBox(engine::GameObject* strip, DailyReward* reward, int i) {
    const BoxShape& shape = kBoxes[i];
    kit::Panel box =
        kit::panel(strip, shape.name, ui::at({0.5f, 0.5f}, {shape.x, 0}, shape.size), "DAY 1");
    reward->rewardBox[i] = box.root;
    reward->dayText[i] = box.title;
    box.title->fontSize = shape.captionSize;
    box.title->wrap = false;
    // A small card's ribbon spans nearly all of it: the day's word is longer in
    // some languages ("GIORNO 3") than a kit ribbon's share of the card holds.
    engine::RectTransform* ribbon = box.title->gameObject()->parent()->rect();
    ribbon->offsetMin.x = -shape.size.x * kRibbonShare / 2;
    ribbon->offsetMax.x = shape.size.x * kRibbonShare / 2;
    const float pile = shape.size.x - 50;
    reward->goldBox[i] =
        ui::image(box.root, "Gold", ui::at({0.5f, 0.5f}, {0, 20}, {pile, pile}), nullptr);
    reward->goldBox[i]->preserveAspect = true;
    reward->goldBox[i]->raycastTarget = false;
    reward->goldAmountText[i] = kit::text(
        box.root, "Amount", ui::at({0.5f, 0}, {0, 40}, {shape.size.x - 40, 90}, {0.5f, 0}), "",
        kit::Style::Number);
    reward->goldAmountText[i]->fontSize = shape.captionSize + 10;
    reward->goldAmountText[i]->wrap = false;
}

// Yesterday's gift is already in the purse: a green tick on its card.
void markCollected(engine::GameObject* yesterday) {
    engine::UiImage* tick =
        ui::image(yesterday, "Collected", ui::at({1, 1}, {-60, -110}, {90, 90}),
                  yesterday->engine().assets().picture("icon_tick"), kCollectedGreen);
    tick->preserveAspect = true;
    tick->raycastTarget = false;
}

void layoutBoxes(engine::GameObject* canvas, DailyReward* reward) {
    engine::GameObject* strip =
        ui::element(canvas, "RewardStrip", ui::corners({0, 1}, {1, 1}, {0, -1180}, {0, -500}));
    strip->rect()->clipChildren = true;
    ui::sideways(strip, ui::corners({0.5f, 0}, {1, 1}, {-40, 230}, {0, -40}));
    for (int i = 0; i < DailyReward::kBoxCount; ++i) layoutBox(strip, reward, i);
    markCollected(reward->rewardBox[0]);
    engine::Assets& assets = canvas->engine().assets();
    for (int k = 0; k < DailyReward::kRewardCount; ++k)
        reward->golds[k] = assets.picture(content::goldName(k));
}

void layoutCountdown(engine::GameObject* canvas, DailyReward* reward) {
    engine::Assets& assets = canvas->engine().assets();
    kit::Panel card =
        kit::panel(canvas, "CountdownCard", ui::at({0.5f, 1}, {0, -1170}, {860, 360}, {0.5f, 1}));
    ui::sideways(card.root, ui::at({0.5f, 1}, {kit::kLeftHalf, -590}, {860, 360}, {0.5f, 1}));
    kit::text(card.body, "Caption", ui::at({0.5f, 1}, {0, 0}, {700, 50}, {0.5f, 1}),
              texts::text("daily.next_gift_in"), kit::Style::Caption);
    reward->timeLeftText =
        kit::text(card.body, "TimeLeftText", ui::at({0.5f, 1}, {0, -50}, {700, 96}, {0.5f, 1}), "",
                  kit::Style::Number);
    reward->timeLeftText->wrap = false;
    reward->rewardSlider =
        ui::slider(card.body, "RewardSlider", ui::at({0.5f, 0}, {0, 10}, {660, 48}, {0.5f, 0}),
                   assets.picture("bar_back"), assets.picture("bar_fill"));
    reward->rewardSlider->interactable = false;
    for (engine::UiImage* bar :
         reward->rewardSlider->gameObject()->getInChildren<engine::UiImage>()) {
        bar->slice = {content::kBarSlice, content::kBarSlice, content::kBarSlice,
                      content::kBarSlice};
        bar->raycastTarget = false;
    }
}

}  // namespace

void layoutDailyReward(engine::Scene& scene) {
    engine::GameObject* canvas = kit::screenCanvas(scene);
    auto* reward = scene.create("DailyReward")->add<DailyReward>();
    reward->hours = kStepHours;

    kit::backButton(canvas, [reward] { reward->MainMenuButton(); });
    const StorePlayerCard card = storePlayerCard(canvas, "icon_coin");
    reward->profilePicture = card.avatar;
    reward->playerName = card.name;
    reward->playerMoney = card.figure;

    kit::screenHeading(canvas, texts::text("daily.title"), texts::text("daily.hint"));
    layoutBoxes(canvas, reward);
    layoutCountdown(canvas, reward);
    reward->rewardButton = kit::button(
        canvas, "RewardButton", ui::at({0.5f, 0}, {0, 260}, {620, 170}), texts::text("daily.claim"),
        kit::Tone::Green, [reward] { reward->RewardButtonCheck(); });
    ui::sideways(reward->rewardButton->gameObject(),
                 ui::at({0.5f, 0}, {kit::kRightHalf, 120}, {620, 170}));
    scene.create("ScreenshotTaker")->add<ScreenshotTaker>();
    kit::backKey(scene, [reward] { reward->MainMenuButton(); });
}
