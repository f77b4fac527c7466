// The turn loop played through taps: who moves first, selection under the capture
// rule, chains chosen by tap or played by themselves, crowning, the computer's chain.

#include "match_fixture.hpp"

namespace {

// Plays whole turns through taps and checks the stage flags, the pieces, the glow, the sounds and
// the history after a counted number of frames. A match is opened by start or resume, a move is
// begun by play or tapSquare, and the rig is then stepped past the half-second pause or the
// 60-frame slide before the result is read. The counts sit just before or just after those limits,
// so a change to either duration breaks these tests. The two parameterised fixtures run one body
// for both colours and for both kinds of chain.
class OpeningTest : public MatchTest, public ::testing::WithParamInterface<bool> {};

// Black moves first; either way the first stage waits for the half-second pause.
TEST_P(OpeningTest, BlackMovesFirstAfterThePause) {
    const bool humanBlack = GetParam();
    PlayerController::playerChoosesBlack = humanBlack;
    rig.start();
    EXPECT_TRUE(m().waiting);
    EXPECT_EQ(m().playerTurn, humanBlack);
    EXPECT_EQ(m().opponentTurn, !humanBlack);
    EXPECT_EQ(PlayerController::undoes, 2) << "the first match ever has two undo credits";
    EXPECT_TRUE(PlayerController::leftPreviousGame) << "the opening position is stored at once";
    EXPECT_EQ(PlayerController::previousGameBoard, m().board);
    // The pause is 30 frames long: 28 steps are still inside it, and 4 more make 32, just past its
    // end.
    rig.step(28);
    EXPECT_TRUE(m().collectingInfo) << "nothing happens during the pause";
    rig.step(4);
    if (humanBlack) {
        EXPECT_TRUE(m().choosingStone);
        for (int s = 8; s < 12; ++s)
            EXPECT_TRUE(glowing({human(s).x, human(s).y})) << "front-row piece " << s;
        EXPECT_FALSE(glowing({human(0).x, human(0).y}));
    } else {
        EXPECT_TRUE(m().movingStone) << "the computer's first slide has begun";
        untilHumanTurn();
        EXPECT_TRUE(m().moveHistory->empty()) << "the computer's opening move is not recorded";
        // The computer's men start no lower than row 5, so its first step reaches row 4 at the
        // lowest. (3, 3) is therefore free and no capture is due, whichever move it chose.
        play({2, 2}, {3, 3});
        rig.step(61);
        EXPECT_EQ(m().moveHistory->size(), 1u);
        EXPECT_EQ(m().moveHistory->front().front().origin, (CellCoord{2, 2}));
    }
    expectConsistent();
}

INSTANTIATE_TEST_SUITE_P(BothColours, OpeningTest, ::testing::Bool());

// Two pieces can capture the computer man on (3, 3), a third can only step.
TEST_F(MatchTest, OnlyCapturingPiecesAreSelectableAndOnlyTheirJumps) {
    resume({{Side::Human, 0, {2, 2}},
            {Side::Human, 2, {4, 2}},
            {Side::Human, 1, {6, 2}},
            {Side::Computer, 0, {3, 3}},
            {Side::Computer, 1, {7, 7}}});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_TRUE(m().mandatoryMove);
    EXPECT_TRUE(glowing({2, 2}));
    EXPECT_FALSE(glowing({6, 2})) << "a piece with only steps is not offered";

    rig.tapSquare({6, 2});
    EXPECT_FALSE(m().choosingCell);
    expectSound("pick", 0);

    rig.tapSquare({2, 2});
    EXPECT_TRUE(m().choosingCell);
    EXPECT_TRUE(glowing({4, 4}));
    // (1, 3) is empty and diagonally ahead of (2, 2), so it would be a legal step if no capture
    // were due.
    EXPECT_FALSE(glowing({1, 3})) << "a piece that can capture shows only its jumps";
    expectSound("pick", 1);

    rig.tapSquare({4, 2});
    EXPECT_EQ(m().stoneMoving, 2) << "the selection moves to the other piece";
    EXPECT_FALSE(glowing({4, 4}));
    EXPECT_TRUE(glowing({2, 4}));

    rig.tapSquare({5, 3});
    EXPECT_TRUE(m().choosingStone) << "a step target is refused while a capture is due";

    // The refused tap did not drop the selection: the slide starts from this tap alone, without
    // (4, 2) being tapped again.
    rig.tapSquare({2, 4});
    EXPECT_TRUE(m().movingStone);
    EXPECT_FALSE(glowing({2, 2}));
    EXPECT_FALSE(glowing({2, 4}));
    expectSound("step", 0);
    // Computer men missing from a resumed board count as taken. Two of twelve are placed here, so
    // the count starts at 10 and the text must read 11 after the jump.
    const int32_t taken = m().opponentStonesTaken;
    rig.step(62);
    EXPECT_EQ(computer(0).x, kNone);
    EXPECT_EQ(m().opponentStonesTaken, taken + 1);
    EXPECT_EQ(m().playerPointText->text, std::to_string(taken + 1));
    expectSound("jump", 1);
    expectConsistent();
}

struct ChainCase {
    const char* name;
    std::vector<Placed>
        extra;  // beside the human man on (0, 0) and computer men on (1, 1), (3, 3), (7, 7)
    bool waitsForChoice;
};

class ChainTest : public MatchTest, public ::testing::WithParamInterface<ChainCase> {};

// The man on (0, 0) jumps (1, 1) and lands on (2, 2); from there one or two further
// jumps are open.
TEST_P(ChainTest, OneContinuationPlaysByItselfTwoWaitForATap) {
    std::vector<Placed> pieces = {{Side::Human, 0, {0, 0}},
                                  {Side::Human, 1, {6, 0}},
                                  {Side::Computer, 0, {1, 1}},
                                  {Side::Computer, 1, {3, 3}},
                                  {Side::Computer, 2, {7, 7}}};
    // The extra man on (1, 3) opens a second jump from (2, 2), to (0, 4), beside the one over (3,
    // 3) to (4, 4). Without it the second jump has no alternative.
    pieces.insert(pieces.end(), GetParam().extra.begin(), GetParam().extra.end());
    resume(pieces);
    const int32_t taken = m().opponentStonesTaken;
    play({0, 0}, {2, 2});
    rig.step(60);
    if (GetParam().waitsForChoice) {
        ASSERT_TRUE(m().multipleJumping);
        EXPECT_TRUE(glowing({2, 2}));
        EXPECT_TRUE(glowing({4, 4}));
        EXPECT_TRUE(glowing({0, 4}));
        // (1, 5) is an empty square that is no jump target, and (6, 0) holds another human man.
        // Neither may end the wait, since a chain has to go on with the piece that began it.
        rig.tapSquare({1, 5});
        rig.tapSquare({6, 0});
        EXPECT_TRUE(m().multipleJumping) << "only a jump target of this piece goes on";
        rig.tapSquare({4, 4});
        EXPECT_TRUE(m().movingStone);
        EXPECT_FALSE(glowing({0, 4}));
    } else {
        EXPECT_TRUE(m().movingStone) << "the single continuation starts by itself";
        EXPECT_EQ(m().destinationInt, (CellCoord{4, 4}));
    }
    rig.step(62);
    EXPECT_EQ(human(0).x, 4);
    EXPECT_EQ(human(0).y, 4);
    ASSERT_EQ(m().moveHistory->size(), 1u);
    // A chain is stored as one group with an entry for each jump, so undo can take back the whole
    // turn at once.
    EXPECT_EQ(m().moveHistory->back().size(), 2u);
    EXPECT_EQ(m().opponentStonesTaken, taken + 2);
    EXPECT_TRUE(m().opponentTurn);
    expectSound("jump", 2);
    expectConsistent();
}

// The last argument names each run after its case. GoogleTest needs these names to be unique and
// made of letters, digits and underscores, so a new ChainCase must follow that too.
INSTANTIATE_TEST_SUITE_P(Chains, ChainTest,
                         ::testing::Values(ChainCase{"one", {}, false},
                                           ChainCase{"two", {{Side::Computer, 3, {1, 3}}}, true}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Jumping onto the far row crowns the man and ends the turn, although the new king
// could jump (6, 6) next.
TEST_F(MatchTest, CrowningEndsTheChain) {
    // The jump over (4, 6) lands on (5, 7) in the far row. From there a king could take (6, 6), as
    // (7, 5) behind it is empty, so only the crowning can explain the end of the turn.
    resume({{Side::Human, 0, {3, 5}},
            {Side::Human, 1, {0, 0}},
            {Side::Computer, 0, {4, 6}},
            {Side::Computer, 1, {6, 6}},
            {Side::Computer, 2, {1, 7}}});
    play({3, 5}, {5, 7});
    rig.step(62);
    EXPECT_TRUE(human(0).isKing);
    EXPECT_TRUE(m().opponentTurn) << "the turn is over";
    EXPECT_TRUE(m().moveHistory->back().back().becameKing);
    EXPECT_EQ(pictureOf(shownHuman(0)), pictureOf(m().playerKing));
    EXPECT_TRUE(shownHuman(0)->activeSelf());
    expectConsistent();
}

// The computer's man on (5, 5) must take (4, 4) and then (2, 2): one slide per
// jump, the jump sound after each, both moves recorded after the human's step.
TEST_F(MatchTest, TheComputersChainIsPlayedSlideBySlide) {
    // The computer's man on (6, 6) is needed: it fills the landing square behind (5, 5), so the
    // human's man on (4, 4) has no capture due and the plain step from (7, 1) is allowed.
    resume({{Side::Human, 0, {4, 4}},
            {Side::Human, 1, {2, 2}},
            {Side::Human, 2, {7, 1}},
            {Side::Computer, 0, {5, 5}},
            {Side::Computer, 1, {6, 6}}});
    const int32_t taken = m().playerStonesTaken;
    play({7, 1}, {6, 2});
    rig.step(60);
    ASSERT_TRUE(m().opponentTurn);
    ASSERT_TRUE(rig.stepUntil([&] { return m().movingStone; }, 40));
    EXPECT_EQ(m().originInt, (CellCoord{5, 5}));
    EXPECT_EQ(m().destinationInt, (CellCoord{3, 3}));
    // The slide takes 60 frames. After 59 the taken man must still be in place; two more steps
    // cross the landing, where the man goes and the next slide is set up.
    rig.step(59);
    EXPECT_EQ(human(0).x, 4) << "nothing is taken before the slide lands";
    rig.step(2);
    EXPECT_EQ(human(0).x, kNone);
    EXPECT_EQ(m().destinationInt, (CellCoord{1, 1})) << "the second jump follows at once";
    expectSound("jump", 1);
    rig.step(61);
    EXPECT_EQ(human(1).x, kNone);
    EXPECT_EQ(m().playerStonesTaken, taken + 2);
    EXPECT_EQ(m().opponentPointsText->text, std::to_string(taken + 2));
    EXPECT_TRUE(m().playerTurn);
    expectSound("jump", 2);
    ASSERT_EQ(m().moveHistory->size(), 1u);
    // The group holds the human's step and the two jumps of the reply, 1 + 2 = 3.
    EXPECT_EQ(m().moveHistory->back().size(), 3u);
    EXPECT_EQ(PlayerController::previousGameBoard, m().board)
        << "the turn's end stores the position";
    expectConsistent();
}

// With the menu or a draw panel open nothing advances, but the pause runs out.
TEST_F(MatchTest, NothingAdvancesWhileAPanelIsOpen) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    rig.step(3);
    m().showingUI = true;
    rig.step(40);
    EXPECT_FALSE(m().waiting) << "the pause still runs out";
    EXPECT_TRUE(m().collectingInfo);
    m().showingUI = false;
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    EXPECT_TRUE(m().pausePopUp->activeSelf());
    const Board before = m().board;
    rig.tapSquare({2, 2});
    rig.tapSquare({3, 3});
    // The two taps would form a legal step with the panel closed. 80 steps are more than a slide
    // needs, so a move accepted by mistake would have changed the board by now.
    rig.step(80);
    EXPECT_EQ(m().board, before);
    EXPECT_FALSE(m().choosingCell);
}

}  // namespace
