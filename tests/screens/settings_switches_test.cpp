// The three switches of the settings screen: the glide of each slider frame
// by frame, presses during a glide, what each switch changes at once (the
// music player, the reminders) and what is kept; and that the pause panel
// names the sound switches alike.

#include "match/game_logic.hpp"
#include "services/audio_manager.hpp"
#include "services/notification_controller.hpp"
#include "settings_fixture.hpp"

namespace {

// The slider is a pointer to member because the SettingsLogic it belongs to exists only once the
// screen is open. The state is a function for a similar reason: it must be read afresh after each
// tap.
struct SwitchCase {
    const char* control;
    engine::Slider* SettingsLogic::*slider;
    bool (*isOn)();
};

bool effectsOn() {
    return PlayerController::effectsON;
}
bool musicOn() {
    return PlayerController::musicON;
}
bool remindersOn() {
    return UltimateScript::Instance()->SendNotification;
}

const SwitchCase kSwitches[] = {
    {"EffectsSwitch", &SettingsLogic::EffectsSlider, effectsOn},
    {"MusicSwitch", &SettingsLogic::MusicSlider, musicOn},
    {"NotificationsSwitch", &SettingsLogic::NotificationsSlider, remindersOn},
};

class SettingsSwitchTest : public SettingsScreenTest,
                           public ::testing::WithParamInterface<SwitchCase> {
  protected:
    // The controller is looked up on each call, so this works only while the settings screen is
    // open.
    float value() { return (settings().*GetParam().slider)->value; }
};

TEST_P(SettingsSwitchTest, GlidesOffAndOnOverUpdateTime) {
    open("Settings");
    ASSERT_TRUE(GetParam().isOn());
    EXPECT_FLOAT_EQ(value(), 1.0f);

    tap(GetParam().control);  // the release frame runs the first step of the glide
    EXPECT_FALSE(GetParam().isOn());
    // A frame of 1/16 second is a quarter of the 0.25 second glide, so the slider moves by 0.25 a
    // frame. Each pass checks before it steps, so the third step brings the slider to its end.
    for (float expected : {0.75f, 0.5f, 0.25f}) {
        EXPECT_FLOAT_EQ(value(), expected);
        driver->step();
    }
    EXPECT_EQ(value(), 0.0f);

    tap(GetParam().control);
    EXPECT_TRUE(GetParam().isOn());
    for (float expected : {0.25f, 0.5f, 0.75f}) {
        EXPECT_FLOAT_EQ(value(), expected);
        driver->step();
    }
    EXPECT_EQ(value(), 1.0f);
    driver->step(3);
    EXPECT_EQ(value(), 1.0f) << "the glide stops at its end";
}

// The setting changes at the press, not at the end of the glide, so a second press that counted
// would show as on again here.
TEST_P(SettingsSwitchTest, SecondPressWhileGlidingIsIgnored) {
    open("Settings");
    tap(GetParam().control);
    tap(GetParam().control);  // 2 frames later, still gliding
    EXPECT_FALSE(GetParam().isOn());
    driver->step(kAnimationFrames);
    EXPECT_EQ(value(), 0.0f);
    tap(GetParam().control);  // at rest again: taken
    EXPECT_TRUE(GetParam().isOn());
}

// All three are turned off so that the same body serves each switch. One step at the driver's
// ordinary frame length is far too short for a whole glide, so a value of 0 means the slider was
// placed there directly.
TEST_P(SettingsSwitchTest, StartsInTheStoredPosition) {
    startAtMenu();
    PlayerController::effectsON = false;
    PlayerController::musicON = false;
    store().SendNotification = false;
    engine().loadScene("Settings");
    driver->step();
    EXPECT_EQ(value(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Switches, SettingsSwitchTest, ::testing::ValuesIn(kSwitches),
                         [](const auto& test) { return std::string(test.param.control); });

// The player is checked right after the tap, before the glide has ended. The wait in between is
// only for the switch, which ignores presses while it moves.
TEST_F(SettingsScreenTest, MusicSwitchStopsAndStartsTheMusicAtOnce) {
    open("Settings");
    engine::SoundPlayer* music = AudioManager::instance->audioSource;
    ASSERT_TRUE(music->isPlaying());
    tap("MusicSwitch");
    EXPECT_FALSE(music->isPlaying());
    driver->step(kAnimationFrames);
    tap("MusicSwitch");
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(SettingsScreenTest, RemindersSwitchCancelsAndReplansAtOnce) {
    open("Settings");
    ASSERT_EQ(services->notifications.pending().size(), 3u);  // planned by the menu
    tap("NotificationsSwitch");
    EXPECT_TRUE(services->notifications.pending().empty());
    driver->step(kAnimationFrames);

    // The time is read before the tap, so it is no later than the moment of planning and gives a
    // sure lower bound: each new reminder is at least three hours away.
    const uint64_t now = headlessDevice().localTicks();
    tap("NotificationsSwitch");
    ASSERT_EQ(services->notifications.pending().size(), 3u);
    for (const PendingNotification& p : services->notifications.pending())
        EXPECT_GE(p.notification.fireTicks, now + 3 * NotificationController::kTicksPerHour);
}

// Leave to show reminders while the game is closed is the player's choice of
// reminders: asked when the switch turns them on, never when it turns them off,
// nor when the menu and the settings open.
TEST_F(SettingsScreenTest, RemindersSwitchAsksLeaveWhenItTurnsThemOn) {
    open("Settings");
    EXPECT_TRUE(headlessDevice().reminderLeaveAsked.empty());
    tap("NotificationsSwitch");
    EXPECT_TRUE(headlessDevice().reminderLeaveAsked.empty());
    driver->step(kAnimationFrames);
    tap("NotificationsSwitch");
    EXPECT_THAT(headlessDevice().reminderLeaveAsked,
                ::testing::ElementsAre(ReminderLeave::RemindersTurnedOn));
}

// The reminder setting is checked before the reload and in the live store, because reloadProfile
// resets and reads only the player profile. The two sounds are on by default, so finding them off
// afterwards shows that they were read from the file.
TEST_F(SettingsScreenTest, SoundSwitchesAreSavedOnLeavingAndRemindersStayInTheStore) {
    open("Settings");
    tap("EffectsSwitch");
    tap("MusicSwitch");
    tap("NotificationsSwitch");
    driver->step(kAnimationFrames);
    leaveBy("OKButton");
    EXPECT_FALSE(store().SendNotification);
    reloadProfile();
    EXPECT_FALSE(PlayerController::effectsON);
    EXPECT_FALSE(PlayerController::musicON);
}

}  // namespace

namespace {

// A player who turned a sound off in one place looks for it by the same name in
// the other: the pause panel's switches read as the settings screen's do.
TEST_F(SettingsScreenTest, ThePausePanelNamesTheSoundSwitchesAsTheSettingsDo) {
    struct Named {
        const char* settingsRow;
        const char* pauseLabel;
    };
    const Named switches[] = {{"EffectsRow", "Box/EffectsToggleLabel"},
                              {"MusicRow", "Box/MusicToggleLabel"}};
    open("GameScene");
    std::vector<std::string> onThePausePanel;
    for (const Named& n : switches) {
        const engine::GameObject* label =
            engine().findComponent<GameLogic>()->pausePopUp->findChild(n.pauseLabel);
        ASSERT_NE(label, nullptr) << n.pauseLabel;
        onThePausePanel.push_back(label->get<engine::TextLabel>()->text);
    }
    engine().loadScene("Settings");
    driver->step();
    for (size_t i = 0; i < std::size(switches); ++i) {
        const engine::GameObject* row = engine().find(switches[i].settingsRow);
        ASSERT_NE(row, nullptr) << switches[i].settingsRow;
        EXPECT_EQ(row->findChild("Caption")->get<engine::TextLabel>()->text, onThePausePanel[i]);
    }
}

}  // namespace
