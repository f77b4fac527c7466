// The selection ring belongs to one turn of the human: whatever way the turn ends
// (a crowning move, a chain, an undo, a resumed match) the ring is gone while the
// computer moves and when the human's next turn starts.

#include "match_fixture.hpp"

namespace {

struct RingCase {
    const char* name;
    std::vector<Placed> position;
    MoveHistory history;
    // The human's taps, in order; the turn loop is let run to the human's choice
    // before each.
    std::vector<CellCoord> taps;
    bool undoFirst = false;  // a turn played and undone before the taps
};

class SelectionRingTest : public MatchTest, public ::testing::WithParamInterface<RingCase> {
  protected:
    bool ringShown() { return m().selectionRing->activeSelf(); }
    bool anyGlow() {
        for (int32_t x = 0; x < kBoardSize; ++x)
            for (int32_t y = 0; y < kBoardSize; ++y)
                if (glowing({x, y})) return true;
        return false;
    }
};

TEST_P(SelectionRingTest, IsOffWhileTheComputerMovesAndAtTheNextTurn) {
    const RingCase& c = GetParam();
    PlayerController::undoes = 1;
    resume(c.position, false, c.history);
    if (c.undoFirst) {
        play(c.taps[0], c.taps[1]);
        untilHumanTurn();
        ASSERT_TRUE(rig.tapButton("UndoButton"));
        rig.step(2);
        ASSERT_EQ(PlayerController::undoes, 0) << "the turn was undone";
    }
    for (CellCoord tap : c.taps) {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        rig.tapSquare(tap);
    }
    int computerFrames = 0;
    bool ringDuringReply = false;
    bool glowDuringReply = false;
    ASSERT_TRUE(rig.stepUntil(
        [&] {
            if (m().opponentTurn) {
                ++computerFrames;
                ringDuringReply |= ringShown();
                glowDuringReply |= anyGlow();
            }
            return m().playerTurn && m().choosingStone && computerFrames > 0;
        },
        4000));
    EXPECT_FALSE(ringDuringReply) << "the ring stayed on while the computer moved";
    EXPECT_FALSE(glowDuringReply) << "a square stayed lit while the computer moved";
    EXPECT_FALSE(ringShown()) << "the ring is still on at the next turn";
}

// White men move up; a man landing on row 7 is crowned and ends its turn there. The
// computer keeps a man on (0, 6) or (7, 7) so it has a reply.
INSTANTIATE_TEST_SUITE_P(
    Turns, SelectionRingTest,
    ::testing::Values(
        RingCase{"CrowningStep",
                 {{Side::Human, 0, {2, 6}}, {Side::Human, 1, {0, 0}}, {Side::Computer, 0, {7, 5}}},
                 {},
                 {{2, 6}, {3, 7}}},
        RingCase{"CrowningJump",
                 {{Side::Human, 0, {3, 5}},
                  {Side::Human, 1, {0, 0}},
                  {Side::Computer, 0, {4, 6}},
                  {Side::Computer, 1, {0, 6}}},
                 {},
                 {{3, 5}, {5, 7}}},
        RingCase{"ChainThatPlaysItselfOntoTheCrowningRow",
                 {{Side::Human, 0, {1, 3}},
                  {Side::Human, 1, {7, 1}},
                  {Side::Computer, 0, {2, 4}},
                  {Side::Computer, 1, {4, 6}},
                  {Side::Computer, 2, {0, 6}}},
                 {},
                 {{1, 3}, {3, 5}}},
        RingCase{"ChainWithAChoiceEndingOnTheCrowningRow",
                 {{Side::Human, 0, {3, 3}},
                  {Side::Human, 1, {7, 1}},
                  {Side::Computer, 0, {4, 4}},
                  {Side::Computer, 1, {6, 6}},
                  {Side::Computer, 2, {4, 6}},
                  {Side::Computer, 3, {0, 6}}},
                 {},
                 {{3, 3}, {5, 5}, {7, 7}}},
        RingCase{"CrowningJumpPlayedAgainAfterAnUndo",
                 {{Side::Human, 0, {3, 5}},
                  {Side::Human, 1, {0, 0}},
                  {Side::Computer, 0, {4, 6}},
                  {Side::Computer, 1, {0, 6}}},
                 {},
                 {{3, 5}, {5, 7}},
                 true},
        // Left between two jumps: the history's last group holds the chain's first
        // jump, and the resumed turn starts afresh.
        RingCase{"ChainResumedAfterLeavingMidway",
                 {{Side::Human, 0, {5, 5}},
                  {Side::Human, 1, {7, 1}},
                  {Side::Computer, 1, {6, 6}},
                  {Side::Computer, 2, {4, 6}},
                  {Side::Computer, 3, {0, 6}}},
                 {{{0, 0, 0, {3, 3}, {5, 5}, false}}},
                 {{5, 5}, {3, 7}}},
        RingCase{"SelectionChangedBeforeTheMove",
                 {{Side::Human, 0, {2, 6}}, {Side::Human, 1, {0, 0}}, {Side::Computer, 0, {7, 5}}},
                 {},
                 {{0, 0}, {2, 6}, {1, 7}}}),
    [](const ::testing::TestParamInfo<RingCase>& c) { return std::string(c.param.name); });

}  // namespace
