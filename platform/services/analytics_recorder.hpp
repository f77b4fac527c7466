#pragma once
// An analytics sink that keeps every event in memory, in the order sent, so a
// test can drive the game and compare what it reported with a table.

#include <string>
#include <vector>

#include "platform/services/analytics_sdk.hpp"

class AnalyticsRecorder final : public AnalyticsSdk {
  public:
    void initialize() override { ++initializeCount_; }

    const std::vector<AnalyticsEvent>& events() const { return events_; }
    int initializeCount() const { return initializeCount_; }
    // The names of the design events alone, for tests that follow the flow of screens.
    std::vector<std::string> designNames() const;
    void clear() { events_.clear(); }

  protected:
    void send(const AnalyticsEvent& event) override { events_.push_back(event); }

  private:
    std::vector<AnalyticsEvent> events_;
    int initializeCount_ = 0;
};
