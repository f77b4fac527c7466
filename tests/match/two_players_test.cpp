// Two people on one phone: both sides moved by taps under the rules, an undo of one
// turn that costs nothing, the game kept in a file of its own and resumed from it,
// its ends with the winner named and counted, and the computer match the profile
// stores left exactly as it was.

#include <functional>

#include "match/match_hint.hpp"
#include "match/two_player_match.hpp"
#include "match_fixture.hpp"
#include "platform/device.hpp"
#include "platform/storage.hpp"
#include "rules/pdn_game.hpp"

namespace {

constexpr int32_t kBottom = 0;  // white, at the bottom, in every game here
constexpr int32_t kTop = 1;

std::vector<uint8_t> bytesOf(const std::string& name) {
    const std::string path = storage::join(storage::folder(), name);
    return storage::readAll(path).value_or(std::vector<uint8_t>{});
}

class TwoPlayersTest : public MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        TwoPlayerMatch::names = {"Ann", "Ben"};
        TwoPlayerMatch::chosen = true;
    }

    // A new game from the starting position: the bottom plays white, so the top
    // (black) moves first.
    void startNew() {
        PlayerController::stoneChoice = 0;
        rig.start();
    }

    // A game stored from `pieces` (bottom as the human's side of positionOf, white),
    // `first` to move, and resumed.
    void resumeFrom(const std::vector<Placed>& pieces, int32_t first) {
        MatchRecord stored;
        stored.begin(positionOf(pieces, false), kBottom, first, 0);
        TwoPlayerMatch::storeUnfinished(stored);
        TwoPlayerMatch::resume = true;
        rig.start();
    }

    int32_t sideToMove() { return m().playerTurn ? kBottom : m().opponentTurn ? kTop : kNoTeam; }
    std::string winnerTitle() {
        return m().winImage->findChild("Title")->get<engine::TextLabel>()->text;
    }
};

TEST_F(TwoPlayersTest, BothSidesMoveByTapsInTurn) {
    startNew();
    EXPECT_EQ(m().playerName->text, "Ann");
    EXPECT_EQ(m().opponentName->text, "Ben");
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(sideToMove(), kTop) << "black moves first";

    // A tap on the waiting side's piece selects nothing.
    rig.tapSquare({0, 2});
    rig.tapSquare({1, 3});
    EXPECT_EQ(m().board[0][2].team, kBottom);
    EXPECT_EQ(sideToMove(), kTop);

    play({1, 5}, {0, 4});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(sideToMove(), kBottom);
    EXPECT_EQ(m().board[0][4].team, kTop);
    play({2, 2}, {3, 3});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(sideToMove(), kTop);
    EXPECT_EQ(m().board[3][3].team, kBottom);
    ASSERT_EQ(m().record.turns.size(), 2u);
    expectConsistent();
    EXPECT_TRUE(sent("TwoPlayersGameStarted"));
    ASSERT_NE(m().hint, nullptr);
    ASSERT_NE(m().hint->hintButton, nullptr);
    EXPECT_FALSE(m().hint->hintButton->gameObject()->activeInHierarchy())
        << "the hint is the computer match's alone";
}

// The top side's men go down the board and are crowned on its bottom row; a capture
// of the top counts as a piece of the bottom's taken.
TEST_F(TwoPlayersTest, TheTopSideCapturesAndIsCrownedGoingDown) {
    resumeFrom({{Side::Human, 0, {4, 0}},
                {Side::Human, 1, {7, 1}},
                {Side::Human, 2, {6, 4}},
                {Side::Computer, 0, {1, 1}},
                {Side::Computer, 1, {5, 5}}},
               kTop);
    const int32_t takenBefore = m().playerStonesTaken;
    play({5, 5}, {7, 3});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(m().playerStonesTaken, takenBefore + 1);
    EXPECT_EQ(m().menInfo[kBottom][2].x, kNone);
    play({4, 0}, {5, 1});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    play({1, 1}, {0, 0});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_TRUE(m().menInfo[kTop][0].isKing);
    EXPECT_EQ(pictureOf(m().menList[kTop][0]), pictureOf(m().opponentKing));
    expectConsistent();
}

// With the option on, the top side's turns are played on a board turned half round,
// its bar at the foot of the screen; without it the board never turns.
TEST_F(TwoPlayersTest, TheBoardTurnsToTheSideToMoveWhenAsked) {
    for (bool turning : {true, false}) {
        SCOPED_TRACE(turning ? "turning" : "still");
        TwoPlayerMatch::turnBoard = turning;
        startNew();
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        EXPECT_EQ(m().cam->halfTurned, turning) << "the top moves first";
        EXPECT_EQ(m().playerName->text, turning ? "Ben" : "Ann");
        EXPECT_TRUE(m().playerTurnText->activeSelf() == turning);
        play({1, 5}, {0, 4});
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        EXPECT_EQ(m().board[0][4].team, kTop) << "the taps found their squares";
        EXPECT_FALSE(m().cam->halfTurned);
        EXPECT_EQ(m().playerName->text, "Ann");
        EXPECT_TRUE(m().playerTurnText->activeSelf());
        play({2, 2}, {1, 3});
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        EXPECT_EQ(m().cam->halfTurned, turning);
        play({0, 4}, {2, 2});
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        EXPECT_EQ(m().playerStonesTaken, 1) << "the top took a piece of the bottom";
        EXPECT_EQ(m().opponentPointsText->text, "1") << "shown in the top side's bar";
        m().SaveAndChangeToMenuScene();
        rig.step(5);
    }
}

TEST_F(TwoPlayersTest, UndoTakesBackOneTurnForNothing) {
    PlayerController::undoes = 0;
    startNew();
    EXPECT_EQ(m().undoText->text, "UNDO");
    EXPECT_TRUE(m().undoButton->interactable);
    const Board start = m().board;
    play({1, 5}, {0, 4});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    const Board afterTop = m().board;
    play({2, 2}, {3, 3});
    ASSERT_TRUE(rig.stepUntilHumanChooses());

    ASSERT_TRUE(rig.tapButton("UndoButton"));
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(m().board, afterTop);
    EXPECT_EQ(sideToMove(), kBottom) << "the side whose turn went back plays it again";
    EXPECT_FALSE(m().rewardedPrompt->activeSelf());
    EXPECT_EQ(PlayerController::undoes, 0);

    ASSERT_TRUE(rig.tapButton("UndoButton"));
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(m().board, start);
    EXPECT_EQ(sideToMove(), kTop);
    EXPECT_TRUE(m().record.turns.empty());
    EXPECT_TRUE(sent("TwoPlayersUndone"));
    ASSERT_TRUE(TwoPlayerMatch::unfinished());
    EXPECT_TRUE(TwoPlayerMatch::unfinished()->turns.empty()) << "the stored game is undone too";
    expectConsistent();
}

// The profile's stored computer match, its record and the profile file stay byte for
// byte what they were through a whole two-player game and its leaving.
TEST_F(TwoPlayersTest, TheStoredComputerMatchIsUntouched) {
    TwoPlayerMatch::chosen = false;
    PlayerController::stoneChoice = 0;  // as the two-player game below has it
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses(4000));
    m().SaveAndChangeToMenuScene();
    rig.step(5);
    TwoPlayerMatch::chosen = true;
    ASSERT_TRUE(PlayerController::LoadPlayer());
    ASSERT_TRUE(PlayerController::leftPreviousGame);
    const std::vector<uint8_t> profile = bytesOf("/playerV1.dat");
    const std::vector<uint8_t> computerRecord = bytesOf(MatchRecord::kFileName);
    const Board computerBoard = PlayerController::previousGameBoard;
    const MoveHistory computerHistory = PlayerController::prevGameMoveHist;
    const uint8_t undoes = PlayerController::undoes;
    ASSERT_FALSE(profile.empty());
    ASSERT_FALSE(computerRecord.empty());

    startNew();
    play({1, 5}, {0, 4});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    play({1, 5}, {2, 4});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    m().SaveAndChangeToMenuScene();
    rig.step(5);

    EXPECT_EQ(bytesOf("/playerV1.dat"), profile);
    EXPECT_EQ(bytesOf(MatchRecord::kFileName), computerRecord);
    EXPECT_EQ(PlayerController::previousGameBoard, computerBoard);
    EXPECT_EQ(PlayerController::prevGameMoveHist, computerHistory);
    EXPECT_EQ(PlayerController::undoes, undoes);
    EXPECT_TRUE(PlayerController::leftPreviousGame);
    EXPECT_TRUE(sent("TwoPlayersLeaveGame"));
}

TEST_F(TwoPlayersTest, ALeftGameIsResumedFromItsOwnFile) {
    startNew();
    play({1, 5}, {0, 4});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    play({2, 2}, {3, 3});
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    const Board left = m().board;
    m().SaveAndChangeToMenuScene();
    rig.step(5);

    // As a later launch finds it: nothing in memory.
    TwoPlayerMatch::reset();
    ASSERT_TRUE(TwoPlayerMatch::hasUnfinished()) << "read back from the file";
    EXPECT_EQ(TwoPlayerMatch::names[1], "Ben");
    TwoPlayerMatch::chosen = true;
    TwoPlayerMatch::resume = true;
    rig.start();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(m().board, left);
    EXPECT_EQ(sideToMove(), kTop) << "the top moves after the bottom's turn";
    EXPECT_EQ(m().opponentName->text, "Ben");
    EXPECT_EQ(m().moveHistory->size(), 2u) << "both turns can be taken back";
    EXPECT_TRUE(sent("TwoPlayersGameContinued"));
    expectConsistent();
}

// A stored game that breaks the rules resumes nothing, and costs nothing else of
// the file: the count stays.
TEST_F(TwoPlayersTest, AForgedGameStartsAfreshAndKeepsTheCount) {
    TwoPlayerMatch::gamesPlayed = 4;
    MatchRecord forged;
    forged.begin(startingPosition({kBottom, kTop}), kBottom, kTop, 0);
    forged.turns.push_back({Move{kTop, 8, kNone, {7, 5}, {7, 3}, false}});
    TwoPlayerMatch::storeUnfinished(forged);
    TwoPlayerMatch::resume = true;
    startNew();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(m().board, startingPosition({kBottom, kTop}).board);
    EXPECT_TRUE(m().record.turns.empty());
    TwoPlayerMatch::reset();
    TwoPlayerMatch::ensureLoaded();
    EXPECT_EQ(TwoPlayerMatch::gamesPlayed, 4u);
}

// Two men far apart, free to move: a game any side can give up or agree to draw.
const std::vector<Placed> kOpenGame = {{Side::Human, 0, {1, 1}}, {Side::Computer, 0, {6, 6}}};

enum class Finish { Nothing, Move, Surrender, AgreeDraw };

struct Ending {
    const char* name;
    std::vector<Placed> pieces;
    int32_t first;
    Finish finish;
    CellCoord from, to;  // of Finish::Move
    const char* title;   // the winner's; empty for a draw
    const char* reason;
    const char* pdnResult;  // White is the bottom side
};

void PrintTo(const Ending& e, std::ostream* out) {
    *out << e.name;
}

class TwoPlayerEndingTest : public TwoPlayersTest, public ::testing::WithParamInterface<Ending> {};

}  // namespace

// The panel names the winner and why, earns no experience, and the game is counted
// and no longer stored.
TEST_P(TwoPlayerEndingTest, NamesTheWinnerAndCountsTheGame) {
    const Ending& e = GetParam();
    resumeFrom(e.pieces, e.first);
    switch (e.finish) {
        case Finish::Nothing:
            break;
        case Finish::Move:
            play(e.from, e.to);
            break;
        case Finish::Surrender:
            ASSERT_TRUE(rig.stepUntilHumanChooses());
            ASSERT_TRUE(rig.tapButton("MenuButton"));
            ASSERT_TRUE(rig.tapButton("SurrenderButton"));
            ASSERT_TRUE(rig.tapButton("ConfirmSurrenderButton"));
            break;
        case Finish::AgreeDraw:
            ASSERT_TRUE(rig.stepUntilHumanChooses());
            ASSERT_TRUE(rig.tapButton("MenuButton"));
            ASSERT_TRUE(rig.tapButton("OfferTieButton"));
            EXPECT_EQ(m().drawOfferMessage->text, "Ben offers a draw.\nAnn, do you accept?");
            ASSERT_TRUE(rig.tapButton("AcceptTieButton"));
            break;
    }
    ASSERT_TRUE(rig.stepUntil([this] { return m().matchSettled && !m().gameEnd; }, 600));
    const bool drawn = std::string(e.title).empty();
    EXPECT_EQ(m().tieImage->activeSelf(), drawn);
    EXPECT_EQ(m().winImage->activeSelf(), !drawn);
    EXPECT_FALSE(m().loseImage->activeSelf());
    if (!drawn) {
        EXPECT_EQ(winnerTitle(), e.title);
    }
    EXPECT_EQ(m().resultReasonText->text, e.reason);
    EXPECT_FALSE(m().ExpEarnedText->gameObject()->activeSelf());
    EXPECT_EQ(rig.progress().CurrentExp, 0);
    EXPECT_EQ(rig.progress().TotalStats[0], 0) << "the computer match's statistics stay";
    EXPECT_EQ(TwoPlayerMatch::gamesPlayed, 1u);
    EXPECT_FALSE(TwoPlayerMatch::hasUnfinished());
    // MOVES and COPY: the game written with both players' names and its result.
    headlessDevice().clipboard.clear();
    ASSERT_TRUE(rig.tapButton("EndMovesButton"));
    ASSERT_TRUE(rig.tapButton("CopyButton"));
    const PdnGame copied = readPdn(headlessDevice().clipboard);
    EXPECT_EQ(copied.white, "Ann");
    EXPECT_EQ(copied.black, "Ben");
    EXPECT_EQ(copied.result, e.pdnResult);
    TwoPlayerMatch::reset();
    EXPECT_EQ((TwoPlayerMatch::ensureLoaded(), TwoPlayerMatch::gamesPlayed), 1u) << "in the file";
}

INSTANTIATE_TEST_SUITE_P(
    TwoPlayers, TwoPlayerEndingTest,
    ::testing::Values(Ending{"BottomBlocked",
                             kHumanWalledIn,
                             kBottom,
                             Finish::Nothing,
                             {},
                             {},
                             "Ben WINS!",
                             "Ann has no moves left",
                             "0-1"},
                      Ending{"TopBlocked",
                             kComputerWalledIn,
                             kBottom,
                             Finish::Move,
                             {6, 0},
                             {7, 1},
                             "Ann WINS!",
                             "Ben has no moves left",
                             "1-0"},
                      Ending{"LastPieceTaken",
                             {{Side::Human, 0, {2, 0}}, {Side::Computer, 0, {3, 1}}},
                             kBottom,
                             Finish::Move,
                             {2, 0},
                             {4, 2},
                             "Ann WINS!",
                             "Ben has no pieces left",
                             "1-0"},
                      Ending{"TopSurrenders",
                             kOpenGame,
                             kTop,
                             Finish::Surrender,
                             {},
                             {},
                             "Ann WINS!",
                             "Ben surrendered",
                             "1-0"},
                      Ending{"DrawAgreed",
                             kOpenGame,
                             kTop,
                             Finish::AgreeDraw,
                             {},
                             {},
                             "",
                             "Both sides agreed to a draw",
                             "1/2-1/2"}),
    [](const ::testing::TestParamInfo<Ending>& c) { return std::string(c.param.name); });
