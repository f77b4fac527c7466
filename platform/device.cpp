/*
 * Keeps the device in force and supplies the headless one with its clock and its delayed
 * clipboard. While current is null, device() falls back to the headless device.
 */
#include "platform/device.hpp"

#include <chrono>
#include <ctime>

namespace {

Device* current = nullptr;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr uint64_t kDaysToUnixEpoch = 719162;
constexpr uint64_t kTicksPerSecond = 10'000'000;

}  // namespace

uint64_t localClockTicks() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int64_t offset = local.tm_gmtoff;
    const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
    // Nanoseconds divided by 100 give ticks, and the offset is in seconds east of UTC: one hour
    // ahead adds 3600 * 10,000,000 = 36,000,000,000 ticks.
    const int64_t unixTicks = sinceEpoch / 100 + offset * static_cast<int64_t>(kTicksPerSecond);
    return kDaysToUnixEpoch * 86400 * kTicksPerSecond + static_cast<uint64_t>(unixTicks);
}

std::string buildVersion() {
    return CHECKERS_VERSION;
}

uint64_t HeadlessDevice::localTicks() {
    return ticks != 0 ? ticks : localClockTicks();
}

void HeadlessDevice::readPastedText(PasteAnswer answer) {
    if (clipboardAnswersLater)
        pasteReadings.push_back(std::move(answer));
    else
        Device::readPastedText(std::move(answer));
}

void HeadlessDevice::answerPasteReadings() {
    // The list is emptied before any answer runs, so an answer that asks for another reading
    // queues it for the next call instead of changing the list being walked.
    std::vector<PasteAnswer> waiting = std::move(pasteReadings);
    pasteReadings.clear();
    for (PasteAnswer& answer : waiting) answer(pastedText());
}

HeadlessDevice& headlessDevice() {
    static HeadlessDevice headless;
    return headless;
}

Device& device() {
    return current ? *current : headlessDevice();
}

void setDevice(Device* d) {
    // Only the pointer is kept, so the device must outlive its time in force.
    current = d;
}
