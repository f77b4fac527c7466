/*
 * Defines the players of the tour and gives their values to the game in two ways. writeSaveFiles()
 * passes them through the save files for a launch that loads them, and becomePlayer() sets them
 * directly on a running game. Both use the same two setters, so a new value added there reaches
 * both.
 */
#include "app/game/tour_player.hpp"

#include <cstdint>
#include <limits>

#include "profile/player_controller.hpp"
#include "profile/ultimate_script.hpp"

namespace tour {

namespace {

constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

void setProfile(const TourPlayer& player) {
    if (!player.name.empty()) PlayerController::playerName = player.name;
    if (player.largestNumbers) {
        PlayerController::money = std::numeric_limits<uint32_t>::max();
        PlayerController::experience = std::numeric_limits<uint32_t>::max();
    }
}

void setProgress(const TourPlayer& player, UltimateScript& progress) {
    if (!player.largestNumbers) return;
    progress.PlayerLevel = kLargest;
    // One below the level's maximum, so the bar is as full as it can be without the level being
    // complete.
    progress.CurrentExp = kLargest - 1;
    progress.MaxExpThisLevel = kLargest;
    // Overwrites the entries that are there and keeps each list's length.
    for (std::vector<int32_t>* stats :
         {&progress.TotalStats, &progress.EasyStats, &progress.MediumStats, &progress.HardStats,
          &progress.ExpertStats})
        std::fill(stats->begin(), stats->end(), kLargest);
}

}  // namespace

std::vector<TourPlayer> tourPlayers() {
    return {
        {"first launch", "", false},
        {"twenty W", std::string(20, 'W'), true},
        {"Alexander Montgomery", "Alexander Montgomery", true},
        {"Korean and Chinese name",
         "\xEA\xB9\x80\xEB\xAF\xBC\xEC\xA4\x80 \xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E", false},
        {"small phone", "", false, 360, 640},
        {"landscape phone", "", false, 844 * 3, 390 * 3},
        {"tablet", "", false, 768 * 2, 1024 * 2},
    };
}

void writeSaveFiles(const TourPlayer& player) {
    PlayerController::assignDefaults();
    // A player with nothing special gets no files, as at a first launch.
    if (player.name.empty() && !player.largestNumbers) return;
    setProfile(player);
    PlayerController::SavePlayer();
    UltimateScript progress;
    setProgress(player, progress);
    progress.Save();
    // SavePlayer() writes the static profile, so that had to be filled first and is cleared again
    // here.
    PlayerController::assignDefaults();
}

void becomePlayer(const TourPlayer& player, UltimateScript& progress) {
    setProfile(player);
    setProgress(player, progress);
}

}  // namespace tour
