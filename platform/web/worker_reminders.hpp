#pragma once
// The reminders handed on to the site's service worker (web/reminders.js),
// which shows those that fall due while the game is closed, where the browser
// wakes it and the player gave leave. The game's file stays the plan; the copy
// for the worker, in IndexedDB, is written whole after every change, and what
// the worker showed is read before the game starts so that the game drops it
// from its plan instead of delivering it again.
//
//   web::openSaveFolder([] { web::readRemindersShownWhileAway(start); });
//   web::WorkerReminders relay;  // handed to the game's notification service

#include <functional>
#include <vector>

#include "platform/services/notification_relay.hpp"

namespace web {

// Reads the list of reminders the worker showed, then calls `ready` (from a
// later browser task). Without IndexedDB the list is empty.
void readRemindersShownWhileAway(std::function<void()> ready);

class WorkerReminders final : public NotificationRelay {
  public:
    std::vector<RelayedReminder> takeRaised() override;
    void planChanged(const std::vector<PendingNotification>& pending) override;
};

}  // namespace web
