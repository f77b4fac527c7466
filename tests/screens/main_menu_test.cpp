// The main menu driven through its buttons: the new-match and resume paths,
// the tier rule of the difficulty choice, the colour draw, the rating prompt,
// the level bar, the back key and the ways to the other screens.

#include <gmock/gmock.h>

#include "screen_fixture.hpp"
#include "screens/main_menu_controller.hpp"
#include "screens/player_name.hpp"
#include "screens/statistics_panel.hpp"
#include "screens/web_addresses.hpp"
#include "services/audio_manager.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class MainMenuTest : public ScreenTest {
  protected:
    // The menu of a player who has answered the consent panel long ago.
    void startAtMenu() {
        // Calls the base version that this one hides, then answers the consent: the flag keeps the
        // panel away when the menu loads again, and hiding the object clears the one already open,
        // which would otherwise stand over the menu. The panel must exist in the scene, as the
        // result of find is used unchecked.
        ScreenTest::startAtMenu();
        store().PrivacyPolicyDecided = true;
        engine().find("PrivacyPolicyScreen")->setActive(false);
    }
    MainMenuController& menu() { return *engine().findComponent<MainMenuController>(); }
    // The profile as the next launch reads it.
    void reloadProfile() {
        // Defaults first, so a value still in memory cannot pass for one read from storage.
        PlayerController::assignDefaults();
        ASSERT_TRUE(PlayerController::LoadPlayer());
    }
    // The menu decides on prompts, level bar, reminders and music as it opens, so tests change the
    // profile and then call this to see the effect.
    void restartMenu() {
        engine().loadScene("MainMenu");
        driver->step(2);
    }
};

TEST_F(MainMenuTest, WithAStoredMatchPlayWarnsAndResumeKeepsTheOpponent) {
    PlayerController::leftPreviousGame = true;
    PlayerController::previousGamePlayerChoseBlack = true;
    startAtMenu();
    // Noted after the menu has opened, so the comparison below shows that resuming keeps this
    // opponent and draws no new one.
    const auto opponent = PlayerController::opponentName;
    tap("PlayButton");
    EXPECT_TRUE(shown("PreviousGameWarning"));
    EXPECT_FALSE(shown("NewGameContent"));
    EXPECT_FALSE(shown("DifficultyPopUp"));

    tap("ContinueButton");
    EXPECT_EQ(engine().sceneName(), "GameScene");
    EXPECT_TRUE(PlayerController::continuePreviousGame);
    EXPECT_TRUE(PlayerController::playerChoosesBlack);
    EXPECT_EQ(PlayerController::opponentName, opponent);
    EXPECT_EQ(countOf("Give Up Previous Game"), 0);
}

TEST_F(MainMenuTest, GivingUpTheStoredMatchStartsANewOneAtTheCurrentDifficulty) {
    PlayerController::leftPreviousGame = true;
    // Set against the expected result, so the test passes only if giving up clears the flag
    // itself.
    PlayerController::continuePreviousGame = true;
    startAtMenu();
    store().Difficulty = 5;
    tap("PlayButton");
    tap("GiveUpButton");
    EXPECT_EQ(engine().sceneName(), "GameScene");
    EXPECT_FALSE(PlayerController::leftPreviousGame);
    EXPECT_FALSE(PlayerController::continuePreviousGame);
    EXPECT_EQ(countOf("Give Up Previous Game"), 1);
    // Giving up goes straight to the match without the difficulty panel, so the level set above
    // must come through unchanged.
    EXPECT_EQ(store().Difficulty, 5);
    EXPECT_TRUE(PlayerController::opponentName.has_value());
}

TEST_F(MainMenuTest, ClosingTheWarningBringsTheNewMatchPanelBack) {
    PlayerController::leftPreviousGame = true;
    startAtMenu();
    tap("PlayButton");
    tap("CloseButton");
    EXPECT_TRUE(shown("NewGameContent"));
    EXPECT_FALSE(shown("PreviousGameWarning"));
    EXPECT_EQ(engine().sceneName(), "MainMenu");
}

// Sentinel counters show whether SetMinMaxThresholds ran: it draws them from
// small table rows, never 99.
TEST_F(MainMenuTest, DifficultyChoiceFollowsTheTierRule) {
    struct Case {
        const char* button;
        int32_t chosen;
        Difficulty tierBefore;
        int32_t levelBefore;
        bool firstTimePlaying;
        Difficulty tierAfter;
        int32_t levelAfter;
        bool thresholdsRedrawn;
    };
    // Picking the tier already in force keeps the level reached: Easy at level 3 stays at 3,
    // though the button stands for 1. Another tier takes the button's level, so Easy 3 becomes
    // Medium 4, and redraws the win and loss thresholds. In the last row the player is new: the
    // level moves from 2 to 9 but the thresholds stay.
    const Case cases[] = {
        {"EasyButton", 1, Difficulty::Easy, 3, false, Difficulty::Easy, 3, false},
        {"ExpertButton", 11, Difficulty::Expert, 11, false, Difficulty::Expert, 11, false},
        {"MediumButton", 4, Difficulty::Easy, 3, false, Difficulty::Medium, 4, true},
        {"HardButton", 9, Difficulty::Expert, 11, false, Difficulty::Hard, 9, true},
        {"HardButton", 9, Difficulty::Easy, 2, true, Difficulty::Hard, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from level " + std::to_string(c.levelBefore));
        newProcess();
        startAtMenu();
        store().CurrentDifficulty = c.tierBefore;
        store().Difficulty = c.levelBefore;
        store().isFirstTimePlaying = c.firstTimePlaying;
        store().DifficultyWin = store().DifficultyLost = 99;
        tap("PlayButton");
        ASSERT_TRUE(shown("DifficultyPopUp"));
        tap(c.button);
        // The event carries the button's level even when the stored level is kept, so the first
        // row reports 1 while Difficulty stays 3.
        EXPECT_EQ(countOf("Difficulty_Selected:" + std::to_string(c.chosen)), 1);
        EXPECT_EQ(store().CurrentDifficulty, c.tierAfter);
        EXPECT_EQ(store().Difficulty, c.levelAfter);
        EXPECT_EQ(store().DifficultyWin != 99 && store().DifficultyLost != 99, c.thresholdsRedrawn);
        EXPECT_EQ(engine().sceneName(), "GameScene");
    }
}

TEST_F(MainMenuTest, StoneChoicePicksThePlayersColour) {
    struct Case {
        uint8_t stoneChoice;
        float draw;  // the engine's random value, used only for the random choice
        bool before;
        bool black;
    };
    // 0 gives the player white and 1 black. For 2 a draw below 0.5 gives black, and 0.5 itself
    // already gives white. An unknown choice such as 7 leaves the colour as it was, hence its two
    // rows. In the other rows "before" is the opposite of the result, so a branch that wrote
    // nothing would fail.
    const Case cases[] = {{0, 0, true, false},       {1, 0.9f, false, true}, {2, 0.0f, false, true},
                          {2, 0.4999f, false, true}, {2, 0.5f, true, false}, {2, 1.0f, true, false},
                          {7, 0.0f, true, true},     {7, 0.0f, false, false}};
    startAtMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << int(c.stoneChoice) << " draw " << c.draw);
        ScriptedRandom engineRandom({c.draw});
        // The engine keeps a pointer to an object that lives for one turn of the loop, so it must
        // be taken back with nullptr before the turn ends. EXPECT does not leave the test on
        // failure, so that line is reached even then.
        engine().setRandom(&engineRandom);
        PlayerController::stoneChoice = c.stoneChoice;
        PlayerController::playerChoosesBlack = c.before;
        menu().StartNewGame();
        EXPECT_EQ(PlayerController::playerChoosesBlack, c.black);
        // Only the random choice may use up a draw; the fixed and unknown choices must leave the
        // sequence untouched.
        EXPECT_EQ(engineRandom.used(), c.stoneChoice == 2 ? 1u : 0u);
        engine().setRandom(nullptr);
    }
}

TEST_F(MainMenuTest, RatingPromptShowsAfterThreeWonMatches) {
    struct Case {
        bool willGiveFeedback;
        uint32_t count;
        bool shown;
    };
    for (const Case& c :
         {Case{true, 2, false}, Case{true, 3, true}, Case{false, 3, false}, Case{true, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.willGiveFeedback << " " << c.count);
        newProcess();
        startAtMenu();
        // Both conditions have to hold: two wins are too few, and three wins do not bring the
        // prompt to a player who no longer wants to be asked. The values are set after the first
        // opening, and the restart then judges them.
        PlayerController::willGiveFeedback = c.willGiveFeedback;
        PlayerController::feedbackGameCount = c.count;
        restartMenu();
        EXPECT_EQ(shown("FeedbackPrompt"), c.shown);
    }
}

TEST_F(MainMenuTest, RatingAnswersSaveAndSendTheCrossedEvents) {
    struct Case {
        const char* button;
        const char* event;
        bool willGiveFeedback;
        bool opensStore;
    };
    // Each answer resets the win count, but only "later" leaves willGiveFeedback on, and only
    // "rate now" opens the store page. The event names are pinned as they are sent, so read the
    // player's answer from the button and the flag.
    const Case cases[] = {{"RateNowButton", "GiveFeedbackNow", false, true},
                          {"LaterButton", "NeverGiveFeedback", true, false},
                          {"NeverButton", "GiveFeedbackLater", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        newProcess();
        startAtMenu();
        // Emptied for each case, or the address opened by the "rate now" row would still be there
        // when the next rows expect none.
        headlessDevice().lastUrl.clear();
        PlayerController::willGiveFeedback = true;
        PlayerController::feedbackGameCount = 3;
        restartMenu();
        tap(c.button);
        EXPECT_FALSE(shown("FeedbackPrompt"));
        EXPECT_EQ(countOf(c.event), 1);
        EXPECT_EQ(headlessDevice().lastUrl, c.opensStore ? webaddress::storePage() : "");
        // Reading the profile back shows that the answer was saved at the tap and not merely held
        // in memory.
        reloadProfile();
        EXPECT_EQ(PlayerController::feedbackGameCount, 0u);
        EXPECT_EQ(PlayerController::willGiveFeedback, c.willGiveFeedback);

        // Three more won matches bring the prompt back only after "later".
        PlayerController::feedbackGameCount = 3;
        restartMenu();
        EXPECT_EQ(shown("FeedbackPrompt"), c.willGiveFeedback);
    }
}

TEST_F(MainMenuTest, StorePageIsTheFixedAddressWhateverTheProfileHolds) {
    const std::string& page = webaddress::storePage();
    // MatchesRegex compares the whole string, so nothing may follow the referrer and the id is the
    // only other parameter.
    EXPECT_THAT(
        page, testing::MatchesRegex("https://[A-Za-z0-9.-]+/store/apps/details\\?id=[A-Za-z0-9_.]+"
                                    "&referrer=utm_source%3Dgivefeedback"));
    // The name holds characters that would change an address if it were pasted in, such as "&" and
    // "=". The address opened must still equal the one checked above.
    PlayerController::playerName = "x&id=evil.app; rm -rf ~";
    PlayerController::willGiveFeedback = true;
    PlayerController::feedbackGameCount = 3;
    PlayerController::SavePlayer();
    startAtMenu();
    tap("RateNowButton");
    EXPECT_EQ(headlessDevice().lastUrl, page);
}

TEST_F(MainMenuTest, LevelBarFillsWithTheLevelsExperience) {
    struct Case {
        int32_t level, exp, max;
        float fill;
    };
    startAtMenu();
    // The fill is experience over the level's maximum: 21 of 42 gives 0.5, and 504 of 504 a full
    // bar.
    for (const Case& c : {Case{1, 0, 42, 0}, Case{1, 21, 42, 0.5f}, Case{7, 504, 504, 1}}) {
        store().PlayerLevel = c.level;
        store().CurrentExp = c.exp;
        store().MaxExpThisLevel = c.max;
        restartMenu();
        EXPECT_FLOAT_EQ(menu().LevelProgess->fillAmount, c.fill);
        EXPECT_EQ(menu().LevelText->text, std::to_string(c.level));
    }
}

TEST_F(MainMenuTest, BackKeyQuitsAtOnceWithoutSaving) {
    startAtMenu();
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_TRUE(headlessDevice().quitRequested);
    // The file is absent only if neither opening the menu nor quitting wrote it, so a save added
    // to either would fail here.
    EXPECT_FALSE(storage::exists(PlayerController::path.str()));
}

TEST_F(MainMenuTest, ButtonsLeadToTheOtherScreensWithTheirEvents) {
    struct Case {
        const char* button;
        const char* event;
        const char* scene;
    };
    const Case cases[] = {{"StoreButton", "ChangeToStoreScene", "Store"},
                          {"SettingsButton", "ChangeToSettingScene", "Settings"},
                          {"DailyRewardButton", "ChangeToDailyRewardScene", "DailyReward"},
                          {"AvatarButton", nullptr, "ProfileSetup"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        newProcess();
        startAtMenu();
        // Events sent while the menu opened are dropped, since the checks below demand exactly the
        // tap's own event, or none for the avatar.
        services->analytics.clear();
        tap(c.button);
        EXPECT_EQ(engine().sceneName(), c.scene);
        if (c.event)
            EXPECT_THAT(designEvents(), ElementsAre(c.event));
        else
            EXPECT_THAT(designEvents(), IsEmpty());
    }
}

TEST_F(MainMenuTest, HelpPanelOpensWithItsEventAndCloses) {
    startAtMenu();
    EXPECT_FALSE(shown("HelpPopUp"));
    tap("HelpButton");
    EXPECT_TRUE(shown("HelpPopUp"));
    EXPECT_EQ(countOf("OpenHelp"), 1);
    tap("CloseButton");
    EXPECT_FALSE(shown("HelpPopUp"));
}

// On the phone on its side the help panel stands over the new-match card; its
// close button keeps below the card's hint, whose longer wordings fill its box,
// so the hint never shows on both sides of the button.
TEST_F(MainMenuTest, OnItsSideTheHelpsCloseButtonKeepsClearOfTheNewMatchHint) {
    // 2532 by 1170, wider than tall, which brings up the layout for a phone on its side.
    driver->setScreenSize(844 * 3, 390 * 3);
    startAtMenu();
    tap("HelpButton");
    driver->step();
    const engine::Rect hint =
        engine().find("NewGameContent")->findChild("Body/Hint")->rect()->screenRect();
    const engine::Rect close =
        engine().find("HelpPopUp")->findChild("Panel/CloseButton")->rect()->screenRect();
    // An intersection of no height means the two boxes do not overlap; edges that just touch are
    // allowed.
    EXPECT_EQ(close.intersect(hint).height, 0)
        << "hint " << hint.y << ".." << hint.y + hint.height << ", close " << close.y << ".."
        << close.y + close.height;
}

TEST_F(MainMenuTest, StatisticsButtonOpensThePanelWithTheCurrentCounts) {
    startAtMenu();
    // Changed after the menu has opened, so the panel must read the counts when it is shown and
    // not when the scene loads.
    store().TotalStats[0] = 5;
    tap("StatisticsButton");
    ASSERT_TRUE(shown("StatisticsPanel"));
    EXPECT_EQ(engine().findComponent<StatsController>()->TotalStats[0]->text, "5");
}

TEST_F(MainMenuTest, StartReplansTheRemindersAsTheSwitchSays) {
    for (bool wanted : {true, false}) {
        SCOPED_TRACE(wanted);
        newProcess();
        startAtMenu();
        store().SendNotification = wanted;
        restartMenu();
        // Switched off, the menu must leave nothing pending, including what its first opening may
        // have planned. This differs from the daily reward screen, where a ready reward plans
        // three reminders whatever the switch says.
        EXPECT_EQ(services->notifications.pending().size(), wanted ? 3u : 0u);
    }
}

TEST_F(MainMenuTest, MenuStartsTheMusicOnlyWhenItIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        PlayerController::musicON = on;
        newProcess();
        // Set again so that the menu opens with this case's value whatever the new process did to
        // it.
        PlayerController::musicON = on;
        startAtMenu();
        // Silenced first, so that music heard after the restart was started by the menu and is not
        // left over from the first opening.
        AudioManager::instance->audioSource->stop();
        restartMenu();
        EXPECT_EQ(AudioManager::instance->audioSource->isPlaying(), on);
    }
}

TEST_F(MainMenuTest, PlayerNameIsShownSafely) {
    struct Case {
        std::string stored;
        std::string shown;
    };
    // Control characters and bytes that are not valid UTF-8 are dropped, while accented letters
    // stay. Of an escape sequence only the escape byte goes, so "[31m" remains as plain text. The
    // limit is 20 text units: 30 letters are cut to 20, and eleven emoji, 22 units, to ten. The
    // "bad" literal is split because a \x escape takes in every hex digit that follows, and the
    // "b" of "byte" is one.
    const Case cases[] = {
        {"Zoë", "Zoë"},
        {"Ann\nLee\t", "AnnLee"},
        {"\x1b[31mRed\x7f", "[31mRed"},
        {"bad\xff\xfe"
         "byte",
         "badbyte"},
        {std::string(30, 'x'), std::string(20, 'x')},
        {"😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀"},  // 2 text units each
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(safePlayerName(c.stored), c.shown);
    }
    // The raw name goes into the profile with its line break; the cleaning must happen on the way
    // to the label.
    PlayerController::playerName = "Line\none";
    PlayerController::SavePlayer();
    startAtMenu();
    EXPECT_EQ(menu().playerName->text, "Lineone");
}

}  // namespace
