// The daily reward driven through the headless driver on a fixed clock: the
// streak's waiting, ready and lapsed states, the claim's rhythm and pay, the
// saturating gold, the countdown, the box scroll frame by frame, the events
// and the back key.

#include "screens/daily_reward.hpp"

#include <gmock/gmock.h>

#include <optional>
#include <variant>

#include "content/texts.hpp"
#include "platform/engine/ui_audit.hpp"
#include "profile/save_records.hpp"
#include "screen_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint64_t kHour = DailyReward::hour;
constexpr uint64_t kMinute = DailyReward::min;
constexpr uint64_t kSecond = DailyReward::sec;
constexpr uint64_t kDay = 24 * kHour;
// 2024-03-01 00:00 local time.
constexpr uint64_t kNow = 638'448'480'000'000'000ull;

class DailyRewardTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The scene is registered by hand under the name that open() loads, so this must come
        // before any test opens it.
        engine().addScene(5, "DailyReward", layoutDailyReward);
        startAtMenu();
    }
    void TearDown() override {
        // The tick count goes back to 0 before the base fixture is taken down, so the next test
        // does not begin on this one's clock.
        headlessDevice().ticks = 0;
        ScreenTest::TearDown();
    }

    // Opens the screen with the clock at kNow, after the menu's own events and reminders.
    void open(uint64_t clock = kNow) {
        // Whatever reached the menu is dropped first, so the events and reminders a test finds
        // later come from this screen. The clock is set before the load, because the screen
        // decides between waiting, ready and lapsed from it.
        services->analytics.clear();
        services->notifications.cancelAll();
        driver->setClock(clock);
        engine().loadScene("DailyReward");
        driver->step();
        ASSERT_EQ(engine().sceneName(), "DailyReward");
    }
    // Looks the component up anew at each call, as opening the screen again may replace it. The
    // screen must be open, or there is nothing to dereference.
    DailyReward& reward() { return *engine().findComponent<DailyReward>(); }

    // Keeps the design events and skips the other kinds, in the order they were logged, so a test
    // can compare the exact sequence.
    std::vector<DesignEvent> designs() const {
        std::vector<DesignEvent> found;
        for (const AnalyticsEvent& event : services->analytics.events())
            if (const auto* design = std::get_if<DesignEvent>(&event)) found.push_back(*design);
        return found;
    }
    // What the three boxes read: their captions, or "" for a hidden box.
    std::vector<std::string> captions() {
        std::vector<std::string> texts;
        for (int i = 0; i < DailyReward::kBoxCount; ++i)
            texts.push_back(reward().rewardBox[i]->activeSelf() ? reward().dayText[i]->text : "");
        return texts;
    }
    bool claimable() { return reward().rewardButton->interactable; }
    float todayRise() {
        // Box 1 is today's. The result is 0 at rest, positive while the box is above its place and
        // negative while it is below.
        return reward().rewardBox[1]->rect()->offsetMin.y - reward().todayOffsetMin.y;
    }
    // Lets a scroll run to its end.
    void finishScroll() { driver->step(2 * 30 + 2); }
};

TEST(DailyRewardRules, RewardIndexFollowsTheStreakDay) {
    // Day d uses entry d - 1, held between 0 and 6: day 7 and all later days share the last entry,
    // even the largest int32_t, and day 0 falls back to the first.
    const std::pair<int32_t, int> cases[] = {{1, 0}, {2, 1}, {6, 5},          {7, 6},
                                             {8, 6}, {9, 6}, {2147483647, 6}, {0, 0}};
    for (auto [day, index] : cases)
        EXPECT_EQ(DailyReward::rewardIndex(day), index) << "day " << day;
}

TEST(DailyRewardRules, CountdownShowsTwoDigitsPerFieldAndEveryHourDigit) {
    // Parts of a second are cut off and not rounded, so one tick less than a second shows zero.
    // Hours do not wrap at 24 and take a third digit when they need one.
    const std::pair<uint64_t, const char*> cases[] = {
        {3 * kHour + 2 * kMinute + 1 * kSecond, "03:02:01"},
        {7 * kHour + 5 * kMinute + 9 * kSecond + kSecond / 2, "07:05:09"},
        {kSecond - 1, "00:00:00"},
        {0, "00:00:00"},
        {23 * kHour + 59 * kMinute + 59 * kSecond, "23:59:59"},
        {123 * kHour + 4 * kMinute + 5 * kSecond, "123:04:05"},
    };
    for (auto [ticks, text] : cases) EXPECT_EQ(DailyReward::countdownText(ticks), text);
}

// Where the last claim's anchor lies decides the state the screen opens in.
TEST_F(DailyRewardTest, OpensWaitingReadyOrLapsedByTheLastClaim) {
    struct Case {
        const char* name;
        uint64_t lastChestOpen;
        int32_t dayBefore;
        bool ready;
        int32_t dayAfter;
        std::vector<std::string> captions;
        const char* timeLeft;
    };
    // The next reward is due one day after the anchor, and the streak holds for one day more. Both
    // limits are strict: exactly one day after the anchor the screen still waits at 00:00:00, and
    // exactly two days after it day 8 is kept, while one tick more sends it back to day 1. On day
    // 1 there is no yesterday, so the first box is hidden.
    const Case cases[] = {
        {"first visit", 0, 1, true, 1, {"", "DAY 1", "DAY 2"}, "READY"},
        {"two hours after a claim",
         kNow - 2 * kHour,
         3,
         false,
         3,
         {"DAY 2", "DAY 3", "DAY 4"},
         "22:00:00"},
        {"due this very tick", kNow - kDay, 3, false, 3, {"DAY 2", "DAY 3", "DAY 4"}, "00:00:00"},
        {"an hour past due", kNow - kDay - kHour, 3, true, 3, {"DAY 2", "DAY 3", "DAY 4"}, "READY"},
        {"a whole step past due",
         kNow - 2 * kDay,
         8,
         true,
         8,
         {"DAY 7", "DAY 8", "DAY 9"},
         "READY"},
        {"a tick more than a step past due",
         kNow - 2 * kDay - 1,
         8,
         true,
         1,
         {"", "DAY 1", "DAY 2"},
         "READY"},
        {"days away", kNow - 9 * kDay, 5, true, 1, {"", "DAY 1", "DAY 2"}, "READY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These values outlive the screen, so each row sets them again, along with the two store
        // flags, and does not inherit the result of the row before.
        PlayerController::lastChestOpen = c.lastChestOpen;
        PlayerController::rewardDay = c.dayBefore;
        store().isBonusReady = false;
        store().SendNotification = false;
        open();
        EXPECT_EQ(claimable(), c.ready);
        EXPECT_EQ(PlayerController::rewardDay, c.dayAfter);
        EXPECT_EQ(captions(), c.captions);
        EXPECT_EQ(reward().timeLeftText->text, c.timeLeft);
        EXPECT_EQ(store().isBonusReady, c.ready);
        // A ready reward re-plans the reminders even with reminders switched off.
        EXPECT_EQ(services->notifications.pending().size(), c.ready ? 3u : 0u);
        // A streak that lapsed before the screen opened is reset at once; the scroll back to day 1
        // is kept for a lapse that happens in view.
        EXPECT_FALSE(reward().animating);
    }
}

TEST_F(DailyRewardTest, WaitingSliderShowsTheShareOfTheStepGone) {
    PlayerController::lastChestOpen = kNow - 6 * kHour;
    open();
    // Six of the 24 hours are gone, so the slider stands at a quarter and 18 hours are left.
    EXPECT_NEAR(reward().rewardSlider->value, 0.25f, 1e-4f);
    EXPECT_EQ(reward().timeLeftText->text, "18:00:00");
}

TEST_F(DailyRewardTest, ClaimPaysTheDaysAmountAndAdvancesTheStreak) {
    const std::pair<int32_t, uint32_t> cases[] = {{1, 2000},  {2, 4000},  {6, 40000},
                                                  {7, 75000}, {8, 75000}, {9, 75000}};
    for (auto [day, amount] : cases) {
        SCOPED_TRACE("day " + std::to_string(day));
        // An hour past due leaves the reward ready and the streak unbroken, so the day set in the
        // next line is the one that gets paid.
        PlayerController::lastChestOpen = kNow - kDay - kHour;
        PlayerController::rewardDay = day;
        PlayerController::money = 500;
        open();
        tap("RewardButton");
        EXPECT_EQ(PlayerController::money, 500 + amount);
        // The streak goes on counting past day 7 although the amount has stopped growing.
        EXPECT_EQ(PlayerController::rewardDay, day + 1);
        // The event carries the day that was paid, not the day the streak has moved on to.
        EXPECT_THAT(designs(),
                    ElementsAre(DesignEvent{"Day Reward Taken", static_cast<float>(day)}));
    }
}

TEST_F(DailyRewardTest, ClaimKeepsTheRhythmWithinAStepAndRestartsItLater) {
    struct Case {
        const char* name;
        uint64_t lastChestOpen;
        // Within a step of being due, the anchor moves on by exactly one day and not to the moment
        // of the claim. A claim 25 hours after the last one leaves the anchor an hour back, so the
        // next reward comes in 23 hours and a late claim costs no time.
        std::optional<uint64_t> anchorAfter;  // none: the moment of the claim
    };
    const Case cases[] = {
        {"an hour past due", kNow - kDay - kHour, kNow - kHour},
        {"a minute short of lapsing", kNow - 2 * kDay + kMinute, kNow - kDay + kMinute},
        {"lapsed", kNow - 3 * kDay, std::nullopt},
        {"first visit", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerController::lastChestOpen = c.lastChestOpen;
        open();
        // Called directly and not through tap(), which runs a frame, so the clock read in the next
        // line is still that of the claim.
        reward().RewardButtonCheck();
        const uint64_t claimedAt = driver->clock();
        const uint64_t anchor = c.anchorAfter.value_or(claimedAt);
        EXPECT_EQ(PlayerController::lastChestOpen, anchor);
        EXPECT_EQ(reward().nextRewardTime, anchor + kDay);
        // The store keeps the true moment of the claim even where the anchor lies earlier.
        EXPECT_EQ(store().DailyBonusTime, (DateTimeStamp{claimedAt, DateTimeKind::Local}));
        EXPECT_FALSE(store().isBonusReady);
        EXPECT_FALSE(claimable());
        // The claim leaves the caption to the next frame, so one has to run before the countdown
        // can be read.
        driver->step();
        EXPECT_NE(reward().timeLeftText->text, "READY");
    }
}

TEST_F(DailyRewardTest, ClaimIsSavedAndReplansTheReminders) {
    PlayerController::lastChestOpen = kNow - kDay - kHour;
    PlayerController::rewardDay = 4;
    store().SendNotification = false;
    open();
    // Opening with a ready reward has already planned three reminders. They are cleared so that
    // the three found below can come from the claim alone.
    services->notifications.cancelAll();
    tap("RewardButton");
    EXPECT_EQ(services->notifications.pending().size(), 3u);

    // Wipes the values in memory, so what is checked afterwards must come from the saved file.
    PlayerController::assignDefaults();
    ASSERT_TRUE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::rewardDay, 5);
    // The 500 at the start plus the 15000 of day 4.
    EXPECT_EQ(PlayerController::money, 500u + 15000u);
    EXPECT_EQ(PlayerController::lastChestOpen, kNow - kHour);
}

TEST_F(DailyRewardTest, GoldStopsAtTheTopAndShowsMax) {
    // Paying 2000 on top of this would pass the largest uint32_t by 1705 and wrap round to 1704,
    // so the sum has to be held at the limit.
    PlayerController::money = 4294967000u;
    open();
    EXPECT_EQ(reward().playerMoney->text, "4.29T");
    tap("RewardButton");
    EXPECT_EQ(PlayerController::money, 4294967295u);
    EXPECT_EQ(reward().playerMoney->text, "MAX");
}

// After a claim the boxes drop out below and come back from above, relabelled
// halfway; the gold swells while they move.
TEST_F(DailyRewardTest, ClaimScrollsTheBoxesFrameByFrame) {
    open();
    const float height = reward().canvasHeight;
    ASSERT_FLOAT_EQ(height, 1920);
    tap("RewardButton");  // the claim and the scroll's first frame
    driver->step(14);     // a quarter of the way: halfway down
    // The tap and these 14 steps make 15 of the scroll's 60 frames. The first half of the scroll
    // covers one canvas height, so after a quarter the box is half a height below its place.
    EXPECT_NEAR(todayRise(), -height * 0.5f, 1);
    // The claim has already moved the streak on, but the boxes keep their old captions until they
    // are out of sight at the halfway point.
    EXPECT_EQ(captions(), (std::vector<std::string>{"", "DAY 1", "DAY 2"}));
    EXPECT_FLOAT_EQ(reward().playerMoney->fontSize, 50);
    EXPECT_EQ(reward().playerMoney->color, (engine::Color{1, 1, 1, 1}));

    // That makes 45 of 60 frames. The boxes were relabelled at the middle and are on their way
    // down from one height above.
    driver->step(30);  // three quarters: coming back from the top
    EXPECT_NEAR(todayRise(), height * 0.5f, 1);
    EXPECT_EQ(captions(), (std::vector<std::string>{"DAY 1", "DAY 2", "DAY 3"}));

    // Runs 62 frames, two more than a whole scroll, so it ends any scroll whatever frame it is on.
    finishScroll();
    EXPECT_FALSE(reward().animating);
    // Compared exactly and not with a tolerance: the boxes must be put back on their stored
    // places, or small errors would add up from scroll to scroll.
    EXPECT_EQ(reward().rewardBox[1]->rect()->offsetMin, reward().todayOffsetMin);
    EXPECT_EQ(reward().rewardBox[0]->rect()->offsetMax, reward().yesterdayOffsetMax);
    EXPECT_FLOAT_EQ(reward().playerMoney->fontSize, 30);
    EXPECT_EQ(reward().playerMoney->color, (engine::Color{1, 1, 1, 0.5f}));
    EXPECT_EQ(PlayerController::money, 2500u);
}

TEST_F(DailyRewardTest, AFrameLongerThanTheScrollStillRelabelsTheBoxes) {
    open();
    reward().RewardButtonCheck();
    // One frame of 1.5 seconds is longer than the one-second scroll, so start, middle and end fall
    // into the same update. The relabelling at the middle must still happen.
    driver->setFrameTime(1.5f);
    driver->step();
    EXPECT_FALSE(reward().animating);
    EXPECT_EQ(captions(), (std::vector<std::string>{"DAY 1", "DAY 2", "DAY 3"}));
    EXPECT_EQ(reward().rewardBox[2]->rect()->offsetMin, reward().tomorrowOffsetMin);
}

// The streak breaks while the screen is open: the boxes rise away and come
// back at day 1; a claim pressed during the scroll is ignored.
TEST_F(DailyRewardTest, StreakLapsingOnScreenScrollsBackToDayOne) {
    // Leaves half a second until the second day is over, so the screen opens with day 6 still
    // claimable and lapses while it is in view.
    PlayerController::lastChestOpen = kNow - 2 * kDay + kSecond / 2;
    PlayerController::rewardDay = 6;
    open();
    EXPECT_TRUE(claimable());
    EXPECT_EQ(PlayerController::rewardDay, 6);
    // Fifty frames: 30 to reach the lapse and 20 of the scroll that follows.
    driver->step(kOneSecond -
                 10);  // half a second to lapse, then two thirds of the first half of the scroll
    EXPECT_EQ(PlayerController::rewardDay, 1);
    ASSERT_TRUE(reward().animating);
    // A lapse sends the boxes up, a claim sends them down.
    EXPECT_GT(todayRise(), 0);

    // The reward is ready, yet the running scroll must block the claim; otherwise day 1 would be
    // paid while the boxes are still moving. Neither money nor events may change.
    reward().RewardButtonCheck();
    EXPECT_EQ(PlayerController::money, 500u);
    EXPECT_THAT(designs(), IsEmpty());

    finishScroll();
    EXPECT_EQ(captions(), (std::vector<std::string>{"", "DAY 1", "DAY 2"}));
    EXPECT_TRUE(claimable());
    // The lapse has used up nothing: once the scroll is over the reward can be taken, at the
    // amount and with the event of day 1.
    tap("RewardButton");
    EXPECT_EQ(PlayerController::money, 2500u);
    EXPECT_THAT(designs(), ElementsAre(DesignEvent{"Day Reward Taken", 1.0f}));
}

TEST_F(DailyRewardTest, WaitingTurnsReadyWhenTheTimeComes) {
    // Due in a quarter of a second, which the half second of frames below passes with no reload of
    // the screen.
    PlayerController::lastChestOpen = kNow - kDay + kSecond / 4;
    PlayerController::rewardDay = 2;
    open();
    EXPECT_FALSE(claimable());
    driver->step(kOneSecond / 2);
    EXPECT_TRUE(claimable());
    EXPECT_EQ(reward().timeLeftText->text, "READY");
    EXPECT_FLOAT_EQ(reward().rewardSlider->value, 1);
    // Becoming ready does not move the streak on; that is left to the claim.
    EXPECT_EQ(PlayerController::rewardDay, 2);
}

// The back key goes back as the back arrow does, with its report.
TEST_F(DailyRewardTest, BackKeyAndBackButtonLeaveEvenMidScroll) {
    uint64_t clock = kNow;
    for (const bool byKey : {true, false}) {
        open(clock);
        reward().RewardButtonCheck();
        services->analytics.clear();
        driver->step(5);
        ASSERT_TRUE(reward().animating) << "the boxes scroll";
        clock += kDay;
        if (byKey) {
            driver->pressKey(engine::Key::Escape);
            driver->step(2);
        } else {
            tap("BackButton");
        }
        EXPECT_EQ(engine().sceneName(), "MainMenu") << (byKey ? "back key" : "back arrow");
        EXPECT_THAT(designs(),
                    ElementsAre(DesignEvent{"ChangeToMenuFromDailyReward", std::nullopt}));
    }
}

TEST_F(DailyRewardTest, ShowsThePlayerAndTheFirstWeeksPiles) {
    // The tab must be dropped from the name shown, with no space put in its place.
    PlayerController::playerName = "Ann\tMarie";
    PlayerController::avatarIndex = 3;
    PlayerController::rewardDay = 6;
    // An hour after a claim the screen is waiting, so the streak stays at day 6 and the boxes show
    // days 5, 6 and 7.
    PlayerController::lastChestOpen = kNow - kHour;
    open();
    EXPECT_EQ(reward().playerName->text, "AnnMarie");
    EXPECT_EQ(reward().profilePicture->picture, PlayerController::avatars[3]);
    EXPECT_EQ(reward().playerMoney->text, "500");
    engine::Assets& assets = engine().assets();
    // Pictures are named by reward index, one less than the day, so day 5 shows gold_4, and the
    // amounts below follow the same index.
    EXPECT_EQ(reward().goldBox[0]->picture, assets.picture("gold_4"));
    EXPECT_EQ(reward().goldBox[1]->picture, assets.picture("gold_5"));
    EXPECT_EQ(reward().goldBox[2]->picture, assets.picture("gold_6"));
    EXPECT_THAT(std::vector<std::string>({reward().goldAmountText[0]->text,
                                          reward().goldAmountText[1]->text,
                                          reward().goldAmountText[2]->text}),
                ElementsAre("25.0K", "40.0K", "75.0K"));
}

// The player's gold rests at half strength on its dark chip. A decimal comma
// ("12,4K") reaches below the line, so the ink's middle sits lower on the chip,
// where its shading is lighter: it must read there as well as a point does.
TEST_F(DailyRewardTest, TheRestingGoldReadsOnItsChipWithAPointOrAComma) {
    const std::pair<int, int> screens[] = {{1080, 1920}, {360, 640}};
    for (auto [width, height] : screens) {
        driver->setScreenSize(width, height);
        open();
        for (const char* figure : {"12.4K", "12,4K"}) {
            reward().playerMoney->text = figure;
            driver->step();
            for (const engine::UiFinding& f :
                 engine::auditFrame(driver->drawList(), engine::standardUiRules()))
                EXPECT_NE(f.rule, "text too faint") << width << "x" << height << ": " << f.detail;
        }
    }
}

// On the phone on its side the line under the title has room for two lines, so
// the longer wordings of the hint are read whole.
TEST_F(DailyRewardTest, OnItsSideTheHintIsReadWholeInTheLongerLanguages) {
    driver->setScreenSize(844 * 3, 390 * 3);
    for (const char* code : {"de", "ru", "fr"}) {
        ASSERT_TRUE(texts::setLanguage(code));
        open();
        for (const engine::UiFinding& f :
             engine::auditFrame(driver->drawList(), {engine::textsCutShort()}))
            EXPECT_EQ(f.detail.find("Canvas/Hint"), std::string::npos) << code << ": " << f.detail;
    }
    texts::setLanguage(texts::kEnglish);
}

}  // namespace
