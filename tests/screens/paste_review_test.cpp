// REVIEW A GAME in the main menu: the clipboard's game played over on the match
// screen as the rules replay it, a text that is no game turned away with its own
// message and a log line, and the player's files left exactly as they were.

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "content/content.hpp"
#include "content/texts.hpp"
#include "match/game_logic.hpp"
#include "match/game_review.hpp"
#include "match/pasted_game.hpp"
#include "rules/notation.hpp"
#include "rules/pdn_game.hpp"
#include "rules/pdn_replay.hpp"
#include "screen_fixture.hpp"
#include "screens/main_menu_controller.hpp"

namespace {

// Eight turns, a capture on each side, with the players' names.
constexpr const char* kGame =
    "[Event \"Club night\"]\n[White \"Ana\"]\n[Black \"Bruno\"]\n\n"
    "1. 11-15 23-19 2. 8-11 22-17 3. 4-8 17-14 4. 10x17 21x14 *\n";

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PasteReviewTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        debuglog::setFile(logFolder.path() + "/log.txt");
    }
    void TearDown() override {
        debuglog::setFile("");
        headlessDevice().clipboard.clear();
        headlessDevice().clipboardReadable = true;
        headlessDevice().clipboardAnswersLater = false;
        headlessDevice().pasteReadings.clear();
        PastedGame::pending.reset();
        ScreenTest::TearDown();
    }
    void startAtMenu() {
        ScreenTest::startAtMenu();
        store().PrivacyPolicyDecided = true;
        engine().find("PrivacyPolicyScreen")->setActive(false);
    }
    void paste(const std::string& text) {
        headlessDevice().clipboard = text;
        tap("ReviewAGameButton");
        driver->step(2);
    }
    GameReview& review() { return *engine().findComponent<GameReview>(); }
    GameLogic& match() { return *engine().findComponent<GameLogic>(); }
    std::string shownFen() { return formatFen(review().shownPosition(), kWhite); }
    // The player's save files with their bytes (the reminders are rescheduled by
    // every visit to the menu, and are no part of the save).
    std::map<std::string, std::string> savedFiles() const {
        std::map<std::string, std::string> files;
        for (const char* name : {"playerV1.dat", "playerInfo.dat", "matchRecord.json", "hints.json",
                                 "twoPlayers.json", "preferences.json"}) {
            const std::filesystem::path path = std::filesystem::path(folder) / name;
            if (std::filesystem::exists(path)) files[name] = contents(path);
        }
        return files;
    }
    std::string log() const { return contents(logFolder.path() + "/log.txt"); }

    TempFolder logFolder;
};

TEST_F(PasteReviewTest, APastedGameIsSteppedThroughAsTheRulesReplayIt) {
    startAtMenu();
    paste(kGame);
    ASSERT_EQ(engine().sceneName(), "GameScene");
    ASSERT_TRUE(review().isOpen());
    const PdnReplay replay = replayPdn(readPdn(kGame));
    ASSERT_EQ(review().turnCount(), replay.turns.size());
    EXPECT_EQ(review().shownTurn(), 0u) << "a pasted game opens at its start";
    EXPECT_EQ(shownFen(), formatFen(replay.start.position, kWhite));
    // The top bar (Black's) counts what Black had taken by the shown turn: 10x17 is
    // the seventh.
    const std::array<const char*, 9> blackTook = {"0", "0", "0", "0", "0", "0", "0", "1", "1"};
    EXPECT_EQ(match().opponentPointsText->text, blackTook[0]);
    for (size_t turn = 1; turn <= replay.turns.size(); ++turn) {
        tap("ReviewForwardButton");
        ASSERT_EQ(review().shownTurn(), turn);
        EXPECT_EQ(shownFen(), formatFen(replay.turns[turn - 1].after, kWhite)) << "turn " << turn;
        EXPECT_EQ(match().opponentPointsText->text, blackTook[turn]) << "turn " << turn;
    }
    tap("ReviewBackButton");
    EXPECT_EQ(match().opponentPointsText->text, blackTook[7]) << "a step back";
    EXPECT_EQ(match().player, kWhite) << "White at the bottom";
    EXPECT_FALSE(shown("ReviewMovesButton")) << "a pasted game has no match's list";
    tap("ReviewCloseButton");
    driver->step(3);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
}

// The back key leaves the review for the menu as its close button does.
// Neither side of a pasted game is the player: the review names the bottom side
// where the player's bar stood, the top bar the other, each with the plain figure
// and not the profile's face.
TEST_F(PasteReviewTest, BothSidesAreNamedByTheGameWithAPlainFigure) {
    struct Case {
        const char* what;
        const char* tags;
        std::string bottom, top;
    };
    const Case cases[] = {
        {"named", "[White \"Ana\"]\n[Black \"Bruno\"]\n", "Ana", "Bruno"},
        {"untold", "[White \"?\"]\n[Black \"\"]\n", texts::text("paste.white"),
         texts::text("paste.black")},
        {"no tags", "", texts::text("paste.white"), texts::text("paste.black")},
    };
    startAtMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paste(std::string(c.tags) + "\n1. 11-15 23-19 2. 8-11 22-17 *\n");
        ASSERT_EQ(engine().sceneName(), "GameScene");
        const Image* neutral = engine().assets().picture(content::kNeutralAvatarName);
        ASSERT_NE(neutral, nullptr);
        ASSERT_NE(neutral, PlayerController::avatars.at(PlayerController::avatarIndex));
        EXPECT_TRUE(shown("ReviewBottomSide")) << "the bottom side's name is hidden";
        EXPECT_EQ(review().bottomName->text, c.bottom);
        EXPECT_EQ(review().bottomAvatar->picture, neutral);
        EXPECT_TRUE(shown("OpponentBar"));
        EXPECT_EQ(match().opponentName->text, c.top);
        EXPECT_EQ(match().opponentPicture->picture, neutral);
        EXPECT_EQ(match().profilePicture->picture, neutral) << "the player's bar wears the face";
        tap("ReviewCloseButton");
        driver->step(3);
        ASSERT_EQ(engine().sceneName(), "MainMenu");
    }
}

TEST_F(PasteReviewTest, TheBackKeyLeavesThePastedGameForTheMenu) {
    startAtMenu();
    paste(kGame);
    ASSERT_EQ(engine().sceneName(), "GameScene");
    driver->pressKey(engine::Key::Escape);
    driver->step(4);
    EXPECT_EQ(engine().sceneName(), "MainMenu");
}

TEST_F(PasteReviewTest, ATextThatIsNoGameIsTurnedAwayWithItsReason) {
    struct Case {
        const char* what;
        std::optional<std::string> clipboard;  // nothing: the device cannot read it
        const char* key;
    };
    const Case cases[] = {
        {"empty", "", "paste.empty"},
        {"blank", "  \n\t\n", "paste.empty"},
        {"words", "see you at the club tonight", "paste.not_a_game"},
        {"open tag", "[White \"Ana\n1. 11-15 *", "paste.not_a_game"},
        {"illegal move", "1. 11-15 23-19 2. 8-11 22-17 3. 9-13 17x9 *", "paste.illegal"},
        {"no clipboard", std::nullopt, "paste.unreadable"},
    };
    startAtMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string logBefore = log();
        headlessDevice().clipboardReadable = c.clipboard.has_value();
        paste(c.clipboard.value_or("1. 11-15 *"));
        EXPECT_EQ(engine().sceneName(), "MainMenu");
        ASSERT_TRUE(shown("PasteProblem"));
        const auto* message = engine().findComponent<MainMenuController>()->pasteProblemText;
        EXPECT_EQ(message->text, texts::text(c.key));
        EXPECT_NE(log().substr(logBefore.size()).find("review: the pasted text is no game"),
                  std::string::npos);
        tap("PasteOkButton");
        EXPECT_FALSE(shown("PasteProblem"));
    }
}

// A browser's clipboard answers a while after the tap, between frames: the menu
// waits for it, asks it once however often the player taps, and opens what it
// answers.
TEST_F(PasteReviewTest, AClipboardThatAnswersLaterIsAskedOnceAndItsGameOpens) {
    startAtMenu();
    headlessDevice().clipboardAnswersLater = true;
    headlessDevice().clipboard = kGame;
    tap("ReviewAGameButton");
    driver->step(3);
    tap("ReviewAGameButton");
    driver->step(3);
    EXPECT_EQ(headlessDevice().pasteReadings.size(), 1u) << "a tap while waiting asked again";
    EXPECT_EQ(engine().sceneName(), "MainMenu");
    EXPECT_FALSE(shown("PasteProblem"));
    headlessDevice().answerPasteReadings();
    driver->step(3);
    ASSERT_EQ(engine().sceneName(), "GameScene");
    ASSERT_TRUE(review().isOpen());
    EXPECT_EQ(review().turnCount(), replayPdn(readPdn(kGame)).turns.size());
}

// The same reasons reach the player when the answer comes later, and once it has
// come the next tap asks again.
TEST_F(PasteReviewTest, ALaterAnswerThatIsNoGameIsTurnedAwayAndTheNextTapAsksAgain) {
    startAtMenu();
    headlessDevice().clipboardAnswersLater = true;
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable ? "not a game" : "unreadable");
        headlessDevice().clipboardReadable = readable;
        headlessDevice().clipboard = "see you at the club tonight";
        tap("ReviewAGameButton");
        driver->step(2);
        EXPECT_FALSE(shown("PasteProblem")) << "the panel came before the answer";
        ASSERT_EQ(headlessDevice().pasteReadings.size(), 1u);
        headlessDevice().answerPasteReadings();
        driver->step(2);
        ASSERT_TRUE(shown("PasteProblem"));
        const auto* message = engine().findComponent<MainMenuController>()->pasteProblemText;
        EXPECT_EQ(message->text, texts::text(readable ? "paste.not_a_game" : "paste.unreadable"));
        tap("PasteOkButton");
    }
}

// The player went on to another screen before the clipboard answered: the answer
// opens nothing and leaves nothing waiting for the next match screen.
TEST_F(PasteReviewTest, AnAnswerAfterTheMenuWasLeftDoesNothing) {
    startAtMenu();
    headlessDevice().clipboardAnswersLater = true;
    headlessDevice().clipboard = kGame;
    tap("ReviewAGameButton");
    driver->step(2);
    tap("SettingsButton");
    driver->step(4);
    ASSERT_EQ(engine().sceneName(), "Settings");
    headlessDevice().answerPasteReadings();
    driver->step(4);
    EXPECT_EQ(engine().sceneName(), "Settings");
    EXPECT_FALSE(PastedGame::pending.has_value());
}

// Reviewing starts no match and resumes none: the computer match left unfinished,
// the two players' game and every other file keep their bytes.
TEST_F(PasteReviewTest, ThePlayersFilesAreLeftByteForByte) {
    startAtMenu();
    PlayerController::leftPreviousGame = true;
    PlayerController::SavePlayer();
    MatchRecord{}.store();
    TwoPlayerMatch::storeUnfinished(MatchRecord{});
    const auto before = savedFiles();
    for (const char* name : {"playerV1.dat", "matchRecord.json", "twoPlayers.json"})
        ASSERT_TRUE(before.count(name)) << name;
    paste(kGame);
    ASSERT_EQ(engine().sceneName(), "GameScene");
    tap("ReviewEndButton");
    driver->step(30);
    match().OnApplicationPause(true);
    tap("ReviewCloseButton");
    driver->step(5);
    ASSERT_EQ(engine().sceneName(), "MainMenu");
    paste("not a game");
    EXPECT_EQ(savedFiles(), before);
    EXPECT_TRUE(PlayerController::leftPreviousGame);
}

}  // namespace
