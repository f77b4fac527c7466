// `checkers-cli save dump FILE` prints a player or progress file as JSON;
// `checkers-cli save check FILE` reads any file of the data folder as the game
// would and says what loading would do: keep it, migrate and repair what (the
// save records), or set it aside and why, and fails for a file set aside.

#include <array>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>
#include <vector>

#include "app/cli/command_registry.hpp"
#include "match/match_record.hpp"
#include "platform/device.hpp"
#include "platform/json_file.hpp"
#include "platform/nrbf/nrbf_reader.hpp"
#include "platform/storage.hpp"
#include "profile/player_controller.hpp"
#include "profile/preferences.hpp"
#include "profile/record_migration.hpp"
#include "profile/record_repair.hpp"
#include "profile/save_file.hpp"
#include "profile/save_record_fields.hpp"
#include "profile/save_records.hpp"
#include "rules/invariants.hpp"

namespace {

using Json = nlohmann::ordered_json;
using AnyRecord = std::variant<PlayerDataV1, PlayerData, PlayerSaveData>;

// After a successful load record is set and error is empty; after a failed one record is empty and
// error says why.
struct LoadedFile {
    std::optional<AnyRecord> record;
    std::string kind;     // the record's class name
    bool masked = false;  // player files are masked with the profile's key
    std::string error;
};

// Takes a copy, so the caller's bytes stay as read and can be tried again as another record.
std::vector<uint8_t> unmasked(std::vector<uint8_t> bytes) {
    savefile::applyMask(bytes, PlayerController::key);
    return bytes;
}

// Success replaces the whole of out, which also clears the error left by an earlier attempt.
// Failure leaves record unset and keeps the first error: a file with an unfamiliar name that fits
// nothing reports why it is not a PlayerDataV1, the record tried first.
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
// Unlike the two player records, this one is decoded from the bytes as stored, without unmasking.
bool tryProgress(const std::vector<uint8_t>& bytes, LoadedFile& out) {
    return tryDecode(decodePlayerSaveData(bytes), "PlayerSaveData", false, out);
}

// What a file of the data folder is, as the loader that reads it knows it.
enum class FileKind { Progress, PlayerV1, PlayerV0, MatchRecord, Preferences, Unknown };

// The game's own file names decide (a copy kept aside keeps its name as a prefix).
FileKind kindByName(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::pair<const char*, FileKind> names[] = {
        {"playerInfo.dat", FileKind::Progress},      {"playerV1.dat", FileKind::PlayerV1},
        {"player.dat", FileKind::PlayerV0},          {"matchRecord.json", FileKind::MatchRecord},
        {"preferences.json", FileKind::Preferences},
    };
    for (const auto& [game, kind] : names)
        if (name.rfind(game, 0) == 0) return kind;
    return FileKind::Unknown;
}

// Under any other name the content decides: a JSON file by its fields, a record
// stream by the class name at its head, read without the player file's mask (the
// progress file) or with it. So a damaged file is judged by the decoder the game
// would read it with, and the reason given is that decoder's.
FileKind kindByContent(const std::vector<uint8_t>& bytes) {
    if (const std::optional<Json> object =
            jsonfile::parseObject(bytes, MatchRecord::kMaxFileBytes).object) {
        if (object->contains("turns")) return FileKind::MatchRecord;
        if (object->contains("gameSpeed") || object->contains("lastMoveMarker"))
            return FileKind::Preferences;
        return FileKind::Unknown;
    }
    if (nrbf::rootClassName(bytes) == "PlayerSaveData") return FileKind::Progress;
    const std::optional<std::string> name = nrbf::rootClassName(unmasked(bytes));
    if (name == "PlayerDataV1") return FileKind::PlayerV1;
    if (name == "PlayerData") return FileKind::PlayerV0;
    return FileKind::Unknown;
}

LoadedFile loadSaveRecord(FileKind kind, const std::vector<uint8_t>& bytes) {
    LoadedFile out;
    switch (kind) {
        case FileKind::Progress:
            tryProgress(bytes, out);
            break;
        case FileKind::PlayerV1:
            tryPlayerV1(bytes, out);
            break;
        case FileKind::PlayerV0:
            tryPlayerV0(bytes, out);
            break;
        case FileKind::MatchRecord:
        case FileKind::Preferences:
            out.error = "a JSON file, not a record stream";
            break;
        case FileKind::Unknown:
            out.error =
                "none of the game's files: not a save record, a match record nor the preferences";
            break;
    }
    return out;
}

// A record as JSON, member by member in file order, by the list the codec walks.
// Nested records (a board cell, a stone, a move) are objects of their members;
// grids are arrays of columns; a null string or array, or an absent tier, is null.
class JsonFields {
  public:
    template <class Record>
    static Json of(const Record& r) {
        JsonFields fields;
        recordfields::visitFields(r, fields);
        return std::move(fields.json_);
    }

    template <class T>
    void operator()(const char* name, const T& v, recordfields::Presence = {}) {
        json_[name] = toJson(v);
    }

  private:
    template <class T>
    static Json toJson(const T& v) {
        return Json(v);
    }

    static Json toJson(const DateTimeStamp& t) {
        return {{"ticks", t.ticks}, {"kind", static_cast<int>(t.kind)}};
    }

    static Json toJson(const BoardCell& c) { return of(c); }
    static Json toJson(const Stone& s) { return of(s); }
    static Json toJson(const CMove& m) { return of(m); }

    template <class T>
    static Json toJson(const std::optional<T>& v) {
        return v ? toJson(*v) : Json(nullptr);
    }

    static Json toJson(Difficulty tier) { return static_cast<int32_t>(tier); }

    template <class T>
    static Json toJson(const std::vector<T>& v) {
        return listOf(v);
    }

    template <class T, size_t N>
    static Json toJson(const std::array<T, N>& v) {
        return listOf(v);
    }

    static Json listOf(const auto& elements) {
        Json list = Json::array();
        for (const auto& element : elements) list.push_back(toJson(element));
        return list;
    }

    Json json_;
};

// What loading the file would change, in the order the game does it: the
// migrations of an older version, then the repairs of values no game writes.
struct LoadChanges {
    RepairNotes migrations;
    RepairNotes repairs;
};

// Works on the record in memory and changes it there; the file is not written. The clock is read
// once, and that value is what the repairs receive as the current time.
LoadChanges changesOnLoad(AnyRecord& record) {
    const uint64_t now = device().localTicks();
    return std::visit(
        [now](auto& r) -> LoadChanges {
            using R = std::decay_t<decltype(r)>;
            if constexpr (std::is_same_v<R, PlayerSaveData>) {
                // A separate statement, so that the repair below sees the record already migrated.
                RepairNotes migrations = migrateProgressRecord(r);
                return {std::move(migrations), repairProgressRecord(r, now)};
            } else if constexpr (std::is_same_v<R, PlayerData>) {
                // This migration call takes no record: its notes follow from the file being a
                // PlayerData at all, not from its values. A PlayerDataV1, in the branch below, has
                // no migration notes.
                return {firstPlayerFileMigration(), repairPlayerRecord(r, 0, now)};
            } else {
                return {{}, repairPlayerRecord(r, 0, now)};
            }
        },
        record);
}

// A file's bytes and what it is, or nothing (said on standard error) when it cannot
// be opened.
struct ReadFile {
    std::vector<uint8_t> bytes;
    FileKind kind = FileKind::Unknown;
};

std::optional<ReadFile> readFile(const std::string& path) {
    std::optional<std::vector<uint8_t>> bytes = storage::readAll(path);
    if (!bytes) {
        std::cerr << path << ": cannot be opened\n";
        return std::nullopt;
    }
    FileKind kind = kindByName(path);
    if (kind == FileKind::Unknown) kind = kindByContent(*bytes);
    return ReadFile{std::move(*bytes), kind};
}

int dump(const std::string& path) {
    const std::optional<ReadFile> read = readFile(path);
    if (!read) return 1;
    LoadedFile file = loadSaveRecord(read->kind, read->bytes);
    if (!file.record) {
        std::cerr << path << ": cannot be decoded: " << file.error << '\n';
        return 1;
    }
    Json out;
    out["file"] = path;
    out["record"] = file.kind;
    out["masked"] = file.masked;
    out["fields"] = std::visit([](const auto& r) { return JsonFields::of(r); }, *file.record);
    std::cout << out.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
    return 0;
}

int checkSaveRecord(const std::string& path, const ReadFile& read) {
    LoadedFile file = loadSaveRecord(read.kind, read.bytes);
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

// A JSON file the game sets aside: it says so with the reason and fails.
int setAsideJson(const std::string& path, const std::string& reason, const char* then) {
    std::cout << path << ": cannot be used (" << reason << "); the game would keep it aside and "
              << then << '\n';
    return 1;
}

// The stored match a record is checked against, as the game continues it: the player
// file beside the record, repaired as loading repairs it, with the human to move.
struct StoredMatch {
    Position position;
    int32_t human = 0;
};

std::variant<StoredMatch, std::string> storedMatchBeside(const std::string& recordPath) {
    const std::string playerPath =
        (std::filesystem::path(recordPath).parent_path() / "playerV1.dat").string();
    const std::optional<std::vector<uint8_t>> bytes = storage::readAll(playerPath);
    if (!bytes) return "there is no playerV1.dat beside it";
    DecodeResult<PlayerDataV1> player = decodePlayerDataV1(unmasked(*bytes));
    if (!player) return "the playerV1.dat beside it cannot be decoded";
    repairPlayerRecord(*player.value, 0, device().localTicks());
    const PlayerDataV1& r = *player.value;
    if (!r.leftPreviousGame) return "the playerV1.dat beside it holds no stored match";
    if (findBrokenPlacement(r.previousGameBoard, r.previousGameMenInfo))
        return "the stored match in the playerV1.dat beside it cannot be continued";
    return StoredMatch{{r.previousGameBoard, r.previousGameMenInfo},
                       r.previousGamePlayerChoseBlack ? 1 : 0};
}

int checkMatchRecord(const std::string& path, const std::vector<uint8_t>& bytes) {
    const char* afterwards = "count the drawn-game rules afresh";
    const jsonfile::Parsed parsed = jsonfile::parseObject(bytes, MatchRecord::kMaxFileBytes);
    if (!parsed.object) return setAsideJson(path, parsed.fault, afterwards);
    const MatchRecordReading reading = MatchRecord::fromJson(*parsed.object);
    if (!reading.record) return setAsideJson(path, reading.fault, afterwards);
    std::cout << path << ": a match record of " << reading.record->turns.size()
              << " turns, every one allowed by the rules\n";
    const auto stored = storedMatchBeside(path);
    if (const auto* why = std::get_if<std::string>(&stored)) {
        std::cout << "not checked against a stored match: " << *why
                  << "; the game reads the record only when it continues one\n";
        return 0;
    }
    const StoredMatch& match = std::get<StoredMatch>(stored);
    if (const std::optional<std::string> why = reading.record->misfit(match.position, match.human))
        return setAsideJson(path, *why + ", checked against the playerV1.dat beside it",
                            afterwards);
    std::cout
        << "it leads to the stored match in the playerV1.dat beside it: the game would keep it\n";
    return 0;
}

int checkPreferences(const std::string& path, const std::vector<uint8_t>& bytes) {
    const char* afterwards = "use the default preferences";
    const jsonfile::Parsed parsed = jsonfile::parseObject(bytes, Preferences::kMaxFileBytes);
    if (!parsed.object) return setAsideJson(path, parsed.fault, afterwards);
    Preferences::assignDefaults();
    std::vector<std::string> lacking;
    try {
        lacking = Preferences::takeFrom(*parsed.object);
    } catch (const Json::exception& e) {
        return setAsideJson(path, jsonfile::reason(e), afterwards);
    }
    std::cout << path << ": preferences: game speed " << speedCaption(Preferences::gameSpeed)
              << ", last-turn marks " << (Preferences::lastMoveMarker ? "on" : "off")
              << ", square numbers " << (Preferences::squareNumbers ? "on" : "off") << ", "
              << (Preferences::language.empty() ? "the device's language"
                                                : "language " + Preferences::language)
              << '\n';
    if (lacking.empty()) std::cout << "nothing to repair\n";
    for (const std::string& field : lacking)
        std::cout << "would use the default for " << field << '\n';
    return 0;
}

int check(const std::string& path) {
    const std::optional<ReadFile> read = readFile(path);
    if (!read) return 1;
    switch (read->kind) {
        case FileKind::MatchRecord:
            return checkMatchRecord(path, read->bytes);
        case FileKind::Preferences:
            return checkPreferences(path, read->bytes);
        default:
            return checkSaveRecord(path, *read);
    }
}

int run(const CliArgs& args) {
    // The size is tested first, so args[0] is read only when it exists.
    if (args.size() != 2 || (args[0] != "dump" && args[0] != "check")) {
        std::cerr << "usage: checkers-cli save dump|check FILE\n";
        return 2;
    }
    return args[0] == "dump" ? dump(args[1]) : check(args[1]);
}

const CliCommand command("save",
                         "save dump|check FILE   print a save file as JSON, or check how it loads",
                         run);

}  // namespace
