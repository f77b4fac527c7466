// `checkers-cli save dump FILE` prints a player or progress file as JSON;
// `checkers-cli save check FILE` says whether it loads and what loading would
// migrate and repair, and fails for a file that cannot be decoded.

#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <variant>

#include "app/cli/command_registry.hpp"
#include "platform/device.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/record_migration.hpp"
#include "profile/record_repair.hpp"
#include "profile/save_file.hpp"
#include "profile/save_records.hpp"

namespace {

using Json = nlohmann::ordered_json;
using AnyRecord = std::variant<PlayerDataV1, PlayerData, PlayerSaveData>;

struct LoadedFile {
    std::optional<AnyRecord> record;
    std::string kind;     // the record's class name
    bool masked = false;  // player files are masked with the profile's key
    std::string error;
};

std::vector<uint8_t> unmasked(std::vector<uint8_t> bytes) {
    savefile::applyMask(bytes, PlayerController::key);
    return bytes;
}

template <class Record>
bool tryDecode(DecodeResult<Record> result, const char* kind, bool masked, LoadedFile& out) {
    if (!result) {
        if (out.error.empty()) out.error = result.error;
        return false;
    }
    out = {std::move(*result.value), kind, masked, {}};
    return true;
}

bool tryPlayerV1(const std::vector<uint8_t>& bytes, LoadedFile& out) {
    return tryDecode(decodePlayerDataV1(unmasked(bytes)), "PlayerDataV1", true, out);
}
bool tryPlayerV0(const std::vector<uint8_t>& bytes, LoadedFile& out) {
    return tryDecode(decodePlayerData(unmasked(bytes)), "PlayerData", true, out);
}
bool tryProgress(const std::vector<uint8_t>& bytes, LoadedFile& out) {
    return tryDecode(decodePlayerSaveData(bytes), "PlayerSaveData", false, out);
}

// The game's own file names decide the record (a copy kept aside keeps its name
// as a prefix); any other name is tried as each record in turn.
LoadedFile loadAnySaveFile(const std::string& path) {
    LoadedFile out;
    auto bytes = storage::readAll(path);
    if (!bytes) {
        out.error = "cannot be opened";
        return out;
    }
    const std::string name = std::filesystem::path(path).filename().string();
    auto named = [&](const char* game) { return name.rfind(game, 0) == 0; };
    if (named("playerInfo.dat"))
        tryProgress(*bytes, out);
    else if (named("playerV1.dat"))
        tryPlayerV1(*bytes, out);
    else if (named("player.dat"))
        tryPlayerV0(*bytes, out);
    else if (!tryPlayerV1(*bytes, out) && !tryProgress(*bytes, out))
        tryPlayerV0(*bytes, out);
    return out;
}

Json toJson(const DateTimeStamp& t) {
    return {{"ticks", t.ticks}, {"kind", static_cast<int>(t.kind)}};
}

Json toJson(const Board& board) {
    Json columns = Json::array();
    for (const auto& column : board) {
        Json cells = Json::array();
        for (const auto& cell : column)
            cells.push_back({{"team", cell.team}, {"stone", cell.stone}});
        columns.push_back(cells);
    }
    return columns;
}

Json toJson(const MenInfo& men) {
    Json teams = Json::array();
    for (const auto& team : men) {
        Json pieces = Json::array();
        for (const auto& s : team)
            pieces.push_back({{"x", s.x}, {"y", s.y}, {"isKing", s.isKing}, {"moves", s.moves}});
        teams.push_back(pieces);
    }
    return teams;
}

Json toJson(const std::vector<CMove>& moves) {
    Json list = Json::array();
    for (const auto& m : moves)
        list.push_back({{"team", m.team},
                        {"stone", m.stone},
                        {"stoneTaken", m.stoneTaken},
                        {"orgX", m.orgX},
                        {"orgY", m.orgY},
                        {"dstX", m.dstX},
                        {"dstY", m.dstY},
                        {"becameKing", m.becameKing}});
    return list;
}

Json toJson(const std::optional<std::string>& s) {
    return s ? Json(*s) : Json(nullptr);
}

template <class T>
Json toJson(const std::optional<std::vector<T>>& v) {
    return v ? Json(*v) : Json(nullptr);
}

// Both player records share every field but the two of the rating prompt.
template <class Record>
void addPlayerFields(Json& j, const Record& r) {
    j["playerName"] = toJson(r.playerName);
    j["avatarIndex"] = r.avatarIndex;
    j["musicON"] = r.musicON;
    j["effectsON"] = r.effectsON;
    j["stoneChoice"] = r.stoneChoice;
    j["opponentAvatarIndex"] = r.opponentAvatarIndex;
    j["opponentName"] = toJson(r.opponentName);
    j["lastChestOpen"] = r.lastChestOpen;
    j["rewardDay"] = r.rewardDay;
    j["money"] = r.money;
    j["experience"] = r.experience;
    j["currentBoard"] = r.currentBoard;
    j["playerChoosesBlack"] = r.playerChoosesBlack;
    j["betAmount"] = r.betAmount;
    j["themePrices"] = r.themePrices;
    j["themeCount"] = r.themeCount;
    j["leftPreviousGame"] = r.leftPreviousGame;
    j["previousGameBoard"] = toJson(r.previousGameBoard);
    j["previousGameMenInfo"] = toJson(r.previousGameMenInfo);
    j["previousGamePlayerChoseBlack"] = r.previousGamePlayerChoseBlack;
    j["previousGameBet"] = r.previousGameBet;
    j["continuePreviousGame"] = r.continuePreviousGame;
    j["AIdepth"] = r.AIdepth;
    j["recLevel"] = r.recLevel;
    j["recLevelCount"] = r.recLevelCount;
    j["prevGameMoveHist"] = toJson(r.prevGameMoveHist);
    j["moveHistCount"] = r.moveHistCount;
    j["undoes"] = r.undoes;
}

Json toJson(const PlayerDataV1& r) {
    Json j;
    j["version"] = r.version;
    j["feedbackGameCount"] = r.feedbackGameCount;
    j["willGiveFeedback"] = r.willGiveFeedback;
    addPlayerFields(j, r);
    return j;
}

Json toJson(const PlayerData& r) {
    Json j;
    j["version"] = r.version;
    addPlayerFields(j, r);
    return j;
}

Json toJson(const PlayerSaveData& r) {
    Json j;
    j["DailyBonusTime"] = toJson(r.DailyBonusTime);
    j["isBonusReady"] = r.isBonusReady;
    j["isFirstTimeApp"] = r.isFirstTimeApp;
    j["isFirstTimePlaying"] = r.isFirstTimePlaying;
    j["PrivacyPolicyAccepted"] = r.PrivacyPolicyAccepted;
    j["PrivacyPolicyDecided"] = r.PrivacyPolicyDecided;
    j["Difficulty"] = r.Difficulty;
    j["DifficultyWin"] = r.DifficultyWin;
    j["DiffcultyLost"] = r.DiffcultyLost;
    j["PlayerLevel"] = r.PlayerLevel;
    j["CurrentExp"] = r.CurrentExp;
    j["MaxExpThisLevel"] = r.MaxExpThisLevel;
    j["ShowPersonalizedAds"] = r.ShowPersonalizedAds;
    j["SendNotification"] = r.SendNotification;
    j["TotalStats"] = toJson(r.TotalStats);
    j["EasyStats"] = toJson(r.EasyStats);
    j["MediumStats"] = toJson(r.MediumStats);
    j["HardStats"] = toJson(r.HardStats);
    j["ExpertStats"] = toJson(r.ExpertStats);
    j["CurrentDifficulty"] =
        r.CurrentDifficulty ? Json(static_cast<int32_t>(*r.CurrentDifficulty)) : Json(nullptr);
    return j;
}

// What loading the file would change, in the order the game does it: the
// migrations of an older version, then the repairs of values no game writes.
struct LoadChanges {
    RepairNotes migrations;
    RepairNotes repairs;
};

LoadChanges changesOnLoad(AnyRecord& record) {
    const uint64_t now = device().localTicks();
    return std::visit(
        [now](auto& r) -> LoadChanges {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, PlayerSaveData>) {
                RepairNotes migrations = migrateProgressRecord(r);
                return {std::move(migrations), repairProgressRecord(r, now)};
            } else if constexpr (std::is_same_v<R, PlayerData>) {
                return {firstPlayerFileMigration(), repairPlayerRecord(r, 0, now)};
            } else {
                return {{}, repairPlayerRecord(r, 0, now)};
            }
        },
        record);
}

int dump(const std::string& path) {
    LoadedFile file = loadAnySaveFile(path);
    if (!file.record) {
        std::cerr << path << ": cannot be decoded: " << file.error << '\n';
        return 1;
    }
    Json out;
    out["file"] = path;
    out["record"] = file.kind;
    out["masked"] = file.masked;
    out["fields"] = std::visit([](const auto& r) { return toJson(r); }, *file.record);
    std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}

int check(const std::string& path) {
    LoadedFile file = loadAnySaveFile(path);
    if (!file.record) {
        std::cout << path << ": cannot be decoded (" << file.error
                  << "); the game would keep it aside and start from defaults\n";
        return 1;
    }
    std::cout << path << ": loads as " << file.kind << '\n';
    const LoadChanges changes = changesOnLoad(*file.record);
    if (changes.migrations.empty() && changes.repairs.empty()) std::cout << "nothing to repair\n";
    for (const auto& note : changes.migrations) std::cout << "would migrate: " << note << '\n';
    for (const auto& note : changes.repairs) std::cout << "would repair: " << note << '\n';
    if (file.masked)
        std::cout << "avatar indexes not checked: the number of avatar pictures is the game's\n";
    return 0;
}

int run(const CliArgs& args) {
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "check")) {
        std::cerr << "usage: checkers-cli save dump|check FILE\n";
        return 2;
    }
    return args[0] == "dump" ? dump(args[1]) : check(args[1]);
}

const CliCommand command("save",
                         "save dump|check FILE   print a save file as JSON, or check that it loads",
                         run);

}  // namespace
