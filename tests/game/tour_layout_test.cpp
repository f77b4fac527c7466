#include <gtest/gtest.h>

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

// Every state of the tour, for the first launch's player and for the players
// with the longest names and the largest numbers, read by the layout rules; the
// first launch's texts are all drawn whole.
TEST(TourLayout, EveryScreenOfTheTourPassesTheLayoutRules) {
    debuglog::setQuiet(true);
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();
    TempFolder scratch;
    std::vector<std::string> findings;
    for (const tour::TourPlayer& player : tour::tourPlayers()) {
        std::vector<engine::UiRule> rules = engine::standardUiRules();
        if (player.name.empty()) rules.push_back(engine::textsCutShort());
        int states = 0;
        tour::walk(assets, 0, player, scratch.file("data"), [&](const std::string& name, engine::HeadlessDriver& driver) {
            ++states;
            for (const engine::UiFinding& f : engine::auditFrame(driver.drawList(), rules))
                findings.push_back(player.label + " / " + name + ": " + f.rule + ": " + f.detail);
        });
        EXPECT_GT(states, 30) << player.label << ": the walk reached every state";
    }
    std::string all;
    for (const std::string& f : findings) all += f + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings:\n" << all;
    debuglog::setQuiet(false);
}

}  // namespace
