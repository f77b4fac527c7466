// The screen side of the match: the camera fit, taps turned into squares, stars,
// the capture glow, the sliding end panel and the pause panel's sound switches.

#include "match/pause_menu_controller.hpp"
#include "match/removed_stone_highlight.hpp"
#include "match_fixture.hpp"

namespace {

// Opens a match on a scripted screen and compares what the player would see with fixed numbers.
// Each test prepares the match, opens it with start or resume, steps frames or taps where time or
// input matters, and then reads the scene objects. Screen size, level and profile fields have to
// be set before the match opens, so tests that vary the size or level build a new harness for each
// case. Frame counts rest on sixty steps to a second, which makes a slide last 60.
struct FitCase {
    int width, height;
    float halfHeight, backgroundScale;
};

TEST(MatchScreenFit, CameraAndBackgroundFollowTheScreenShape) {
    debuglog::setQuiet(true);
    for (const FitCase& c :
         {FitCase{1080, 2340, 9.0187f, 0.9395f}, FitCase{1080, 1920, 7.4f, 0.7708f},
          FitCase{1440, 1920, 7.4f, 1.0278f}}) {
        // The expected half height equals the larger of 7.4 and 4.1625 times height over width.
        // 2340 / 1080 gives 9.0187, 1920 / 1080 gives 7.4 itself, and 1920 / 1440 would give 5.55,
        // so there 7.4 holds.
        MatchHarness::Options options;
        options.width = c.width;
        options.height = c.height;
        MatchHarness rig(options);
        rig.start();
        GameLogic& m = rig.match();
        EXPECT_NEAR(m.cam->orthographicSize, c.halfHeight, 1e-3) << c.width << "x" << c.height;
        // The expected scale equals the larger of view height / 19.2 and view width / 10.8, so the
        // picture covers both directions. At 1440 x 1920 the view is 11.1 wide and 14.8 high: the
        // width decides and gives 1.0278.
        EXPECT_NEAR(m.backgroundImage->localScale.x, c.backgroundScale, 1e-3)
            << c.width << "x" << c.height;
    }
}

// A tap reaches the board only as a single fresh touch or a mouse press, and off
// the board it still leaves the computed square behind.
TEST_F(MatchTest, HandleInputTakesOneFreshTouchOrAPress) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    engine::Input& in = rig.engine().input();
    const auto screenOf = [&](float wx, float wy) {
        return m().cam->worldToScreenPoint({wx, wy, 0});
    };

    in.touchBegan(0, screenOf(-1.5f, -1.5f));  // square (2, 2)
    rig.step();
    EXPECT_TRUE(m().choosingCell) << "one finger that has just touched";
    EXPECT_EQ(m().inputX, 2);
    in.touchEnded(0, screenOf(-1.5f, -1.5f));
    rig.step(2);

    in.touchBegan(0, screenOf(0.5f, -1.5f));
    in.touchBegan(1, screenOf(2.5f, -1.5f));
    rig.step();
    EXPECT_EQ(m().originInt, (CellCoord{2, 2})) << "two fingers are no input";
    in.touchEnded(0, {});
    in.touchEnded(1, {});
    rig.step(2);

    // A square n has its centre at n - 3.5, so -4.5 gives column -1 and 4.6 gives row 8, each one
    // step outside 0 to 7. Code that indexes the board with inputX and inputY has to check their
    // range first.
    rig.driver().tap(screenOf(-4.5f, 4.6f));
    rig.step(2);
    EXPECT_EQ(m().inputX, -1) << "off the board the square is kept";
    EXPECT_EQ(m().inputY, 8);
    EXPECT_TRUE(m().choosingStone);
}

TEST(MatchScreenStars, StarsFollowTheFineLevel) {
    debuglog::setQuiet(true);
    const std::pair<int32_t, int> cases[] = {{0, 0}, {3, 1}, {5, 2}, {8, 3}, {10, 4}, {11, 5}};
    for (const auto& [level, stars] : cases) {
        MatchHarness other;
        other.progress().Difficulty = level;
        other.engine().assets().addPicture(Image("star_lit", 1, 1));
        other.start();
        const GameLogic& game = other.match();
        const int lit = static_cast<int>(
            std::count_if(game.OpponentStars.begin(), game.OpponentStars.end(),
                          [&](const engine::UiImage* s) { return s->picture == game.StarSprite; }));
        EXPECT_EQ(lit, stars) << "level " << level;
    }
}

// A captured piece lies in the capturing side's area with a glow that fades over
// twice the slide time and then goes.
TEST_F(MatchTest, ACapturedPieceLandsInTheSideAreaWithAFadingGlow) {
    resume({{Side::Human, 0, {2, 2}},
            {Side::Human, 1, {6, 0}},
            {Side::Computer, 0, {3, 3}},
            {Side::Computer, 1, {7, 7}}});
    const int32_t earlier = m().opponentStonesTaken;
    play({2, 2}, {4, 4});
    rig.step(61);
    ASSERT_EQ(computer(0).x, kNone);
    const engine::Vec3 at = shownComputer(0)->position();
    EXPECT_GE(at.x, m().houseLeftX);
    EXPECT_LE(at.x, m().houseRightX);
    EXPECT_GE(at.y, m().pHouseBotY);
    EXPECT_LE(at.y, m().pHouseTopY);
    EXPECT_EQ(shownComputer(0)->get<engine::Sprite>()->order, earlier);
    auto glows = rig.engine().findComponents<RemovedStoneHighlight>();
    ASSERT_EQ(glows.size(), 1u);
    EXPECT_FLOAT_EQ(glows[0]->animDuration, 2.0f);
    // After 60 steps one of the glow's two seconds has passed, hence half the alpha. The 62 steps
    // after that make 122, past its 120 frames, so glows[0] must not be read again.
    rig.step(60);
    EXPECT_NEAR(glows[0]->get<engine::Sprite>()->color.a, 0.5f, 0.02f);
    rig.step(62);
    EXPECT_TRUE(rig.engine().findComponents<RemovedStoneHighlight>().empty());
}

TEST_F(MatchTest, TheEndPanelSlidesInFromTheLeft) {
    // The man on (6, 0) has no move: (7, 1) stands on the edge and cannot be jumped, and (4, 2),
    // the landing square behind (5, 1), is taken. The match therefore ends without a tap.
    resume({{Side::Human, 0, {6, 0}},
            {Side::Computer, 0, {7, 1}},
            {Side::Computer, 1, {5, 1}},
            {Side::Computer, 2, {4, 2}}});
    ASSERT_TRUE(rig.stepUntil([&] { return m().gameEnd; }, 60));
    const float h = m().result->rect()->height();
    rig.step();
    // The panel starts its own height h to the left of its resting offset and needs 60 frames to
    // arrive. Two frames are done here, so 58/60 of h is still to go.
    EXPECT_NEAR(m().resultBox->offsetMin.x, m().resultBoxOffsetMin.x - h * (1 - 2.0f / 60), 1.0f);
    rig.step(29);
    EXPECT_NEAR(m().result->get<engine::UiImage>()->color.a, 0.3f, 0.02f);
    rig.step(31);
    EXPECT_FALSE(m().gameEnd);
    EXPECT_EQ(m().resultBox->offsetMin, m().resultBoxOffsetMin);
    EXPECT_EQ(m().resultBox->offsetMax, m().resultBoxOffsetMax);
    EXPECT_FLOAT_EQ(m().result->get<engine::UiImage>()->color.a, 0.6f);
}

// The player looking at the final board sees both sides' captured pieces:
// SHOW RESULT lies clear of the two side areas, on phones short and tall.
TEST(MatchScreenFinalBoard, ShowResultLeavesBothSideAreasInSight) {
    debuglog::setQuiet(true);
    for (const auto& [width, height] :
         {std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{360, 640}}) {
        MatchHarness::Options options;
        options.width = width;
        options.height = height;
        MatchHarness rig(options);
        rig.resume(positionOf(kComputerWalledIn, false), false);
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        rig.tapSquare({6, 0});
        rig.tapSquare({7, 1});
        ASSERT_TRUE(
            rig.stepUntil([&] { return rig.match().matchSettled && !rig.match().gameEnd; }, 400));
        ASSERT_TRUE(rig.tapButton("LookAtBoardButton"));
        const GameLogic& m = rig.match();
        const engine::Rect button = m.showResultButton->rect()->screenRect();
        // Each area, widened by half a piece, as the pieces laid at its edges reach.
        constexpr float kHalfPiece = 0.46f;
        for (const auto& [bottom, top] :
             {std::pair{m.pHouseBotY, m.pHouseTopY}, std::pair{m.oHouseBotY, m.oHouseTopY}}) {
            const engine::Vec2 lo =
                m.cam->worldToScreenPoint({m.houseLeftX - kHalfPiece, bottom - kHalfPiece, 0});
            const engine::Vec2 hi =
                m.cam->worldToScreenPoint({m.houseRightX + kHalfPiece, top + kHalfPiece, 0});
            const engine::Rect area = engine::Rect::fromMinMax(lo, hi);
            const engine::Rect shared = area.intersect(button);
            EXPECT_TRUE(shared.width <= 0 || shared.height <= 0)
                << width << "x" << height << ": SHOW RESULT covers the side area at y " << bottom
                << " to " << top;
        }
    }
}

TEST_F(MatchTest, PauseSwitchesFlipTheSoundSettings) {
    PlayerController::musicON = false;
    PlayerController::playerChoosesBlack = true;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    rig.step();
    auto* switches = m().pausePopUp->get<PauseMenuController>();
    EXPECT_EQ(switches->ToggleAnimations[0]->currentState(), "Toggle_Disabled_Idle");
    EXPECT_EQ(switches->ToggleAnimations[1]->currentState(), "")
        << "a switch that is on keeps its picture";
    ASSERT_TRUE(rig.tapButton("MusicToggle"));
    ASSERT_TRUE(rig.tapButton("EffectsToggle"));
    EXPECT_TRUE(PlayerController::musicON);
    EXPECT_FALSE(PlayerController::effectsON);
    EXPECT_EQ(switches->ToggleAnimations[0]->currentState(), "Toggle_Enabled");
    EXPECT_EQ(switches->ToggleAnimations[1]->currentState(), "Toggle_Disabled");
    ASSERT_TRUE(rig.tapButton("ResumeButton"));
    // Clearing after the resume tap leaves just the next tap in the record. choosingCell shows
    // that the pick went through, so the count of 0 comes from the effects setting and not from a
    // refused tap.
    rig.engine().headlessMixer().clearRecord();
    rig.tapSquare({2, 2});
    EXPECT_TRUE(m().choosingCell);
    expectSound("pick", 0);
}

// Leaving through the pause panel keeps the match stored and opens the main menu.
TEST_F(MatchTest, LeavingStoresTheMatchAndOpensTheMenu) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    play({2, 2}, {3, 3});
    untilHumanTurn();
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    const Board left = m().board;
    ASSERT_TRUE(rig.tapButton("LeaveButton"));
    EXPECT_TRUE(sent("LeaveGame"));
    EXPECT_TRUE(PlayerController::leftPreviousGame);
    EXPECT_EQ(PlayerController::previousGameBoard, left);
    ASSERT_TRUE(rig.stepUntil([&] { return rig.engine().sceneName() == "MainMenu"; }, 5));
    // LoadPlayer fills the static fields from the stored file, so the history size below is that
    // of the file. The human's step and the reply share one group, hence 1.
    EXPECT_TRUE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::prevGameMoveHist.size(), 1u);
}

}  // namespace

namespace {

// Values read from a damaged profile index no table: an unknown theme falls back
// to the first, unknown avatars leave the pictures alone, and a request to continue
// a match whose stored grids do not hold together starts a new match instead.
TEST_F(MatchTest, OutOfRangeProfileValuesIndexNoTable) {
    PlayerController::currentBoard = 9;
    PlayerController::avatarIndex = 99;
    // This is above 2147483647, the largest signed 32-bit value. Converted to int32_t before a
    // range check it would become -294967296 and pass a test for the upper bound alone.
    PlayerController::opponentAvatarIndex = 4000000000u;
    PlayerController::continuePreviousGame = true;
    PlayerController::previousGameBoard = zeroedBoard();
    PlayerController::previousGameMenInfo = zeroedMenInfo();
    PlayerController::playerChoosesBlack = true;
    rig.start();
    EXPECT_FALSE(PlayerController::continuePreviousGame);
    EXPECT_EQ(m().board, startingPosition(m().sides()).board) << "a new match";
    EXPECT_EQ(pictureOf(shownHuman(0)), pictureOf(m().blackMan.front()));
    EXPECT_EQ(m().boardRenderer->picture, m().boardSprite.front());
    expectConsistent();
}

}  // namespace
