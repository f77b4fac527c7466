// Undo through the button: a whole turn with its reply taken back, the labels of the
// button, the rewarded prompt, and resuming a stored match with hidden pieces.

#include "match_fixture.hpp"
#include "services/ads_controller.hpp"

namespace {

// The human's man jumps (1, 1), (3, 3) and (5, 5) in one chain; the computer's man
// on (7, 7) answers by taking it on (6, 6).
const std::vector<Placed> kChainAndReply = {
    {Side::Human, 0, {0, 0}},    {Side::Human, 1, {6, 0}},    {Side::Computer, 0, {1, 1}},
    {Side::Computer, 1, {3, 3}}, {Side::Computer, 2, {5, 5}}, {Side::Computer, 3, {7, 7}}};

TEST_F(MatchTest, UndoTakesBackTheChainAndTheReply) {
    PlayerController::undoes = 1;
    resume(kChainAndReply);
    const Board start = m().board;
    const MenInfo startMen = m().menInfo;
    const int32_t humanTaken = m().playerStonesTaken;
    const int32_t computerTaken = m().opponentStonesTaken;
    EXPECT_EQ(m().undoText->text, "UNDO");
    EXPECT_EQ(m().undoNText->text, "1");

    play({0, 0}, {2, 2});
    untilHumanTurn();
    ASSERT_EQ(human(0).x, kNone) << "the computer took the chain's piece";
    ASSERT_EQ(m().moveHistory->back().size(), 4u) << "three jumps, and the reply on (6, 6)";

    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    EXPECT_EQ(m().board, start);
    EXPECT_EQ(m().menInfo, startMen);
    EXPECT_EQ(m().playerStonesTaken, humanTaken);
    EXPECT_EQ(m().opponentStonesTaken, computerTaken);
    EXPECT_TRUE(shownComputer(0)->activeSelf());
    EXPECT_EQ(shownComputer(0)->position().xy(), GameLogic::squareCentre({1, 1}));
    EXPECT_EQ(shownHuman(0)->position().xy(), GameLogic::squareCentre({0, 0}));
    EXPECT_TRUE(m().moveHistory->empty());
    EXPECT_TRUE(sent("Undone"));
    EXPECT_EQ(PlayerController::undoes, 0);
    EXPECT_EQ(m().undoText->text, "WATCH");
    EXPECT_EQ(m().undoNText->text, "AD");
    EXPECT_FALSE(m().undoButton->interactable) << "no video is ready";
    // The stored match is the reverted position, without the undone turn.
    EXPECT_EQ(PlayerController::previousGameBoard, start);
    EXPECT_TRUE(PlayerController::prevGameMoveHist.empty());
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    EXPECT_TRUE(glowing({0, 0})) << "the turn starts afresh";
    expectConsistent();
    // And so does the file: a resume after this must not find the undone turn.
    ASSERT_TRUE(PlayerController::LoadPlayer());
    EXPECT_TRUE(PlayerController::prevGameMoveHist.empty());
    EXPECT_EQ(PlayerController::previousGameBoard, start);
}

// A crowning move is taken back to a man with a man's picture.
TEST_F(MatchTest, UndoTurnsACrownedPieceBackIntoAMan) {
    resume({{Side::Human, 0, {4, 6}}, {Side::Human, 1, {0, 0}}, {Side::Computer, 0, {1, 7}}});
    play({4, 6}, {5, 7});
    untilHumanTurn();
    ASSERT_TRUE(human(0).isKing);
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    EXPECT_FALSE(human(0).isKing);
    EXPECT_EQ(human(0).y, 6);
    rig.step();
    EXPECT_EQ(pictureOf(shownHuman(0)), pictureOf(m().playerMan));
    expectConsistent();
}

TEST_F(MatchTest, UndoNeedsAWholeTurnAtRest) {
    PlayerController::playerChoosesBlack = true;
    rig.start();
    const uint8_t credits = PlayerController::undoes;
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    EXPECT_EQ(PlayerController::undoes, credits) << "an empty history uses no credit";
    EXPECT_FALSE(m().undone);
}

// A match left while a chain waited for its next jump holds a group of one human
// jump: there is no reply to take back with it.
TEST_F(MatchTest, AnUnansweredChainIsNotUndone) {
    PlayerController::undoes = 1;
    resume({{Side::Human, 0, {2, 2}}, {Side::Computer, 0, {7, 7}}}, false,
           {{{0, 0, 5, {0, 0}, {2, 2}, false}}});
    const Board before = m().board;
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    EXPECT_EQ(m().board, before);
    EXPECT_EQ(PlayerController::undoes, 1);
}

// Watching a video sets the credits, to one or to two while the first match ever
// is being played; with one ready the button opens the prompt.
TEST_F(MatchTest, TheRewardedPromptRefillsTheCredits) {
    PlayerController::undoes = 0;
    resume(kChainAndReply);
    EXPECT_FALSE(m().undoButton->interactable);
    ScriptedAdMediation& ads = rig.services().ads;
    ads.completeStart();
    rig.step(130);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    for (const auto& [firstMatch, credits] : {std::pair{false, 1}, std::pair{true, 2}}) {
        SCOPED_TRACE(firstMatch ? "first match" : "later match");
        rig.progress().isFirstTimePlaying = firstMatch;
        PlayerController::undoes = 0;
        ads.fireRewardedReady();
        m().UpdateUndo();
        EXPECT_TRUE(m().undoButton->interactable);
        EXPECT_EQ(m().undoText->text, "WATCH");

        ASSERT_TRUE(rig.tapButton("UndoButton"));
        EXPECT_TRUE(m().rewardedPrompt->activeSelf());
        EXPECT_TRUE(m().showingUI);
        ASSERT_TRUE(rig.tapButton("WatchAdButton"));
        ads.fireRewardedShown();
        ads.fireRewardedCompleted();
        ads.fireRewardedDismissed();
        EXPECT_EQ(PlayerController::undoes, credits) << "set, not added";
        EXPECT_EQ(m().undoNText->text, std::to_string(credits));
        EXPECT_TRUE(m().rewardedPrompt->activeSelf()) << "the prompt stays until it is closed";
        ASSERT_TRUE(rig.tapButton("CloseRewardedButton"));
        EXPECT_FALSE(m().showingUI);
        EXPECT_FALSE(m().rewardedPrompt->activeSelf());
    }
}

// The credit a video earns is saved at once: a reload before the next move
// resumes the match with it.
TEST_F(MatchTest, AWatchedVideosCreditOutlivesAReload) {
    PlayerController::undoes = 0;
    resume(kChainAndReply);
    ScriptedAdMediation& ads = rig.services().ads;
    ads.completeStart();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ads.fireRewardedReady();
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    ASSERT_TRUE(rig.tapButton("WatchAdButton"));
    ads.fireRewardedShown();
    ads.fireRewardedCompleted();
    ads.fireRewardedDismissed();
    ASSERT_EQ(PlayerController::undoes, 1);

    ASSERT_TRUE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::undoes, 1);
    rig.continueStoredMatch();
    EXPECT_EQ(m().undoText->text, "UNDO");
    EXPECT_EQ(m().undoNText->text, "1");
    EXPECT_EQ(m().board, positionOf(kChainAndReply, false).board);
}

// The time played reaches the stored match when the app goes to the background,
// not only with the next computer turn.
TEST_F(MatchTest, ThePauseBeforeAReloadKeepsTheTimePlayed) {
    resume(kChainAndReply);
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    rig.step(600);
    const double played = m().record.playedSeconds;
    ASSERT_GT(played, 9.9);
    rig.driver().pause();
    const std::optional<MatchRecord> stored = MatchRecord::load();
    ASSERT_TRUE(stored);
    EXPECT_DOUBLE_EQ(stored->playedSeconds, played);

    ASSERT_TRUE(PlayerController::LoadPlayer());
    rig.continueStoredMatch();
    EXPECT_GE(m().record.playedSeconds, played) << "the resumed match took the record up";
}

// A match that starts with no credits and no video ready: the button wakes when
// a video becomes ready, and sleeps again when a video closes unwatched.
TEST_F(MatchTest, TheUndoButtonFollowsTheVideoWhenOutOfCredits) {
    PlayerController::undoes = 0;
    resume(kChainAndReply);
    ScriptedAdMediation& ads = rig.services().ads;
    ads.completeStart();
    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_FALSE(m().undoButton->interactable);

    ads.fireRewardedReady();
    EXPECT_TRUE(m().undoButton->interactable);
    EXPECT_EQ(m().undoText->text, "WATCH");
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    EXPECT_TRUE(m().rewardedPrompt->activeSelf());

    ASSERT_TRUE(rig.tapButton("WatchAdButton"));
    ads.fireRewardedShown();
    ads.fireRewardedDismissed();
    EXPECT_EQ(PlayerController::undoes, 0);
    EXPECT_FALSE(m().undoButton->interactable) << "no video is ready any more";
}

// Pieces taken before the match was left lie in the piles beside the board, as
// many as the counters say, each above the one taken before it; undoing such a
// capture puts the piece back on its square.
TEST_F(MatchTest, ResumingLaysEarlierCapturesInThePilesAndUndoBringsThemBack) {
    PlayerController::undoes = 1;
    const MoveHistory history = {
        {{0, 0, 5, {2, 2}, {4, 4}, false}, {1, 0, kNone, {6, 6}, {7, 5}, false}}};
    resume({{Side::Human, 0, {4, 4}},
            {Side::Human, 1, {0, 0}},
            {Side::Computer, 0, {7, 5}},
            {Side::Computer, 1, {1, 7}, true}},
           false, history);
    EXPECT_TRUE(m().playerTurn) << "a resumed match goes on with the human";
    EXPECT_EQ(m().opponentStonesTaken, 10);
    EXPECT_EQ(m().playerStonesTaken, 10);
    EXPECT_EQ(m().playerPointText->text, "10");
    const auto pile = [this](int32_t team) {
        std::vector<int> orders;
        for (int32_t s = 0; s < kStonesPerTeam; ++s) {
            const engine::GameObject* shown = m().menList[team][s];
            if (m().menInfo[team][s].x != kNone) continue;
            EXPECT_TRUE(shown->activeSelf()) << "team " << team << " piece " << s;
            const engine::Vec3 at = shown->position();
            // The human's captures lie in the human's area below the board, the
            // computer's above it.
            const bool below = team == m().opponent;
            EXPECT_GE(at.x, m().houseLeftX);
            EXPECT_LE(at.x, m().houseRightX);
            EXPECT_GE(at.y, below ? m().pHouseBotY : m().oHouseBotY);
            EXPECT_LE(at.y, below ? m().pHouseTopY : m().oHouseTopY);
            orders.push_back(shown->get<engine::Sprite>()->order);
        }
        std::sort(orders.begin(), orders.end());
        return orders;
    };
    const std::vector<int> tenDeep = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(pile(m().opponent), tenDeep);
    EXPECT_EQ(pile(m().player), tenDeep);
    EXPECT_EQ(pictureOf(shownComputer(1)), pictureOf(m().opponentKing))
        << "a king resumes as a king";
    EXPECT_FALSE(PlayerController::continuePreviousGame);
    EXPECT_TRUE(sent("Continuing Previous Game"));

    ASSERT_TRUE(rig.stepUntilHumanChooses());
    ASSERT_TRUE(rig.tapButton("UndoButton"));
    rig.step();
    EXPECT_TRUE(shownComputer(5)->activeSelf());
    EXPECT_EQ(shownComputer(5)->position().xy(), GameLogic::squareCentre({3, 3}));
    EXPECT_EQ(computer(5).x, 3);
    EXPECT_EQ(computer(0).x, 6);
    EXPECT_EQ(human(0).x, 2);
    EXPECT_EQ(m().opponentStonesTaken, 9);
    expectConsistent();
}

}  // namespace
