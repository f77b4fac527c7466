// The difficulty buttons of the settings screen: which one starts selected,
// what a choice stores and reports, and when it draws new counters.

#include "settings_fixture.hpp"

namespace {

const char* const kButtons[] = {"EasyButton", "MediumButton", "HardButton", "ExpertButton"};

// Opens the screen at a given level and reads the choice back from the buttons themselves, so the
// tests can compare what is shown with what the store holds.
class SettingsDifficultyTest : public SettingsScreenTest {
  protected:
    // The level is set before the screen loads, as the screen picks its button when it starts.
    // Clearing the events last leaves only those caused by what the test does next.
    void openAt(int32_t difficulty) {
        startAtMenu();
        store().Difficulty = difficulty;
        engine().loadScene("Settings");
        driver->step();
        services->analytics.clear();
    }
    // The chosen button is the one that takes no presses. Returns its index, or -1 when all four
    // can be pressed; a second one fails the test.
    int selected() {
        int found = -1;
        for (int i = 0; i < 4; ++i) {
            if (!settings().DifficultyButtons[i]->interactable) {
                EXPECT_EQ(found, -1) << "two buttons marked as chosen";
                found = i;
            }
        }
        return found;
    }
};

TEST_F(SettingsDifficultyTest, StoredLevelSelectsItsTiersButton) {
    // Pairs of level and button index, taken at both edges of each tier: 0 to 3 is Easy, 4 to 6
    // Medium, 7 to 10 Hard, 11 to 14 Expert.
    const std::pair<int32_t, int> cases[] = {{0, 0}, {3, 0},  {4, 1},  {6, 1},
                                             {7, 2}, {10, 2}, {11, 3}, {14, 3}};
    for (auto [difficulty, button] : cases) {
        openAt(difficulty);
        EXPECT_EQ(selected(), button) << "Difficulty " << difficulty;
        EXPECT_EQ(settings().prevDifficultyIndex, button);
        // Each level gets a fresh engine, and the scenes the fixture added to the old one went
        // with it, so they are registered again.
        newProcess();
        registerOwnScenes();
    }
}

// `index` is the button's place in DifficultyButtons, and `level` is the single level the button
// stores out of its tier's range.
struct Choice {
    const char* button;
    int index;
    int32_t level;
    Difficulty tier;
};

class DifficultyChoiceTest : public SettingsDifficultyTest,
                             public ::testing::WithParamInterface<Choice> {};

TEST_P(DifficultyChoiceTest, StoresTheLevelAndTierAndReportsIt) {
    const Choice& c = GetParam();
    // The screen must open on another button, because the selected one takes no tap: Easy is tried
    // from level 11, the others from level 0.
    openAt(c.index == 0 ? 11 : 0);
    tap(c.button);
    EXPECT_EQ(store().Difficulty, c.level);
    EXPECT_EQ(store().CurrentDifficulty, c.tier);
    EXPECT_EQ(selected(), c.index);
    EXPECT_THAT(leavingEvents(),
                ::testing::ElementsAre(named("Difficulty_Settings:" + std::to_string(c.level))));
}

// The stored level need not be the lowest of its tier: Hard stores 9 although its tier starts at
// 7, and Easy stores 1 although 0 also selects it.
INSTANTIATE_TEST_SUITE_P(Buttons, DifficultyChoiceTest,
                         ::testing::Values(Choice{"EasyButton", 0, 1, Difficulty::Easy},
                                           Choice{"MediumButton", 1, 4, Difficulty::Medium},
                                           Choice{"HardButton", 2, 9, Difficulty::Hard},
                                           Choice{"ExpertButton", 3, 11, Difficulty::Expert}),
                         [](const auto& test) { return std::string(test.param.button); });

TEST_F(SettingsDifficultyTest, BeforeTheFirstMatchEndsAChoiceDrawsNoCounters) {
    openAt(3);
    ASSERT_TRUE(store().isFirstTimePlaying);
    // A draw for Hard's level 9 gives 2 or 3, so a counter still at 1 shows that nothing was
    // drawn.
    store().DifficultyWin = store().DifficultyLost = 1;
    tap("HardButton");
    EXPECT_EQ(store().DifficultyWin, 1);
    EXPECT_EQ(store().DifficultyLost, 1);
}

TEST_F(SettingsDifficultyTest, LaterAChoiceDrawsCountersFromTheNewLevelsRow) {
    openAt(3);
    store().isFirstTimePlaying = false;
    // -4 lies outside the range checked below, so counters left untouched would fail.
    store().DifficultyWin = store().DifficultyLost = -4;
    tap("HardButton");  // level 9: 2 to 3 wins, 2 to 3 matches not won
    EXPECT_GE(store().DifficultyWin, 2);
    EXPECT_LE(store().DifficultyWin, 3);
    EXPECT_GE(store().DifficultyLost, 2);
    EXPECT_LE(store().DifficultyLost, 3);
}

TEST_F(SettingsDifficultyTest, ChosenButtonCannotBeChosenAgainAndTheOldOneFreesUp) {
    // Level 3 already selects Easy, whose button would store 1. A level still at 3 therefore
    // proves the tap did nothing; once Expert is chosen, the same tap does store 1.
    openAt(3);
    tap("EasyButton");
    EXPECT_TRUE(leavingEvents().empty());
    EXPECT_EQ(store().Difficulty, 3) << "the selected button takes no tap";
    tap("ExpertButton");
    tap("EasyButton");
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(store().Difficulty, 1);
    EXPECT_EQ(leavingEvents().size(), 2u);
}

TEST_F(SettingsDifficultyTest, DifficultyIsNotReportedAgainOnLeaving) {
    openAt(3);
    tap("MediumButton");
    // Drops the event of the choice itself, so anything found afterwards was sent by leaving.
    services->analytics.clear();
    leaveBy("BackButton");
    EXPECT_TRUE(leavingEvents().empty());
}

}  // namespace

namespace {

// The chosen tier wears its ring and keeps its full colours, as every other
// button does: it reads as the choice, not as a button that is switched off.
TEST_F(SettingsDifficultyTest, TheChosenTierIsRingedAndNoneLooksSwitchedOff) {
    openAt(5);
    // Collects every ringed button instead of stopping at the first, so a ring left on the old
    // choice fails the comparison. A missing mark counts as no ring.
    const auto ringed = [&] {
        std::vector<int> found;
        for (int i = 0; i < 4; ++i) {
            const engine::GameObject* mark =
                settings().DifficultyButtons[i]->gameObject()->findChild(
                    SettingsLogic::kChosenMarkName);
            if (mark != nullptr && mark->activeSelf()) found.push_back(i);
        }
        return found;
    };
    EXPECT_EQ(ringed(), std::vector<int>{1});
    tap("ExpertButton");
    EXPECT_EQ(ringed(), std::vector<int>{3});
    // Includes the chosen button, which takes no presses and so is the one that could look faded.
    // A white tint leaves the colours as drawn.
    for (const engine::Button* button : settings().DifficultyButtons) {
        EXPECT_EQ(button->currentTint(), (engine::Color{1, 1, 1, 1}))
            << button->gameObject()->name();
        EXPECT_EQ(button->currentCaptionTint(), (engine::Color{1, 1, 1, 1}))
            << button->gameObject()->name();
    }
}

}  // namespace
