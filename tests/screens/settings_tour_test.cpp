// The tour steps of the settings side leave the game in the state they are
// named after.

#include "screens/settings_tour.hpp"

#include "settings_fixture.hpp"

namespace {

// Steps and table rows are matched by position, so a step added, dropped or moved in the tour
// needs the same change here. The second column is only the scene's name.
TEST_F(SettingsScreenTest, TourStepsReachTheirScreens) {
    const std::pair<std::string, std::string> expected[] = {
        {"settings", "Settings"},
        {"settings_effects_off", "Settings"},
        {"settings_statistics", "Settings"},
        {"settings_match_options", "Settings"},
        {"settings_language", "Settings"},
        {"settings_install_button", "Settings"},
        {"settings_home_screen_line", "Settings"},
        {"profile_setup", "ProfileSetup"},
        {"main_menu_statistics", "MainMenu"}};
    const std::vector<TourStep> steps = settingsTourSteps();
    // This must stop the test, not just fail it: the loop runs over the table's length, and a
    // shorter step list would be read past its end.
    ASSERT_EQ(steps.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const TourStep& step = steps[i];
        EXPECT_EQ(step.name, expected[i].first);
        // Each step sets out from a new process at the menu, so it has to reach its screen by its
        // own actions.
        newProcess();
        registerOwnScenes();
        startAtMenu();
        step.arrange(*driver);
        EXPECT_EQ(engine().sceneName(), expected[i].second) << step.name;
        // Seven of the nine steps end in the same scene, so the scene name cannot tell them apart;
        // the checks from here on look for what the step's own name promises.
        if (step.name == "settings_effects_off") {
            EXPECT_FALSE(PlayerController::effectsON);
        }
        if (step.name == "settings_statistics") {
            EXPECT_TRUE(shown("StatisticsPanel"));
        }
        if (step.name == "settings_match_options") {
            EXPECT_TRUE(shown("MatchOptionsPopUp"));
        }
        if (step.name == "settings_language") {
            EXPECT_TRUE(shown("LanguagePopUp"));
        }
        if (step.name == "settings_install_button") {
            EXPECT_TRUE(shown("InstallButton"));
        }
        if (step.name == "settings_home_screen_line") {
            EXPECT_TRUE(shown("HomeScreenLine"));
        }
    }
}

}  // namespace
