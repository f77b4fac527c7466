/*
 * Reads and writes small JSON files and checks their fields. Reading goes from the file's bytes
 * through parseObject, which judges them without side effects, and a fault found there makes read
 * set the file aside. The field readers take a parsed object and throw Json's exceptions, which
 * reason turns into plain text for a log line. Writing turns the value into text and passes it to
 * the save writer.
 */
#include "platform/json_file.hpp"

#include "platform/damaged_file.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"

namespace jsonfile {

// An empty result covers three cases: a path not ready to load, a file that cannot be opened and a
// damaged one. The last alone is set aside.
std::optional<Json> read(const std::string& path, size_t maxBytes) {
    if (!damagedfile::readyToLoad(path)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = storage::readAll(path);
    if (!bytes) {
        debuglog::line("save: " + path + " cannot be opened; starting from defaults");
        return std::nullopt;
    }
    Parsed parsed = parseObject(*bytes, maxBytes);
    if (!parsed.object) setAsideDamaged(path, parsed.fault);
    return std::move(parsed.object);
}

Parsed parseObject(std::span<const uint8_t> bytes, size_t maxBytes) {
    // Checked before parsing, so an oversized file costs no parse.
    if (bytes.size() > maxBytes) return {std::nullopt, "larger than any such file the game writes"};
    // The last argument turns exceptions off: bad syntax yields a discarded value, tested below.
    // Valid JSON whose top level is a list or a number is refused too.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return {std::nullopt, "not a JSON object"};
    return {std::move(value), {}};
}

void write(const std::string& path, const Json& value, savewriter::AfterSave after) {
    // Text that is not UTF-8 (a title handed to the reminders) is written with
    // replacement characters rather than failing the whole file.
    const std::string text = value.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
    savewriter::save(path, std::vector<uint8_t>(text.begin(), text.end()), std::move(after));
}

void setAsideDamaged(const std::string& path, const std::string& reason) {
    damagedfile::setAside(path, reason);
}

// Both bounds are inclusive: with min 0 and max 10, the file's 10 is accepted, 11 and -1 throw
// out_of_range, and 10.0 throws type_error because it is stored as a floating-point number.
int64_t integerOf(const Json& v, const std::string& what, int64_t min, int64_t max) {
    if (!v.is_number_integer())
        throw Json::type_error::create(302, what + " is not an integer", &v);
    // A number above the largest int64_t reads back as a negative one.
    const bool tooLarge = v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max);
    if (tooLarge || v.get<int64_t>() < min || v.get<int64_t>() > max)
        throw Json::out_of_range::create(406, what + " is out of range", &v);
    return v.get<int64_t>();
}

int64_t integer(const Json& object, const char* key, int64_t min, int64_t max) {
    // A missing key throws from at(), so the same catch covers it; this holds for the other field
    // readers too.
    return integerOf(object.at(key), key, min, max);
}

bool flag(const Json& object, const char* key) {
    const Json& v = object.at(key);
    if (!v.is_boolean())
        throw Json::type_error::create(302, std::string(key) + " is not true or false", &v);
    return v.get<bool>();
}

std::string text(const Json& object, const char* key) {
    const Json& v = object.at(key);
    if (!v.is_string()) throw Json::type_error::create(302, std::string(key) + " is not text", &v);
    return v.get<std::string>();
}

const Json& list(const Json& object, const char* key) {
    const Json& v = object.at(key);
    if (!v.is_array()) throw Json::type_error::create(302, std::string(key) + " is not a list", &v);
    return v;
}

// Cuts after the first "] " when the text starts with '['. In "[json.exception.type_error.302]
// name is not text" the first space follows the tag's bracket, and searching backwards from it
// finds that bracket, so a "] " later in the message is not mistaken for the tag's end. Text
// without a tag comes back whole.
std::string reason(const Json::exception& e) {
    const std::string what = e.what();
    const size_t tagEnd = what.rfind("] ", what.find(' '));
    return what.rfind('[', 0) == 0 && tagEnd != std::string::npos ? what.substr(tagEnd + 2) : what;
}

void checkVersion(const Json& object, int64_t written) {
    const Json& v = object.at("version");
    if (!v.is_number_integer())
        throw Json::type_error::create(302, "version is not a number this game writes", &v);
    // Compared in the type the number is stored in: a huge unsigned version cast to int64_t could
    // wrap and match by accident.
    const bool same = v.is_number_unsigned() ? v.get<uint64_t>() == static_cast<uint64_t>(written)
                                             : v.get<int64_t>() == written;
    if (!same)
        throw Json::out_of_range::create(
            406, "version " + v.dump() + " is not one this game writes", &v);
}

}  // namespace jsonfile
