#include "platform/web/worker_reminders.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "platform/device.hpp"

namespace web {
namespace {

using Json = nlohmann::json;

// The site has one picture of the game; it stands for both of a reminder's icons.
constexpr const char* kReminderPicture = "icon-192.png";
constexpr double kTicksPerMillisecond = 10'000;

std::function<void()>& readyCallback() {
    static std::function<void()> callback;
    return callback;
}

// clang-format off
EM_JS(void, js_read_reminders_shown, (), {
    checkersReminders.readShown().then(() => Module._checkers_reminders_shown_read());
});

// The list as JSON, in memory the caller frees.
EM_JS(char*, js_take_reminders_shown, (), {
    const text = JSON.stringify(checkersReminders.takeShown());
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
});

// Each reminder's time comes as milliseconds from now: the page's clock turns
// them into moments the worker's clock can compare.
EM_JS(void, js_write_reminder_plan, (const char* json), {
    const now = Date.now();
    const records = JSON.parse(UTF8ToString(json));
    for (const record of records) {
        record.at = now + record.inMs;
        delete record.inMs;
    }
    checkersReminders.writePlan(records);
});
// clang-format on

// The game's ticks as the worker's records keep them: decimal text, exact.
std::string ticksText(uint64_t ticks) {
    return std::to_string(ticks);
}

Json recordOf(const PendingNotification& p, uint64_t nowTicks) {
    const Notification& n = p.notification;
    const double inMs =
        (static_cast<double>(n.fireTicks) - static_cast<double>(nowTicks)) / kTicksPerMillisecond;
    return Json{{"id", p.id},     {"ticks", ticksText(n.fireTicks)},
                {"inMs", inMs},   {"title", n.title},
                {"text", n.text}, {"icon", kReminderPicture}};
}

// One reminder of the worker's list; nothing if the record is not one.
std::optional<RelayedReminder> shownReminder(const Json& record) {
    if (!record.is_object() || !record.contains("id") || !record.contains("ticks"))
        return std::nullopt;
    const Json& id = record["id"];
    const Json& ticks = record["ticks"];
    if (!id.is_number_integer() || !ticks.is_string()) return std::nullopt;
    const std::string& text = ticks.get_ref<const std::string&>();
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') return std::nullopt;
    return RelayedReminder{id.get<int>(), value};
}

}  // namespace

void readRemindersShownWhileAway(std::function<void()> ready) {
    readyCallback() = std::move(ready);
    js_read_reminders_shown();
}

std::vector<RelayedReminder> WorkerReminders::takeRaised() {
    char* text = js_take_reminders_shown();
    const Json list = Json::parse(text, nullptr, false);
    std::free(text);
    std::vector<RelayedReminder> shown;
    if (!list.is_array()) return shown;
    for (const Json& record : list)
        if (std::optional<RelayedReminder> reminder = shownReminder(record))
            shown.push_back(*reminder);
    return shown;
}

void WorkerReminders::planChanged(const std::vector<PendingNotification>& pending) {
    const uint64_t now = device().localTicks();
    Json records = Json::array();
    for (const PendingNotification& p : pending) records.push_back(recordOf(p, now));
    js_write_reminder_plan(records.dump(-1, ' ', false, Json::error_handler_t::replace).c_str());
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void checkers_reminders_shown_read() {
    if (auto ready = std::exchange(web::readyCallback(), {})) ready();
}
}
