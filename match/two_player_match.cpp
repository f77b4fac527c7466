/*
 * Holds the state of two-player games in static members and mirrors it to one JSON file. The
 * methods that query or change the stored game call ensureLoaded() first, and those that change it
 * end in save(). save() writes whatever memory holds, so a load must come before it or the
 * defaults replace the stored values. The game stays raw JSON in match_ until unfinished() turns
 * it into a record.
 */
#include "match/two_player_match.hpp"

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {

using jsonfile::Json;

constexpr int kFileVersion = 1;
// The setup panel keeps a name to twenty characters; a longer one, or one with a
// control character, was not written by this game.
constexpr size_t kMaxNameBytes = 80;

// Throws the JSON library's own exceptions, so the one handler in ensureLoaded() also covers bad
// names. The limit counts bytes: twenty characters of up to four UTF-8 bytes make 80.
std::string nameOf(const Json& value) {
    if (!value.is_string()) throw Json::type_error::create(302, "a name is not text", &value);
    std::string name = value.get<std::string>();
    if (name.size() > kMaxNameBytes)
        throw Json::out_of_range::create(406, "a name is longer than a name can be", &value);
    // Unsigned, because a UTF-8 byte above 0x7F could be negative as a plain char and pass for a
    // control character.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7F)
            throw Json::out_of_range::create(406, "a name holds a control character", &value);
    return name;
}

}  // namespace

bool TwoPlayerMatch::chosen = false;
bool TwoPlayerMatch::resume = false;
std::array<std::string, 2> TwoPlayerMatch::names;
bool TwoPlayerMatch::turnBoard = false;
uint32_t TwoPlayerMatch::gamesPlayed = 0;
bool TwoPlayerMatch::loaded_ = false;
std::optional<Json> TwoPlayerMatch::match_;

std::string TwoPlayerMatch::filePath() {
    return storage::join(storage::folder(), kFileName);
}

// The count and the flag are read apart from the game, so a damaged game costs
// only itself.
void TwoPlayerMatch::ensureLoaded() {
    if (loaded_) return;
    // Set before reading, so a missing or damaged file is not tried again.
    loaded_ = true;
    const std::optional<Json> file = jsonfile::read(filePath(), kMaxFileBytes);
    if (!file) return;
    try {
        jsonfile::checkVersion(*file, kFileVersion);
        gamesPlayed = static_cast<uint32_t>(jsonfile::integer(*file, "gamesPlayed", 0, UINT32_MAX));
        turnBoard = jsonfile::flag(*file, "turnBoard");
        const Json& stored = jsonfile::list(*file, "names");
        if (stored.size() != 2)
            throw Json::type_error::create(302, "names is not a list of two names", &stored);
        // Both names are checked before either is assigned, so a bad one leaves the old pair
        // whole.
        names = {nameOf(stored[0]), nameOf(stored[1])};
        if (file->contains("match")) match_ = file->at("match");
    } catch (const Json::exception& e) {
        // The count and flag may already hold values from the file when a later field throws, so
        // they go back to their defaults.
        jsonfile::setAsideDamaged(filePath(), jsonfile::reason(e));
        gamesPlayed = 0;
        turnBoard = false;
        match_.reset();
    }
}

bool TwoPlayerMatch::hasUnfinished() {
    ensureLoaded();
    return match_.has_value();
}

std::optional<MatchRecord> TwoPlayerMatch::unfinished() {
    ensureLoaded();
    if (!match_) return std::nullopt;
    MatchRecordReading reading = MatchRecord::fromJson(*match_);
    if (!reading.record) {
        debuglog::line("two players: the stored game cannot be resumed (" + reading.fault + ")");
        // Set aside first, since save() then writes a new file at the same path.
        jsonfile::setAsideDamaged(filePath(), reading.fault);
        match_.reset();
        save();
    }
    // Empty after a fault. A good game also stays in match_, until it is replaced, finished or
    // forgotten.
    return std::move(reading.record);
}

void TwoPlayerMatch::storeUnfinished(const MatchRecord& record) {
    ensureLoaded();
    match_ = record.toJson();
    save();
}

void TwoPlayerMatch::finishGame() {
    ensureLoaded();
    match_.reset();
    // Stops at the largest value instead of wrapping to 0.
    if (gamesPlayed != UINT32_MAX) ++gamesPlayed;
    save();
}

void TwoPlayerMatch::forgetUnfinished() {
    ensureLoaded();
    match_.reset();
    save();
}

void TwoPlayerMatch::save() {
    Json file{{"version", kFileVersion},
              {"gamesPlayed", gamesPlayed},
              {"turnBoard", turnBoard},
              {"names", Json::array({names[0], names[1]})}};
    // With no game the key is left out, which loading takes as none stored.
    if (match_) file["match"] = *match_;
    jsonfile::write(filePath(), file);
}

void TwoPlayerMatch::reset() {
    chosen = resume = turnBoard = false;
    names = {};
    gamesPlayed = 0;
    loaded_ = false;
    match_.reset();
}
