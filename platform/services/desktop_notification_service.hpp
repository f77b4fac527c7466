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

#include <string>
#include <vector>

#include "platform/services/notification_service.hpp"

inline constexpr const char* kNotificationsFileName = "/notifications.json";

struct PendingNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool operator==(const PendingNotification&) const = default;
};

class DesktopNotificationService final : public NotificationService {
  public:
    // Loads the file; an empty path means the one in the storage folder.
    explicit DesktopNotificationService(std::string path = {});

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
    void save() const;

    std::string path_;
    std::vector<NotificationChannel> channels_;
    std::vector<PendingNotification> pending_;
    int nextId_ = 1;
};
