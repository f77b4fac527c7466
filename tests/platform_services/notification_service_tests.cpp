#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <utility>

#include "platform/save_writer.hpp"
#include "platform/services/desktop_notification_service.hpp"
#include "save_writer_hold.hpp"
#include "service_fixtures.hpp"

namespace {

constexpr uint64_t kHour = 3600ULL * 10'000'000;
constexpr uint64_t kEvening = 739006ULL * 24 * kHour + 22 * kHour;  // 2024-05-01 22:00

const NotificationChannel kChannel{
    "channel_id", "Default Channel", "Generic notifications", 3, false, false, false, false, {}, 0};

Notification reminder(const char* title, uint64_t fireTicks) {
    return Notification{title, "Come and play Checkers!", "icon_1", "icon_0", fireTicks};
}

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    TempFolder folder;
    LogCapture log;
    std::string path = folder.file("notifications.json");

    // The three reminders of a menu start at 22:00, sent in the game's order.
    void planThree(DesktopNotificationService& service) {
        // The sending order (48, 3, then 24 hours) is not the order of time, so the delivery test
        // can tell sorting by time from sorting by arrival.
        service.send(reminder("Long time no see...", kEvening + 48 * kHour), "channel_id");
        service.send(reminder("Are you bored?", kEvening + 3 * kHour), "channel_id");
        service.send(reminder("Long time no see...", kEvening + 24 * kHour), "channel_id");
    }
};

TEST_F(DesktopNotificationsTest, ChannelsAndRemindersSurviveARestart) {
    std::vector<PendingNotification> before;
    {
        DesktopNotificationService service(path);
        service.registerChannel(kChannel);
        planThree(service);
        before = service.pending();
    }
    DesktopNotificationService again(path);
    EXPECT_EQ(again.channels(), std::vector<NotificationChannel>{kChannel});
    EXPECT_EQ(again.pending(), before);
    // Identifiers go on from where the last run stopped.
    EXPECT_EQ(again.send(reminder("x", kEvening), "channel_id"), 4);
    EXPECT_TRUE(log.lines().empty());
}

// The cancellation must reach the file, or the reminders would return with the next start.
// Channels are not reminders and stay.
TEST_F(DesktopNotificationsTest, CancelAllDropsEveryReminderForGood) {
    {
        DesktopNotificationService service(path);
        service.registerChannel(kChannel);
        planThree(service);
        service.cancelAll();
        EXPECT_TRUE(service.pending().empty());
    }
    DesktopNotificationService again(path);
    EXPECT_TRUE(again.pending().empty());
    EXPECT_EQ(again.channels().size(), 1u);
}

// Channels are told apart by their identifier, so the same one with importance 4 takes the old
// place and the list keeps one entry.
TEST_F(DesktopNotificationsTest, RegisteringAChannelAgainReplacesIt) {
    DesktopNotificationService service(path);
    service.registerChannel(kChannel);
    NotificationChannel louder = kChannel;
    louder.importance = 4;
    service.registerChannel(louder);
    EXPECT_EQ(service.channels(), std::vector<NotificationChannel>{louder});
}

// No channel is registered here; send still accepts the reminders and keeps the channel name they
// came with.
TEST_F(DesktopNotificationsTest, RemindersOnAnUnregisteredChannelStayPending) {
    DesktopNotificationService service(path);
    planThree(service);
    EXPECT_EQ(service.pending().size(), 3u);
    EXPECT_EQ(service.pending()[0].channelId, "channel_id");
}

TEST_F(DesktopNotificationsTest, RemindersAreDeliveredOnceTheirTimeHasCome) {
    DesktopNotificationService service(path);
    service.registerChannel(kChannel);
    planThree(service);

    struct Step {
        uint64_t now;
        std::vector<uint64_t> delivered;
    };
    const Step steps[] = {
        {kEvening, {}},
        {kEvening + 3 * kHour - 1, {}},
        {kEvening + 3 * kHour, {kEvening + 3 * kHour}},  // 01:00 the next day, to the tick
        {kEvening + 3 * kHour, {}},                      // delivered once only
        {kEvening + 100 * kHour, {kEvening + 24 * kHour, kEvening + 48 * kHour}},  // soonest first
    };
    for (const Step& step : steps) {
        std::vector<uint64_t> times;
        for (const PendingNotification& p : service.deliverDue(step.now))
            times.push_back(p.notification.fireTicks);
        EXPECT_EQ(times, step.delivered) << "at " << step.now;
    }
    EXPECT_TRUE(service.pending().empty());
    EXPECT_TRUE(DesktopNotificationService(path).pending().empty());
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines()[0], "notification [channel_id] Are you bored?: Come and play Checkers!");
}

TEST_F(DesktopNotificationsTest, ALineBreakInATitleCannotForgeALogLine) {
    DesktopNotificationService service(path);
    service.send(reminder("one\nnotification [x] two", kEvening), "channel_id");
    service.deliverDue(kEvening);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0],
              "notification [channel_id] one?notification [x] two: Come and play Checkers!");
}

// A title is the caller's text: bytes that are not UTF-8 are saved as replacement
// characters, and the rest of the file with them.
TEST_F(DesktopNotificationsTest, ATitleThatIsNotUtf8IsSavedAllTheSame) {
    DesktopNotificationService service(path);
    service.send(reminder("Bored\xFF?", kEvening), "channel_id");
    const DesktopNotificationService again(path);
    ASSERT_EQ(again.pending().size(), 1u);
    EXPECT_EQ(again.pending()[0].notification.title, "Bored\xEF\xBF\xBD?");
    EXPECT_EQ(again.pending()[0].notification.text, "Come and play Checkers!");
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileIsKeptAsideAndTheServiceStartsEmpty) {
    const std::string good = [&] {
        DesktopNotificationService service(path);
        service.registerChannel(kChannel);
        service.send(reminder("Are you bored?", kEvening), "channel_id");
        return readFile(path);
    }();
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string corrupt[] = {
        "",
        "{\"version\": 1, \"nextId\": ",
        "[]",
        replace("\"version\": 1", "\"version\": 2"),
        replace("\"fireTicks\": ", "\"fireTicks\": -"),
        replace("\"title\": \"Are you bored?\"", "\"title\": 5"),
        replace("\"smallIcon\": \"icon_1\",", ""),
        replace("\"pending\": [", "\"pending\": \"none\", \"was\": ["),
        replace("\"importance\": 3", "\"importance\": 3000000000"),
        replace("\"vibrationPattern\": []", "\"vibrationPattern\": [1e300]"),
        replace("\"vibrationPattern\": []", "\"vibrationPattern\": [250.5]"),
        replace("\"vibrationPattern\": []", "\"vibrationPattern\": [18446744073709551615]"),
    };
    for (size_t i = 0; i < std::size(corrupt); ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove(path + ".unreadable");
        writeFile(path, corrupt[i]);
        const size_t linesBefore = log.lines().size();

        DesktopNotificationService service(path);
        EXPECT_TRUE(service.pending().empty());
        EXPECT_TRUE(service.channels().empty());
        EXPECT_EQ(log.lines().size(), linesBefore + 1);
        EXPECT_EQ(readFile(path + ".unreadable"), corrupt[i]);
        EXPECT_FALSE(std::filesystem::exists(path));

        // The service works on from empty and writes a good file again.
        service.send(reminder("Are you bored?", kEvening), "channel_id");
        EXPECT_EQ(DesktopNotificationService(path).pending().size(), 1u);
    }
}

// Damaged files are numbered as every damaged file of the data folder is, up to
// .unreadable-999; after that the first name is used again, so a file damaged at
// every start cannot fill the folder. A .bad file an older build set aside stays.
TEST_F(DesktopNotificationsTest, DamagedFilesAreNumberedAndTheirNumberCapped) {
    writeFile(path + ".bad", "set aside by an older build");
    writeFile(path, "first");
    DesktopNotificationService{path};
    writeFile(path, "second");
    DesktopNotificationService{path};
    EXPECT_EQ(readFile(path + ".unreadable"), "first");
    EXPECT_EQ(readFile(path + ".unreadable-2"), "second");

    for (int n = 3; n <= 999; ++n) writeFile(path + ".unreadable-" + std::to_string(n), "older");
    writeFile(path, "one too many");
    DesktopNotificationService{path};
    EXPECT_EQ(readFile(path + ".unreadable"), "one too many");
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable-1000"));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(readFile(path + ".bad"), "set aside by an older build");
}

// A save that fails is logged with what it costs, the reminders stay planned for
// this run, and the next change saves them all once the disk takes them again.
TEST_F(DesktopNotificationsTest, AFailedSaveIsLoggedAndTheNextOneWritesEverything) {
    const std::string unreachable = folder.file("not yet/notifications.json");
    DesktopNotificationService service(unreachable);
    service.send(reminder("Are you bored?", kEvening), "channel_id");
    EXPECT_EQ(service.pending().size(), 1u);
    EXPECT_THAT(log.lines(), ::testing::Contains("notifications: " + unreachable +
                                                 " could not be saved; the reminders stay "
                                                 "planned only until the game closes"));

    std::filesystem::create_directory(folder.file("not yet"));
    service.send(reminder("Long time no see...", kEvening + 24 * kHour), "channel_id");
    EXPECT_EQ(DesktopNotificationService(unreachable).pending(), service.pending());
}

// Saves go to the save writer as the profile's do, so planning never waits for the
// disk; a service started meanwhile waits for them and reads what was planned.
TEST_F(DesktopNotificationsTest, SavesWaitInTheWriterAndARestartReadsThem) {
    struct BackgroundSaves {
        BackgroundSaves() { savewriter::setMode(savewriter::Mode::Background); }
        ~BackgroundSaves() { savewriter::setMode(savewriter::Mode::Synchronous); }
    } background;
    DesktopNotificationService service(path);
    WriterHold hold(folder.file("busy"));
    planThree(service);
    EXPECT_FALSE(std::filesystem::exists(path)) << "written while the writer was held";
    hold.releaseAfter(std::chrono::milliseconds(20));
    EXPECT_EQ(DesktopNotificationService(path).pending(), service.pending());
}

// A relay as the browser's service worker is one: it hears every plan and hands
// back, once, what a test says it raised while the game was closed.
class RecordingRelay final : public NotificationRelay {
  public:
    std::vector<RelayedReminder> raised;
    std::vector<std::vector<PendingNotification>> plans;

    std::vector<RelayedReminder> takeRaised() override { return std::exchange(raised, {}); }
    void planChanged(const std::vector<PendingNotification>& pending) override {
        plans.push_back(pending);
    }
};

TEST_F(DesktopNotificationsTest, ARelayHearsThePlanAtStartAndAfterEveryChange) {
    {
        DesktopNotificationService service(path);
        planThree(service);
    }
    RecordingRelay relay;
    DesktopNotificationService service(path, &relay);
    ASSERT_EQ(relay.plans.size(), 1u) << "a copy it lost is put right at start";
    EXPECT_EQ(relay.plans.back(), service.pending());

    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"planned", [&] { service.send(reminder("Are you bored?", kEvening + kHour), "x"); }},
        {"delivered", [&] { service.deliverDue(kEvening + 3 * kHour); }},
        {"cancelled", [&] { service.cancelAll(); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const size_t before = relay.plans.size();
        change.make();
        ASSERT_EQ(relay.plans.size(), before + 1);
        EXPECT_EQ(relay.plans.back(), service.pending());
    }
    EXPECT_TRUE(relay.plans.back().empty());
}

// The relay raised the 3-hour reminder while the game was closed: the game must
// not deliver it again. A number alone does not name a reminder (a damaged file
// starts the numbers over), and one raised since cancelled is no longer there.
TEST_F(DesktopNotificationsTest, WhatTheRelayRaisedIsDroppedForGoodBeforeAnythingIsDelivered) {
    std::vector<PendingNotification> planned;
    {
        DesktopNotificationService service(path);
        planThree(service);
        planned = service.pending();
    }
    const PendingNotification& twoDays = planned[0];
    const PendingNotification& threeHours = planned[1];
    RecordingRelay relay;
    relay.raised = {{threeHours.id, threeHours.notification.fireTicks},
                    {twoDays.id, twoDays.notification.fireTicks + 1},
                    {99, kEvening}};
    DesktopNotificationService service(path, &relay);

    const std::vector<PendingNotification> left = {planned[0], planned[2]};
    EXPECT_EQ(service.pending(), left);
    EXPECT_EQ(relay.plans.back(), left);
    EXPECT_THAT(log.lines(), ::testing::Contains("notifications: 1 reminder(s) already shown "
                                                 "while the game was closed"));
    EXPECT_TRUE(service.deliverDue(kEvening + 3 * kHour).empty());
    EXPECT_EQ(DesktopNotificationService(path).pending(), left);
}

}  // namespace
