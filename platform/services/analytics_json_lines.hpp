#pragma once
// The desktop's analytics sink: every event becomes one line of JSON appended to
// a file in the storage folder, with the local time it was sent. Names come from
// the game and the player (a player's name length, a theme index) and are written
// as JSON strings only, so no name can break a line or forge another event; bytes
// that are not UTF-8 are written as U+FFFD.
//
// A line looks like
//   {"time":"2024-05-01T21:04:05.0000000","ticks":638501...,"kind":"design","name":"START"}
// with "value" for a design event that has one, "status", "parts" and an optional
// "score" for a progression event, and the SDK's fields for the other kinds.

#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/analytics_sdk.hpp"

// The event log's name in the storage folder.
inline constexpr const char* kAnalyticsFileName = "/analytics.jsonl";

// The event alone as JSON, without a time (what a test failure prints).
std::string analyticsJson(const AnalyticsEvent& event);
// One event as one line of JSON, without the line break.
std::string analyticsLine(const TimedAnalyticsEvent& event);
// The event of one line, or nothing when the line is not one this sink writes.
std::optional<TimedAnalyticsEvent> parseAnalyticsLine(std::string_view line);
// Every readable event of a log file, oldest first; unreadable lines are skipped
// and counted in one log line.
std::vector<TimedAnalyticsEvent> readAnalyticsLog(const std::string& path);

class JsonLinesAnalytics final : public AnalyticsSdk {
  public:
    using Clock = std::function<uint64_t()>;

    // An empty path means the log in the storage folder; an empty clock means the
    // device's local time.
    explicit JsonLinesAnalytics(std::string path = {}, Clock clock = {});

    void initialize() override;
    const std::string& path() const { return path_; }

  protected:
    void send(const AnalyticsEvent& event) override;

  private:
    bool ensureOpen();

    std::string path_;
    Clock clock_;
    std::ofstream out_;
    bool reportedOpenFailure_ = false;
};
