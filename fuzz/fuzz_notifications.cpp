// The notification service's file, whatever it holds: a file that is not read
// is kept aside whole and the service starts empty; what was read is saved (on
// the next change) and read back to the same channels, reminders and the number
// the next reminder gets.
#include "fuzz/fuzz_data_folder.hpp"
#include "platform/services/desktop_notification_service.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzDataFolder folder;
    const std::span<const uint8_t> bytes(data, size);
    const std::string file = folder.holdOnly(kNotificationsFileName, bytes);
    DesktopNotificationService read(file);
    if (!storage::exists(file)) {
        expect(read.channels().empty() && read.pending().empty(),
               "a file not read leaves no channel and no reminder");
        expect(folder.keptAside(file, bytes), "a file not read is kept aside whole");
        return 0;
    }
    // Any change writes the file: the first channel registered again, or one where
    // there was none.
    std::vector<NotificationChannel> channels = read.channels();
    if (channels.empty()) channels.push_back({.id = "fuzz", .name = "Fuzz", .description = "x"});
    read.registerChannel(channels.front());
    DesktopNotificationService again(file);
    expect(storage::exists(file), "a saved file reads");
    expect(again.channels() == channels, "saved channels read back the same");
    expect(again.pending() == read.pending(), "saved reminders read back the same");
    const Notification reminder{"Are you bored?", "Come and play Checkers!", "icon_1", "icon_0", 0};
    expect(again.send(reminder, "fuzz") == read.send(reminder, "fuzz"),
           "the next reminder's number is saved");
    return 0;
}
