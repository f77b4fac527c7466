// NotificationController over the file-backed reminder service: the three
// reminders and their times, the channel, the player's switch and cancelling.

#include "services_fixture.hpp"

namespace {

// Plans reminders at a known clock time and compares the pending list with exact tick values. The
// controller tests get their object from notifications(), which fixes the clock and opens
// "Loader", then call the controller as the menu, the daily reward or the settings would and read
// pending() afterwards. The last test uses no controller: it writes reminders with one desktop
// service, moves the clock and starts another over the same storage. Both halves share the two
// fixed times below.
constexpr uint64_t kHour = NotificationController::kTicksPerHour;
constexpr uint64_t kDay = 24 * kHour;
// 2024-03-10 22:00 local time, as 100-ns ticks since 0001-01-01.
constexpr uint64_t kMarch10At22 = 638457048000000000ull;
// 01:00 on the next day, 108,000,000,000 ticks after the time above: 3 hours of 3,600 seconds at
// 10,000,000 ticks each.
constexpr uint64_t kMarch11At01 = 638457156000000000ull;

class NotificationsTest : public ServicesTest {
  protected:
    NotificationController& notifications() {
        // Set before the scene opens, so the controller's first frame already runs at this date.
        driver->setClock(kMarch10At22);
        open("Loader");
        return *NotificationController::Instance();
    }
    const std::vector<PendingNotification>& pending() const {
        return services.notifications.pending();
    }
    // Keeps the order of the pending list, which is the order of planning and not of firing.
    std::vector<uint64_t> fireTimes() const {
        std::vector<uint64_t> times;
        for (const auto& p : pending()) times.push_back(p.notification.fireTicks);
        return times;
    }
};

TEST_F(NotificationsTest, AMenuStartPlansThreeRemindersOnTheChannel) {
    NotificationController& n = notifications();
    // Read after the scene's frame and with no step before planning, so the expected times match
    // to the tick.
    const uint64_t now = driver->clock();
    n.RecheckNotifications();

    ASSERT_EQ(services.notifications.channels().size(), 1u);
    const NotificationChannel& channel = services.notifications.channels()[0];
    EXPECT_EQ(channel, NotificationController::channel());
    EXPECT_EQ(channel.id, "channel_id");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_EQ(channel.lockScreenVisibility, 0);

    // Ids follow the order of planning: 1 is due in two days, 2 in three hours and 3 in one day,
    // so the second fires first.
    const std::vector<PendingNotification> expected = {
        {1,
         "channel_id",
         {"Long time no see...", "Come and play Checkers!", "icon_1", "icon_0", now + 2 * kDay}},
        {2,
         "channel_id",
         {"Are you bored?", "Come and play Checkers!", "icon_1", "icon_0", now + 3 * kHour}},
        {3,
         "channel_id",
         {"Long time no see...", "Come and play Checkers!", "icon_1", "icon_0", now + kDay}},
    };
    EXPECT_EQ(pending(), expected);
}

// Planned at 22:00, the 3-hour reminder fires at 01:00 the next day.
TEST_F(NotificationsTest, FireTimesFollowTheLocalClockAcrossMidnight) {
    NotificationController& n = notifications();
    // Opening the scene stepped a frame after the clock was set; setting it again makes the sum
    // exact, 22:00 plus 3 hours.
    driver->setClock(kMarch10At22);
    n.CheckNotifications();
    ASSERT_EQ(pending().size(), 3u);
    EXPECT_EQ(pending()[1].notification.fireTicks, kMarch11At01);
}

TEST_F(NotificationsTest, WithRemindersOffAMenuStartCancelsEverythingAndRegistersNothing) {
    NotificationController& n = notifications();
    // Gives the menu start something to cancel. The empty channel list below also shows that this
    // call registers no channel.
    n.CheckNotifications();
    live.store.SendNotification = false;
    n.RecheckNotifications();
    EXPECT_TRUE(pending().empty());
    EXPECT_TRUE(services.notifications.channels().empty());
}

TEST_F(NotificationsTest, ADailyRewardPlansRemindersEvenWhenOffUntilTheNextMenuStart) {
    NotificationController& n = notifications();
    live.store.SendNotification = false;
    n.CheckNotifications();
    // Replaces the three reminders already planned, although the switch is off; the switch takes
    // effect at the menu start below.
    n.OnPrizeCollected();
    EXPECT_EQ(pending().size(), 3u) << "cancelled first, so not six";
    n.RecheckNotifications();
    EXPECT_TRUE(pending().empty());
}

TEST_F(NotificationsTest, TheSettingsSwitchCancelsAtOnceAndPlansFromTheMomentItIsTurnedOn) {
    NotificationController& n = notifications();
    n.RecheckNotifications();
    n.OnNotificationsCancelled();
    EXPECT_TRUE(pending().empty());

    // Moves the clock on by 5,400 frames, so times counted from the first planning would no longer
    // match.
    stepSeconds(90);
    const uint64_t now = driver->clock();
    n.CheckNotifications();
    EXPECT_EQ(fireTimes(), (std::vector<uint64_t>{now + 2 * kDay, now + 3 * kHour, now + kDay}));
}

TEST_F(NotificationsTest, ASecondControllerIsDestroyed) {
    NotificationController* first = &notifications();
    open("Screen");
    EXPECT_EQ(NotificationController::Instance(), first);
    EXPECT_EQ(driver->engine().findComponents<NotificationController>().size(), 1u);
}

}  // namespace

namespace {

// The desktop raises no reminder while the game is closed: the game delivers
// the ones that fell due meanwhile when it starts, and keeps the later ones.
TEST(DesktopReminders, ThoseThatFellDueWhileClosedAreDeliveredAtStart) {
    // Declared first so that it outlives both services; its destructor also sets the device clock
    // back to 0.
    StorageSandbox sandbox;
    {
        // The inner scope ends this service before the next one starts, so the reminders can reach
        // it through storage alone.
        DesktopNotificationService before;
        before.send({"Come back", "A match is waiting", "icon_small", "icon_large", kMarch10At22},
                    "channel_id");
        before.send(
            {"Still there?", "Your gift is ready", "icon_small", "icon_large", kMarch11At01},
            "channel_id");
    }
    // 23:00, between the two reminders: the one for 22:00 is overdue and the one for 01:00 is
    // still to come. It must be set before the services are built, as delivery happens at their
    // start.
    headlessDevice().ticks = kMarch10At22 + kHour;
    SeededRandom random{1};
    DesktopServices desktop{random};
    ASSERT_EQ(desktop.notifications.pending().size(), 1u);
    EXPECT_EQ(desktop.notifications.pending()[0].notification.title, "Still there?");
    // Another service reads the file while `desktop` is still alive, so the file must have been
    // updated at the start and not at shutdown.
    EXPECT_EQ(DesktopNotificationService().pending().size(), 1u)
        << "the delivered one is gone from the file";
}

}  // namespace
