// The settings' match options: the game speed going round its three values, the
// last-turn marks' switch and the square numbers' switch, each kept in the
// preferences file at once.

#include "screens/match_options.hpp"

#include "profile/preferences.hpp"
#include "settings_fixture.hpp"

namespace {

// Opens the settings scene, works the match options by their buttons and compares three things:
// the control on screen, the static Preferences and the file behind them. SetUp() puts the static
// values back before each test, and reloadPreferences() wipes them again before loading, so a
// value that survives it must have been saved.
class MatchOptionsTest : public SettingsScreenTest {
  protected:
    void SetUp() override {
        SettingsScreenTest::SetUp();
        // Preferences are static and would otherwise carry over from the test before.
        Preferences::assignDefaults();
    }
    MatchOptions& options() { return *engine().findComponent<MatchOptions>(); }
    std::string speedShown() { return options().speedText->text; }
    // The preferences as the next launch reads them.
    void reloadPreferences() {
        Preferences::assignDefaults();
        ASSERT_TRUE(Preferences::Load());
    }
};

TEST_F(MatchOptionsTest, TheMatchButtonOpensThePopUpAndDoneClosesIt) {
    open("Settings");
    EXPECT_FALSE(shown("MatchOptionsPopUp"));
    tap("MatchOptionsButton");
    EXPECT_TRUE(shown("MatchOptionsPopUp"));
    tap("MatchOptionsDoneButton");
    EXPECT_FALSE(shown("MatchOptionsPopUp"));
}

TEST_F(MatchOptionsTest, TheSpeedGoesRoundItsThreeValuesAndIsKept) {
    open("Settings");
    tap("MatchOptionsButton");
    EXPECT_EQ(speedShown(), "NORMAL");
    const std::pair<GameSpeed, const char*> rounds[] = {{GameSpeed::Fast, "FAST"},
                                                        {GameSpeed::VeryFast, "VERY FAST"},
                                                        {GameSpeed::Normal, "NORMAL"}};
    for (const auto& [speed, caption] : rounds) {
        tap("SpeedButton");
        EXPECT_EQ(speedShown(), caption);
        reloadPreferences();
        EXPECT_EQ(Preferences::gameSpeed, speed);
    }
}

TEST_F(MatchOptionsTest, TheMarkerSwitchGlidesOffAndIsKept) {
    open("Settings");
    tap("MatchOptionsButton");
    EXPECT_FLOAT_EQ(options().MarkerSlider->value, 1.0f);
    tap("MarkerSwitch");
    tap("MarkerSwitch");  // still gliding: ignored
    // The value flips at the tap, before the slider arrives; had the second tap counted, it would
    // be true again.
    EXPECT_FALSE(Preferences::lastMoveMarker);
    driver->step(kAnimationFrames);
    EXPECT_EQ(options().MarkerSlider->value, 0.0f);
    reloadPreferences();
    EXPECT_FALSE(Preferences::lastMoveMarker);
}

// Off for a new player; a press turns the numbers on, and so the next match and
// the next launch find them.
TEST_F(MatchOptionsTest, TheNumbersSwitchGlidesOnAndIsKept) {
    open("Settings");
    tap("MatchOptionsButton");
    EXPECT_EQ(options().NumbersSlider->value, 0.0f);
    tap("NumbersSwitch");
    tap("NumbersSwitch");  // still gliding: ignored
    EXPECT_TRUE(Preferences::squareNumbers);
    driver->step(kAnimationFrames);
    EXPECT_EQ(options().NumbersSlider->value, 1.0f);
    EXPECT_FLOAT_EQ(options().MarkerSlider->value, 1.0f) << "the other switch stays";
    reloadPreferences();
    EXPECT_TRUE(Preferences::squareNumbers);
    EXPECT_TRUE(Preferences::lastMoveMarker);
}

TEST_F(MatchOptionsTest, TheScreenShowsWhatWasStored) {
    Preferences::gameSpeed = GameSpeed::VeryFast;
    Preferences::lastMoveMarker = false;
    Preferences::squareNumbers = true;
    Preferences::Save();
    open("Settings");
    EXPECT_EQ(speedShown(), "VERY FAST");
    EXPECT_EQ(options().MarkerSlider->value, 0.0f);
    EXPECT_EQ(options().NumbersSlider->value, 1.0f);
}

}  // namespace

namespace {

// The button that opens the match options says in words where it leads: the
// pop-up's own name, not an icon alone.
TEST_F(MatchOptionsTest, TheOpeningButtonBearsThePopUpsName) {
    open("Settings");
    const engine::GameObject* caption = engine().find("MatchOptionsButton")->findChild("Text");
    ASSERT_NE(caption, nullptr) << "the button has a caption";
    tap("MatchOptionsButton");
    const engine::GameObject* title =
        engine().find("MatchOptionsPopUp")->findChild("Panel/Ribbon/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(caption->get<engine::TextLabel>()->text, title->get<engine::TextLabel>()->text);
}

}  // namespace
