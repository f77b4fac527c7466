#pragma once
// The operations of a game analytics SDK that the game uses: initialise, and
// design, progression, business, resource and error events: a design event with
// or without a value, a progression event with one to three parts, with or
// without a score. Every one of them ends in send(), which a sink implements. Sends return nothing:
// the game never looks at the outcome of one.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/analytics_events.hpp"

class AnalyticsSdk {
  public:
    virtual ~AnalyticsSdk() = default;

    virtual void initialize() = 0;

    void designEvent(const std::string& name);
    void designEvent(const std::string& name, float value);

    // One to three parts, e.g. {"Normal Game", "Difficulty_3"}.
    void progressionEvent(ProgressionStatus status, std::vector<std::string> parts,
                          std::optional<int32_t> score = std::nullopt);

    void businessEvent(const std::string& currency, int32_t amount, const std::string& itemType,
                       const std::string& itemId, const std::string& cartType);
    void resourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId);
    void errorEvent(ErrorSeverity severity, const std::string& message);

  protected:
    // Receives every well-formed event; a progression event without parts or with
    // more than three never gets here (it is logged and dropped, as the SDK does).
    virtual void send(const AnalyticsEvent& event) = 0;
};
