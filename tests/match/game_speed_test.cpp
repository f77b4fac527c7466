// The game speed paces every slide and the computer's pause; the pause panel's
// button changes it for the match at hand and for later ones.

#include "match/pause_menu_controller.hpp"
#include "match_fixture.hpp"
#include "profile/preferences.hpp"

namespace {

struct Pace {
    GameSpeed speed;
    float slide;  // seconds
    float pause;
};

class GameSpeedTest : public MatchTest, public ::testing::WithParamInterface<Pace> {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        Preferences::assignDefaults();
    }
};

const std::vector<Placed> kTwoMen = {{Side::Human, 0, {2, 2}}, {Side::Computer, 0, {7, 7}}};

// Frames at 60 a second from the tap on the target until the step has landed, and
// from then until the computer's slide begins.
TEST_P(GameSpeedTest, SlidesAndTheComputersPauseTakeTheirTime) {
    Preferences::gameSpeed = GetParam().speed;
    resume(kTwoMen);
    EXPECT_FLOAT_EQ(m().moveDuration, GetParam().slide);
    EXPECT_FLOAT_EQ(m().waitDuration, GetParam().pause);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    rig.tapSquare({2, 2});
    rig.tapSquare({3, 3});
    int frames = 2;
    while (!m().opponentTurn && frames < 200) {
        rig.step();
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, GetParam().slide, 2.5f / 60);
    int paused = 0;
    while (!m().movingStone && paused < 200) {
        rig.step();
        ++paused;
    }
    EXPECT_NEAR(static_cast<float>(paused) / 60.0f, GetParam().pause, 2.5f / 60);
}

INSTANTIATE_TEST_SUITE_P(Speeds, GameSpeedTest,
                         ::testing::Values(Pace{GameSpeed::Normal, 1.0f, 0.5f},
                                           Pace{GameSpeed::Fast, 0.35f, 0.175f},
                                           Pace{GameSpeed::VeryFast, 0.15f, 0.075f}));

TEST_F(MatchTest, ThePausePanelChangesTheSpeedOfThisMatchAndKeepsIt) {
    Preferences::assignDefaults();
    resume(kTwoMen);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    const auto* caption =
        rig.engine().find("SpeedButton")->findChild("Caption")->get<engine::TextLabel>();
    EXPECT_EQ(caption->text, "SPEED: NORMAL");
    ASSERT_TRUE(rig.tapButton("SpeedButton"));
    EXPECT_EQ(caption->text, "SPEED: FAST");
    EXPECT_FLOAT_EQ(m().moveDuration, 0.35f);
    ASSERT_TRUE(rig.tapButton("SpeedButton"));
    ASSERT_TRUE(rig.tapButton("SpeedButton"));
    EXPECT_EQ(caption->text, "SPEED: NORMAL");
    ASSERT_TRUE(rig.tapButton("SpeedButton"));
    EXPECT_FLOAT_EQ(m().moveDuration, 0.35f);
    EXPECT_FLOAT_EQ(m().waitDuration, 0.175f);
    Preferences::assignDefaults();
    ASSERT_TRUE(Preferences::Load());
    EXPECT_EQ(Preferences::gameSpeed, GameSpeed::Fast);
}

}  // namespace
