#pragma once
// Plans the reminders that bring an absent player back: three one-shot local
// notifications, 3 hours, 1 day and 2 days after planning, on the channel
// "channel_id". The main menu rebuilds the plan when it starts
// (RecheckNotifications), the daily reward when it starts with a reward ready and
// after a claim (OnPrizeCollected), the settings switch turns it off
// (OnNotificationsCancelled) and on (CheckNotifications). The player's choice is
// the progress store's SendNotification; without a store the default (on) holds.
//
// Lives on a persistent object made by addServiceObjects; the first copy is
// kept, a later one destroys itself when it is created. `service` is set by the
// layout; without one nothing is planned. Fire times are the device's local time
// when planned plus the delay.
//
// Where reminders reach a closed game only with the player's leave (a browser),
// AskLeave asks the device for it, while the player wants reminders at all.

#include <cstdint>
#include <string>

#include "platform/device.hpp"
#include "platform/engine/component.hpp"
#include "platform/services/notification_service.hpp"

class NotificationController : public engine::Controller {
  public:
    static constexpr const char* kChannelId = "channel_id";
    static constexpr uint64_t kTicksPerHour = 36'000'000'000ull;  // 100-ns ticks

    static inline NotificationController* _instance = nullptr;
    static NotificationController* Instance() { return _instance; }
    // The channel the reminders are sent on.
    static NotificationChannel channel();

    NotificationService* service = nullptr;  // set by the layout

    // Cancel everything; if SendNotification, register the channel and plan.
    void RecheckNotifications();
    // Plan the three reminders, without cancelling first.
    void CheckNotifications();
    void OnNotificationsCancelled();
    // Cancel everything, then plan, whatever SendNotification says.
    void OnPrizeCollected();
    void SendNotificationDailyBonusReady();  // 3 hours
    void SendNotificationDailyBonus();       // 1 day
    void SendNotificationTwoDays();          // 2 days
    // Asks for leave to show the reminders while the game is closed, if wanted.
    void AskLeave(ReminderLeave moment);

    void Awake() override;

  private:
    void planReminder(const std::string& title, uint64_t delayHours);
};
