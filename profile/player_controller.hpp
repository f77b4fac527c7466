#pragma once
// The player profile: one set of process-wide values, with no instances, that
// every screen and the match read and write in place. It holds the name, avatar
// and sound switches, the gold, the equipped theme, the colour choice, the current
// opponent, the daily-reward streak, the stored unfinished match with its move
// history, the undo credits and the theme and name tables. Level, experience,
// difficulty and statistics live in the progress store (UltimateScript) instead.
//
// Nothing here saves by itself: every code path that changes a lasting value calls
// SavePlayer. The fields are in the order the profile has always declared them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.hpp"
#include "platform/random.hpp"
#include "profile/opponent_names.hpp"
#include "profile/storage_path.hpp"
#include "rules/records.hpp"

class PlayerController {
  public:
    static constexpr uint32_t kThemeTableSize = 4;
    static constexpr int32_t kRecLevelWindow = 4;
    static constexpr std::string_view kDefaultPlayerName = "Player2804";
    static constexpr uint8_t kRandomStoneChoice = 2;
    // The record version every save writes.
    static constexpr uint32_t kSavedVersion = 1;
    // The most undo credits a match holds: the first match's two (later matches
    // get one, and a watched video sets them back to one or two).
    static constexpr uint8_t kMostUndoes = 2;

    static StoragePath pathV0;  // the first-version save file, read once and deleted
    static StoragePath path;    // the current save file
    static bool deletedPreviousVersionFiles;
    static uint32_t version;
    static uint32_t feedbackGameCount;
    static bool willGiveFeedback;
    static uint8_t key;  // every byte of the save file is xor-ed with it
    static std::string playerName;
    static uint32_t avatarIndex;
    static std::vector<const Image*> avatars;  // filled by the loading screen
    static std::vector<bool> isMale;           // per avatar, as long as avatars
    static std::array<std::string, kOpponentNameCount> maleNames;
    static std::array<std::string, kOpponentNameCount> femaleNames;
    static uint32_t opponentAvatarIndex;
    static std::optional<std::string> opponentName;  // none until an opponent is drawn
    static uint64_t lastChestOpen;                   // 100-ns ticks of local time
    static int32_t rewardDay;
    static bool musicON;
    static bool effectsON;
    static uint32_t money;
    static uint32_t experience;
    static uint32_t currentBoard;
    static uint8_t stoneChoice;  // 0 white, 1 black, 2 random
    static bool playerChoosesBlack;
    static uint32_t betAmount;
    static std::array<uint32_t, kThemeTableSize> themePrices;
    static std::array<uint32_t, kThemeTableSize> themeLevels;
    static uint32_t themeCount;
    static bool leftPreviousGame;
    static Board previousGameBoard;
    static MenInfo previousGameMenInfo;
    static bool previousGamePlayerChoseBlack;
    static uint32_t previousGameBet;
    static bool continuePreviousGame;
    static int32_t AIdepth;
    static std::array<float, kRecLevelWindow> recLevel;  // oldest first
    static int32_t recLevelCount;
    static MoveHistory prevGameMoveHist;
    static uint8_t undoes;

    // Where randomInt draws from; tests install a scripted source.
    static RandomSource* random;

    // Puts every field back to the value a fresh process starts with; the two
    // paths are built again from the storage folder at their next use.
    static void assignDefaults();

    // The compact gold text: "MAX", plain digits below 1000, otherwise three
    // significant digits cut (not rounded) with K, M or T.
    static std::string printMoney(uint32_t amount);
    // A uniform integer from min to max, both included.
    static uint32_t randomInt(uint32_t min, uint32_t max);

    // Draws a new opponent: an avatar, then a name from the table its male flag picks.
    static void ChangeOpponent();
    // Pushes a recommended level (limited to 0..6) into the window, dropping the oldest.
    static void newRecLevel(int32_t level);
    // The window's mean, rounded half to even.
    static int32_t getRecLevel();

    // The save file (player_save_file.cpp). SavePlayer encodes the profile and
    // hands the bytes to the save writer (platform/save_writer.hpp).
    static void SavePlayer();
    // True when a file was read into the profile; false when there is none or
    // it could not be decoded (the defaults then stay).
    static bool LoadPlayer();
};

// A grid whose records are all zero, as a freshly made grid of the profile holds.
Board zeroedBoard();
MenInfo zeroedMenInfo();
