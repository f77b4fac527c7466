// The back key by one rule on every screen: the open panel closes first, then the
// screen goes back to the one before, and only the bare main menu quits. The
// device hears after every frame whether the key would stay in the game.

#include <functional>
#include <string>

#include "match/game_logic.hpp"
#include "screen_fixture.hpp"

namespace {

class BackKeyTest : public ScreenTest {
  protected:
    void answerConsent() {
        store().PrivacyPolicyDecided = true;
        if (engine::GameObject* consent = engine().find("PrivacyPolicyScreen"))
            consent->setActive(false);
        driver->step();
    }
    void pressBack() {
        driver->pressKey(engine::Key::Escape);
        driver->step(2);
    }
    bool canStepBack() const { return headlessDevice().canStepBack; }
};

struct MenuPanel {
    const char* name;
    std::function<void()> before;  // the profile before the menu opens
    const char* opener;            // the button that opens it; null: the menu opens with it
};

TEST_F(BackKeyTest, EachPanelOfTheMenuClosesAndOnlyTheBareMenuQuits) {
    using PC = PlayerController;
    const auto nothing = [] {};
    const MenuPanel panels[] = {
        {"PrivacyPolicyScreen", nothing, nullptr},
        {"FeedbackPrompt",
         [] {
             PC::willGiveFeedback = true;
             PC::feedbackGameCount = 3;
         },
         nullptr},
        {"StatisticsPanel", nothing, "StatisticsButton"},
        {"HelpPopUp", nothing, "HelpButton"},
        {"DifficultyPopUp", nothing, "PlayButton"},
        {"PreviousGameWarning", [] { PC::leftPreviousGame = true; }, "PlayButton"},
    };
    for (const MenuPanel& panel : panels) {
        SCOPED_TRACE(panel.name);
        newProcess();
        headlessDevice().quitRequested = false;
        startAtMenu();
        if (std::string(panel.name) != "PrivacyPolicyScreen") answerConsent();
        panel.before();
        engine().loadScene("MainMenu");
        driver->step(2);
        if (panel.opener != nullptr) tap(panel.opener);
        ASSERT_TRUE(shown(panel.name));
        EXPECT_TRUE(canStepBack());

        pressBack();
        EXPECT_FALSE(shown(panel.name));
        EXPECT_EQ(engine().sceneName(), "MainMenu");
        EXPECT_FALSE(headlessDevice().quitRequested);
        EXPECT_FALSE(canStepBack()) << "the menu is bare now";

        pressBack();
        EXPECT_TRUE(headlessDevice().quitRequested);
    }
}

// Put away unanswered, the consent panel has recorded nothing and asks again; the
// rating prompt, which has no close control, takes the key for "later".
TEST_F(BackKeyTest, TheMenusQuestionsAreLeftOpenOrPutOffNotAnswered) {
    startAtMenu();
    pressBack();
    EXPECT_FALSE(store().PrivacyPolicyDecided);
    EXPECT_EQ(countOf("PrivacyPolicy:Declined"), 0);

    answerConsent();
    PlayerController::willGiveFeedback = true;
    PlayerController::feedbackGameCount = 3;
    engine().loadScene("MainMenu");
    driver->step(2);
    ASSERT_TRUE(shown("FeedbackPrompt"));
    pressBack();
    EXPECT_TRUE(PlayerController::willGiveFeedback) << "it asks again after more wins";
    EXPECT_EQ(PlayerController::feedbackGameCount, 0u);
    EXPECT_TRUE(headlessDevice().lastUrl.empty()) << "no store page";
}

TEST_F(BackKeyTest, EveryOtherScreenGoesBackToTheMenu) {
    for (const char* scene : {"Settings", "Store", "DailyReward", "ProfileSetup", "GameScene"}) {
        SCOPED_TRACE(scene);
        newProcess();
        headlessDevice().quitRequested = false;
        startAtMenu();
        answerConsent();
        engine().loadScene(scene);
        driver->step(2);
        ASSERT_EQ(engine().sceneName(), scene);
        if (GameLogic* match = engine().findComponent<GameLogic>()) {
            ASSERT_TRUE(driver->stepUntil(
                [match] { return match->playerTurn && !match->movingStone; }, 20 * kOneSecond));
        }
        EXPECT_TRUE(canStepBack());

        pressBack();
        ASSERT_TRUE(driver->stepUntil([&] { return engine().sceneName() == "MainMenu"; }, 5));
        driver->step();
        EXPECT_FALSE(headlessDevice().quitRequested);
        EXPECT_FALSE(canStepBack());
    }
}

TEST_F(BackKeyTest, TheSettingsPopUpsCloseBeforeTheScreenGoes) {
    startAtMenu();
    answerConsent();
    engine().loadScene("Settings");
    driver->step(2);
    for (const auto& [opener, popUp] : {std::pair{"MatchOptionsButton", "MatchOptionsPopUp"},
                                        std::pair{"StatisticsButton", "StatisticsPanel"}}) {
        tap(opener);
        ASSERT_TRUE(shown(popUp));
        pressBack();
        EXPECT_FALSE(shown(popUp));
        EXPECT_EQ(engine().sceneName(), "Settings");
    }
    pressBack();
    EXPECT_EQ(engine().sceneName(), "MainMenu");
}

}  // namespace
