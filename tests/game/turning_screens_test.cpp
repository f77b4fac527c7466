// Every screen of the tour turned to another shape and back, as a phone is turned
// over or a window resized: laid out anew at once, passing the layout rules on the
// new screen, with the same panels open, and back as it was on turning back.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game/tour.hpp"
#include "content/content.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/engine/ui_audit.hpp"
#include "platform/log.hpp"
#include "platform/sdl/fallback_font.hpp"
#include "temp_folder.hpp"

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape kPhone{"phone", 1080, 1920};
constexpr Shape kTurnedPhone{"phone on its side", 844 * 3, 390 * 3};
constexpr Shape kTablet{"tablet", 768 * 2, 1024 * 2};

// Each tour player starts on one shape and is turned to the others.
struct Case {
    Shape start;
    std::vector<Shape> turns;
};

// The panels a screen has open: the elements straight under its canvases that
// show.
std::set<std::string> openPanels(const engine::Engine& engine) {
    std::set<std::string> open;
    for (const engine::Canvas* canvas : engine.findComponents<engine::Canvas>())
        for (const engine::GameObject* child : canvas->gameObject()->children())
            if (child->activeSelf()) open.insert(engine::objectPath(child));
    return open;
}

// Where every element that shows lies on the screen, to the pixel, as the frame
// is drawn (a slider sets its fill as it draws).
void collectPlaces(const engine::GameObject* object, std::map<std::string, std::string>& places) {
    if (!object->activeSelf()) return;
    if (const engine::RectTransform* rect = object->rect()) {
        const engine::Rect r = rect->screenRect();
        places[engine::objectPath(object) + "#" + std::to_string(places.size())] =
            std::to_string(std::lround(r.x)) + "," + std::to_string(std::lround(r.y)) + " " +
            std::to_string(std::lround(r.width)) + "x" + std::to_string(std::lround(r.height));
    }
    for (const engine::GameObject* child : object->children()) collectPlaces(child, places);
}

std::map<std::string, std::string> placesOf(engine::HeadlessDriver& driver) {
    driver.drawList();
    std::map<std::string, std::string> places;
    for (const engine::Canvas* canvas : driver.engine().findComponents<engine::Canvas>())
        collectPlaces(canvas->gameObject(), places);
    return places;
}

TEST(TurningScreens, EveryScreenFollowsATurnAtOnceAndKeepsWhatIsOpen) {
    debuglog::setQuiet(true);
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    std::vector<std::string> faults;
    const std::vector<Case> cases = {{kPhone, {kTurnedPhone, kTablet}}, {kTurnedPhone, {kPhone}}};
    // The first launch's texts are all drawn whole, on every shape.
    std::vector<engine::UiRule> rules = engine::standardUiRules();
    rules.push_back(engine::textsCutShort());
    for (const Case& c : cases) {
        tour::TourPlayer player = tour::tourPlayers().front();
        player.screenWidth = c.start.width;
        player.screenHeight = c.start.height;
        int states = 0;
        tour::walk(
            assets, 0, player, scratch.file("data"),
            [&](const std::string& name, engine::HeadlessDriver& driver) {
                ++states;
                const engine::Vec2 own = driver.engine().screenSize();
                const std::set<std::string> open = openPanels(driver.engine());
                const std::map<std::string, std::string> before = placesOf(driver);
                for (const Shape& turn : c.turns) {
                    const std::string what =
                        std::string(c.start.name) + " to " + turn.name + " / " + name;
                    driver.setScreenSize(turn.width, turn.height);
                    driver.step();
                    for (const engine::UiFinding& f : engine::auditFrame(driver.drawList(), rules))
                        faults.push_back(what + ": " + f.rule + ": " + f.detail);
                    if (openPanels(driver.engine()) != open)
                        faults.push_back(what + ": other panels open after the turn");
                }
                driver.setScreenSize(static_cast<int>(own.x), static_cast<int>(own.y));
                driver.step();
                const std::map<std::string, std::string> after = placesOf(driver);
                for (const auto& [element, place] : before) {
                    auto back = after.find(element);
                    if (back == after.end() || back->second != place)
                        faults.push_back(std::string(c.start.name) + " / " + name + ": " + element +
                                         " at " + place + " before the turns, then " +
                                         (back == after.end() ? "gone" : back->second));
                }
            });
        EXPECT_GT(states, 30) << c.start.name << ": the walk reached every state";
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
    debuglog::setQuiet(false);
}

}  // namespace
