// The drawn-game rules played through the match screen: the third repetition and
// forty quiet moves each end the match drawn, with the draw's rewards and the
// reason on the end panel; what they count on is kept across a resume and an undo.

#include <fstream>

#include "match/match_record.hpp"
#include "match_fixture.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "profile/game_outcome.hpp"
#include "profile/preferences.hpp"

namespace {

class DrawnGameTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        Preferences::assignDefaults();
    }
    // A king each, the human's on `human` and the computer's on `computer`.
    static std::vector<Placed> kings(CellCoord human, CellCoord computer) {
        return {{Side::Human, 0, human, true}, {Side::Computer, 0, computer, true}};
    }
    std::string reasonShown() { return m().resultReasonText->text; }
};

// The human's king goes (2, 2) (3, 3) (4, 2) (3, 3) (2, 2) while the computer's goes
// between (6, 6) and (7, 7): the position with the human's king on (3, 3), the
// computer's on (6, 6) and the computer to move has come up twice, and the human's
// step back to (3, 3) brings it a third time.
TEST_F(DrawnGameTest, TheSamePositionAThirdTimeDrawsTheMatch) {
    resumeAfter(kings({2, 2}, {6, 6}), kHuman,
                {step(kHuman, {2, 2}, {3, 3}), step(kComputer, {6, 6}, {7, 7}),
                 step(kHuman, {3, 3}, {4, 2}), step(kComputer, {7, 7}, {6, 6}),
                 step(kHuman, {4, 2}, {3, 3}), step(kComputer, {6, 6}, {7, 7}),
                 step(kHuman, {3, 3}, {2, 2}), step(kComputer, {7, 7}, {6, 6})});
    const uint32_t money = PlayerController::money;
    play({2, 2}, {3, 3});
    rig.step(70);
    ASSERT_TRUE(m().matchSettled);
    EXPECT_EQ(m().drawnBy, DrawReason::Repetition);
    EXPECT_TRUE(m().tieImage->activeSelf());
    EXPECT_EQ(reasonShown(), "The same position came up three times");
    EXPECT_EQ(rig.progress().TotalStats[static_cast<int>(GameOutcome::Tie) + 1], 1)
        << "a draw in the statistics";
    EXPECT_EQ(PlayerController::money, money + PlayerController::betAmount);
    EXPECT_FALSE(PlayerController::leftPreviousGame);
    EXPECT_FALSE(storage::exists(MatchRecord::filePath())) << "no stored match, no record";
}

// The computer moved first; 40 of its moves and 39 of the human's are on record,
// the human's king walking a path of distinct squares and back, so no position has
// come up a third time. The human's 40th quiet move draws the match.
TEST_F(DrawnGameTest, FortyMovesEachWithoutACaptureOrAManMovedDrawTheMatch) {
    const std::vector<CellCoord> walk = kingWalk();
    const std::vector<CellCoord> recorded(walk.begin(), walk.begin() + 40);
    resumeAfter(kings(walk[0], {6, 6}), kComputer,
                toAndFroBesideWalk({6, 6}, {7, 7}, 40, recorded));
    ASSERT_EQ(m().record.drawReason(), DrawReason::None);
    play(walk[39], walk[40]);
    rig.step(70);
    ASSERT_TRUE(m().matchSettled);
    EXPECT_EQ(m().drawnBy, DrawReason::FortyMoves);
    EXPECT_EQ(reasonShown(), "40 moves each without a capture or a man moved");
}

// The same forty moves each, but the human's last one walls the computer's king in
// on (7, 1): the human has won, and the win stands.
TEST_F(DrawnGameTest, AFortiethMoveThatLeavesTheOtherSideNoMoveWins) {
    const std::vector<CellCoord> path = {
        {0, 0}, {1, 1}, {0, 2}, {1, 3}, {0, 4}, {1, 5}, {0, 6}, {1, 7}, {2, 6}, {3, 5}, {4, 6},
        {5, 7}, {6, 6}, {7, 5}, {6, 4}, {5, 5}, {4, 4}, {3, 3}, {2, 2}, {3, 1}, {4, 0}, {5, 1}};
    std::vector<CellCoord> walk(path.rend() - 19, path.rend());  // (2, 2) back to (0, 0)
    walk.insert(walk.end(), path.begin() + 1, path.end());       // and on to (5, 1)
    ASSERT_EQ(walk.size(), 40u);
    // Human kings on (6, 2), (5, 3) and (4, 2) leave the computer's king no jump.
    std::vector<Placed> start = {{Side::Human, 0, walk[0], true},
                                 {Side::Human, 1, {6, 2}, true},
                                 {Side::Human, 2, {5, 3}, true},
                                 {Side::Human, 3, {4, 2}, true},
                                 {Side::Computer, 0, {7, 1}, true}};
    resumeAfter(start, kComputer, toAndFroBesideWalk({7, 1}, {6, 0}, 40, walk));
    play({5, 1}, {6, 0});
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled; }, 100));
    EXPECT_TRUE(m().winImage->activeSelf());
    EXPECT_EQ(m().drawnBy, DrawReason::None);
}

TEST_F(DrawnGameTest, AManMovedStartsTheCountAfresh) {
    MatchRecord record;
    record.begin(positionOf({{Side::Human, 0, {0, 0}}, {Side::Computer, 0, {6, 6}, true}}, false),
                 kHuman, kHuman, 0);
    record.addTurn({step(kHuman, {0, 0}, {1, 1})});
    record.addTurn({step(kComputer, {6, 6}, {7, 7})});
    EXPECT_EQ(record.drawReason(), DrawReason::None);
}

TEST_F(DrawnGameTest, TheRecordGoesBackWithAnUndo) {
    PlayerController::undoes = 1;
    resume({{Side::Human, 0, {1, 1}}, {Side::Human, 1, {0, 0}}, {Side::Computer, 0, {6, 6}, true}});
    play({1, 1}, {2, 2});
    untilHumanTurn();
    ASSERT_EQ(m().record.turns.size(), 2u);
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step(2);
    EXPECT_TRUE(m().record.turns.empty());
    EXPECT_TRUE(samePlacement(*m().record.endPosition(), Position{m().board, m().menInfo}));
}

// SAVE & LEAVE and continuing later picks the record up where the match stood.
TEST_F(DrawnGameTest, TheRecordOutlivesLeavingAndContinuing) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    const Position start{m().board, m().menInfo};
    play({2, 2}, {3, 3});
    untilHumanTurn();
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    ASSERT_TRUE(rig.tapButton("LeaveButton"));
    ASSERT_TRUE(rig.stepUntil([&] { return rig.engine().sceneName() == "MainMenu"; }, 5));
    rig.continueStoredMatch();
    EXPECT_EQ(m().record.turns.size(), 2u);
    EXPECT_TRUE(samePlacement(m().record.start, start));
    EXPECT_TRUE(samePlacement(*m().record.endPosition(), Position{m().board, m().menInfo}));
    EXPECT_GT(m().record.playedSeconds, 0.0) << "the match's time goes on from where it stood";
}

// A record that is damaged, or that leads elsewhere than the stored match, is not
// counted on: the match goes on and counts afresh from where it stands, and the
// record is kept aside as it was, never overwritten by the next save.
TEST_F(DrawnGameTest, ARecordThatDoesNotFitTheStoredMatchIsNotUsed) {
    {
        std::ofstream damaged(MatchRecord::filePath());
        damaged << "{\"humanTeam\": 0, \"turns\": [";
    }
    resume(kings({2, 2}, {6, 6}));
    EXPECT_TRUE(m().record.turns.empty());
    EXPECT_TRUE(storage::exists(MatchRecord::filePath() + ".unreadable"));
    EXPECT_TRUE(samePlacement(m().record.start, Position{m().board, m().menInfo}));

    rig.engine().loadScene(GameLogic::kMainMenuScene);
    rig.step(2);
    MatchRecord elsewhere;
    elsewhere.begin(positionOf(kings({0, 0}, {6, 6}), false), kHuman, kHuman, 0);
    elsewhere.addTurn({step(kHuman, {0, 0}, {1, 1})});
    elsewhere.addTurn({step(kComputer, {6, 6}, {7, 7})});
    elsewhere.store();
    savewriter::waitForSaves();
    const std::optional<std::vector<uint8_t>> written = storage::readAll(MatchRecord::filePath());
    resume(kings({2, 2}, {6, 6}));
    EXPECT_TRUE(m().record.turns.empty());
    savewriter::waitForSaves();
    EXPECT_EQ(storage::readAll(MatchRecord::filePath() + ".unreadable-2"), written);
    EXPECT_NE(storage::readAll(MatchRecord::filePath()), written)
        << "the match's own record is stored";
}

// Stored the moment a match began, with the computer to move first, a match goes on
// with the human's turn: its record says so, and reads back after that turn.
TEST_F(DrawnGameTest, AMatchStoredBeforeItsFirstTurnGoesOnWithTheHuman) {
    MatchRecord record;
    record.begin(positionOf(kings({2, 2}, {6, 6}), false), kHuman, kComputer, 0);
    record.store();
    resume(kings({2, 2}, {6, 6}));
    EXPECT_EQ(m().record.firstTeam, kHuman);
    play({2, 2}, {3, 3});
    untilHumanTurn();
    const std::optional<MatchRecord> stored = MatchRecord::load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->turns.size(), 2u);
}

// A match left between two jumps of a chain keeps the jump made; the rest of the
// chain played after the resume joins that turn.
TEST_F(DrawnGameTest, ATurnLeftHalfWayJoinsItsRestAfterTheResume) {
    MatchRecord record;
    record.begin(Position{}, kHuman, kHuman, 0);
    record.addTurn({step(kHuman, {0, 0}, {1, 1})});
    record.addTurn({step(kHuman, {1, 1}, {2, 2})});
    ASSERT_EQ(record.turns.size(), 1u);
    EXPECT_EQ(record.turns.front().size(), 2u);
}

}  // namespace
