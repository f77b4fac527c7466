#pragma once
// Tour steps for the settings side of the game, for `checkers --tour`. Each
// step takes a driver whose game has reached the main menu (the scenes
// registered, the loading screen passed) and leaves it showing the state the
// step is named after; the caller then takes the picture.
//
//   for (const TourStep& step : settingsTourSteps()) {
//       ...start a driver at the main menu...
//       step.arrange(driver);
//       writePng(renderOffscreen(driver.drawList()), folder + "/" + step.name + ".png");
//   }

#include <vector>

#include "screens/tour_step.hpp"

// "settings", "settings_statistics" (the panel opened from the settings),
// "settings_language" (the list of languages), the
// settings with the install button and with the iPhone's line of how to add
// the game (offered by the headless device), "profile_setup" and
// "main_menu_statistics" (the panel opened from the menu).
std::vector<TourStep> settingsTourSteps();
