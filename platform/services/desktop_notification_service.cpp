/*
 * Keeps notification channels and planned reminders in memory and mirrors them to a JSON file. The
 * constructor loads the file, then reconciles the plan with the relay if there is one. Changes to
 * channels or reminders end in save(), which writes the whole file and then tells the relay the
 * new plan. deliverDue() is meant to be called with the current time and takes due reminders out
 * of the plan. The writers and readers of the JSON must agree on key names, since a field that
 * cannot be read makes load() give up the whole file.
 */
#include "platform/services/desktop_notification_service.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/json_file.hpp"
#include "platform/log.hpp"
#include "platform/save_writer.hpp"
#include "platform/storage.hpp"

namespace {

using jsonfile::Json;

// Written by writeFile() and checked by load() before anything else in the file is read.
constexpr int kFileVersion = 1;
// Far more than the game plans (one channel, three reminders), so only a file
// that is not this service's reaches it.
constexpr size_t kMaxFileBytes = 1 << 20;

// Titles and texts are data: a line break in one must not start a log line of its own.
std::string printable(const std::string& text) {
    std::string out = text;
    // The cast matters where char is signed: bytes of UTF-8 letters would be negative there, count
    // as below 0x20 and turn into question marks. A title of "A", a line break and "B" becomes
    // "A?B".
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// The keys are the ones readChannel() asks for, and it needs them all.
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

// The notification's own fields are laid flat beside the id, and channelId is stored under
// "channel"; readPending() puts them back together.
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

// The field readers throw Json's exceptions on a missing field, a wrong type or a
// value out of range, so one catch turns any flaw of the file into "damaged".
int smallInt(const Json& j, const char* key) {
    // The bounds passed to the reader are those of int, so the cast cannot change the value.
    return static_cast<int>(jsonfile::integer(j, key, INT_MIN, INT_MAX));
}

NotificationChannel readChannel(const Json& j) {
    using jsonfile::flag;
    using jsonfile::text;
    NotificationChannel c;
    c.id = text(j, "id");
    c.name = text(j, "name");
    c.description = text(j, "description");
    c.importance = smallInt(j, "importance");
    c.canBypassDnd = flag(j, "canBypassDnd");
    c.canShowBadge = flag(j, "canShowBadge");
    c.enableLights = flag(j, "enableLights");
    c.enableVibration = flag(j, "enableVibration");
    // Steps may take the full 64-bit range, and a bad one throws and abandons the channel.
    for (const Json& step : jsonfile::list(j, "vibrationPattern"))
        c.vibrationPattern.push_back(
            jsonfile::integerOf(step, "vibrationPattern", INT64_MIN, INT64_MAX));
    c.lockScreenVisibility = smallInt(j, "lockScreenVisibility");
    return c;
}

PendingNotification readPending(const Json& j) {
    using jsonfile::text;
    PendingNotification p;
    p.id = smallInt(j, "id");
    p.channelId = text(j, "channel");
    // The values are given by position, so they must follow the order of Notification's fields.
    // The lower bound of 0 keeps a negative time from turning into a huge unsigned one.
    p.notification = {text(j, "title"), text(j, "text"), text(j, "smallIcon"), text(j, "largeIcon"),
                      static_cast<uint64_t>(jsonfile::integer(j, "fireTicks", 0, INT64_MAX))};
    return p;
}

// The writer's word on a save: a file it could not write is logged by storage;
// this says what that means for the reminders.
savewriter::AfterSave reportFailedSave(const std::string& path) {
    // The path is captured by copy, so the callback does not depend on the service still being
    // there when it runs.
    return [path](bool written) {
        if (!written)
            debuglog::line("notifications: " + path +
                           " could not be saved; the reminders stay planned only until the "
                           "game closes");
    };
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(std::string path, NotificationRelay* relay)
    : path_(path.empty() ? storage::join(storage::folder(), kNotificationsFileName)
                         : std::move(path)),
      relay_(relay) {
    // The plan has to be loaded before the relay's raised reminders can be taken out of it.
    load();
    if (!relay_) return;
    // writeFile() and not save(), because save() would tell the relay as well and the call below
    // does that in either case.
    if (dropRaisedByRelay()) writeFile();
    // Told even when nothing changed: a copy the relay lost, or one from a file
    // set aside as damaged, is put right at once.
    relay_->planChanged(pending_);
}

bool DesktopNotificationService::dropRaisedByRelay() {
    const std::vector<RelayedReminder> raised = relay_->takeRaised();
    const size_t dropped = std::erase_if(pending_, [&](const PendingNotification& p) {
        // Both id and time must match. Ids start again from 1 when the service starts empty, so a
        // reminder with the same id but another time is a different one and stays.
        return std::find(raised.begin(), raised.end(),
                         RelayedReminder{p.id, p.notification.fireTicks}) != raised.end();
    });
    if (dropped > 0)
        debuglog::line("notifications: " + std::to_string(dropped) +
                       " reminder(s) already shown while the game was closed");
    return dropped > 0;
}

// Channels and nextId_ are kept, so reminders sent afterwards go on with new ids.
void DesktopNotificationService::cancelAll() {
    pending_.clear();
    save();
}

void DesktopNotificationService::registerChannel(const NotificationChannel& channel) {
    auto same = std::find_if(channels_.begin(), channels_.end(),
                             [&](const NotificationChannel& c) { return c.id == channel.id; });
    // A channel with a known id is replaced where it stands, so registering it at every start does
    // not pile up copies.
    if (same != channels_.end())
        *same = channel;
    else
        channels_.push_back(channel);
    save();
}

int DesktopNotificationService::send(const Notification& notification,
                                     const std::string& channelId) {
    const int id = nextId_;
    // Starting over at 1 avoids signed overflow and keeps ids positive. The next id is saved with
    // the plan, so numbering goes on after a restart.
    nextId_ = nextId_ == INT_MAX ? 1 : nextId_ + 1;
    pending_.push_back({id, channelId, notification});
    save();
    return id;
}

std::vector<PendingNotification> DesktopNotificationService::deliverDue(uint64_t nowTicks) {
    std::vector<PendingNotification> due;
    // A reminder whose time equals nowTicks counts as due.
    auto isDue = [nowTicks](const PendingNotification& p) {
        return p.notification.fireTicks <= nowTicks;
    };
    std::copy_if(pending_.begin(), pending_.end(), std::back_inserter(due), isDue);
    // With nothing due the file is not written and the relay not told, which keeps frequent calls
    // cheap.
    if (due.empty()) return due;
    // The same test that copied the reminders removes them, so a reminder is either in the result
    // or still pending.
    std::erase_if(pending_, isDue);
    save();
    // Stable, so reminders for the same time keep the order they were sent in: ids 1, 2 and 3 at
    // times 300, 100 and 300 come back as 2, 1, 3.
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
    const std::optional<Json> j = jsonfile::read(path_, kMaxFileBytes);
    if (!j) return;
    try {
        jsonfile::checkVersion(*j, kFileVersion);
        // Filled apart from the members, so an exception halfway through leaves the service empty
        // and not half loaded.
        std::vector<NotificationChannel> channels;
        std::vector<PendingNotification> pending;
        for (const Json& c : jsonfile::list(*j, "channels")) channels.push_back(readChannel(c));
        int highestId = 0;
        for (const Json& p : jsonfile::list(*j, "pending")) {
            pending.push_back(readPending(p));
            highestId = std::max(highestId, pending.back().id);
        }
        const int nextId = smallInt(*j, "nextId");
        channels_ = std::move(channels);
        pending_ = std::move(pending);
        // The next id must be at least 1 and above those still pending: a stored 2 with a highest
        // id of 7 gives 8. A highest id of INT_MAX has no successor, so it counts as 1 and the
        // stored number decides.
        nextId_ = std::max({1, nextId, highestId == INT_MAX ? 1 : highestId + 1});
    } catch (const Json::exception& e) {
        // The members still hold their initial values here, so the service goes on with no
        // channels and no reminders.
        jsonfile::setAsideDamaged(path_, jsonfile::reason(e));
    }
}

// Const because it changes only the file and the relay's copy, not the plan.
void DesktopNotificationService::save() const {
    writeFile();
    if (relay_) relay_->planChanged(pending_);
}

void DesktopNotificationService::writeFile() const {
    // Created as arrays, because a plain Json value is null and an empty list would otherwise be
    // written as null and not as [].
    Json channels = Json::array();
    for (const NotificationChannel& c : channels_) channels.push_back(channelJson(c));
    Json pending = Json::array();
    for (const PendingNotification& p : pending_) pending.push_back(pendingJson(p));
    const Json file{{"version", kFileVersion},
                    {"nextId", nextId_},
                    {"channels", channels},
                    {"pending", pending}};
    jsonfile::write(path_, file, reportFailedSave(path_));
}
