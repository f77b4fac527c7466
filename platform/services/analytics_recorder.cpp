/*
 * Collects the names of design events from the recorded list, in the order sent and with repeats.
 */
#include "platform/services/analytics_recorder.hpp"

std::vector<std::string> AnalyticsRecorder::designNames() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& event : events_)
        if (const auto* design = std::get_if<DesignEvent>(&event)) names.push_back(design->name);
    return names;
}
