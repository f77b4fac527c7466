#pragma once
// The events the game reports to its analytics service, as plain values. Each
// kind is its own record so a test can compare what was sent with what it
// expected in one line; an absent value or score is absent, never a magic number.

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

struct DesignEvent {
    std::string name;
    std::optional<float> value;
    bool operator==(const DesignEvent&) const = default;
};

// One to three name parts; a part may be empty ("a", "", "c").
struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::vector<std::string> parts;
    std::optional<int32_t> score;
    bool operator==(const ProgressionEvent&) const = default;
};

struct BusinessEvent {
    std::string currency;
    int32_t amount = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
    bool operator==(const BusinessEvent&) const = default;
};

struct ResourceEvent {
    ResourceFlow flow = ResourceFlow::Source;
    std::string currency;
    float amount = 0;
    std::string itemType;
    std::string itemId;
    bool operator==(const ResourceEvent&) const = default;
};

struct ErrorEvent {
    ErrorSeverity severity = ErrorSeverity::Error;
    std::string message;
    bool operator==(const ErrorEvent&) const = default;
};

using AnalyticsEvent =
    std::variant<DesignEvent, ProgressionEvent, BusinessEvent, ResourceEvent, ErrorEvent>;

// An event as it was written to the event log, with the local time it was sent.
struct TimedAnalyticsEvent {
    uint64_t ticks = 0;
    AnalyticsEvent event;
    bool operator==(const TimedAnalyticsEvent&) const = default;
};

// Lower-case words used in the event log ("start", "sink", "warning").
const char* toString(ProgressionStatus status);
const char* toString(ResourceFlow flow);
const char* toString(ErrorSeverity severity);

// Readable test failures: each event prints as its JSON form without a time.
std::ostream& operator<<(std::ostream& out, const DesignEvent& e);
std::ostream& operator<<(std::ostream& out, const ProgressionEvent& e);
std::ostream& operator<<(std::ostream& out, const BusinessEvent& e);
std::ostream& operator<<(std::ostream& out, const ResourceEvent& e);
std::ostream& operator<<(std::ostream& out, const ErrorEvent& e);
std::ostream& operator<<(std::ostream& out, const AnalyticsEvent& e);
