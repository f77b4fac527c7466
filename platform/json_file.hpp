#pragma once
// The small JSON files of the data folder: those the save records have no field
// for (the preferences, the record of a stored match) and the pending reminders of
// the desktop's notification service. They are read with the care of the save
// files: a missing file is no error, a damaged one is set aside
// (platform/damaged_file.hpp) with one log line and the caller's defaults stay in force.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>

#include "platform/save_writer.hpp"

namespace jsonfile {

using Json = nlohmann::ordered_json;

// The file's top-level object; nothing when there is no file or it is damaged (then
// set aside). A file larger than maxBytes, more than the caller ever writes, is
// damaged without being parsed. A caller that finds a readable file's contents wrong
// sets it aside with setAsideDamaged.
std::optional<Json> read(const std::string& path, size_t maxBytes);

// The top-level object of a file's bytes, or why they hold none. Reads only, for a
// caller that reports on a file without touching it; read judges a file by it.
struct Parsed {
    std::optional<Json> object;
    std::string fault;
};
Parsed parseObject(std::span<const uint8_t> bytes, size_t maxBytes);
// Handed to the save writer (platform/save_writer.hpp), which writes it atomically
// within the call or on its own thread, logs a failure and then runs `after`, if
// given, with whether the file was written; read waits for it.
void write(const std::string& path, const Json& value, savewriter::AfterSave after = {});
// Sets aside a file whose contents parsed but did not make sense.
void setAsideDamaged(const std::string& path, const std::string& reason);

// Field readers that throw Json's exceptions on a wrong type or a value out of range,
// so one catch turns any flaw of a file into "damaged". An integer is taken as the
// file writes it: a number too large for its type is out of range, never wrapped.
int64_t integerOf(const Json& value, const std::string& what, int64_t min, int64_t max);
int64_t integer(const Json& object, const char* key, int64_t min, int64_t max);
bool flag(const Json& object, const char* key);
std::string text(const Json& object, const char* key);
const Json& list(const Json& object, const char* key);
// What is wrong, as a log line or the save check says it: the exception's message
// without the library's "[json.exception...]" tag.
std::string reason(const Json::exception& e);
// The file's "version" must be the one this game writes: a later game's file (or one
// with none) is set aside and kept for the game that wrote it, not read as this one.
void checkVersion(const Json& object, int64_t written);

}  // namespace jsonfile
