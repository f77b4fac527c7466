#pragma once
// A stand-in advert SDK for tests: every call the game makes is recorded by name,
// and the test decides when each callback fires and with what outcome. The ready
// flags follow what the test fired (ready sets one, a show uses it up), so the
// game's queries see a consistent SDK. Firing a callback the game never
// registered throws, so a test notices that a registration is missing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_mediation.hpp"

class ScriptedAdMediation final : public AdMediation {
  public:
    // When set, start() completes at once, as some SDKs do.
    bool startCompletesAtOnce = false;

    // Every call, oldest first: "start", "isInitialized", "setGdprApplicableCallback",
    // "setInterstitialCallbacks", "setRewardedCallbacks", "loadInterstitial",
    // "loadRewarded", "isInterstitialReady", "isRewardedReady", "showInterstitial",
    // "showRewarded", "onPause", "onStop", "onStart", "onResume", "onDestroy".
    const std::vector<std::string>& calls() const { return calls_; }
    int count(std::string_view call) const;
    void clearCalls() { calls_.clear(); }
    // The configuration of every start, oldest first.
    const std::vector<AdConfig>& starts() const { return starts_; }

    // The test's side.
    void completeStart() { initialized_ = true; }
    void fireGdprApplicable(bool isApplicable);
    void fireInterstitialReady(const std::string& networkName = "scripted", double ecpm = 0);
    void fireInterstitialFail(const std::string& errorMessage);
    void fireInterstitialShown();
    void fireInterstitialClicked(const std::string& networkName = "scripted");
    void fireInterstitialDismissed();
    void fireRewardedReady(const std::string& networkName = "scripted", double ecpm = 0);
    void fireRewardedFail(const std::string& errorMessage);
    void fireRewardedShown();
    void fireRewardedClicked(const std::string& networkName = "scripted");
    void fireRewardedCompleted();
    void fireRewardedDismissed();

    void start(const AdConfig& config) override;
    bool isInitialized() const override;
    void setGdprApplicableCallback(std::function<void(bool)> callback) override;
    void setInterstitialCallbacks(InterstitialCallbacks callbacks) override;
    void setRewardedCallbacks(RewardedCallbacks callbacks) override;
    void loadInterstitial() override { record("loadInterstitial"); }
    void loadRewarded() override { record("loadRewarded"); }
    bool isInterstitialReady() const override;
    bool isRewardedReady() const override;
    // Without a loaded advert these report showFailed before they return.
    void showInterstitial() override;
    void showRewarded() override;
    void onPause() override { record("onPause"); }
    void onStop() override { record("onStop"); }
    void onStart() override { record("onStart"); }
    void onResume() override { record("onResume"); }
    void onDestroy() override;

  private:
    void record(const char* call) const { calls_.emplace_back(call); }

    mutable std::vector<std::string> calls_;
    std::vector<AdConfig> starts_;
    bool initialized_ = false;
    bool interstitialLoaded_ = false;
    bool rewardedLoaded_ = false;
    InterstitialCallbacks interstitial_;
    RewardedCallbacks rewarded_;
    std::function<void(bool)> gdpr_;
};
