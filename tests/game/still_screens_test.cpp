#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/game/tour.hpp"
#include "content/content.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/sdl/fallback_font.hpp"
#include "temp_folder.hpp"

namespace {

// What a player would see of a frame: every command at whole pixels and
// colours at the steps a screen shows, so a change too small to see (the
// daily reward's bar creeping on between its seconds) is no change.
std::string whole(float v) {
    return std::to_string(std::lround(v)) + " ";
}

std::string pixels(const engine::Rect& r, float scale = 1) {
    return whole(r.x * scale) + whole(r.y * scale) + whole(r.width * scale) +
           whole(r.height * scale);
}

std::vector<std::string> seen(const engine::DrawList& list) {
    std::vector<std::string> lines;
    for (const engine::DrawCommand& c : list.commands) {
        if (c.color.a * 255 < 0.5f) continue;
        const engine::Color& k = c.color;
        lines.push_back(pixels(c.rect) + whole(k.r * 255) + whole(k.g * 255) + whole(k.b * 255) +
                        whole(k.a * 255) + std::to_string(reinterpret_cast<uintptr_t>(c.picture)) +
                        " " + pixels(c.source, 1000) + c.text + " " + whole(c.fontSize) +
                        (c.clipped ? pixels(c.clip) : ""));
    }
    return lines;
}

constexpr int kFramesWatched = 150;  // two and a half seconds at 60 frames a second

// One state of the tour watched frame by frame, as a loop on frames on demand
// would run it: whenever the engine says the next frame is more than a frame
// away, the loop would sleep until then, so every frame before then must leave
// the picture as it was.
struct Watch {
    bool settledAsleep = false;    // at the end, asleep until input or a timer at most
    std::string frozen;            // the first change a sleeping loop would have missed
    bool awakeForNothing = false;  // never slept, and the picture never changed
};

Watch watch(engine::HeadlessDriver& driver) {
    engine::Engine& engine = driver.engine();
    const double frame = driver.frameTime();
    Watch w;
    double wakeAt = -1;
    std::vector<std::string> shown = seen(driver.drawList());
    bool slept = false, changed = false;
    for (int k = 0; k < kFramesWatched && w.frozen.empty(); ++k) {
        if (engine.time() + 1e-6 >= wakeAt) {
            const double wait = engine.nextFrameIn();
            if (wait > frame) {
                wakeAt = engine.time() + wait;
                slept = true;
            }
        }
        driver.step();
        std::vector<std::string> now = seen(driver.drawList());
        if (now == shown) continue;
        changed = true;
        if (engine.time() + 1e-6 < wakeAt)
            w.frozen = "frame " + std::to_string(k + 1) + " changed the picture " +
                       std::to_string(wakeAt - engine.time()) + " s before the loop would wake";
        shown = std::move(now);
    }
    w.awakeForNothing = !slept && !changed;
    w.settledAsleep = engine.nextFrameIn() > frame;
    return w;
}

// Every state of the tour watched as above: what changes on screen over time
// said so in time (a forgotten animation freezes on a sleeping loop), what
// stays awake moves, and the screens a player leaves standing, the main menu and
// the match waiting for the player's move, settle asleep (the adverts' loads
// and retries may still wake them now and then).
TEST(FramesOnDemand, EveryStateOfTheTourSleepsOnlyWhileItsPictureHolds) {
    debuglog::setQuiet(true);
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    const std::set<std::string> mustSleep = {"main_menu", "match_opening_white",
                                             "match_last_turns_marked", "match_pause_panel"};
    std::vector<std::string> findings;
    std::set<std::string> watched;
    tour::walk(assets, 0, tour::tourPlayers().front(), scratch.file("data"),
               [&](const std::string& name, engine::HeadlessDriver& driver) {
                   watched.insert(name);
                   const Watch w = watch(driver);
                   if (!w.frozen.empty()) findings.push_back(name + ": " + w.frozen);
                   if (w.awakeForNothing)
                       findings.push_back(name + ": awake every frame with nothing moving");
                   if (mustSleep.count(name) && !w.settledAsleep)
                       findings.push_back(name + ": the still screen did not settle asleep");
               });
    for (const std::string& name : mustSleep)
        EXPECT_TRUE(watched.count(name)) << "the tour has no state " << name;
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
    debuglog::setQuiet(false);
}

}  // namespace
