/*
 * Moves JSON objects between disk and memory: reading gives a whole object or nothing, and the
 * field readers then check each value's type and range as the caller takes it out.
 */
#include "profile/json_file.hpp"

#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"
#include "profile/save_file.hpp"

namespace jsonfile {

std::optional<Json> read(const std::string& path) {
    if (!savefile::readyToLoad(path)) return std::nullopt;
    const std::optional<std::vector<uint8_t>> bytes = storage::readAll(path);
    if (!bytes) {
        debuglog::line("save: " + path + " cannot be opened; starting from defaults");
        return std::nullopt;
    }
    // With exceptions off, a syntax error yields a discarded value, so it shares one path with
    // valid JSON of another kind, such as a list.
    Json value = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) {
        setAsideDamaged(path, "not a JSON object");
        return std::nullopt;
    }
    return value;
}

void write(const std::string& path, const Json& value) {
    // dump() throws on strings that are not valid UTF-8, before anything reaches the writer.
    const std::string text = value.dump(1) + "\n";
    savewriter::save(path, std::vector<uint8_t>(text.begin(), text.end()));
}

void setAsideDamaged(const std::string& path, const std::string& reason) {
    savefile::setAside(path, reason);
}

int64_t integer(const Json& object, const char* key, int64_t min, int64_t max) {
    // at() throws on a missing key, so an absent field counts as a flaw too.
    const Json& v = object.at(key);
    if (!v.is_number_integer())
        throw Json::type_error::create(302, std::string(key) + " is not an integer", &v);
    // Checked before the signed read, where 18446744073709551615 would turn into -1 and could pass
    // a range that allows it.
    if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(max))
        throw Json::out_of_range::create(406, std::string(key) + " is out of range", &v);
    const auto n = v.get<int64_t>();
    if (n < min || n > max)
        throw Json::out_of_range::create(406, std::string(key) + " is out of range", &v);
    return n;
}

bool flag(const Json& object, const char* key) {
    const Json& v = object.at(key);
    if (!v.is_boolean())
        throw Json::type_error::create(302, std::string(key) + " is not true or false", &v);
    return v.get<bool>();
}

// The result refers into `object`, which must outlive it.
const Json& list(const Json& object, const char* key) {
    const Json& v = object.at(key);
    if (!v.is_array()) throw Json::type_error::create(302, std::string(key) + " is not a list", &v);
    return v;
}

}  // namespace jsonfile
