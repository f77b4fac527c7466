/*
 * Packs the arguments of each call into the matching event struct and passes it to send(), which
 * the derived sink implements. Only progression events are checked on the way.
 */
#include "platform/services/analytics_sdk.hpp"

#include <utility>

#include "platform/log.hpp"

// An empty value, not 0, marks an event sent without one.
void AnalyticsSdk::designEvent(const std::string& name) {
    send(DesignEvent{name, std::nullopt});
}

void AnalyticsSdk::designEvent(const std::string& name, float value) {
    send(DesignEvent{name, value});
}

void AnalyticsSdk::progressionEvent(ProgressionStatus status, std::vector<std::string> parts,
                                    std::optional<int32_t> score) {
    // Checked here so that sinks can rely on one to three parts; an empty list or one of four is
    // logged and goes no further.
    if (parts.empty() || parts.size() > 3) {
        debuglog::line("analytics: progression event needs one to three parts, got " +
                       std::to_string(parts.size()) + "; dropped");
        return;
    }
    // The parts were taken by value, so they can be moved into the event.
    send(ProgressionEvent{status, std::move(parts), score});
}

void AnalyticsSdk::businessEvent(const std::string& currency, int32_t amount,
                                 const std::string& itemType, const std::string& itemId,
                                 const std::string& cartType) {
    send(BusinessEvent{currency, amount, itemType, itemId, cartType});
}

void AnalyticsSdk::resourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                 const std::string& itemType, const std::string& itemId) {
    send(ResourceEvent{flow, currency, amount, itemType, itemId});
}

void AnalyticsSdk::errorEvent(ErrorSeverity severity, const std::string& message) {
    send(ErrorEvent{severity, message});
}
