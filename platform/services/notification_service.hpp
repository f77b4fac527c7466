#pragma once
// The device's local notification service as the game uses it: cancel every
// pending reminder, register a channel, send a one-shot notification. The
// desktop's implementation keeps the reminders in a file
// (desktop_notification_service.hpp); where something beyond the game can raise
// them while it is closed, the plan is handed on to it (notification_relay.hpp).

#include <cstdint>
#include <string>
#include <vector>

// A channel's settings on the Android scale: importance 0 none, 2 low, 3 default,
// 4 high; lock-screen visibility 0 private.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    int lockScreenVisibility = 0;
    bool operator==(const NotificationChannel&) const = default;
};

// A one-shot notification; the fire time is local time in 100-ns ticks since
// 0001-01-01 (the clock of platform/device.hpp).
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    uint64_t fireTicks = 0;
    bool operator==(const Notification&) const = default;
};

// A planned notification as the service keeps it.
struct PendingNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    bool operator==(const PendingNotification&) const = default;
};

class NotificationService {
  public:
    virtual ~NotificationService() = default;
    // Drops every pending notification of the app.
    virtual void cancelAll() = 0;
    // Registering an id again replaces its settings and is otherwise harmless.
    virtual void registerChannel(const NotificationChannel& channel) = 0;
    // Plans the notification on the channel; the result identifies it.
    virtual int send(const Notification& notification, const std::string& channelId) = 0;
};
