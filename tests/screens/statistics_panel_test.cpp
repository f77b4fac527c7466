// The statistics panel on the settings screen (the main menu carries the
// same one): zeros for a new player, the counts after a match, fresh counts
// each time it is shown, and label lists shorter or longer than the store's.

#include "language_in_force.hpp"
#include "profile/game_outcome.hpp"
#include "settings_fixture.hpp"

namespace {

using ::testing::ElementsAre;

std::vector<std::string> texts(const std::vector<engine::TextLabel*>& labels) {
    std::vector<std::string> out;
    for (const engine::TextLabel* l : labels) out.push_back(l->text);
    return out;
}

class StatisticsPanelTest : public SettingsScreenTest {
  protected:
    StatsController& panel() { return *engine().findComponent<StatsController>(); }
    void finishMatch(Difficulty tier, GameOutcome outcome) {
        store().CurrentDifficulty = tier;
        DifficultySetter::SetGameStats(outcome);
    }
};

TEST_F(StatisticsPanelTest, NewPlayerSeesZerosEverywhere) {
    open("Settings");
    EXPECT_FALSE(shown("StatisticsPanel"));
    tap("StatisticsButton");
    ASSERT_TRUE(shown("StatisticsPanel"));
    EXPECT_THAT(texts(panel().TotalStats), ElementsAre("0", "0", "0", "0"));
    for (const auto* row :
         {&panel().EasyStats, &panel().MediumStats, &panel().HardStats, &panel().ExpertStats})
        EXPECT_THAT(texts(*row), ElementsAre("0", "0", "0"));
}

TEST_F(StatisticsPanelTest, OneHardWinShowsInTheTotalsAndTheHardRowOnly) {
    open("Settings");
    finishMatch(Difficulty::Hard, GameOutcome::Win);
    tap("StatisticsButton");
    EXPECT_THAT(texts(panel().TotalStats), ElementsAre("1", "1", "0", "0"));
    EXPECT_THAT(texts(panel().HardStats), ElementsAre("1", "0", "0"));
    EXPECT_THAT(texts(panel().EasyStats), ElementsAre("0", "0", "0"));
    EXPECT_THAT(texts(panel().MediumStats), ElementsAre("0", "0", "0"));
    EXPECT_THAT(texts(panel().ExpertStats), ElementsAre("0", "0", "0"));
}

TEST_F(StatisticsPanelTest, ShowingAgainRefreshesTheCounts) {
    open("Settings");
    tap("StatisticsButton");
    finishMatch(Difficulty::Easy, GameOutcome::Tie);
    EXPECT_EQ(panel().TotalStats[0]->text, "0") << "counts change only when the panel is shown";
    tap("CloseButton");
    EXPECT_FALSE(shown("StatisticsPanel"));
    finishMatch(Difficulty::Expert, GameOutcome::Lose);
    tap("StatisticsButton");
    EXPECT_THAT(texts(panel().TotalStats), ElementsAre("2", "0", "1", "1"));
    EXPECT_THAT(texts(panel().EasyStats), ElementsAre("0", "0", "1"));
    EXPECT_THAT(texts(panel().ExpertStats), ElementsAre("0", "1", "0"));
}

// Whole counts, never abbreviated as gold is, and grouped as the player's
// language groups digits.
TEST_F(StatisticsPanelTest, LargeCountsAreWholeAndGroupedAsTheLanguageGroupsThem) {
    struct Case {
        const char* language;
        const char* large;
    };
    for (const Case& c : {Case{"en", "2,147,483,647"}, Case{"de", "2.147.483.647"}}) {
        const LanguageInForce language(c.language);
        open("Settings");
        store().TotalStats = {152, 2147483647, 7, 0};
        tap("StatisticsButton");
        EXPECT_THAT(texts(panel().TotalStats), ElementsAre("152", c.large, "7", "0")) << c.language;
    }
}

TEST_F(StatisticsPanelTest, PanelCoversTheScreenBeneathIt) {
    open("Settings");
    tap("StatisticsButton");
    ASSERT_TRUE(driver->tapOn(*engine().find("EffectsSwitch")->rect()));
    driver->step(2);
    EXPECT_TRUE(PlayerController::effectsON);
}

// The Easy row sets how many labels of every tier row are filled; a row with
// fewer labels, or a store array with fewer counters, is never read past.
TEST_F(StatisticsPanelTest, RowsAreFilledUpToTheEasyLabelsAndNoFurther) {
    open("Settings");
    tap("StatisticsButton");
    StatsController& stats = panel();
    tap("CloseButton");
    stats.EasyStats.resize(2);
    stats.MediumStats.resize(1);
    store().HardStats = {5};
    store().ExpertStats = {4, 4, 4};
    tap("StatisticsButton");
    EXPECT_EQ(stats.MediumStats[0]->text, "0");
    EXPECT_EQ(stats.HardStats[0]->text, "5");
    EXPECT_EQ(stats.HardStats[1]->text, "0") << "a counter the store lacks shows as none";
    EXPECT_EQ(stats.ExpertStats[1]->text, "4");
    EXPECT_EQ(stats.ExpertStats[2]->text, "0") << "beyond the Easy labels nothing is filled";
}

}  // namespace
