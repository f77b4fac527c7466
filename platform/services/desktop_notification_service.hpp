#pragma once
// Local notifications on the desktop. The channels and the pending reminders are
// kept in a JSON file in the storage folder, written after every change, so a
// reminder planned before the game closes is still pending when it starts again.
// There is no system tray: deliverDue() hands back (and logs) the reminders whose
// time has come and forgets them.
//
// The file is read and written as the other JSON files of the data folder are
// (platform/json_file.hpp): through the save writer, and a file that cannot be
// read as this service writes it is set aside as ".unreadable" (numbered), with one
// log line, and the service starts empty; the game plans its reminders anew at
// every menu start, so nothing is lost that matters. A save that fails is logged
// with what it costs: the reminders planned since are gone once the game closes.
//
// A notification on a channel that was never registered is kept all the same,
// as the game may plan reminders before (or without) registering its channel.
//
// With a relay (a browser's service worker, notification_relay.hpp) the relay
// hears the plan at start and after every change, and what it raised while the
// game was closed is dropped from the plan when the service is made, before
// anything is delivered here.

#include <string>
#include <vector>

#include "platform/services/notification_relay.hpp"
#include "platform/services/notification_service.hpp"

inline constexpr const char* kNotificationsFileName = "/notifications.json";

class DesktopNotificationService final : public NotificationService {
  public:
    // Loads the file; an empty path means the one in the storage folder. The
    // relay, if any, must outlive the service.
    explicit DesktopNotificationService(std::string path = {}, NotificationRelay* relay = nullptr);

    void cancelAll() override;
    void registerChannel(const NotificationChannel& channel) override;
    int send(const Notification& notification, const std::string& channelId) override;

    // The reminders due at the given local time, soonest first, now delivered:
    // they are logged and no longer pending.
    std::vector<PendingNotification> deliverDue(uint64_t nowTicks);

    // Pending reminders in the order they were sent.
    const std::vector<PendingNotification>& pending() const { return pending_; }
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::string& path() const { return path_; }

  private:
    void load();
    // Drops what the relay raised while the game was closed; true if any was pending.
    bool dropRaisedByRelay();
    // Writes the file and tells the relay.
    void save() const;
    void writeFile() const;

    std::string path_;
    NotificationRelay* relay_ = nullptr;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    int nextId_ = 1;
};
