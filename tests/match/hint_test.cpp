// HINT beside UNDO: the search's move for the player shown on the board until the
// player moves, its count of its own, the video that gives another, and a match that
// plays the same computer moves with hints as without.

#include <filesystem>
#include <fstream>

#include "match/match_hint.hpp"
#include "match_fixture.hpp"
#include "profile/hint_credits.hpp"
#include "rules/turns.hpp"
#include "services/ads_controller.hpp"

namespace {

// The human's man on (0, 0) must jump (1, 1), (3, 3) and (5, 5) in one chain, landing
// on (2, 2), (4, 4) and (6, 6); the man on (6, 0) has only steps.
const std::vector<Placed> kForcedChain = {{Side::Human, 0, {0, 0}},    {Side::Human, 1, {6, 0}},
                                          {Side::Computer, 0, {1, 1}}, {Side::Computer, 1, {3, 3}},
                                          {Side::Computer, 2, {5, 5}}, {Side::Computer, 3, {7, 7}}};

class HintTest : public MatchTest {
  protected:
    MatchHint& hint() { return *m().hint; }
    bool tapHint() {
        if (!rig.tapButton("HintButton")) return false;
        rig.step();
        return true;
    }
    // Plays a whole turn by taps: its piece, then every square it lands on.
    void playTurn(const Turn& turn) {
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        rig.tapSquare(turn.front().origin);
        for (const Move& move : turn) {
            ASSERT_TRUE(rig.stepUntilHumanChooses());
            rig.tapSquare(move.destination);
        }
    }
    bool outOfHintsShown() {
        return hint().videoIcon->activeSelf() && !hint().hintNText->gameObject()->activeSelf();
    }
    int32_t sentTimes(const std::string& name) {
        const auto names = designEvents();
        return static_cast<int32_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(HintTest, TheHintShowsThePieceAndEveryLandingUntilThePlayerMoves) {
    for (const bool humanBlack : {false, true}) {
        SCOPED_TRACE(humanBlack ? "playing black" : "playing white");
        PlayerController::undoes = 1;
        HintCredits::startMatch();
        resume(kForcedChain, humanBlack);
        ASSERT_TRUE(rig.stepUntilHumanChooses());
        EXPECT_EQ(HintCredits::hints, 1) << "a match has one hint";
        EXPECT_EQ(hint().hintNText->text, "1");

        ASSERT_TRUE(tapHint());
        EXPECT_EQ(hint().hintedPiece(), (CellCoord{0, 0}));
        EXPECT_EQ(hint().hintedLandings(), (std::vector<CellCoord>{{2, 2}, {4, 4}, {6, 6}}));
        EXPECT_TRUE(hint().showing());
        EXPECT_EQ(HintCredits::hints, 0);
        EXPECT_EQ(sentTimes("Hint Used"), humanBlack ? 2 : 1);
        EXPECT_TRUE(outOfHintsShown());
        EXPECT_EQ(PlayerController::undoes, 1) << "a hint is no undo";
        const MenInfo before = m().menInfo;

        // The hint is only shown: nothing moved, and a second tap spends nothing.
        HintCredits::hints = 1;
        ASSERT_TRUE(tapHint());
        EXPECT_EQ(HintCredits::hints, 1);
        EXPECT_EQ(m().menInfo, before);

        // It goes as the piece sets off.
        rig.tapSquare({0, 0});
        EXPECT_TRUE(hint().showing()) << "choosing the piece is not moving it";
        rig.tapSquare({2, 2});
        EXPECT_TRUE(m().movingStone);
        EXPECT_FALSE(hint().showing());
        EXPECT_EQ(hint().hintedLandings(), std::vector<CellCoord>{});
        untilHumanTurn();
        expectConsistent();
    }
}

// The count is the hint's own and outlives a reload; a new match has one again.
TEST_F(HintTest, TheCountIsKeptInAFileOfItsOwn) {
    resume(kForcedChain);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(tapHint());
    ASSERT_EQ(HintCredits::hints, 0);
    HintCredits::hints = 1;
    HintCredits::Load();
    EXPECT_EQ(HintCredits::hints, 0) << "the spent hint was written at once";

    rig.continueStoredMatch();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_EQ(HintCredits::hints, 0) << "a resumed match keeps its count";
    EXPECT_TRUE(outOfHintsShown());

    PlayerController::continuePreviousGame = false;
    rig.start();
    EXPECT_EQ(HintCredits::hints, 1) << "a new match has its hint";
}

TEST_F(HintTest, ADamagedCountFileGivesTheMatchsOneHint) {
    for (const char* contents : {"{\"version\":1,\"hints\":200}", "{\"hints\":0}", "not json"}) {
        SCOPED_TRACE(contents);
        std::ofstream(HintCredits::filePath(), std::ios::trunc) << contents;
        HintCredits::hints = 0;
        EXPECT_FALSE(HintCredits::Load());
        EXPECT_EQ(HintCredits::hints, HintCredits::kPerMatch);
        EXPECT_FALSE(std::filesystem::exists(HintCredits::filePath())) << "it is kept aside";
    }
}

TEST_F(HintTest, OutOfHintsTheVideoGivesAnother) {
    PlayerController::undoes = 1;
    resume(kForcedChain);
    ScriptedAdMediation& ads = rig.services().ads;
    ads.completeStart();
    rig.step(130);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    HintCredits::hints = 0;
    hint().UpdateHint();
    EXPECT_FALSE(hint().hintButton->interactable) << "no video is ready";
    ads.fireRewardedReady();
    EXPECT_TRUE(hint().hintButton->interactable) << "it follows the video's readiness";

    ASSERT_TRUE(tapHint());
    EXPECT_TRUE(hint().hintPrompt->activeSelf());
    EXPECT_TRUE(m().showingUI);
    EXPECT_FALSE(hint().showing());
    ASSERT_TRUE(rig.tapButton("WatchHintAdButton"));
    ads.fireRewardedShown();
    ads.fireRewardedCompleted();
    ads.fireRewardedDismissed();
    EXPECT_EQ(HintCredits::hints, 1);
    EXPECT_EQ(sentTimes("Hint Bought"), 1);
    EXPECT_EQ(PlayerController::undoes, 1) << "the undo credits are untouched";
    EXPECT_FALSE(outOfHintsShown());
    EXPECT_EQ(hint().hintNText->text, "1");
    HintCredits::hints = 0;
    HintCredits::Load();
    EXPECT_EQ(HintCredits::hints, 1) << "the bought hint was written at once";

    ASSERT_TRUE(rig.tapButton("CloseHintPromptButton"));
    EXPECT_FALSE(m().showingUI);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(tapHint());
    EXPECT_TRUE(hint().showing());
}

// Undo takes the position back: the hint of the later position goes with it.
TEST_F(HintTest, AnUndoTakesTheHintAway) {
    PlayerController::undoes = 1;
    resume(kForcedChain);
    play({0, 0}, {2, 2});
    untilHumanTurn();
    ASSERT_TRUE(tapHint());
    ASSERT_TRUE(hint().showing());
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    ASSERT_EQ(PlayerController::undoes, 0) << "the turn was taken back";
    EXPECT_FALSE(hint().showing());
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_FALSE(hint().showing()) << "a new hint needs a new tap";
}

// The computer's moves of a seeded match, the human playing the first legal turn each
// time, asking for a hint before every turn or never.
std::vector<Move> computerMoves(bool askHints) {
    debuglog::setQuiet(true);
    MatchHarness::Options options;
    options.seed = 11;
    MatchHarness rig(options);
    PlayerController::playerChoosesBlack = false;
    rig.start();
    std::vector<Move> moves;
    GameLogic& m = rig.match();
    m.moveApplied = [&](const Move& move) {
        if (move.team == m.opponent) moves.push_back(move);
    };
    for (int turn = 0; turn < 8 && !m.matchSettled; ++turn) {
        if (!rig.stepUntilHumanChooses(4000)) break;
        if (askHints) {
            HintCredits::hints = 1;
            m.hint->UpdateHint();
            rig.tapButton("HintButton");
            rig.step();
            EXPECT_TRUE(m.hint->showing());
        }
        const std::vector<Turn> turns = legalTurns(m.board, m.menInfo, m.sides(), m.player);
        if (turns.empty()) break;
        rig.tapSquare(turns.front().front().origin);
        for (const Move& move : turns.front()) {
            rig.stepUntilHumanChooses();
            rig.tapSquare(move.destination);
        }
    }
    rig.stepUntil([&] { return m.playerTurn && !m.movingStone; }, 4000);
    return moves;
}

TEST(HintDraws, ASeededMatchPlaysTheSameWithHintsAsWithout) {
    const std::vector<Move> without = computerMoves(false);
    ASSERT_GE(without.size(), 8u);
    EXPECT_EQ(computerMoves(true), without);
}

}  // namespace
