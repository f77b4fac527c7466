// The board explains itself: the selected piece's ring, the glow of the pieces that
// must capture, a message and a soft sound for a refused tap, each side's last turn
// marked, and whose turn it is.

#include "match/board_message.hpp"
#include "match/last_turn_marks.hpp"
#include "match_fixture.hpp"
#include "profile/preferences.hpp"

namespace {

class BoardFeedbackTest : public MatchTest {
  protected:
    // The base fixture is set up first, then the preferences get their defaults again, so a test
    // that changes one, as TheSwitchOffMarksNothing does, leaves nothing behind for the next.
    void SetUp() override {
        MatchTest::SetUp();
        Preferences::assignDefaults();
    }
    // Reads which picture the square's glow carries, not whether the glow is switched on; a test
    // that needs it visible must check that as well.
    const Image* glowPicture(CellCoord square) {
        return m().glows[square.x][square.y]->get<engine::Sprite>()->picture;
    }
    // True when the ring is active and its x and y equal the square's centre exactly, with no
    // tolerance; a hidden ring left on the right square counts as false.
    bool ringOn(CellCoord square) {
        const engine::GameObject* ring = m().selectionRing;
        const engine::Vec2 at = GameLogic::squareCentre(square);
        return ring->activeSelf() && ring->position().x == at.x && ring->position().y == at.y;
    }
    // Both helpers dereference pointers held by the current match, so call them after resume().
    BoardMessage& message() { return *m().boardMessage; }
    LastTurnMarks& marks() { return *m().lastTurnMarks; }
};

// Human pieces 0 and 2 can take the computer man on (3, 3); piece 1 can only step
// and piece 3 is walled in by its own men.
const std::vector<Placed> kCaptureDue = {
    {Side::Human, 0, {2, 2}},    {Side::Human, 2, {4, 2}},    {Side::Human, 1, {6, 2}},
    {Side::Computer, 0, {3, 3}}, {Side::Computer, 1, {7, 7}},
};
// No capture is due here: the man on (1, 1) touches the computer's on (0, 2), but the landing
// square (-1, 3) is off the board. Its free step is to (2, 2), and it blocks the man on (0, 0),
// which cannot move.
const std::vector<Placed> kQuiet = {
    {Side::Human, 0, {0, 0}},    {Side::Human, 1, {1, 1}},    {Side::Human, 2, {4, 2}},
    {Side::Computer, 0, {0, 2}}, {Side::Computer, 1, {7, 7}},
};

TEST_F(BoardFeedbackTest, TheSelectedPieceWearsARingThatFollowsTheSelection) {
    resume(kCaptureDue);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_FALSE(m().selectionRing->activeSelf());
    rig.tapSquare({2, 2});
    EXPECT_TRUE(ringOn({2, 2}));
    rig.tapSquare({4, 2});
    EXPECT_TRUE(ringOn({4, 2}));
    // The man on (4, 2) jumps (3, 3) and lands on (2, 4), so this tap is a move, not a third
    // selection.
    rig.tapSquare({2, 4});
    EXPECT_FALSE(m().selectionRing->activeSelf()) << "the ring goes when the piece moves";
}

TEST_F(BoardFeedbackTest, PiecesThatMustCaptureGlowInAColourOfTheirOwn) {
    resume(kCaptureDue);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(glowPicture({2, 2}), m().mustCaptureGlow);
    EXPECT_EQ(glowPicture({4, 2}), m().mustCaptureGlow);
    // Selecting (2, 2) makes (4, 4) a target, the landing square behind the man on (3, 3).
    rig.tapSquare({2, 2});
    EXPECT_EQ(glowPicture({4, 4}), m().squareGlow) << "targets keep the plain glow";
}

TEST_F(BoardFeedbackTest, MovablePiecesGlowPlainlyWhenNoCaptureIsDue) {
    resume(kQuiet);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_FALSE(m().mandatoryMove);
    EXPECT_EQ(glowPicture({1, 1}), m().squareGlow);
}

// One row of the table: a board, the taps made on it in order, and the words expected after the
// last. The board is borrowed by pointer, so it must outlive the row, as the file's constants do.
struct Refusal {
    const char* name;
    const std::vector<Placed>* position;
    std::vector<CellCoord> taps;
    const char* message;  // null: the tap passes without a word
};

class RefusedTapTest : public BoardFeedbackTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTapTest, SaysWhyWithASoftSound) {
    const Refusal& c = GetParam();
    resume(*c.position);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    for (CellCoord tap : c.taps) rig.tapSquare(tap);
    // The silent cases stop here because one of them, ATargetIsNoRefusal, plays a real move from
    // (1, 1) to (2, 2); the check below that the human is still choosing is meant for refused
    // taps.
    if (!c.message) {
        EXPECT_FALSE(message().showing());
        expectSound("refuse", 0);
        return;
    }
    EXPECT_TRUE(message().showing());
    EXPECT_EQ(message().words(), c.message);
    // Exactly one sound, even in the cases with two taps: the first tap selects a piece and must
    // stay silent.
    expectSound("refuse", 1);
    EXPECT_TRUE(m().choosingStone) << "a refused tap changes nothing else";
}

// In kCaptureDue, (1, 3) is an ordinary step for the man on (2, 2), refused because it could jump
// to (4, 4) instead. In kQuiet, (1, 3) is straight ahead of (1, 1), not diagonal, so it is out of
// reach whatever is due. The lambda's result becomes part of the test's name, so each name must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Taps, RefusedTapTest,
    ::testing::Values(
        Refusal{
            "PieceThatCanOnlyStepWhileACaptureIsDue", &kCaptureDue, {{6, 2}}, "You must capture"},
        Refusal{"StepOfAPieceThatCanCapture", &kCaptureDue, {{2, 2}, {1, 3}}, "You must capture"},
        Refusal{"PieceWithNoMove", &kQuiet, {{0, 0}}, "This piece cannot move"},
        Refusal{"SquareTheSelectedPieceCannotReach",
                &kQuiet,
                {{1, 1}, {1, 3}},
                "This piece cannot move there"},
        Refusal{"EmptySquareWithNothingSelected", &kQuiet, {{3, 3}}, nullptr},
        Refusal{"TheComputersPiece", &kQuiet, {{0, 2}}, nullptr},
        Refusal{"ATargetIsNoRefusal", &kQuiet, {{1, 1}, {2, 2}}, nullptr}),
    [](const ::testing::TestParamInfo<Refusal>& tap) { return std::string(tap.param.name); });

TEST_F(BoardFeedbackTest, TheMessageFadesOutByItself) {
    resume(kQuiet);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    rig.tapSquare({0, 0});
    ASSERT_TRUE(message().showing());
    const float opacity = message().text->color.a;
    // Seconds become frames at 60 to the second. The cast drops a part frame, and the six extra
    // frames carry the message past its hold and into the fade.
    rig.step(static_cast<int>(message().showSeconds * 60) + 6);
    EXPECT_LT(message().text->color.a, opacity) << "fading";
    rig.step(static_cast<int>(message().fadeSeconds * 60) + 2);
    EXPECT_FALSE(message().showing());
    EXPECT_FALSE(message().pill->activeSelf());
}

TEST_F(BoardFeedbackTest, EffectsOffSilenceTheRefusal) {
    PlayerController::effectsON = false;
    resume(kQuiet);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    rig.tapSquare({0, 0});
    EXPECT_TRUE(message().showing());
    expectSound("refuse", 0);
}

// The human jumps (2, 2) over (3, 3); the computer's man on (5, 5) answers by
// stepping, so both turns are marked, each in its side's colour.
TEST_F(BoardFeedbackTest, EachSidesLastTurnIsMarkedUntilItMovesAgain) {
    resume({{Side::Human, 0, {2, 2}},
            {Side::Human, 1, {0, 0}},
            {Side::Computer, 0, {3, 3}},
            {Side::Computer, 1, {7, 7}}});
    play({2, 2}, {4, 4});
    untilHumanTurn();
    const int32_t h = m().player, c = m().opponent;
    EXPECT_EQ(marks().marked(h, false), (std::vector<CellCoord>{{2, 2}, {4, 4}}));
    EXPECT_EQ(marks().marked(h, true), (std::vector<CellCoord>{{3, 3}}));
    // An entry of the history holds the human's moves and the computer's reply together, so the
    // last move of the last entry is the reply. It is read from there instead of being written out
    // as squares.
    const Move reply = m().moveHistory->back().back();
    EXPECT_EQ(reply.team, c);
    EXPECT_EQ(marks().marked(c, false), (std::vector<CellCoord>{reply.origin, reply.destination}));

    play({0, 0}, {1, 1});
    rig.step(70);
    EXPECT_EQ(marks().marked(h, false), (std::vector<CellCoord>{{0, 0}, {1, 1}}))
        << "the human's new turn replaces the old marks";
    // The new turn is a plain step, so the mark on (3, 3), where a man was taken the turn before,
    // must be gone too.
    EXPECT_TRUE(marks().marked(h, true).empty());
}

TEST_F(BoardFeedbackTest, MarksFadeToAQuietLevelAndStay) {
    resume(kQuiet);
    play({1, 1}, {2, 2});
    const int32_t h = m().player;
    // The marks may appear some frames after the tap, so the fade is timed from when they are
    // first seen.
    ASSERT_TRUE(rig.stepUntil([&] { return !marks().marked(h, false).empty(); }, 100));
    rig.step();
    const float fresh = marks().opacity(h);
    // Half the fade time, so the opacity is caught on its way down; the next wait runs well past
    // the end, where it must rest at the tint's alpha times restingOpacity.
    rig.step(static_cast<int>(marks().fadeSeconds * 30));
    EXPECT_LT(marks().opacity(h), fresh);
    rig.step(static_cast<int>(marks().fadeSeconds * 60) + 10);
    EXPECT_FLOAT_EQ(marks().opacity(h), marks().humanTint.a * marks().restingOpacity);
    EXPECT_EQ(marks().marked(h, false).size(), 2u);
}

// The computer's reply stays at full strength while the human looks away, picks a
// piece up and puts it down again; it fades once the human's move is under way.
TEST_F(BoardFeedbackTest, TheComputersTurnStaysPlainUntilTheHumanMoves) {
    resume(kQuiet);
    play({1, 1}, {2, 2});
    untilHumanTurn();
    const int32_t c = m().opponent;
    const float full = marks().computerTint.a;
    ASSERT_FALSE(marks().marked(c, false).empty());
    // Four whole fade times: had the fade begun with the human's turn, it would be long over.
    rig.step(static_cast<int>(marks().fadeSeconds * 60) * 4);
    EXPECT_FLOAT_EQ(marks().opacity(c), full) << "a player who looked away";
    rig.tapSquare({4, 2});
    rig.step(static_cast<int>(marks().fadeSeconds * 60) * 2);
    EXPECT_FLOAT_EQ(marks().opacity(c), full) << "a piece picked up is no move yet";
    // This step is open whichever reply the computer chose: a man that came to (1, 1) cannot be
    // taken, since the human's own men stand on (0, 0) and (2, 2).
    rig.tapSquare({5, 3});
    // Half a fade time leaves the opacity strictly between full and resting, which shows a gradual
    // fade and not a jump.
    rig.step(static_cast<int>(marks().fadeSeconds * 60) / 2);
    EXPECT_LT(marks().opacity(c), full) << "fading once the move is made";
    EXPECT_GT(marks().opacity(c), full * marks().restingOpacity);
}

TEST_F(BoardFeedbackTest, TheSwitchOffMarksNothing) {
    Preferences::lastMoveMarker = false;
    resume(kQuiet);
    play({1, 1}, {2, 2});
    // Waits for the reply so that both sides have a turn that would otherwise be marked.
    untilHumanTurn();
    EXPECT_TRUE(marks().marked(m().player, false).empty());
    EXPECT_TRUE(marks().marked(m().opponent, false).empty());
}

// A resumed match and an undone turn show the last turns of the history.
TEST_F(BoardFeedbackTest, AResumedMatchMarksTheLastTurnsOfItsHistory) {
    // The team numbers are written out because the history is built before there is a match to ask
    // for them.
    const int32_t h = 0, c = 1;
    MoveHistory history = {
        {Move{h, 1, kNone, {0, 0}, {1, 1}, false}, Move{c, 0, kNone, {1, 3}, {0, 2}, false}}};
    resume(kQuiet, false, history);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(marks().marked(h, false), (std::vector<CellCoord>{{0, 0}, {1, 1}}));
    EXPECT_EQ(marks().marked(c, false), (std::vector<CellCoord>{{1, 3}, {0, 2}}));
}

TEST_F(BoardFeedbackTest, AfterAnUndoTheEarlierTurnsAreMarked) {
    resume(kQuiet);
    play({1, 1}, {2, 2});
    untilHumanTurn();
    // One undo takes back the human's step and the computer's reply together, leaving the history
    // empty and neither side with a turn to mark.
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step(2);
    EXPECT_TRUE(m().moveHistory->empty());
    EXPECT_TRUE(marks().marked(m().player, false).empty());
    EXPECT_TRUE(marks().marked(m().opponent, false).empty());
}

TEST_F(BoardFeedbackTest, TheSideToMoveShowsByItsName) {
    resume(kQuiet);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_TRUE(m().playerTurnText->activeSelf());
    EXPECT_FALSE(m().opponentThinkingText->activeSelf());
    rig.tapSquare({1, 1});
    rig.tapSquare({2, 2});
    ASSERT_TRUE(rig.stepUntil([this] { return m().opponentTurn; }, 200));
    // One more frame, so the labels are read after an update that has seen the turn change.
    rig.step();
    EXPECT_FALSE(m().playerTurnText->activeSelf());
    EXPECT_TRUE(m().opponentThinkingText->activeSelf());
}

TEST_F(BoardFeedbackTest, NeitherSideIsToMoveOnceTheMatchIsOver) {
    resume(interlockedRows());
    // Neither side can move in this position, so the match settles without a tap.
    ASSERT_TRUE(rig.stepUntil([this] { return m().matchSettled; }, 200));
    rig.step();
    EXPECT_FALSE(m().playerTurnText->activeSelf());
    EXPECT_FALSE(m().opponentThinkingText->activeSelf());
}

}  // namespace
