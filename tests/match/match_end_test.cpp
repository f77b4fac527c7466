// Every way a match ends, what it earns, the draw offers both ways, surrender, and
// the end staying the end whatever is tapped afterwards.

#include <ostream>

#include "match_fixture.hpp"
#include "profile/experience.hpp"
#include "services/analytics_controller.hpp"

namespace {

// One row of the endings table: the position to resume, whether the human makes a move before the
// end, and what the settled match must show and record. The name doubles as the generated test's
// name, so it must be unique and hold only letters, digits and underscores.
struct EndingCase {
    const char* name;
    std::vector<Placed> pieces;
    bool humanMovesFirst;
    const char* picture;  // the end panel's picture that shows
    const char* award;    // level 3, fine level 5
    const char* sound;
    ProgressionStatus status;
    int statIndex;  // Hard tier statistics: won, lost, drawn
};

// The switch has no default on purpose of use: a compiler that warns about unhandled enumerators
// can then point here when a status is added. The "?" below covers a value outside the
// enumerators.
const char* statusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "?";
}

// What a failing case and --gtest_list_tests show of the parameters.
void PrintTo(const EndingCase& c, std::ostream* out) {
    *out << c.name << ": " << c.pieces.size() << " pieces, "
         << (c.humanMovesFirst ? "the human moves first" : "the computer to move") << "; shows "
         << c.picture << ", " << c.award << ", sound " << (*c.sound ? c.sound : "none")
         << ", progression " << statusName(c.status) << ", statistics index " << c.statIndex;
}

class EndingTest : public MatchTest, public ::testing::WithParamInterface<EndingCase> {};

// Resumes the row's position, lets the match settle by itself and then checks each thing the end
// touches: the panel, the stored match, the money, the statistics, the sound and the analytics
// event.
TEST_P(EndingTest, SettlesTheResult) {
    const EndingCase& c = GetParam();
    UltimateScript& p = rig.progress();
    p.PlayerLevel = 3;
    p.Difficulty = 5;
    p.CurrentDifficulty = Difficulty::Hard;
    // With 0 of 140 points, even the largest award in the table, 118, stays below the next level,
    // so level 3 holds while the result settles.
    p.CurrentExp = 0;
    p.MaxExpThisLevel = 140;
    PlayerController::money = 100;
    PlayerController::betAmount = 30;
    resume(c.pieces);
    // A blocked computer only loses once its turn comes, so that row needs a quiet human move
    // first. The other rows settle with no tap at all.
    if (c.humanMovesFirst) play({6, 0}, {7, 1});
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled; }, 400));
    EXPECT_TRUE(m().showingUI);
    // Exactly one picture may be found. The check relies on find() giving null for a picture that
    // is not showing.
    for (const char* name : {"WinImage", "LoseImage", "TieImage"})
        EXPECT_EQ(rig.engine().find(name) != nullptr, std::string(name) == c.picture) << name;
    EXPECT_EQ(m().ExpEarnedText->text, c.award);
    EXPECT_FALSE(PlayerController::leftPreviousGame);
    EXPECT_TRUE(PlayerController::prevGameMoveHist.empty());
    // The stake of 30 comes back only on a draw, 100 + 30 = 130. A win or a loss leaves the 100 as
    // it was.
    EXPECT_EQ(PlayerController::money, std::string(c.picture) == "TieImage" ? 130u : 100u)
        << "a draw returns the stake";
    // The tier chosen above decides which array counts the result. TotalStats has the same order
    // shifted by one, so a loss is HardStats[1] and TotalStats[2].
    EXPECT_EQ(p.HardStats[c.statIndex], 1);
    EXPECT_EQ(p.TotalStats[c.statIndex + 1], 1);
    for (const char* clip : {"win", "lose"})
        expectSound(clip, std::string(clip) == c.sound ? 1 : 0);
    // The event names the fine level, 5, and not the Hard tier. A draw is reported as Fail, just
    // as a loss is.
    const ProgressionEvent expected{c.status, {"Normal Game", "Difficulty_5"}, std::nullopt};
    const auto& events = rig.services().analytics.events();
    EXPECT_NE(std::find(events.begin(), events.end(), AnalyticsEvent(expected)), events.end());
}

// Awards at level 3 and fine level 5. The win's 118 is 15 more than the 103 that a level 3 win
// earns at fine level 0 in the experience test below.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(EndingCase{"ComputerBlocked", kComputerWalledIn, true, "WinImage", "+118 XP",
                                 "win", ProgressionStatus::Complete, 0},
                      EndingCase{"HumanBlocked", kHumanWalledIn, false, "LoseImage", "+25 XP",
                                 "lose", ProgressionStatus::Fail, 1},
                      EndingCase{"NeitherCanMove", interlockedRows(), false, "TieImage", "+67 XP",
                                 "", ProgressionStatus::Fail, 2}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The state before a win is counted, and the level, points, threshold and award text expected
// after it.
struct LevelCase {
    int32_t level, exp, maxExp;
    bool surrendered;
    int32_t wantLevel, wantExp, wantMax;
    const char* text;
};

// A win at fine level 0: 100 + 0 + trunc(1.0 x (L^2 - 2L)).
TEST_F(MatchTest, ExperienceRaisesTheLevelAtMostTwice) {
    rig.start();
    // The second row earns 100 - 1 = 99, so 50 + 99 = 149. Taking off 42 reaches level 2 with 107,
    // and taking off 84 reaches level 3 with 23. The third row ends with 473 of 140 and still
    // stops at level 3, because one match raises two levels at most. In the last row 2147000000 +
    // 306670244 passes the 32-bit maximum, so the points stop at 2147483647 and the level stays.
    const LevelCase cases[] = {
        {1, 0, 42, false, 2, 57, 84, "+99 XP"},
        {1, 50, 42, false, 3, 23, 140, "+99 XP"},
        {1, 500, 42, false, 3, 473, 140, "+99 XP"},
        {2, 0, 84, true, 2, 0, 84, "+0 XP"},
        {3, 0, 140, false, 3, 103, 140, "+103 XP"},
        {kHighestLevel, 2147000000, 2147303970, false, kHighestLevel, 2147483647, 2147303970,
         "+306670244 XP"},
    };
    for (const LevelCase& c : cases) {
        UltimateScript& p = rig.progress();
        p.PlayerLevel = c.level;
        p.CurrentExp = c.exp;
        p.MaxExpThisLevel = c.maxExp;
        p.Difficulty = 0;
        // The award's inputs are written directly and CheckLevelCondition is called on its own, so
        // one match serves all the rows without gameWin, which takes effect only once a match.
        m()._expEarned = 100;
        m()._expMultiplier = 1.0f;
        m()._isSurrendered = c.surrendered;
        // An earlier row that gained a level leaves this text showing, which would spoil the check
        // for a row that gains none.
        m().LevelUpText->setActive(false);
        m().CheckLevelCondition();
        EXPECT_EQ(p.PlayerLevel, c.wantLevel) << c.exp;
        EXPECT_EQ(p.CurrentExp, c.wantExp) << c.exp;
        EXPECT_EQ(p.MaxExpThisLevel, c.wantMax) << c.exp;
        EXPECT_EQ(m().ExpEarnedText->text, c.text);
        EXPECT_EQ(m().LevelUpText->activeSelf(), c.wantLevel != c.level);
        if (c.wantLevel != c.level) {
            EXPECT_TRUE(sent("Level_Up:" + std::to_string(c.wantLevel)));
        }
    }
}

// Seven (or fewer) pieces a side in their home rows, so that the capture counts
// are set by how many are missing.
std::vector<Placed> quietEndgame(int32_t humanTaken, int32_t computerTaken) {
    // The man on (1, 1) comes first so that it is there for the tests that play it to (2, 2),
    // however many others are missing.
    const CellCoord humanSquares[] = {{1, 1}, {0, 0}, {2, 0}, {4, 0},
                                      {6, 0}, {3, 1}, {5, 1}, {7, 1}};
    const CellCoord computerSquares[] = {{1, 7}, {3, 7}, {5, 7}, {7, 7},
                                         {0, 6}, {2, 6}, {4, 6}, {6, 6}};
    std::vector<Placed> pieces;
    // Each side has eight squares listed, so a taken count must be from 4 to 12: 5 taken places
    // seven men, while 3 would read past the array.
    for (int32_t s = 0; s < 12 - humanTaken; ++s)
        pieces.push_back({Side::Human, s, humanSquares[s]});
    for (int32_t s = 0; s < 12 - computerTaken; ++s)
        pieces.push_back({Side::Computer, s, computerSquares[s]});
    return pieces;
}

// Pieces lost by each side, the random roll that decides a doubtful offer, and whether the
// computer offers a draw.
struct ComputerOfferCase {
    int32_t humanTaken, computerTaken;
    float v;
    bool offers;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// the type. PrintAsWords checks the exact wording.
void PrintTo(const ComputerOfferCase& c, std::ostream* out) {
    *out << "taken: human " << c.humanTaken << ", computer " << c.computerTaken << "; roll " << c.v
         << "; the computer " << (c.offers ? "offers a draw" : "plays on");
}

class ComputerOfferTest : public MatchTest,
                          public ::testing::WithParamInterface<ComputerOfferCase> {};

// After tieMoveCount quiet moves: always with equal captures, one time in four
// with a difference of one, never with more.
TEST_P(ComputerOfferTest, OffersADrawInAnEvenQuietEndgame) {
    const ComputerOfferCase& c = GetParam();
    resume(quietEndgame(c.humanTaken, c.computerTaken));
    play({1, 1}, {2, 2});
    ASSERT_TRUE(rig.stepUntil([&] { return m().opponentTurn; }, 100));
    // Set after the human's step has landed and before the computer chooses, so the computer
    // decides with this count and not with the one the resumed match had reached.
    m().emptyTurnCount = 20;
    std::vector<float> floats(13, 0.0f);  // the search's shuffle and direction order
    // The roll has to be the fourteenth value, since the search draws thirteen before it. A change
    // in how many numbers the search draws moves the roll and breaks these cases.
    floats.push_back(c.v);
    ScriptedRandom scripted(floats);
    rig.engine().setRandom(&scripted);
    // movingStone is set whether or not a draw is offered: an offer stands over a move that is
    // chosen but not yet played.
    ASSERT_TRUE(rig.stepUntil([&] { return m().movingStone; }, 60));
    // The engine was given a pointer to a local, so it must be taken back before the test returns.
    rig.engine().setRandom(nullptr);
    EXPECT_EQ(m().opponentOfferedDraw->activeSelf(), c.offers);
    EXPECT_EQ(m().showingUI, c.offers);
    if (!c.offers) return;
    EXPECT_TRUE(sent("OpponentOfferedTie"));
    const Board before = m().board;
    ASSERT_TRUE(rig.tapButton("AcceptTieButton"));
    EXPECT_TRUE(m().tieImage->activeSelf());
    EXPECT_TRUE(sent("PlayerAcceptTie"));
    rig.step(120);
    EXPECT_EQ(m().board, before) << "the computer's pending move is never played";
}

// Equal captures offer even at 0.9, so the roll does not matter there. With a difference of one,
// 0.2 falls under the one in four and 0.3 does not. The last two rows hold at a roll of 0.0, where
// chance cannot be the reason: a difference of two is too much, and four captures a side are too
// few.
INSTANTIATE_TEST_SUITE_P(Offers, ComputerOfferTest,
                         ::testing::Values(ComputerOfferCase{5, 5, 0.9f, true},
                                           ComputerOfferCase{6, 5, 0.2f, true},
                                           ComputerOfferCase{6, 5, 0.3f, false},
                                           ComputerOfferCase{7, 5, 0.0f, false},
                                           ComputerOfferCase{4, 4, 0.0f, false}),
                         [](const auto& c) {
                             return "Taken" + std::to_string(c.param.humanTaken) + "And" +
                                    std::to_string(c.param.computerTaken) + "Roll" +
                                    std::to_string(static_cast<int>(c.param.v * 100 + 0.5f)) +
                                    (c.param.offers ? "Offers" : "Holds");
                         });

// Five captures each bring the offer at any roll, so no scripted random is needed. Refusing sets
// the quiet count back to 0 and lets the computer's waiting move go on.
TEST_F(MatchTest, RefusingTheComputersOfferPlaysOn) {
    resume(quietEndgame(5, 5));
    play({1, 1}, {2, 2});
    ASSERT_TRUE(rig.stepUntil([&] { return m().opponentTurn; }, 100));
    m().emptyTurnCount = 20;
    ASSERT_TRUE(rig.stepUntil([&] { return m().showingUI; }, 60));
    ASSERT_TRUE(rig.tapButton("RejectTieButton"));
    EXPECT_FALSE(m().showingUI);
    EXPECT_EQ(m().emptyTurnCount, 0);
    untilHumanTurn();
    EXPECT_FALSE(m().matchSettled);
}

// As for the computer's offer, with the count of quiet moves added, because the chance of
// acceptance grows with it.
struct HumanOfferCase {
    int32_t humanTaken, computerTaken, quietMoves;
    float v;
    bool accepted;
};

void PrintTo(const HumanOfferCase& c, std::ostream* out) {
    *out << "taken: human " << c.humanTaken << ", computer " << c.computerTaken << "; "
         << c.quietMoves << " quiet moves; roll " << c.v << "; the offer is "
         << (c.accepted ? "accepted" : "refused");
}

class HumanOfferTest : public MatchTest, public ::testing::WithParamInterface<HumanOfferCase> {};

// With equal material the chance is emptyTurnCount / tieMoveCount.
TEST_P(HumanOfferTest, TheComputerWeighsTheOffer) {
    const HumanOfferCase& c = GetParam();
    resume(quietEndgame(c.humanTaken, c.computerTaken));
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    m().emptyTurnCount = c.quietMoves;
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    // The script holds a single value, so it is installed after the menu is open and removed right
    // after the offer, leaving the computer's answer as its one use.
    ScriptedRandom scripted({c.v});
    rig.engine().setRandom(&scripted);
    ASSERT_TRUE(rig.tapButton("OfferTieButton"));
    rig.engine().setRandom(nullptr);
    EXPECT_FALSE(m().pausePopUp->activeSelf());
    EXPECT_TRUE(sent("PlayerOfferedTie"));
    EXPECT_EQ(m().matchSettled, c.accepted);
    EXPECT_EQ(sent("OpponentAcceptTie"), c.accepted);
    if (c.accepted) return;
    EXPECT_TRUE(sent("OpponentRejectTie"));
    // A refusal tells the player, disables the offer button and starts its turn count from 0.
    EXPECT_TRUE(m().opponentRejectedTie->activeSelf());
    EXPECT_FALSE(m().offerTieButton->interactable);
    EXPECT_EQ(m().offerTieTurnCount, 0);
    ASSERT_TRUE(rig.tapButton("RejectOkButton"));
    EXPECT_FALSE(m().showingUI);
}

INSTANTIATE_TEST_SUITE_P(Offers, HumanOfferTest,
                         ::testing::Values(HumanOfferCase{4, 5, 20, 0.0f, false},
                                           HumanOfferCase{5, 5, 9, 0.0f, false},
                                           HumanOfferCase{5, 5, 20, 1.0f, true},
                                           HumanOfferCase{5, 5, 10, 0.5f, true},
                                           HumanOfferCase{5, 5, 10, 0.51f, false}),
                         [](const auto& c) {
                             // Adding 0.5 before the cast rounds the roll to whole hundredths, so
                             // 0.51 gives Taken5And5Quiet10Roll51Refused. A test name cannot
                             // contain the decimal point.
                             return "Taken" + std::to_string(c.param.humanTaken) + "And" +
                                    std::to_string(c.param.computerTaken) + "Quiet" +
                                    std::to_string(c.param.quietMoves) + "Roll" +
                                    std::to_string(static_cast<int>(c.param.v * 100 + 0.5f)) +
                                    (c.param.accepted ? "Accepted" : "Refused");
                         });

// Giving up earns 0, unlike the 25 points of a match lost on the board in the endings table.
TEST_F(MatchTest, SurrenderLosesAndEarnsNothing) {
    resume(quietEndgame(5, 5));
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    ASSERT_TRUE(rig.tapButton("SurrenderButton"));
    ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
    EXPECT_TRUE(m().loseImage->activeSelf());
    EXPECT_EQ(m().ExpEarnedText->text, "+0 XP");
    EXPECT_FALSE(PlayerController::leftPreviousGame);
    EXPECT_FALSE(m().pausePopUp->activeSelf());
    EXPECT_TRUE(sent("NeverWon"));
}

// No move is played first, so the computer is already walled in when the human gives up. The
// result turns into a draw, but the surrender still earns nothing, where an ordinary draw in the
// endings table earns 67.
TEST_F(MatchTest, SurrenderWhileTheComputerIsBlockedIsADraw) {
    resume(kComputerWalledIn);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    ASSERT_TRUE(rig.tapButton("SurrenderButton"));
    ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
    EXPECT_TRUE(m().tieImage->activeSelf());
    EXPECT_EQ(m().ExpEarnedText->text, "+0 XP");
    EXPECT_EQ(m().resultReasonText->text, "The computer could not move");
}

// After the end nothing wakes the turn loop: not a panel's close control, not the
// menu or undo button, not taps on the board.
TEST_F(MatchTest, TheEndOfAMatchIsFinal) {
    // One credit and one finished turn give undo something to take back, so an unset undone flag
    // below really shows that the end refused it.
    PlayerController::undoes = 1;
    resume(quietEndgame(5, 5));
    play({1, 1}, {2, 2});
    untilHumanTurn();
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    ASSERT_TRUE(rig.tapButton("SurrenderButton"));
    ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
    const Board before = m().board;
    // The handlers are called directly, so the result does not depend on which panels and buttons
    // can be tapped under the end panel.
    m().CloseRewardedPrompt();
    m().PopUpResumeButtonClick();
    m().OpponentRejectOK();
    m().PlayerRejectTie();
    m().UndoButtonClick();
    m().MenuButtonClick();
    EXPECT_TRUE(m().showingUI);
    EXPECT_FALSE(m().undone);
    EXPECT_FALSE(m().pausePopUp->activeSelf());
    // This pair of taps would step the man that was played to (2, 2) if the board still listened.
    rig.tapSquare({2, 2});
    rig.tapSquare({3, 3});
    rig.step(120);
    EXPECT_EQ(m().board, before);
    EXPECT_FALSE(m().gameEnd) << "the end panel has slid in";
    const int settledStats = rig.progress().TotalStats[0];
    // Both calls ask for a second ending of the settled match, and the statistics must not move.
    m().gameWin();
    m().gameDraw();
    EXPECT_EQ(rig.progress().TotalStats[0], settledStats) << "a match ends exactly once";
}

// A press and a release within one frame on the pause panel's resume button, which
// lies over the human's man on (4, 4): the panel closes and the man stays unselected.
TEST_F(MatchTest, TheTapThatClosesAPanelDoesNotPlay) {
    resume({{Side::Human, 0, {4, 4}}, {Side::Human, 1, {0, 0}}, {Side::Computer, 0, {7, 7}}});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    const engine::Vec2 resume = rig.engine().find("ResumeButton")->rect()->screenRect().center();
    const engine::Vec3 world = m().cam->screenToWorldPoint(resume);
    // Adding 4 turns world units into cells, so cell (4, 4) covers 0 to 1 on both axes. This
    // guards the setup: if the button no longer lay over the man, the test would pass without
    // proving anything.
    ASSERT_EQ(static_cast<int>(std::floor(world.x + 4)), 4);
    ASSERT_EQ(static_cast<int>(std::floor(world.y + 4)), 4);
    // Both events are queued before a single step, so the panel's button and the board meet the
    // whole tap in the same frame.
    rig.engine().input().mousePressed(0, resume);
    rig.engine().input().mouseReleased(0, resume);
    rig.step();
    EXPECT_FALSE(m().showingUI);
    EXPECT_FALSE(m().choosingCell);
    rig.step(3);
    rig.tapSquare({4, 4});
    EXPECT_TRUE(m().choosingCell) << "the next tap plays as usual";
}

// Without these a failure prints the cases as raw bytes ("16-byte object <...>").
TEST(MatchEndCasesTest, PrintAsWords) {
    // The piece count is taken from the fixture's list, so the expected text follows a change to
    // that position.
    EXPECT_EQ(
        ::testing::PrintToString(EndingCase{"HumanBlocked", kHumanWalledIn, false, "LoseImage",
                                            "+25 XP", "lose", ProgressionStatus::Fail, 1}),
        "HumanBlocked: " + std::to_string(kHumanWalledIn.size()) +
            " pieces, the computer to move; shows LoseImage, +25 XP, sound lose, "
            "progression Fail, statistics index 1");
    // The stream's default six digits print 0.2f and 0.51f as 0.2 and 0.51, although neither has
    // an exact binary value.
    EXPECT_EQ(::testing::PrintToString(ComputerOfferCase{6, 5, 0.2f, true}),
              "taken: human 6, computer 5; roll 0.2; the computer offers a draw");
    EXPECT_EQ(::testing::PrintToString(HumanOfferCase{5, 5, 10, 0.51f, false}),
              "taken: human 5, computer 5; 10 quiet moves; roll 0.51; the offer is refused");
}

}  // namespace
