#include "screens/settings_tour.hpp"

#include <string>

#include "platform/device.hpp"
#include "platform/engine/headless_driver.hpp"

namespace {

// Long enough for a screen to start and any animation to come to rest.
constexpr int kSettleFrames = 30;

void openScene(engine::HeadlessDriver& driver, const char* scene) {
    openSceneAndSettle(driver, scene, kSettleFrames);
}

void tapAndSettle(engine::HeadlessDriver& driver, const char* control) {
    if (driver.tapOn(control)) driver.step(kSettleFrames);
}

void settings(engine::HeadlessDriver& driver) {
    openScene(driver, "Settings");
}

// The switches' off look beside their on look.
void settingsEffectsOff(engine::HeadlessDriver& driver) {
    openScene(driver, "Settings");
    tapAndSettle(driver, "EffectsSwitch");
}

void settingsStatistics(engine::HeadlessDriver& driver) {
    openScene(driver, "Settings");
    tapAndSettle(driver, "StatisticsButton");
}

void settingsMatchOptions(engine::HeadlessDriver& driver) {
    openScene(driver, "Settings");
    tapAndSettle(driver, "MatchOptionsButton");
}

// The list of languages, each by its own name.
void settingsLanguage(engine::HeadlessDriver& driver) {
    openScene(driver, "Settings");
    tapAndSettle(driver, "LanguageButton");
}

// What a phone's browser offers for installing the game: its own prompt, or on
// an iPhone the Share menu's way.
void settingsInstallButton(engine::HeadlessDriver& driver) {
    headlessDevice().install = InstallOffer::Prompt;
    openScene(driver, "Settings");
}

void settingsHomeScreenLine(engine::HeadlessDriver& driver) {
    headlessDevice().install = InstallOffer::HomeScreenSteps;
    openScene(driver, "Settings");
}

void profileSetup(engine::HeadlessDriver& driver) {
    openScene(driver, "ProfileSetup");
}

// The consent panel of a first launch covers the menu; it is answered by the
// consent step of the tour, so here it is only put out of the way.
void mainMenuStatistics(engine::HeadlessDriver& driver) {
    openScene(driver, "MainMenu");
    if (engine::GameObject* consent = driver.engine().find("PrivacyPolicyScreen"))
        consent->setActive(false);
    tapAndSettle(driver, "StatisticsButton");
}

}  // namespace

std::vector<TourStep> settingsTourSteps() {
    return {
        {"settings", settings},
        {"settings_effects_off", settingsEffectsOff},
        {"settings_statistics", settingsStatistics},
        {"settings_match_options", settingsMatchOptions},
        {"settings_language", settingsLanguage},
        {"settings_install_button", settingsInstallButton},
        {"settings_home_screen_line", settingsHomeScreenLine},
        {"profile_setup", profileSetup},
        {"main_menu_statistics", mainMenuStatistics},
    };
}
