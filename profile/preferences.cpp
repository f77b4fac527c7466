#include "profile/preferences.hpp"

#include <algorithm>

#include "platform/json_file.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {
constexpr int kFileVersion = 1;

// BCP 47's longest useful tags are some 35 characters of letters, digits and hyphens.
bool isLanguageTag(const std::string& tag) {
    constexpr size_t kLongestTag = 35;
    return tag.size() <= kLongestTag && std::all_of(tag.begin(), tag.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-';
           });
}

}  // namespace

GameSpeed Preferences::gameSpeed = GameSpeed::Normal;
bool Preferences::lastMoveMarker = true;
bool Preferences::squareNumbers = false;
std::string Preferences::language;

float speedFactor(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Fast:
            return 0.35f;
        case GameSpeed::VeryFast:
            return 0.15f;
        case GameSpeed::Normal:
            break;
    }
    // Normal leaves the switch by its break, so a value outside the enum also runs at full time.
    return 1.0f;
}

const char* speedCaption(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Fast:
            return "FAST";
        case GameSpeed::VeryFast:
            return "VERY FAST";
        case GameSpeed::Normal:
            break;
    }
    return "NORMAL";
}

const char* speedTextKey(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Fast:
            return "speed.fast";
        case GameSpeed::VeryFast:
            return "speed.very_fast";
        case GameSpeed::Normal:
            break;
    }
    return "speed.normal";
}

GameSpeed nextGameSpeed(GameSpeed speed) {
    // Works because each speed's number is its position in kGameSpeeds: VeryFast gives (2 + 1) % 3
    // = 0, which is Normal.
    return kGameSpeeds[(static_cast<size_t>(speed) + 1) % kGameSpeeds.size()];
}

void Preferences::assignDefaults() {
    gameSpeed = GameSpeed::Normal;
    lastMoveMarker = true;
    squareNumbers = false;
    language.clear();
}

std::string Preferences::filePath() {
    return storage::join(storage::folder(), kFileName);
}

// A field the file lacks keeps its default, so an older file still serves; a field
// of the wrong kind, or a version this game does not write, makes the whole file
// damaged and leaves every value as it was.
std::vector<std::string> Preferences::takeFrom(const jsonfile::Json& file) {
    jsonfile::checkVersion(file, kFileVersion);
    std::vector<std::string> lacking;
    GameSpeed speed = gameSpeed;
    bool marker = lastMoveMarker;
    bool numbers = squareNumbers;
    if (file.contains("gameSpeed"))
        speed = static_cast<GameSpeed>(jsonfile::integer(file, "gameSpeed", 0, 2));
    else
        lacking.emplace_back("gameSpeed");
    if (file.contains("lastMoveMarker"))
        marker = jsonfile::flag(file, "lastMoveMarker");
    else
        lacking.emplace_back("lastMoveMarker");
    // No numbers is how the board always looked: a file from before them lacks nothing.
    if (file.contains("squareNumbers")) numbers = jsonfile::flag(file, "squareNumbers");
    // No language is the device's: a file from before the choice lacks nothing.
    std::string chosenLanguage = language;
    if (file.contains("language")) {
        chosenLanguage = jsonfile::text(file, "language");
        if (!isLanguageTag(chosenLanguage))
            throw jsonfile::Json::out_of_range::create(406, "language is not a language tag",
                                                       &file);
    }
    gameSpeed = speed;
    lastMoveMarker = marker;
    squareNumbers = numbers;
    language = chosenLanguage;
    return lacking;
}

bool Preferences::Load() {
    assignDefaults();
    const std::string path = filePath();
    const std::optional<jsonfile::Json> file = jsonfile::read(path, kMaxFileBytes);
    if (!file) return false;
    try {
        takeFrom(*file);
    } catch (const jsonfile::Json::exception& e) {
        jsonfile::setAsideDamaged(path, jsonfile::reason(e));
        return false;
    }
    return true;
}

void Preferences::Save() {
    jsonfile::write(filePath(), jsonfile::Json{{"version", kFileVersion},
                                               {"gameSpeed", static_cast<int32_t>(gameSpeed)},
                                               {"lastMoveMarker", lastMoveMarker},
                                               {"squareNumbers", squareNumbers},
                                               {"language", language}});
}
