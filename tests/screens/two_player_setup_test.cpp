// The main menu's way to a game between two players: the setup panel's names, the
// board-turning switch, START and CONTINUE, what the choice leaves for the match
// screen, and the count the statistics panel shows.

#include "screens/two_player_setup.hpp"

#include "match/game_logic.hpp"
#include "screen_fixture.hpp"
#include "screens/statistics_panel.hpp"

namespace {

class TwoPlayerSetupTest : public ScreenTest {
  protected:
    // The menu of a player who answered the consent panel long ago.
    void startAtMenu() {
        ScreenTest::startAtMenu();
        store().PrivacyPolicyDecided = true;
        engine().find("PrivacyPolicyScreen")->setActive(false);
    }
    void openSetup() {
        startAtMenu();
        tap("TwoPlayersButton");
        ASSERT_TRUE(shown("TwoPlayersPopUp"));
    }
    engine::InputField& field(const char* name) {
        return *engine().find(name)->get<engine::InputField>();
    }
    GameLogic* match() { return engine().findComponent<GameLogic>(); }
};

// The first name is the player's own, the second "Player 2"; a name left empty
// takes its default. The computer match stored in the profile stays stored.
TEST_F(TwoPlayerSetupTest, StartOpensAGameBetweenTheTwoNames) {
    PlayerController::playerName = "Ann";
    PlayerController::leftPreviousGame = true;
    openSetup();
    EXPECT_EQ(field("FirstNameInput").text, "Ann");
    EXPECT_EQ(field("SecondNameInput").text, "Player 2");
    EXPECT_FALSE(shown("ContinueTwoButton")) << "no game waits";
    field("FirstNameInput").replaceText("");
    field("SecondNameInput").replaceText("Ben");
    tap("StartTwoButton");
    ASSERT_EQ(engine().sceneName(), "GameScene");
    driver->step(2);
    ASSERT_NE(match(), nullptr);
    EXPECT_TRUE(match()->twoPlayers);
    EXPECT_EQ(TwoPlayerMatch::names[0], "Ann");
    EXPECT_EQ(TwoPlayerMatch::names[1], "Ben");
    EXPECT_TRUE(PlayerController::leftPreviousGame);
    EXPECT_TRUE(TwoPlayerMatch::hasUnfinished()) << "stored from its first moment";
}

TEST_F(TwoPlayerSetupTest, ContinueShowsOnlyWhileAGameWaitsAndResumesIt) {
    TwoPlayerMatch::names = {"Ann", "Ben"};
    TwoPlayerMatch::storeUnfinished(MatchRecord{});
    openSetup();
    ASSERT_TRUE(shown("ContinueTwoButton"));
    tap("ContinueTwoButton");
    EXPECT_EQ(engine().sceneName(), "GameScene");
    EXPECT_TRUE(TwoPlayerMatch::chosen);
}

TEST_F(TwoPlayerSetupTest, TheTurningSwitchIsKeptForTheNextLaunch) {
    openSetup();
    const auto caption = [&] {
        return engine().find("TurnBoardButton")->findChild("Text")->get<engine::TextLabel>()->text;
    };
    EXPECT_EQ(caption(), "TURN BOARD: OFF");
    tap("TurnBoardButton");
    EXPECT_EQ(caption(), "TURN BOARD: ON");
    newProcess();
    TwoPlayerMatch::ensureLoaded();
    EXPECT_TRUE(TwoPlayerMatch::turnBoard);
}

// A match against the computer after a game between two is the computer's again.
TEST_F(TwoPlayerSetupTest, PlayAfterATwoPlayerGameStartsAComputerMatch) {
    TwoPlayerMatch::chosen = true;
    startAtMenu();
    tap("PlayButton");
    tap("EasyButton");
    ASSERT_EQ(engine().sceneName(), "GameScene");
    driver->step(2);
    ASSERT_NE(match(), nullptr);
    EXPECT_FALSE(match()->twoPlayers);
}

TEST_F(TwoPlayerSetupTest, TheStatisticsCountTwoPlayerGames) {
    TwoPlayerMatch::gamesPlayed = 3;
    TwoPlayerMatch::save();
    newProcess();
    startAtMenu();
    tap("StatisticsButton");
    const StatsController* panel = engine().findComponent<StatsController>();
    ASSERT_TRUE(panel && panel->TwoPlayerGames);
    EXPECT_EQ(panel->TwoPlayerGames->text, "3");
}

}  // namespace
