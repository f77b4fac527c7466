// Leaving the settings screen: only what changed since it opened is
// reported, in a fixed order, then the profile is saved and the menu opens.
// The colour choice and its ticks, and the back key, which leaves as the back
// arrow does.

#include "settings_fixture.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(SettingsScreenTest, LeavingUnchangedReportsNothingButSaves) {
    open("Settings");
    leaveBy("BackButton");
    EXPECT_THAT(leavingEvents(), IsEmpty());
    EXPECT_TRUE(std::filesystem::exists(PlayerController::path.str()));
}

TEST_F(SettingsScreenTest, LeavingReportsEachChangedValueInOrder) {
    open("Settings");
    tap("NextAvatarButton");
    tap("EffectsSwitch");
    tap("MusicSwitch");
    tap("NotificationsSwitch");  // reported by nothing
    tap("BlackChoice");
    typeName("Zoë");
    driver->step(kAnimationFrames);
    leaveBy("OKButton");
    EXPECT_THAT(leavingEvents(), ElementsAre(named("AvatarChange:1"), named("EffectsOFF"),
                                             named("MusicOFF"), named("BlackStoneChoice"),
                                             DesignEvent{"PlayerNameChange:Length", 3.0f}));
}

TEST_F(SettingsScreenTest, ValuesChangedAndChangedBackAreNotReported) {
    open("Settings");
    tap("EffectsSwitch");
    driver->step(kAnimationFrames);
    tap("EffectsSwitch");
    tap("WhiteChoice");
    tap("RandomChoice");
    typeName(PlayerController::playerName);
    leaveBy("BackButton");
    EXPECT_THAT(leavingEvents(), IsEmpty());
}

TEST_F(SettingsScreenTest, ColourChoiceMovesTheTickAndIsSaved) {
    open("Settings");
    EXPECT_TRUE(shown("RandomChoiceTick"));
    const std::pair<const char*, uint8_t> choices[] = {
        {"WhiteChoice", 0}, {"BlackChoice", 1}, {"RandomChoice", 2}};
    for (auto [button, choice] : choices) {
        tap(button);
        EXPECT_EQ(PlayerController::stoneChoice, choice);
        for (auto [other, index] : choices)
            EXPECT_EQ(shown(std::string(other) + "Tick"), index == choice)
                << button << " then " << other;
    }
    tap("BlackChoice");
    leaveBy("BackButton");
    reloadProfile();
    EXPECT_EQ(PlayerController::stoneChoice, 1);
}

// A name being typed is confirmed by the key first; the next press leaves, as the
// back arrow does: the changes reported and saved.
TEST_F(SettingsScreenTest, BackKeyConfirmsTheNameThenLeavesAsTheBackArrowDoes) {
    open("Settings");
    tap("BlackChoice");
    tap("NameInput");
    clearField();
    driver->typeText("Ida");
    driver->step();
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_EQ(engine().sceneName(), "Settings");
    EXPECT_EQ(PlayerController::playerName, "Ida") << "the field took the key";

    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    EXPECT_FALSE(headlessDevice().quitRequested);
    EXPECT_THAT(leavingEvents(), ElementsAre(named("BlackStoneChoice"),
                                             DesignEvent{"PlayerNameChange:Length", 3.0f}));
    reloadProfile();
    EXPECT_EQ(PlayerController::stoneChoice, 1);
}

}  // namespace
