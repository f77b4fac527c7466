/*
 * Turns analytics values into text: enums become fixed words, and events are streamed through
 * analyticsJson, so the JSON layout is decided there and not here. The returned words are string
 * literals, so callers need not free or copy them.
 */
#include "platform/services/analytics_events.hpp"

#include "platform/services/analytics_json_lines.hpp"

const char* toString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; each
    // named status returns above.
    return "?";
}

const char* toString(ResourceFlow flow) {
    // Anything other than Source reads as "sink", so a third flow would need its own case here.
    return flow == ResourceFlow::Source ? "source" : "sink";
}

const char* toString(ErrorSeverity severity) {
    switch (severity) {
        case ErrorSeverity::Debug:
            return "debug";
        case ErrorSeverity::Info:
            return "info";
        case ErrorSeverity::Warning:
            return "warning";
        case ErrorSeverity::Error:
            return "error";
        case ErrorSeverity::Critical:
            return "critical";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const DesignEvent& e) {
    return out << analyticsJson(e);
}
std::ostream& operator<<(std::ostream& out, const ProgressionEvent& e) {
    return out << analyticsJson(e);
}
std::ostream& operator<<(std::ostream& out, const BusinessEvent& e) {
    return out << analyticsJson(e);
}
std::ostream& operator<<(std::ostream& out, const ResourceEvent& e) {
    return out << analyticsJson(e);
}
std::ostream& operator<<(std::ostream& out, const ErrorEvent& e) {
    return out << analyticsJson(e);
}
// Takes the whole variant, whichever kind of event it holds.
std::ostream& operator<<(std::ostream& out, const AnalyticsEvent& e) {
    return out << analyticsJson(e);
}
