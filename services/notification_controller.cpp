/*
 * Plans three local reminders, 3, 24 and 48 hours ahead, and withdraws them again.
 * RecheckNotifications is the full path: cancel, look at the player's choice, register the
 * channel, then plan through CheckNotifications. The reminders all pass through planReminder,
 * which does nothing without a service.
 */
#include "services/notification_controller.hpp"

#include "content/texts.hpp"
#include "platform/device.hpp"
#include "profile/ultimate_script.hpp"

namespace {

constexpr const char* kSmallIcon = "icon_1";
constexpr const char* kLargeIcon = "icon_0";

// The player's choice; a game without a progress store keeps the default (on).
bool remindersWanted() {
    const UltimateScript* store = UltimateScript::Instance();
    return !store || store->SendNotification;
}

}  // namespace

NotificationChannel NotificationController::channel() {
    NotificationChannel c;
    // The same id is given to send in planReminder; the two must match for a reminder to belong to
    // this channel.
    c.id = kChannelId;
    c.name = "Default Channel";
    c.description = "Generic notifications";
    c.importance = 3;
    return c;
}

void NotificationController::Awake() {
    keepFirstInstance(_instance);
}

void NotificationController::RecheckNotifications() {
    if (!service) return;
    // Cancelling comes before the choice is read, so switching reminders off also removes those
    // already planned, and switching them on does not double them.
    service->cancelAll();
    if (!remindersWanted()) return;
    service->registerChannel(channel());
    CheckNotifications();
}

void NotificationController::CheckNotifications() {
    SendNotificationTwoDays();
    SendNotificationDailyBonusReady();
    SendNotificationDailyBonus();
}

void NotificationController::OnNotificationsCancelled() {
    if (service) service->cancelAll();
}

void NotificationController::OnPrizeCollected() {
    // Restarts the delays from now: a prize taken at 10:00 moves the first reminder to 13:00.
    // Without the cancel the earlier set would still fire.
    OnNotificationsCancelled();
    CheckNotifications();
}

void NotificationController::SendNotificationDailyBonusReady() {
    planReminder(texts::text("reminder.bored"), 3);
}

void NotificationController::SendNotificationDailyBonus() {
    planReminder(texts::text("reminder.long_time"), 24);
}

void NotificationController::SendNotificationTwoDays() {
    // Shares its title with the 24-hour reminder; only the delay differs.
    planReminder(texts::text("reminder.long_time"), 48);
}

void NotificationController::AskLeave(ReminderLeave moment) {
    if (remindersWanted()) device().askReminderLeave(moment);
}

void NotificationController::planReminder(const std::string& title, uint64_t delayHours) {
    if (!service) return;
    Notification reminder;
    reminder.title = title;
    reminder.text = texts::text("reminder.text");
    reminder.smallIcon = kSmallIcon;
    reminder.largeIcon = kLargeIcon;
    // The fire time is absolute, counted from the device's local clock at planning. The 64-bit
    // delay keeps the product from being computed in 32 bits.
    reminder.fireTicks = device().localTicks() + delayHours * kTicksPerHour;
    service->send(reminder, kChannelId);
}
