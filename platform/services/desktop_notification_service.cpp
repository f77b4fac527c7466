#include "platform/services/desktop_notification_service.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/log.hpp"
#include "platform/storage.hpp"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kFileVersion = 1;

// Titles and texts are data: a line break in one must not start a log line of its own.
std::string printable(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

Json channelJson(const NotificationChannel& c) {
    return Json{{"id", c.id},
                {"name", c.name},
                {"description", c.description},
                {"importance", c.importance},
                {"canBypassDnd", c.canBypassDnd},
                {"canShowBadge", c.canShowBadge},
                {"enableLights", c.enableLights},
                {"enableVibration", c.enableVibration},
                {"vibrationPattern", c.vibrationPattern},
                {"lockScreenVisibility", c.lockScreenVisibility}};
}

Json pendingJson(const PendingNotification& p) {
    const Notification& n = p.notification;
    return Json{{"id", p.id},
                {"channel", p.channelId},
                {"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"fireTicks", n.fireTicks}};
}

// Readers that throw nlohmann's own exceptions on a missing field or a wrong type,
// so one catch turns any flaw of the file into "unreadable".
std::string text(const Json& j, const char* key) {
    return j.at(key).get<std::string>();
}
bool flag(const Json& j, const char* key) {
    return j.at(key).get<bool>();
}
int smallInt(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_number_integer())
        throw Json::type_error::create(302, std::string(key) + " is not an integer", &v);
    const auto n = v.get<int64_t>();
    if (n < INT_MIN || n > INT_MAX || (v.is_number_unsigned() && v.get<uint64_t>() > INT_MAX))
        throw Json::out_of_range::create(406, std::string(key) + " is out of range", &v);
    return static_cast<int>(n);
}
const Json& list(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_array()) throw Json::type_error::create(302, std::string(key) + " is not a list", &v);
    return v;
}
// A step of a vibration pattern, a whole number of milliseconds: a fraction or a
// number beyond the range would not convert to one.
int64_t vibrationStep(const Json& v) {
    if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX))
        throw Json::type_error::create(302, "a vibration step is not a whole number", &v);
    return v.get<int64_t>();
}
uint64_t ticks(const Json& j, const char* key) {
    const Json& v = j.at(key);
    if (!v.is_number_unsigned())
        throw Json::type_error::create(302, std::string(key) + " is not a tick count", &v);
    return v.get<uint64_t>();
}

NotificationChannel readChannel(const Json& j) {
    NotificationChannel c;
    c.id = text(j, "id");
    c.name = text(j, "name");
    c.description = text(j, "description");
    c.importance = smallInt(j, "importance");
    c.canBypassDnd = flag(j, "canBypassDnd");
    c.canShowBadge = flag(j, "canShowBadge");
    c.enableLights = flag(j, "enableLights");
    c.enableVibration = flag(j, "enableVibration");
    for (const Json& step : list(j, "vibrationPattern"))
        c.vibrationPattern.push_back(vibrationStep(step));
    c.lockScreenVisibility = smallInt(j, "lockScreenVisibility");
    return c;
}

PendingNotification readPending(const Json& j) {
    PendingNotification p;
    p.id = smallInt(j, "id");
    p.channelId = text(j, "channel");
    p.notification = {text(j, "title"), text(j, "text"), text(j, "smallIcon"), text(j, "largeIcon"),
                      ticks(j, "fireTicks")};
    return p;
}

// A name beside the file that is not taken yet: NAME.bad, NAME.bad-2, ...
std::string freeAsideName(const std::string& path) {
    std::string candidate = path + ".bad";
    for (int n = 2; std::filesystem::exists(candidate); ++n)
        candidate = path + ".bad-" + std::to_string(n);
    return candidate;
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string path)
    : path_(path.empty() ? storage::join(storage::folder(), kNotificationsFileName)
                         : std::move(path)) {
    load();
}

void DesktopNotificationService::cancelAll() {
    pending_.clear();
    save();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (same != channels_.end())
        *same = channel;
    else
        channels_.push_back(channel);
    save();
}

int DesktopNotificationService::send(const Notification& notification,
                                     const std::string& channelId) {
    const int id = nextId_;
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    pending_.push_back({id, channelId, notification});
    save();
    return id;
}

std::vector<PendingNotification> DesktopNotificationService::deliverDue(uint64_t nowTicks) {
    std::vector<PendingNotification> due;
    auto isDue = [nowTicks](const PendingNotification& p) {
        return p.notification.fireTicks <= nowTicks;
    };
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(due), isDue);
    if (due.empty()) return due;
    std::erase_if(pending_, isDue);
    save();
    std::stable_sort(due.begin(), due.end(),
                     [](const PendingNotification& a, const PendingNotification& b) {
                         return a.notification.fireTicks < b.notification.fireTicks;
                     });
    for (const PendingNotification& p : due)
        debuglog::line("notification [" + printable(p.channelId) + "] " +
                       printable(p.notification.title) + ": " + printable(p.notification.text));
    return due;
}

void DesktopNotificationService::load() {
    storage::removeLeftoverTemporary(path_);
    if (!storage::exists(path_)) return;
    auto bytes = storage::readAll(path_);
    if (!bytes) return setAside("it cannot be read");
    const Json j = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
    if (!j.is_object()) return setAside("it is not JSON");
    try {
        if (smallInt(j, "version") != kFileVersion) return setAside("of its unknown version");
        std::vector<NotificationChannel> channels;
        std::vector<PendingNotification> pending;
        for (const Json& c : list(j, "channels")) channels.push_back(readChannel(c));
        int highestId = 0;
        for (const Json& p : list(j, "pending")) {
            pending.push_back(readPending(p));
            highestId = std::max(highestId, pending.back().id);
        }
        const int nextId = smallInt(j, "nextId");
        channels_ = std::move(channels);
        pending_ = std::move(pending);
        nextId_ = std::max({1, nextId, highestId == INT_MAX ? 1 : highestId + 1});
    } catch (const Json::exception& e) {
        setAside(std::string("of a bad field (") + e.what() + ")");
    }
}

void DesktopNotificationService::setAside(const std::string& reason) {
    const std::string aside = freeAsideName(path_);
    std::error_code ec;
    std::filesystem::rename(path_, aside, ec);
    const std::string kept =
        ec ? "it could not be renamed (" + ec.message() + ")" : "it is kept as " + aside;
    debuglog::line("notifications: ignoring " + path_ + " because " + reason + "; " + kept +
                   "; starting with no reminders");
}

void DesktopNotificationService::save() const {
    Json channels = Json::array();
    for (const NotificationChannel& c : channels_) channels.push_back(channelJson(c));
    Json pending = Json::array();
    for (const PendingNotification& p : pending_) pending.push_back(pendingJson(p));
    const Json file{{"version", kFileVersion},
                    {"nextId", nextId_},
                    {"channels", channels},
                    {"pending", pending}};
    const std::string body = file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    storage::writeAtomically(path_, std::vector<uint8_t>(body.begin(), body.end()));
}
