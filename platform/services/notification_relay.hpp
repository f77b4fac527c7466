#pragma once
// Something beyond the game that can raise its reminders while the game is not
// running: a browser's service worker, woken now and then by the browser. It
// keeps a copy of the plan, told after every change, and raises what falls due
// on its own; the game's file stays the plan that counts. What it raised is
// told back when the game starts, so the game does not deliver it a second time.

#include <cstdint>
#include <vector>

#include "platform/services/notification_service.hpp"

// A reminder the relay raised: its number and its fire time, which together
// name one planned reminder even if a damaged file made the numbers start over.
struct RelayedReminder {
    int id = 0;
    uint64_t fireTicks = 0;
    bool operator==(const RelayedReminder&) const = default;
};

class NotificationRelay {
  public:
    virtual ~NotificationRelay() = default;
    // What it raised since the game last asked; each one is told once.
    virtual std::vector<RelayedReminder> takeRaised() = 0;
    // The plan as it stands after a change, in the order it was sent.
    virtual void planChanged(const std::vector<PendingNotification>& pending) = 0;
};
