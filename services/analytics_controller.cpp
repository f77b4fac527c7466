/*
 * Passes game events to the analytics SDK and drops them silently when there is none. Senders take
 * one of two routes: the controller's methods, which turn the -1 and empty-string sentinels into
 * absent values, or the free functions at the end, which reach the kept instance's SDK through
 * Sdk() and hand their arguments on unchanged.
 */
#include "services/analytics_controller.hpp"

#include <optional>
#include <vector>

namespace {

std::optional<int32_t> scoreOf(int32_t score) {
    // Only -1 means absent: a score of 0 is sent as a real score.
    if (score == -1) return std::nullopt;
    return score;
}

}  // namespace

AnalyticsSdk* AnalyticsController::Sdk() {
    return _instance ? _instance->sdk : nullptr;
}

void AnalyticsController::Awake() {
    // A later copy is left alone here, so that it lives on to send its own "START" in Start.
    if (!_instance) keepFirstInstance(_instance);
}

void AnalyticsController::Start() {
    // Reached by a later copy, whose removal waits for the end of the frame; the lines below
    // therefore still run for it.
    if (_instance != this) keepFirstInstance(_instance);
    if (!sdk) return;
    sdk->initialize();
    SendDesignEvent("START", -1);
}

void AnalyticsController::SendDesignEvent(const std::string& name, float value) {
    if (!sdk) return;
    // Exact comparison works because -1 has an exact float form; 0 or -0.5 goes out as a value.
    if (value == -1.0f)
        sdk->designEvent(name);
    else
        sdk->designEvent(name, value);
}

void AnalyticsController::SendProgressionEvent(ProgressionStatus progression,
                                               const std::string& prog1, const std::string& prog2,
                                               const std::string& prog3, int32_t score) {
    if (!sdk) return;
    std::vector<std::string> parts{prog1};
    // The third part is tested first to keep its position: "a", "", "c" gives three parts with an
    // empty middle, while "a", "b", "" gives two.
    if (!prog3.empty())
        parts = {prog1, prog2, prog3};
    else if (!prog2.empty())
        parts = {prog1, prog2};
    sdk->progressionEvent(progression, std::move(parts), scoreOf(score));
}

void AnalyticsController::SendBusinessEvent(const std::string& currency, int32_t amount,
                                            const std::string& itemType, const std::string& itemId,
                                            const std::string& cartType) {
    if (sdk) sdk->businessEvent(currency, amount, itemType, itemId, cartType);
}

void AnalyticsController::SendResourcesEvent(ResourceFlow flow, const std::string& currency,
                                             float amount, const std::string& itemType,
                                             const std::string& id) {
    if (sdk) sdk->resourceEvent(flow, currency, amount, itemType, id);
}

void AnalyticsController::SendErrorEvent(ErrorSeverity severity, const std::string& message) {
    if (sdk) sdk->errorEvent(severity, message);
}

void sendDesignEventToSdk(const std::string& name) {
    if (AnalyticsSdk* sdk = AnalyticsController::Sdk()) sdk->designEvent(name);
}

void sendDesignEventToSdk(const std::string& name, float value) {
    // No sentinel here: -1 is sent as the value -1, unlike in SendDesignEvent.
    if (AnalyticsSdk* sdk = AnalyticsController::Sdk()) sdk->designEvent(name, value);
}
