#include "app/game/tour.hpp"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <functional>
#include <thread>

#include "app/game/match_tour.hpp"
#include "content/content.hpp"
#include "match/two_player_match.hpp"
#include "platform/device.hpp"
#include "platform/engine/headless_driver.hpp"
#include "platform/log.hpp"
#include "platform/sdl/fallback_font.hpp"
#include "platform/sdl/offscreen.hpp"
#include "platform/sdl/png_file.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/daily_reward_tour.hpp"
#include "screens/scene_list.hpp"
#include "screens/settings_tour.hpp"
#include "services/ads_controller.hpp"
#include "services/service_objects.hpp"

namespace tour {

namespace {

bool reachMenu(engine::HeadlessDriver& driver) {
    return driver.stepUntil([&] { return driver.engine().sceneName() == "MainMenu"; }, 180);
}

// The menu of a player who answered the consent panel at an earlier launch.
void answeredMenu(engine::HeadlessDriver& driver) {
    reachMenu(driver);
    driver.step();
    driver.tapOn("AcceptButton");
    driver.step(3);
}

void reopenMenu(engine::HeadlessDriver& driver) {
    driver.engine().loadScene("MainMenu");
    driver.step(3);
}

// A match whose screen has asked the house network for both kinds of advert,
// and time enough for them to load.
void matchWithAdvertsLoaded(engine::HeadlessDriver& driver) {
    answeredMenu(driver);
    driver.engine().loadScene("GameScene");
    driver.stepUntil(
        [] { return AdsController::Instance() && AdsController::Instance()->RewardedReady(); },
        900);
    driver.step(120);
}

// A short game with a capture on each side, as a player would paste it.
constexpr const char* kPastedGame =
    "[White \"Ana\"]\n[Black \"Bruno\"]\n\n"
    "1. 11-15 23-19 2. 8-11 22-17 3. 4-8 17-14 4. 10x17 21x14 *\n";

// REVIEW A GAME tapped with `text` on the clipboard.
void pasteIntoMenu(engine::HeadlessDriver& driver, const std::string& text) {
    answeredMenu(driver);
    headlessDevice().clipboard = text;
    driver.tapOn("ReviewAGameButton");
    driver.step(3);
}

// The pasted game's review at its last turn but one, its capture marked.
void reviewPastedGame(engine::HeadlessDriver& driver) {
    pasteIntoMenu(driver, kPastedGame);
    driver.stepUntil([&] { return driver.engine().sceneName() == "GameScene"; }, 120);
    driver.step(3);
    driver.tapOn("ReviewEndButton");
    driver.step();
    driver.tapOn("ReviewBackButton");
    driver.step(3);
}

// States of the real game, each reached from the loading screen as a player would.
std::vector<TourStep> gameShots() {
    std::vector<TourStep> shots = {
        {"loader", [](engine::HeadlessDriver& d) { d.step(5); }},
        {"consent_panel",
         [](engine::HeadlessDriver& d) {
             reachMenu(d);
             d.step(3);
         }},
        {"main_menu", answeredMenu},
        {"main_menu_stored_match",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             PlayerController::leftPreviousGame = true;
             d.tapOn("PlayButton");
             d.step(3);
         }},
        {"difficulty_choice",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             d.tapOn("PlayButton");
             d.step(3);
         }},
        {"two_players_setup",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             d.tapOn("TwoPlayersButton");
             d.step(3);
         }},
        {"two_players_setup_unfinished",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             TwoPlayerMatch::storeUnfinished(MatchRecord{});
             d.tapOn("TwoPlayersButton");
             d.step(3);
         }},
        {"two_players_setup_turning",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             d.tapOn("TwoPlayersButton");
             d.step(2);
             d.tapOn("TurnBoardButton");
             d.step(3);
         }},
        {"review_pasted_game", reviewPastedGame},
        {"paste_not_a_game", [](engine::HeadlessDriver& d) { pasteIntoMenu(d, "hello there"); }},
        {"help",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             d.tapOn("HelpButton");
             d.step(3);
         }},
        {"rating_prompt",
         [](engine::HeadlessDriver& d) {
             answeredMenu(d);
             PlayerController::feedbackGameCount = 3;
             reopenMenu(d);
         }},
    };
    shots.push_back({"advert_interstitial", [](engine::HeadlessDriver& d) {
                         matchWithAdvertsLoaded(d);
                         AdsController::Instance()->ShowInter(100, [] {});
                         d.step(30);
                     }});
    shots.push_back({"advert_rewarded", [](engine::HeadlessDriver& d) {
                         matchWithAdvertsLoaded(d);
                         AdsController::Instance()->ShowRewarded([] {}, [] {});
                         d.step(30);
                     }});
    // The other screens' steps start from the menu of a player who has answered
    // the consent panel.
    for (std::vector<TourStep> more : {settingsTourSteps(), dailyRewardAndStoreTourSteps()}) {
        for (TourStep& step : more) {
            shots.push_back(
                {step.name, [arrange = std::move(step.arrange)](engine::HeadlessDriver& d) {
                     answeredMenu(d);
                     arrange(d);
                 }});
        }
    }
    return shots;
}

// Every game shot starts from the player's launch in a scratch storage folder,
// so the tour never reads or writes the player's own files.
void walkGameShots(engine::Assets& assets, uint64_t seed, const TourPlayer& player,
                   const std::string& scratch, const ShotVisitor& visit) {
    const std::string playersFolder = storage::folder();
    for (const TourStep& shot : gameShots()) {
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch);
        storage::overrideFolder(scratch);
        TwoPlayerMatch::reset();
        writeSaveFiles(player);
        {
            SeededRandom advertRandom(seed);
            DesktopServices services(advertRandom);
            engine::HeadlessDriver driver(player.screenWidth, player.screenHeight);
            driver.engine().useAssets(&assets);
            driver.seed(seed);
            registerGameScenes(driver.engine(), services.backends());
            driver.engine().loadScene(0);
            driver.step();
            shot.arrange(driver);
            driver.step(1);
            visit(shot.name, driver);
        }
    }
    storage::overrideFolder(playersFolder);
    std::filesystem::remove_all(scratch);
}

// "twenty W" -> "player_twenty_w".
std::string folderName(const TourPlayer& player) {
    std::string name = "player_";
    for (char c : player.label)
        name +=
            std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
    return name;
}

}  // namespace

int run(const std::string& folder, uint64_t seed) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        debuglog::line("tour: cannot make " + folder + ": " + error.message());
        return 1;
    }
    engine::Assets assets;
    content::loadContent(assets);
    sdl::provideSystemFallbackFont();

    // Encoding the pictures takes most of the tour's time, so several are encoded at once
    // while the game goes on to the next state; a few threads, as the tour is often run
    // beside a build.
    const int workers =
        static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 2u, 5u)) - 1;
    sdl::PngWriter pictures(workers, 2 * static_cast<size_t>(workers));
    std::atomic<int> failures = 0;

    // The first launch's pictures in the folder, each other player's in a folder of its own.
    const std::vector<TourPlayer> players = tourPlayers();
    for (const TourPlayer& player : players) {
        const std::string playerFolder =
            &player == &players.front() ? folder : folder + "/" + folderName(player);
        std::filesystem::create_directories(playerFolder, error);
        walk(assets, seed, player, folder + "/.tour-data",
             [&](const std::string& name, engine::HeadlessDriver& driver) {
                 const std::string path = playerFolder + "/" + name + ".png";
                 pictures.write(sdl::renderOffscreen(driver.drawList()), path,
                                [&failures, path](bool written) {
                                    if (!written)
                                        ++failures;
                                    else
                                        debuglog::line("tour: " + path);
                                });
             });
    }
    pictures.wait();
    return failures == 0 ? 0 : 1;
}

void walk(engine::Assets& assets, uint64_t seed, const TourPlayer& player,
          const std::string& scratchFolder, const ShotVisitor& visit) {
    walkGameShots(assets, seed, player, scratchFolder, visit);
    walkMatchShots(assets, seed, player, scratchFolder, visit);
}

}  // namespace tour
