#include "profile/preferences.hpp"

#include "platform/json_file.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {
constexpr int kFileVersion = 1;
}  // namespace

GameSpeed Preferences::gameSpeed = GameSpeed::Normal;
bool Preferences::lastMoveMarker = true;

float speedFactor(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Fast:
            return 0.35f;
        case GameSpeed::VeryFast:
            return 0.15f;
        case GameSpeed::Normal:
            break;
    }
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

GameSpeed nextGameSpeed(GameSpeed speed) {
    return kGameSpeeds[(static_cast<size_t>(speed) + 1) % kGameSpeeds.size()];
}

void Preferences::assignDefaults() {
    gameSpeed = GameSpeed::Normal;
    lastMoveMarker = true;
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
    if (file.contains("gameSpeed"))
        speed = static_cast<GameSpeed>(jsonfile::integer(file, "gameSpeed", 0, 2));
    else
        lacking.emplace_back("gameSpeed");
    if (file.contains("lastMoveMarker"))
        marker = jsonfile::flag(file, "lastMoveMarker");
    else
        lacking.emplace_back("lastMoveMarker");
    gameSpeed = speed;
    lastMoveMarker = marker;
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
                                               {"lastMoveMarker", lastMoveMarker}});
}
