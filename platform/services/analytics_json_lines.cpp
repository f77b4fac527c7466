/*
 * Turns analytics events into lines of JSON, appends them to a log file and reads such lines back.
 * On the way out std::visit picks the body() overload for the event's type and dumpLine() makes
 * the text. On the way in parseAnalyticsLine() checks the common fields, chooses a parser by
 * "kind", and refuses the whole line when a field the parser needs is missing or has the wrong
 * type. The two directions share their key names and enumeration words, so a change in one needs
 * the same change in the other. The sink stamps an event with its clock and writes through
 * ensureOpen(), which relies on the stream's state from the call before.
 */
#include "platform/services/analytics_json_lines.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <utility>

#include "platform/device.hpp"
#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {

using Json = nlohmann::ordered_json;

// A tick is therefore 100 nanoseconds, and a fraction of a second has seven digits.
constexpr uint64_t kTicksPerSecond = 10'000'000;
// Tick 0 is the start of 0001-01-01, so this is subtracted to count days from 1970 instead.
constexpr int64_t kDaysFromYearOneTo1970 = 719162;

// "2024-05-01T21:04:05.1234567" for the tick count, read by people only; the
// "ticks" field beside it is what a reader parses.
std::string ticksText(uint64_t ticks) {
    const uint64_t seconds = ticks / kTicksPerSecond;
    const auto fraction = static_cast<unsigned>(ticks % kTicksPerSecond);
    // Signed, because dates before 1970 give a negative count: tick 0 gives -719162.
    const int64_t days = static_cast<int64_t>(seconds / 86400) - kDaysFromYearOneTo1970;
    const auto secondOfDay = static_cast<unsigned>(seconds % 86400);
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    const int64_t z = days + 719468;
    // For tick 0, z is 306, so era is 0 and doe 306; below, yoe is 0, doy 306 and mp 10, which
    // gives day 1, month 1 and year 1. Years are counted from March here, which is why January and
    // February add one to the year.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = static_cast<int64_t>(yoe) + era * 400 + (month <= 2 ? 1 : 0);
    char text[48];
    // The fraction is padded to seven digits, so a single tick reads .0000001 and not .1. The
    // largest tick count has a five-digit year, which still fits the buffer.
    std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02u:%02u:%02u.%07u",
                  static_cast<long long>(year), month, day, secondOfDay / 3600,
                  secondOfDay / 60 % 60, secondOfDay % 60, fraction);
    return text;
}

// A float written with the fewest digits that read back as the same float, so a
// value of 0.1 appears as 0.1 and not as its double widening.
// (The fewest significant digits that round-trip, by trial: std::to_chars for
// floats is missing from the browser build's library.)
double shortestDouble(float value) {
    // NaN is unequal to itself, so no trial below could ever match it.
    if (!std::isfinite(value)) return value;
    char text[32];
    // For 0.25 one digit does not read back as the same float, two digits do, and the loop stops
    // there. The comparison is made as float, but the text is returned as a double, so that the
    // JSON writer prints the short form.
    for (int digits = 1; digits <= std::numeric_limits<float>::max_digits10; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return std::strtod(text, nullptr);
    }
    // Nine digits are enough for a finite float to round-trip, so the loop normally returns before
    // this.
    return value;
}

// The key is left out when there is no value, so parseDesign() can tell "no value" from a value of
// 0. The ordered JSON type keeps the keys in the order they are given here.
Json body(const DesignEvent& e) {
    Json j{{"kind", "design"}, {"name", e.name}};
    if (e.value) j["value"] = shortestDouble(*e.value);
    return j;
}

// The status is written as the word from toString(), which word() compares against when the line
// is read.
Json body(const ProgressionEvent& e) {
    Json j{{"kind", "progression"}, {"status", toString(e.status)}, {"parts", e.parts}};
    if (e.score) j["score"] = *e.score;
    return j;
}

// A list of pairs that each start with a string becomes a JSON object. All five fields are written
// even when empty, and parseBusiness() insists on all of them.
Json body(const BusinessEvent& e) {
    return Json{{"kind", "business"},     {"currency", e.currency}, {"amount", e.amount},
                {"itemType", e.itemType}, {"itemId", e.itemId},     {"cartType", e.cartType}};
}

// The amount is a float, so it goes through shortestDouble() like a design value.
Json body(const ResourceEvent& e) {
    return Json{{"kind", "resource"},     {"flow", toString(e.flow)},
                {"currency", e.currency}, {"amount", shortestDouble(e.amount)},
                {"itemType", e.itemType}, {"itemId", e.itemId}};
}

// The severity must be listed in kSeverities to be readable again.
Json body(const ErrorEvent& e) {
    return Json{{"kind", "error"}, {"severity", toString(e.severity)}, {"message", e.message}};
}

std::string dumpLine(const Json& j) {
    // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
    // The replace handler matters because the default one throws on text that is not UTF-8.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Readers of one field each: nothing when the field is missing or of another type.
std::optional<std::string> text(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Integers are accepted too, so a "value" of 5 reads as 5.0.
std::optional<double> number(const Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<float> floatField(const Json& j, const char* key) {
    auto n = number(j, key);
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined: 1e39 is a good double but is refused here. Written as a negated test, it would
    // also refuse NaN.
    if (!n ||
        !(*n >= -std::numeric_limits<float>::max() && *n <= std::numeric_limits<float>::max()))
        return std::nullopt;
    return static_cast<float>(*n);
}

std::optional<int32_t> intField(const Json& j, const char* key) {
    auto it = j.find(key);
    // True for signed and unsigned integers, but not for 5.0, which is stored as a floating-point
    // number.
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
    const auto n = it->get<int64_t>();
    // An unsigned value is compared as unsigned, since 18446744073709551615 read as int64_t would
    // come out as -1 and pass the test below.
    if (it->is_number_unsigned() && it->get<uint64_t>() > static_cast<uint64_t>(INT32_MAX))
        return std::nullopt;
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(n);
}

// The enumeration whose word is the field's text.
template <typename Enum, size_t N>
std::optional<Enum> word(const Json& j, const char* key, const Enum (&values)[N]) {
    // The match is exact, and an unknown word gives nothing, just as a missing field does.
    auto t = text(j, key);
    if (!t) return std::nullopt;
    for (Enum v : values)
        if (*t == toString(v)) return v;
    return std::nullopt;
}

// These tables are what word() searches. An enumerator missing from its table could still be
// written by body(), but its lines would be refused on reading.
constexpr ProgressionStatus kStatuses[] = {ProgressionStatus::Start, ProgressionStatus::Complete,
                                           ProgressionStatus::Fail};
constexpr ResourceFlow kFlows[] = {ResourceFlow::Source, ResourceFlow::Sink};
constexpr ErrorSeverity kSeverities[] = {ErrorSeverity::Debug, ErrorSeverity::Info,
                                         ErrorSeverity::Warning, ErrorSeverity::Error,
                                         ErrorSeverity::Critical};

std::optional<AnalyticsEvent> parseDesign(const Json& j) {
    auto name = text(j, "name");
    if (!name) return std::nullopt;
    DesignEvent e{*name, std::nullopt};
    // A "value" that is present but unusable refuses the line instead of passing for an event
    // without one.
    if (j.contains("value")) {
        e.value = floatField(j, "value");
        if (!e.value) return std::nullopt;
    }
    return e;
}

std::optional<AnalyticsEvent> parseProgression(const Json& j) {
    auto status = word(j, "status", kStatuses);
    auto parts = j.find("parts");
    // One to three parts, the same limit that AnalyticsSdk::progressionEvent() applies before
    // sending. The end test has to come before parts is dereferenced.
    if (!status || parts == j.end() || !parts->is_array() || parts->empty() || parts->size() > 3)
        return std::nullopt;
    ProgressionEvent e{*status, {}, std::nullopt};
    for (const Json& part : *parts) {
        if (!part.is_string()) return std::nullopt;
        e.parts.push_back(part.get<std::string>());
    }
    // As with a design value, the score may be absent but not malformed.
    if (j.contains("score")) {
        e.score = intField(j, "score");
        if (!e.score) return std::nullopt;
    }
    return e;
}

// The fields are read first and tested together, so nothing is dereferenced until all five are
// known to be there.
std::optional<AnalyticsEvent> parseBusiness(const Json& j) {
    auto currency = text(j, "currency");
    auto amount = intField(j, "amount");
    auto itemType = text(j, "itemType");
    auto itemId = text(j, "itemId");
    auto cartType = text(j, "cartType");
    if (!currency || !amount || !itemType || !itemId || !cartType) return std::nullopt;
    return BusinessEvent{*currency, *amount, *itemType, *itemId, *cartType};
}

// The amount is read as a float and the flow must be one of kFlows; otherwise the same rule as for
// a business event.
std::optional<AnalyticsEvent> parseResource(const Json& j) {
    auto flow = word(j, "flow", kFlows);
    auto currency = text(j, "currency");
    auto amount = floatField(j, "amount");
    auto itemType = text(j, "itemType");
    auto itemId = text(j, "itemId");
    if (!flow || !currency || !amount || !itemType || !itemId) return std::nullopt;
    return ResourceEvent{*flow, *currency, *amount, *itemType, *itemId};
}

std::optional<AnalyticsEvent> parseError(const Json& j) {
    auto severity = word(j, "severity", kSeverities);
    auto message = text(j, "message");
    if (!severity || !message) return std::nullopt;
    return ErrorEvent{*severity, *message};
}

}  // namespace

// The generic lambda lets overload resolution choose body(), so a new event type in the variant
// does not compile until it has an overload.
std::string analyticsJson(const AnalyticsEvent& event) {
    return dumpLine(std::visit([](const auto& e) { return body(e); }, event));
}

std::string analyticsLine(const TimedAnalyticsEvent& event) {
    Json line{{"time", ticksText(event.ticks)}, {"ticks", event.ticks}};
    // update() adds the event's fields after "time" and "ticks". It would overwrite equal keys, so
    // body() must not use those two names.
    line.update(std::visit([](const auto& e) { return body(e); }, event.event));
    return dumpLine(line);
}

std::optional<TimedAnalyticsEvent> parseAnalyticsLine(std::string_view line) {
    // With exceptions off, broken text such as a half-written line gives a discarded value, which
    // the is_object() test refuses.
    const Json j = Json::parse(line, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    auto ticks = j.find("ticks");
    auto kind = text(j, "kind");
    // Ticks must be a non-negative whole number: -1 and 1.5 are both refused. "time" is not looked
    // at.
    if (ticks == j.end() || !ticks->is_number_unsigned() || !kind) return std::nullopt;
    // Stays empty for an unknown kind, which is then refused like a malformed event.
    std::optional<AnalyticsEvent> event;
    if (*kind == "design")
        event = parseDesign(j);
    else if (*kind == "progression")
        event = parseProgression(j);
    else if (*kind == "business")
        event = parseBusiness(j);
    else if (*kind == "resource")
        event = parseResource(j);
    else if (*kind == "error")
        event = parseError(j);
    if (!event) return std::nullopt;
    return TimedAnalyticsEvent{ticks->get<uint64_t>(), std::move(*event)};
}

std::vector<TimedAnalyticsEvent> readAnalyticsLog(const std::string& path) {
    std::vector<TimedAnalyticsEvent> events;
    // A file that cannot be opened makes the first getline() fail, so the result is an empty list
    // with no log line.
    std::ifstream in(path);
    std::string line;
    size_t unreadable = 0;
    while (std::getline(in, line)) {
        // Blank lines are passed over without being counted as unreadable.
        if (line.empty()) continue;
        if (auto event = parseAnalyticsLine(line))
            events.push_back(std::move(*event));
        else
            ++unreadable;
    }
    if (unreadable > 0)
        debuglog::line("analytics: skipped " + std::to_string(unreadable) +
                       " unreadable lines of " + path);
    return events;
}

// The default clock asks the device anew at each call, so events get the time they are sent and
// not the time the sink was made.
JsonLinesAnalytics::JsonLinesAnalytics(std::string path, Clock clock)
    : path_(path.empty() ? storage::join(storage::folder(), kAnalyticsFileName) : std::move(path)),
      clock_(clock ? std::move(clock) : Clock([] { return device().localTicks(); })) {}

// Opening here only brings the log message forward; send() opens the file itself if this was not
// called.
void JsonLinesAnalytics::initialize() {
    if (ensureOpen()) debuglog::line("analytics: events go to " + path_);
}

void JsonLinesAnalytics::send(const AnalyticsEvent& event) {
    if (!ensureOpen()) return;
    out_ << analyticsLine({clock_(), event}) << '\n';
    // Flushing per event hands the line to the system at once, so it outlives a crash of the game.
    // A failure also shows in the stream's state, which makes the next ensureOpen() open the file
    // again.
    out_.flush();
}

// The file is opened on first use and again after a failure, so a folder that
// appears later still gets the events; the failure is logged once.
bool JsonLinesAnalytics::ensureOpen() {
    if (out_.is_open() && out_.good()) return true;
    // A stream must be closed before it can be opened again, and closing one that is not open sets
    // its fail bit, so clear() comes second.
    out_.close();
    out_.clear();
    // Append mode keeps the events of earlier runs; binary mode keeps '\n' a single byte on
    // Windows.
    out_.open(path_, std::ios::app | std::ios::binary);
    if (out_.is_open()) return true;
    if (!reportedOpenFailure_)
        debuglog::line("analytics: cannot open " + path_ + "; events are not written");
    reportedOpenFailure_ = true;
    return false;
}
