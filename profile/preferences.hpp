#pragma once
// Preferences that the save records have no field for, kept in "preferences.json"
// in the data folder so that the two save records stay byte for byte what they have
// always been: the pace of the match, the marking of each side's last turn, the
// squares' numbers on the board and the language the player chose.
// Like the profile, a set of process-wide values: read once by the loading screen,
// written whenever the player changes one. A missing or damaged file gives the
// defaults (a damaged one is kept aside).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json_file.hpp"

enum class GameSpeed : int32_t { Normal = 0, Fast = 1, VeryFast = 2 };
inline constexpr std::array<GameSpeed, 3> kGameSpeeds = {GameSpeed::Normal, GameSpeed::Fast,
                                                         GameSpeed::VeryFast};

// How much of the normal time a slide (and the computer's pause) takes: a one-second
// slide becomes about 0.35 s when fast and 0.15 s when very fast.
float speedFactor(GameSpeed speed);
// The speed's name in English, as the tool prints it: "NORMAL", "FAST", "VERY FAST".
const char* speedCaption(GameSpeed speed);
// The key of the speed's name in the tables of texts: "speed.normal" ...
const char* speedTextKey(GameSpeed speed);
// The speed a tap on the speed button goes on to: round Normal, Fast, Very fast.
GameSpeed nextGameSpeed(GameSpeed speed);

class Preferences {
  public:
    static constexpr const char* kFileName = "/preferences.json";
    // A few dozen bytes as the game writes them; a file far larger is damaged.
    static constexpr size_t kMaxFileBytes = 64 << 10;

    static GameSpeed gameSpeed;
    static bool lastMoveMarker;
    // The standard numbers 1-32 written on the board's dark squares, for following
    // the move list; off unless the player turns them on.
    static bool squareNumbers;
    // The language the player chose in the settings, as a BCP 47 tag ("de",
    // "pt-BR"); empty to follow the device's preferred languages. A tag this game
    // has no table for is kept, for a later game that has one.
    static std::string language;

    static void assignDefaults();
    // True when the file was read; false when there is none or it was damaged.
    static bool Load();
    // Takes the values of a preferences file's contents and returns the fields it
    // lacks, which keep their values; throws Json's exceptions for a damaged file,
    // changing nothing. Load reads the file with it, and so does the save check.
    static std::vector<std::string> takeFrom(const jsonfile::Json& file);
    static void Save();
    static std::string filePath();
};
