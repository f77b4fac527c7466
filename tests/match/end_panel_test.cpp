// The end panel after the result: why the match ended, its summary, putting it aside to
// see the final board and bringing it back, PLAY AGAIN through the same advert as
// CONTINUE, and SURRENDER asking first.

#include <ostream>

#include "match/game_scene.hpp"
#include "match/match_record.hpp"
#include "match_fixture.hpp"
#include "platform/device.hpp"
#include "profile/ultimate_script.hpp"
#include "rules/notation.hpp"

namespace {

class EndPanelTest : public MatchTest {
  protected:
    void winInOneMove() {
        resume(kComputerWalledIn);
        play({6, 0}, {7, 1});
        ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled && !m().gameEnd; }, 400));
    }
    bool shown(const char* name) {
        const engine::GameObject* object = rig.engine().find(name);
        return object && object->activeInHierarchy();
    }
    void surrender() {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        ASSERT_TRUE(rig.tapButton("MenuButton"));
        ASSERT_TRUE(rig.tapButton("SurrenderButton"));
        ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
        ASSERT_TRUE(m().matchSettled);
    }
    std::string movesPlayedLine() {
        const std::string& summary = m().summaryText->text;
        return summary.substr(0, summary.find('\n'));
    }
};

struct EndingReason {
    const char* name;
    std::vector<Placed> pieces;
    std::vector<std::pair<CellCoord, CellCoord>> humanMoves;  // then the computer's replies
    bool surrender;
    const char* picture;
    const char* reason;
};

// What a failing case and --gtest_list_tests show of the parameters.
void PrintTo(const EndingReason& c, std::ostream* out) {
    *out << c.name << ": pieces " << c.pieces.size() << ", human moves " << c.humanMoves.size()
         << (c.surrender ? ", then surrender" : "") << "; shows " << c.picture << " saying \""
         << c.reason << '"';
}

class EndingReasonTest : public EndPanelTest, public ::testing::WithParamInterface<EndingReason> {};

// Under the result the panel says how the match was won, lost or drawn.
TEST_P(EndingReasonTest, ThePanelSaysWhyTheMatchEnded) {
    const EndingReason& c = GetParam();
    resume(c.pieces);
    for (const auto& [from, to] : c.humanMoves) play(from, to);
    if (c.surrender) surrender();
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled && !m().gameEnd; }, 600));
    EXPECT_TRUE(shown(c.picture));
    EXPECT_TRUE(shown("ResultReasonText"));
    EXPECT_EQ(m().resultReasonText->text, c.reason);
}

// The human's man on (2, 2) faces a computer man: diagonally next to it on (3, 3) it
// must be taken, two squares up on (4, 4) it takes a man stepping between.
INSTANTIATE_TEST_SUITE_P(
    Endings, EndingReasonTest,
    ::testing::Values(
        EndingReason{"TheComputersLastPieceTaken",
                     {{Side::Human, 0, {2, 2}}, {Side::Computer, 0, {3, 3}}},
                     {{{2, 2}, {4, 4}}},
                     false,
                     "WinImage",
                     "The computer has no pieces left"},
        EndingReason{"TheComputerWalledIn",
                     kComputerWalledIn,
                     {{{6, 0}, {7, 1}}},
                     false,
                     "WinImage",
                     "The computer has no moves left"},
        EndingReason{"TheHumansLastPieceTaken",
                     {{Side::Human, 0, {2, 2}}, {Side::Computer, 0, {4, 4}}},
                     {{{2, 2}, {3, 3}}},
                     false,
                     "LoseImage",
                     "You have no pieces left"},
        EndingReason{
            "TheHumanWalledIn", kHumanWalledIn, {}, false, "LoseImage", "You have no moves left"},
        EndingReason{"TheHumanSurrendered",
                     {{Side::Human, 0, {1, 1}}, {Side::Computer, 0, {6, 6}}},
                     {},
                     true,
                     "LoseImage",
                     "You surrendered"},
        EndingReason{"NeitherSideCanMove",
                     interlockedRows(),
                     {},
                     false,
                     "TieImage",
                     "Neither side can move"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

struct MovesPlayedCase {
    const char* name;
    bool humanBlack;  // Black moves first
    bool humanMoves;  // once, and the computer replies, before the human surrenders
    const char* shown;
};

void PrintTo(const MovesPlayedCase& c, std::ostream* out) {
    *out << c.name << ": the human plays " << (c.humanBlack ? "Black" : "White") << ", "
         << (c.humanMoves ? "moves once" : "does not move") << " and surrenders; shows \""
         << c.shown << '"';
}

class MovesPlayedTest : public EndPanelTest,
                        public ::testing::WithParamInterface<MovesPlayedCase> {};

// Moves are counted as the move list numbers them: a turn of each side to a move.
TEST_P(MovesPlayedTest, CountsATurnOfEachSideAsOneMove) {
    const MovesPlayedCase& c = GetParam();
    PlayerController::playerChoosesBlack = c.humanBlack;
    rig.start();
    if (c.humanMoves) {
        play({2, 2}, {3, 3});
        untilHumanTurn();
    }
    surrender();
    EXPECT_EQ(movesPlayedLine(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Openings, MovesPlayedTest,
    ::testing::Values(MovesPlayedCase{"NoMoveYet", true, false, "Moves played: 0"},
                      MovesPlayedCase{"TheComputersOpening", false, false, "Moves played: 1"},
                      MovesPlayedCase{"OneOfEach", true, true, "Moves played: 1"},
                      MovesPlayedCase{"EndedAfterBlacksHalf", false, true, "Moves played: 2"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// 40 moves of each side without a capture or a man moved, 79 turns of them before
// leaving and the last after the resume: the match is drawn at its 40th move.
TEST_F(EndPanelTest, AResumedMatchCountsTheMovesBeforeTheResume) {
    const std::vector<CellCoord> walk = kingWalk();
    const std::vector<CellCoord> recorded(walk.begin(), walk.begin() + 40);
    resumeAfter({{Side::Human, 0, walk[0], true}, {Side::Computer, 0, {6, 6}, true}}, kComputer,
                toAndFroBesideWalk({6, 6}, {7, 7}, 40, recorded));
    play(walk[39], walk[40]);
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled; }, 100));
    EXPECT_EQ(movesPlayedLine(), "Moves played: 40");
}

// The summary counts the moves of the record, all the pieces taken, and the time
// the match has been open, the part before a resume included.
TEST_F(EndPanelTest, TheSummaryTellsMovesPiecesAndTime) {
    MatchRecord earlier;
    earlier.begin(positionOf(kComputerWalledIn, false), kWhite, kWhite, 0);
    earlier.playedSeconds = 3725;  // an hour, two minutes and five seconds before leaving
    earlier.store();
    winInOneMove();
    const int played = static_cast<int>(m().record.playedSeconds);
    ASSERT_GE(played, 3725);
    ASSERT_LT(played, 3730) << "a slide and two pauses since the resume";
    EXPECT_EQ(m().summaryText->text,
              "Moves played: 1\nPieces taken: you 11, opponent 8\nTime: 1:02:0" +
                  std::to_string(played - 3720));
}

TEST_F(EndPanelTest, ALevelGainedShowsTheNewLevel) {
    UltimateScript& p = rig.progress();
    p.PlayerLevel = 3;
    p.CurrentExp = 130;
    p.MaxExpThisLevel = 140;
    winInOneMove();
    EXPECT_EQ(m().LevelUpText->get<engine::TextLabel>()->text, "LEVEL UP! Level 4");
    EXPECT_TRUE(m().LevelUpText->activeSelf());
}

// Put aside, the panel leaves the final board in view and the board stays as it
// ended whatever is tapped; SHOW RESULT brings the panel back.
TEST_F(EndPanelTest, ThePanelGoesAsideForTheFinalBoardAndComesBack) {
    winInOneMove();
    const Board final = m().board;
    ASSERT_TRUE(rig.tapButton("LookAtBoardButton"));
    EXPECT_FALSE(m().result->activeSelf());
    EXPECT_TRUE(shown("ShowResultButton"));
    rig.tapSquare({7, 1});
    rig.tapSquare({6, 2});
    rig.step(70);
    EXPECT_EQ(m().board, final);
    ASSERT_TRUE(rig.tapButton("ShowResultButton"));
    EXPECT_TRUE(m().result->activeSelf());
    EXPECT_FALSE(shown("ShowResultButton"));
    EXPECT_TRUE(m().winImage->activeSelf());
}

// PLAY AGAIN waits for the advert CONTINUE would show, then opens a new match with
// the same colour; the stored match is gone.
TEST_F(EndPanelTest, PlayAgainStartsANewMatchWithTheSameColourAfterTheAdvert) {
    PlayerController::playerChoosesBlack = true;
    rig.resume(positionOf(kComputerWalledIn, true), true);
    play({6, 0}, {7, 1});
    ASSERT_TRUE(rig.stepUntil([&] { return m().matchSettled && !m().gameEnd; }, 400));
    ScriptedAdMediation& ads = rig.services().ads;
    ads.completeStart();
    ads.fireInterstitialReady();
    ASSERT_TRUE(rig.tapButton("PlayAgainButton"));
    rig.step(3);
    EXPECT_EQ(ads.count("showInterstitial"), 1);
    EXPECT_TRUE(m().matchSettled) << "the new match waits for the advert";
    ads.fireInterstitialDismissed();
    rig.step(3);
    ASSERT_NE(rig.logic(), nullptr);
    EXPECT_EQ(rig.engine().sceneName(), kGameSceneName);
    EXPECT_TRUE(m().playerChoosesBlack);
    EXPECT_FALSE(m().matchSettled);
    EXPECT_EQ(m().board, startingPosition(m().sides()).board);
    EXPECT_TRUE(m().record.turns.empty());
}

// Leaving a finished match from its end panel is when the game asks for leave to
// show reminders while it is closed (the device keeps it to once); leaving a match
// half-played is not, nor is any moment when the player turned reminders off.
struct LeavingCase {
    const char* name;
    bool finished;
    bool remindersOn;
    const char* button;  // null: the back key
    std::vector<ReminderLeave> asked;
};

class ReminderLeaveTest : public EndPanelTest, public ::testing::WithParamInterface<LeavingCase> {};

TEST_P(ReminderLeaveTest, IsAskedOnLeavingAFinishedMatch) {
    const LeavingCase& c = GetParam();
    if (c.finished) {
        winInOneMove();
    } else {
        resume(kComputerWalledIn);
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        ASSERT_TRUE(rig.tapButton("MenuButton"));
    }
    rig.progress().SendNotification = c.remindersOn;
    headlessDevice().reminderLeaveAsked.clear();
    if (c.button) {
        ASSERT_TRUE(rig.tapButton(c.button));
    } else {
        rig.driver().pressKey(engine::Key::Escape);
        rig.step(2);
    }
    EXPECT_EQ(headlessDevice().reminderLeaveAsked, c.asked);
}

const std::vector<ReminderLeave> kAfterMatch = {ReminderLeave::AfterMatch};
INSTANTIATE_TEST_SUITE_P(
    Leaving, ReminderLeaveTest,
    ::testing::Values(LeavingCase{"PlayAgain", true, true, "PlayAgainButton", kAfterMatch},
                      LeavingCase{"Continue", true, true, "ResultButton", kAfterMatch},
                      LeavingCase{"BackKey", true, true, nullptr, kAfterMatch},
                      LeavingCase{"PlayAgainWithRemindersOff", true, false, "PlayAgainButton", {}},
                      LeavingCase{"ContinueWithRemindersOff", true, false, "ResultButton", {}},
                      LeavingCase{"SaveAndLeaveUnfinished", false, true, "LeaveButton", {}}),
    [](const auto& test) { return std::string(test.param.name); });

// SURRENDER opens a question; PLAY ON goes back to the pause panel with the match
// as it was, and only GIVE UP ends it.
TEST_F(EndPanelTest, SurrenderAsksFirst) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("MenuButton"));
    ASSERT_TRUE(rig.tapButton("SurrenderButton"));
    EXPECT_FALSE(m().matchSettled);
    EXPECT_TRUE(shown("SurrenderConfirm"));
    EXPECT_FALSE(shown("PausePopUp"));
    ASSERT_TRUE(rig.tapButton("CancelSurrenderButton"));
    EXPECT_FALSE(m().matchSettled);
    EXPECT_TRUE(shown("PausePopUp"));
    ASSERT_TRUE(rig.tapButton("SurrenderButton"));
    ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
    EXPECT_TRUE(m().matchSettled);
    EXPECT_TRUE(m().loseImage->activeSelf());
    EXPECT_FALSE(shown("SurrenderConfirm"));
}

}  // namespace
