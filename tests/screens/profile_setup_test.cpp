// The profile setup screen: it opens from the menu's avatar, shares the
// settings screen's carousel, colour and name, and on leaving always reports
// the avatar, effects, music and colour, then "ChangeToMenuFromSettings".

#include "settings_fixture.hpp"

namespace {

using ::testing::ElementsAre;

// TEST_F names a suite after its fixture class, so this empty class gives these tests a suite of
// their own, while open, leaveBy, leavingEvents and the rest come from SettingsScreenTest.
class ProfileSetupTest : public SettingsScreenTest {};

TEST_F(ProfileSetupTest, LeavingUnchangedStillReportsFourValues) {
    open("ProfileSetup");
    leaveBy("OKButton");
    // ElementsAre fixes both order and count, so a name event sent for an unchanged name would
    // fail here.
    EXPECT_THAT(leavingEvents(),
                ElementsAre(named("AvatarChange:0"), named("EffectsON"), named("MusicON"),
                            named("RandomStoneChoice"), named("ChangeToMenuFromSettings")));
}

TEST_F(ProfileSetupTest, ChangesAreReportedSavedAndTheNameOnlyWhenChanged) {
    open("ProfileSetup");
    tap("NextAvatarButton");
    // The first slide gets its full run of frames before the next tap. No such wait follows the
    // second tap, yet avatar 2 is what leaving reports and saves.
    driver->step(kAnimationFrames);
    tap("NextAvatarButton");
    tap("WhiteChoice");
    typeName("Kai");
    leaveBy("BackButton");
    // The name event stands between the colour and the scene change, and carries the length of the
    // name, not its text: "Kai" gives 3.
    EXPECT_THAT(leavingEvents(),
                ElementsAre(named("AvatarChange:2"), named("EffectsON"), named("MusicON"),
                            named("WhiteStoneChoice"), DesignEvent{"PlayerNameChange:Length", 3.0f},
                            named("ChangeToMenuFromSettings")));
    reloadProfile();
    EXPECT_EQ(PlayerController::avatarIndex, 2u);
    EXPECT_EQ(PlayerController::stoneChoice, 0);
    EXPECT_EQ(PlayerController::playerName, "Kai");
}

TEST_F(ProfileSetupTest, SoundValuesAreReportedAsTheyStand) {
    startAtMenu();
    // Set once the menu is up, because the launch loads the profile and would replace values given
    // earlier.
    PlayerController::effectsON = false;
    PlayerController::musicON = false;
    PlayerController::stoneChoice = 1;
    services->analytics.clear();
    engine().loadScene("ProfileSetup");
    driver->step();
    // Calls the leaving method directly, without a button; the step after it lets the scene change
    // happen.
    setup().LoadMainMenu();
    driver->step();
    EXPECT_THAT(leavingEvents(),
                ElementsAre(named("AvatarChange:0"), named("EffectsOFF"), named("MusicOFF"),
                            named("BlackStoneChoice"), named("ChangeToMenuFromSettings")));
}

// A colour value no choice stands for (only code or a damaged file can set
// one) is reported by nothing.
TEST_F(ProfileSetupTest, UnknownColourValueSendsNoColourEvent) {
    startAtMenu();
    // 0 is white and 1 is black in the tests above, and 7 matches no choice: no tick shows, and
    // the list below has four events where the others have five.
    PlayerController::stoneChoice = 7;
    services->analytics.clear();
    engine().loadScene("ProfileSetup");
    driver->step();
    EXPECT_FALSE(shown("WhiteChoiceTick") || shown("BlackChoiceTick") || shown("RandomChoiceTick"));
    setup().LoadMainMenu();
    driver->step();
    EXPECT_THAT(leavingEvents(), ElementsAre(named("AvatarChange:0"), named("EffectsON"),
                                             named("MusicON"), named("ChangeToMenuFromSettings")));
}

TEST_F(ProfileSetupTest, OpensFromTheMenusAvatarWithTheCarouselAtRest) {
    startAtMenu();
    store().PrivacyPolicyDecided = true;
    engine().find("PrivacyPolicyScreen")->setActive(false);
    // An avatar from the middle of the row, so its neighbours are plainly 4 and 6 with no wrap
    // round the ends.
    PlayerController::avatarIndex = 5;
    tap("AvatarButton");
    driver->step();
    ASSERT_EQ(engine().sceneName(), "ProfileSetup");
    EXPECT_EQ(slotPicture("PreviousAvatar"), avatar(4));
    EXPECT_EQ(slotPicture("CurrentAvatar"), avatar(5));
    EXPECT_EQ(slotPicture("NextAvatar"), avatar(6));
    EXPECT_FALSE(shown("EffectsSwitch"));
    EXPECT_FALSE(shown("EasyButton"));
}

TEST_F(ProfileSetupTest, CarouselRunsOnTheProfileSetupToo) {
    open("ProfileSetup");
    // One call starts two slides at once; when their frames have run, the middle slot has gone
    // from avatar 0 to avatar 1.
    setup().NextAvatarButtonCheck();
    EXPECT_EQ(slides().size(), 2u);
    driver->step(kAnimationFrames);
    EXPECT_TRUE(shown("PreviousAvatar"));
    EXPECT_EQ(slotPicture("CurrentAvatar"), avatar(1));
}

TEST_F(ProfileSetupTest, BackKeyLeavesAsTheBackArrowDoes) {
    open("ProfileSetup");
    tap("WhiteChoice");
    // Leaving by the key has to report and store the new colour just as a button does, not merely
    // change the screen.
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    EXPECT_THAT(leavingEvents(),
                ElementsAre(named("AvatarChange:0"), named("EffectsON"), named("MusicON"),
                            named("WhiteStoneChoice"), named("ChangeToMenuFromSettings")));
    reloadProfile();
    EXPECT_EQ(PlayerController::stoneChoice, 0);
}

}  // namespace
