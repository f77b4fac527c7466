#pragma once
// The daily reward and the store as the headless tour shows them: the reward
// ready to claim, the reward counting down, the store on a theme locked by
// level and on the equipped theme.
//
// Each step expects a driver running the game's scenes past the loading screen
// (profile loaded, progress store alive). It sets the profile, the level and
// the driver's clock, opens its screen and lets it settle, ready for a picture
// of driver.drawList(). The profile is not saved; the clock stays where the
// step set it.
//
//   for (const TourStep& step : dailyRewardAndStoreTourSteps()) {
//       step.arrange(driver);
//       writePng(renderOffscreen(driver.drawList()), folder + "/" + step.name + ".png");
//   }

#include <vector>

#include "screens/tour_step.hpp"

std::vector<TourStep> dailyRewardAndStoreTourSteps();
