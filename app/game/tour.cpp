#include "app/game/tour.hpp"

#include <filesystem>
#include <functional>

#include "app/game/demo_scene.hpp"
#include "content/content.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/sdl/offscreen.hpp"

namespace tour {

namespace {

struct Shot {
    std::string name;
    int width, height;
    std::function<void(engine::HeadlessDriver&, demo::DemoController&)> arrange;
};

}  // namespace

int run(const std::string& folder, uint64_t seed) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        debuglog::line("tour: cannot make " + folder + ": " + error.message());
        return 1;
    }
    engine::Assets assets;
    content::loadContent(assets);

    std::vector<Shot> shots;
    const char* themes[] = {"wood", "marble", "tournament", "midnight"};
    for (int t = 0; t < 4; ++t) {
        shots.push_back({std::string("demo_theme_") + std::to_string(t) + "_" + themes[t], 1080, 1920,
                         [t](engine::HeadlessDriver&, demo::DemoController& d) { d.setTheme(t); }});
    }
    // Screens narrower and wider than 9:16, and the music switch turned off.
    shots.push_back({"demo_tall_screen", 1080, 2340, [](engine::HeadlessDriver&, demo::DemoController&) {}});
    shots.push_back({"demo_wide_screen", 1200, 1600, [](engine::HeadlessDriver&, demo::DemoController&) {}});
    shots.push_back({"demo_music_off", 1080, 1920, [](engine::HeadlessDriver& driver, demo::DemoController&) {
                         driver.tapOn("MusicSwitch");
                         driver.step(30);
                     }});

    int failures = 0;
    for (const Shot& shot : shots) {
        engine::HeadlessDriver driver(shot.width, shot.height);
        driver.engine().useAssets(&assets);
        driver.seed(seed);
        demo::registerDemo(driver.engine());
        driver.engine().loadScene(0);
        driver.step(2);
        auto* controller = driver.engine().findComponent<demo::DemoController>();
        if (controller == nullptr) {
            debuglog::line("tour: the demonstration did not start");
            return 1;
        }
        shot.arrange(driver, *controller);
        driver.step(1);
        const std::string path = folder + "/" + shot.name + ".png";
        if (!sdl::writePng(sdl::renderOffscreen(driver.drawList()), path)) ++failures;
        else debuglog::line("tour: " + path);
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace tour
