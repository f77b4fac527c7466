// The end panel after the result: its summary of the match, putting it aside to
// see the final board and bringing it back, PLAY AGAIN through the same advert as
// CONTINUE, and SURRENDER asking first.

#include "match/game_scene.hpp"
#include "match/match_record.hpp"
#include "match_fixture.hpp"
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
};

// The summary counts the turns of the record, all the pieces taken, and the time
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
    EXPECT_FALSE(shown("DrawReasonText")) << "only a draw says why";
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
