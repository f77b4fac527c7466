/*
 * Requests a scene, steps the driver until that scene's name is current, then runs the settle
 * frames even if it never opened.
 */
#include "screens/tour_step.hpp"

#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"

void openSceneAndSettle(engine::HeadlessDriver& driver, const std::string& scene,
                        int settleFrames) {
    driver.engine().loadScene(scene);
    if (!driver.stepUntil([&] { return driver.engine().sceneName() == scene; }, 5))
        debuglog::line("tour: the scene " + scene + " did not open");
    driver.step(settleFrames);
}
