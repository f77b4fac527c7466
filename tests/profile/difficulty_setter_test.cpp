/*
 * Checks how the computer opponent's level rises and falls after matches, how a level turns into a
 * search depth, and how results are counted. The setter works on static state and on the progress
 * store that the fixture wakes, so each test writes the store's fields, calls the setter and reads
 * the same store back. Random draws come from a scripted source, which makes every drawn counter
 * and depth predictable. Order matters: a script must be in place before a call that draws, and
 * SetProbability must choose the row before a depth is asked for.
 */
#include "ai/difficulty_setter.hpp"

#include <algorithm>

#include "profile_fixture.hpp"

namespace {

// Holds the store and the scripted source for one test. Awake has to succeed before the setter is
// used, because the setter is handed no store and yet its results are read from this one.
class DifficultySetterTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ASSERT_TRUE(store.Awake());
    }
    void TearDown() override {
        // The setter's pointer is static and outlives the test, while the scripted source dies
        // with the fixture. Without this line the next user would draw from a destroyed object.
        DifficultySetter::random = savedDifficultyRandom;
        ProfileTest::TearDown();
    }
    void script(std::vector<float> values) {
        // A fresh source for every script means used() counts only the draws made since this call.
        scripted = std::make_unique<ScriptedRandom>(std::move(values));
        DifficultySetter::random = scripted.get();
    }

    UltimateScript store;
    std::unique_ptr<ScriptedRandom> scripted;
    // Read while the fixture is being constructed, before script() can replace the pointer, so it
    // holds the source to put back.
    RandomSource* savedDifficultyRandom = DifficultySetter::random;
};

// One match result, with the store's values before and after it. A win takes one from win, and a
// loss or draw takes one from lost. When that counter goes from 1 to 0 the level moves by one if
// the tier's range allows it, and then both counters are drawn anew.
struct StepCase {
    const char* what;
    Difficulty tier;
    int32_t level, win, lost;
    bool increase;
    std::vector<float> draws;  // none: the step must not draw at all
    int32_t levelAfter, winAfter, lostAfter;
};

TEST_F(DifficultySetterTest, SetDifficultyRules) {
    // In the Hard case at 7, the win counter goes from 1 to 0 and 8 is within 7 to 10, so the
    // level becomes 8. Row 8 allows 1 to 2 for each counter: the draw 0.99 gives 2 wins, then 0.0
    // gives 1 non-win. At the edge of a range nothing is drawn and the spent counter stays at 0.
    const StepCase cases[] = {
        {"a win short of the count only counts", Difficulty::Medium, 5, 3, 2, true, {}, 5, 2, 2},
        {"a loss short of the count only counts", Difficulty::Medium, 5, 3, 2, false, {}, 5, 3, 1},
        {"Expert: a win cannot raise 11", Difficulty::Expert, 11, 1, 1, true, {}, 11, 0, 1},
        {"Expert: the win counter runs below 0", Difficulty::Expert, 11, 0, 1, true, {}, 11, -1, 1},
        {"Expert: a loss cannot lower 11", Difficulty::Expert, 11, 1, 1, false, {}, 11, 1, 0},
        {"Expert: the loss counter runs below 0",
         Difficulty::Expert,
         11,
         1,
         -4,
         false,
         {},
         11,
         1,
         -5},
        {"Easy top: a win leaves 3", Difficulty::Easy, 3, 1, 1, true, {}, 3, 0, 1},
        {"Easy bottom: a loss leaves 0", Difficulty::Easy, 0, 1, 1, false, {}, 0, 1, 0},
        // Row 2: wins 2 to 3, non-wins 1 to 2.
        {"a loss lowers 3 to 2 and draws row 2",
         Difficulty::Easy,
         3,
         0,
         1,
         false,
         {0.0f, 0.99f},
         2,
         2,
         2},
        {"a draw is a loss", Difficulty::Easy, 3, 0, 1, false, {0.99f, 0.0f}, 2, 3, 1},
        // Row 8: wins 1 to 2, non-wins 1 to 2.
        {"a win raises 7 to 8 and draws row 8",
         Difficulty::Hard,
         7,
         1,
         3,
         true,
         {0.99f, 0.0f},
         8,
         2,
         1},
        {"Hard top: a win leaves 10", Difficulty::Hard, 10, 1, 2, true, {}, 10, 0, 2},
        {"Medium bottom: a loss leaves 4", Difficulty::Medium, 4, 2, 1, false, {}, 4, 2, 0},
    };
    for (const auto& c : cases) {
        store.CurrentDifficulty = c.tier;
        store.Difficulty = c.level;
        store.DifficultyWin = c.win;
        store.DifficultyLost = c.lost;
        script(c.draws);
        DifficultySetter::SetDifficulty(c.increase);
        EXPECT_EQ(store.Difficulty, c.levelAfter) << c.what;
        EXPECT_EQ(store.DifficultyWin, c.winAfter) << c.what;
        EXPECT_EQ(store.DifficultyLost, c.lostAfter) << c.what;
        // Compares the number of draws too, since an unwanted draw could leave the store looking
        // right while shifting every later random result.
        EXPECT_EQ(scripted->used(), c.draws.size()) << c.what;
    }
}

TEST_F(DifficultySetterTest, FirstMatchWinThenLossFromTheNewStore) {
    // A new store: level 3, both counters 1, tier Easy.
    script({0.5f, 0.5f});
    // The win counter reaches 0, but 3 is Easy's highest level, so nothing is drawn and both
    // scripted values are left for the loss below.
    DifficultySetter::SetDifficulty(true);
    EXPECT_EQ(store.Difficulty, 3);
    EXPECT_EQ(store.DifficultyWin, 0);
    DifficultySetter::SetDifficulty(false);
    EXPECT_EQ(store.Difficulty, 2);
    // Row 2 was drawn, so either value of each of its ranges is accepted: 2 or 3 wins, and 1 or 2
    // non-wins.
    EXPECT_GE(store.DifficultyWin, 2);
    EXPECT_LE(store.DifficultyWin, 3);
    EXPECT_GE(store.DifficultyLost, 1);
    EXPECT_LE(store.DifficultyLost, 2);
}

TEST_F(DifficultySetterTest, TierRanges) {
    const std::pair<Difficulty, std::pair<int32_t, int32_t>> cases[] = {
        {Difficulty::Easy, {0, 3}},
        {Difficulty::Medium, {4, 6}},
        {Difficulty::Hard, {7, 10}},
        {Difficulty::Expert, {11, 11}},
        {static_cast<Difficulty>(9), {11, 11}},
    };
    for (const auto& [tier, range] : cases) {
        store.CurrentDifficulty = tier;
        DifficultySetter::SetDifficultyMinMax();
        EXPECT_EQ(DifficultySetter::diffMin, range.first);
        EXPECT_EQ(DifficultySetter::diffMax, range.second);
    }
}

// a = floor(v * 100); the depth is the first column whose running sum exceeds a.
TEST_F(DifficultySetterTest, CurrentDepthFollowsTheCumulativeRow) {
    // Neighbouring values such as 19 and 20 sit on either side of a column's edge. At level 7 the
    // depth changes from 1 to 2 between them, and from 2 to 3 between 79 and 80.
    const std::vector<int32_t> draws = {0, 9, 10, 19, 20, 69, 70, 79, 80, 99};
    const std::pair<int32_t, std::vector<int32_t>> rows[] = {
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  {4, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {7, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3}},  {9, {2, 2, 3, 3, 3, 3, 4, 4, 4, 4}},
        {11, {4, 4, 4, 4, 5, 5, 5, 5, 5, 5}},
    };
    for (const auto& [level, depths] : rows) {
        DifficultySetter::SetProbability(level);
        for (size_t i = 0; i < draws.size(); ++i) {
            // The added half keeps the value away from a whole hundredth: 69 becomes 0.695, which
            // scales back to about 69.5, so a small float error cannot change the column.
            script({(static_cast<float>(draws[i]) + 0.5f) / 100.0f});
            EXPECT_EQ(DifficultySetter::GetCurrentDepth(), depths[i])
                << "level " << level << " a " << draws[i];
        }
    }
}

// Whatever the draw, the computer never searches deeper than the hint does.
TEST_F(DifficultySetterTest, DeepestDepthIsTheDeepestAnyDrawGives) {
    for (int32_t level = 0; level < DifficultySetter::kLevelCount; ++level) {
        DifficultySetter::SetProbability(level);
        int32_t deepest = 0;
        for (int32_t a = 0; a < 100; ++a) {
            script({(static_cast<float>(a) + 0.5f) / 100.0f});
            deepest = std::max(deepest, DifficultySetter::GetCurrentDepth());
        }
        EXPECT_EQ(DifficultySetter::GetDeepestDepth(), deepest) << "level " << level;
    }
}

TEST_F(DifficultySetterTest, EveryDepthRowSumsToOneHundred) {
    for (const auto& row : DifficultySetter::_depthProbability) {
        int32_t sum = 0;
        for (int32_t p : row) sum += p;
        // A row adding up to 90 would leave a draw of 95 with no column whose running sum exceeds
        // it.
        EXPECT_EQ(sum, 100);
    }
}

TEST_F(DifficultySetterTest, OpponentStars) {
    // Only level 0 itself gives no stars, as -1 already gives 1. The steps do not follow the
    // tiers: Hard's 7 to 10 is split between 3 and 4 stars.
    const std::pair<int32_t, int32_t> cases[] = {{-1, 1}, {0, 0},  {1, 1},  {3, 1},
                                                 {4, 2},  {6, 2},  {7, 3},  {8, 3},
                                                 {9, 4},  {10, 4}, {11, 5}, {12, 5}};
    for (const auto& [level, stars] : cases) {
        store.Difficulty = level;
        EXPECT_EQ(DifficultySetter::GetOpponentStars(), stars) << level;
    }
}

TEST_F(DifficultySetterTest, TierOfATierButtonsLevel) {
    // Only the exact levels 1, 4 and 9 name a tier. Level 5 is inside Medium's range and still
    // gives Expert, so this lookup cannot tell the tier of a level reached in play.
    const std::pair<int32_t, Difficulty> cases[] = {
        {1, Difficulty::Easy},   {4, Difficulty::Medium}, {9, Difficulty::Hard},
        {5, Difficulty::Expert}, {0, Difficulty::Expert}, {11, Difficulty::Expert}};
    for (const auto& [level, tier] : cases)
        EXPECT_EQ(DifficultySetter::GetDifficulty(level), tier) << level;
}

TEST_F(DifficultySetterTest, GameStatsCountTheTierAndTheTotal) {
    store.CurrentDifficulty = Difficulty::Hard;
    DifficultySetter::SetGameStats(GameOutcome::Tie);
    EXPECT_EQ(store.HardStats, (std::vector<int32_t>{0, 0, 1}));
    // The total starts with the number of games, so its win, loss and tie counts sit one place
    // further along than in a tier's list.
    EXPECT_EQ(store.TotalStats, (std::vector<int32_t>{1, 0, 0, 1}));
    store.CurrentDifficulty = Difficulty::Easy;
    DifficultySetter::SetGameStats(GameOutcome::Win);
    DifficultySetter::SetGameStats(GameOutcome::Lose);
    EXPECT_EQ(store.EasyStats, (std::vector<int32_t>{1, 1, 0}));
    EXPECT_EQ(store.TotalStats, (std::vector<int32_t>{3, 1, 1, 1}));
    store.CurrentDifficulty = static_cast<Difficulty>(-2);  // any other tier counts as Expert
    DifficultySetter::SetGameStats(GameOutcome::Win);
    EXPECT_EQ(store.ExpertStats, (std::vector<int32_t>{1, 0, 0}));
}

}  // namespace
