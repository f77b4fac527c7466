#pragma once
// The small JSON files of the data folder that the save records have no field for
// (the preferences, the record of a stored match). They are read with the care of
// the save files: a missing file is no error, a damaged one is kept aside under
// PATH.unreadable with one log line and the caller's defaults stay in force.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace jsonfile {

using Json = nlohmann::ordered_json;

// The file's top-level object; nothing when there is no file or it is damaged (then
// set aside). A caller that finds a readable file's contents wrong sets it aside
// with setAsideDamaged.
std::optional<Json> read(const std::string& path);
// Handed to the save writer (platform/save_writer.hpp), which writes it atomically
// within the call or on its own thread and logs a failure; read waits for it.
void write(const std::string& path, const Json& value);
// Sets aside a file whose contents parsed but did not make sense.
void setAsideDamaged(const std::string& path, const std::string& reason);

// Field readers that throw Json's exceptions on a wrong type or a value out of range,
// so one catch turns any flaw of a file into "damaged".
int64_t integer(const Json& object, const char* key, int64_t min, int64_t max);
bool flag(const Json& object, const char* key);
const Json& list(const Json& object, const char* key);

}  // namespace jsonfile
