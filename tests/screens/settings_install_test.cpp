// The settings' way to install the game follows what the device offers: the
// browser's prompt behind an INSTALL button in the bottom row, an iPhone's line
// of how to add the game from the Share menu, or nothing at all (the desktop,
// or the game already running installed).

#include "screens/install_offer_view.hpp"
#include "settings_fixture.hpp"

namespace {

class SettingsInstallTest : public SettingsScreenTest {
  protected:
    float widthOf(const char* name) { return engine().find(name)->rect()->sizeDelta().x; }
};

struct OfferCase {
    InstallOffer offer;
    bool button;
    bool line;
};

TEST_F(SettingsInstallTest, TheScreenShowsWhatTheDeviceOffers) {
    const OfferCase cases[] = {{InstallOffer::None, false, false},
                               {InstallOffer::Prompt, true, false},
                               {InstallOffer::HomeScreenSteps, false, true}};
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.offer));
        newProcess();
        registerOwnScenes();
        headlessDevice().install = c.offer;
        open("Settings");
        EXPECT_EQ(shown("InstallButton"), c.button);
        EXPECT_EQ(shown("HomeScreenLine"), c.line);
        EXPECT_FLOAT_EQ(widthOf("StatisticsButton"), widthOf("OKButton"));
        if (c.button) {
            EXPECT_FLOAT_EQ(widthOf("InstallButton"), widthOf("OKButton"));
        }
    }
}

TEST_F(SettingsInstallTest, TheButtonOpensTheBrowsersPromptOnce) {
    headlessDevice().install = InstallOffer::Prompt;
    open("Settings");
    tap("InstallButton");
    EXPECT_EQ(headlessDevice().installPrompts, 1);
    EXPECT_EQ(engine().sceneName(), "Settings");
}

// The browser offers its prompt when it likes and takes it back once used (or the
// game is installed meanwhile): the row makes room for the button and closes up.
TEST_F(SettingsInstallTest, AnOfferMadeOrWithdrawnOnScreenIsFollowed) {
    open("Settings");
    const float wide = widthOf("StatisticsButton");
    headlessDevice().install = InstallOffer::Prompt;
    driver->step();
    EXPECT_TRUE(shown("InstallButton"));
    EXPECT_LT(widthOf("StatisticsButton"), wide);
    ASSERT_TRUE(driver->tapOn("InstallButton"));

    headlessDevice().install = InstallOffer::None;
    driver->step(2);
    EXPECT_FALSE(shown("InstallButton"));
    EXPECT_EQ(headlessDevice().installPrompts, 0) << "a withdrawn offer opens nothing";
    EXPECT_FLOAT_EQ(widthOf("StatisticsButton"), wide);
}

}  // namespace
