/*
 * Each SDK call notes its name before it acts, and no call but a show without an advert leads to a
 * callback on its own: the test fires the rest. A ready event sets a loaded flag, the next show
 * uses it up, and shown, clicked, completed and dismissed are then fired by hand. The order of
 * fired events is not checked, so a test may play an unusual sequence.
 */
#include "platform/services/scripted_ad_mediation.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace {

// Runs a copy of the callback, so it may register a new set while it runs.
template <typename Fn, typename... Args>
void fire(const Fn& callback, const char* name, Args&&... args) {
    // The name tells which registration is missing. Nothing has been called by then, though a
    // ready event has already set its loaded flag.
    if (!callback) throw std::logic_error(std::string("no ") + name + " callback registered");
    // A new registration replaces the stored function; run in place, it would be destroyed while
    // still executing.
    Fn copy = callback;
    copy(std::forward<Args>(args)...);
}

}  // namespace

// Matches whole names. Queries are recorded too, so polling isInitialized raises its count.
int ScriptedAdMediation::count(std::string_view call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

void ScriptedAdMediation::start(const AdConfig& config) {
    record("start");
    starts_.push_back(config);
    // When the option is off, the flag keeps its value until completeStart.
    if (startCompletesAtOnce) initialized_ = true;
}

bool ScriptedAdMediation::isInitialized() const {
    record("isInitialized");
    return initialized_;
}

void ScriptedAdMediation::setGdprApplicableCallback(std::function<void(bool)> callback) {
    record("setGdprApplicableCallback");
    gdpr_ = std::move(callback);
}

void ScriptedAdMediation::setInterstitialCallbacks(InterstitialCallbacks callbacks) {
    record("setInterstitialCallbacks");
    interstitial_ = std::move(callbacks);
}

void ScriptedAdMediation::setRewardedCallbacks(RewardedCallbacks callbacks) {
    record("setRewardedCallbacks");
    rewarded_ = std::move(callbacks);
}

bool ScriptedAdMediation::isInterstitialReady() const {
    record("isInterstitialReady");
    return interstitialLoaded_;
}

bool ScriptedAdMediation::isRewardedReady() const {
    record("isRewardedReady");
    return rewardedLoaded_;
}

void ScriptedAdMediation::showInterstitial() {
    record("showInterstitial");
    if (!interstitialLoaded_) {
        // The local copy survives a handler that registers a new set. An unset showFailed is
        // skipped here, where fire would throw.
        if (auto failed = interstitial_.showFailed) failed("no interstitial loaded");
        return;
    }
    // No callback follows, and a second show without a new ready event fails.
    interstitialLoaded_ = false;
}

void ScriptedAdMediation::showRewarded() {
    record("showRewarded");
    if (!rewardedLoaded_) {
        if (auto failed = rewarded_.showFailed) failed("no rewarded video loaded");
        return;
    }
    rewardedLoaded_ = false;
}

// Registered callbacks, recorded calls and past starts survive, so the test can still inspect or
// fire them.
void ScriptedAdMediation::onDestroy() {
    record("onDestroy");
    initialized_ = false;
    interstitialLoaded_ = false;
    rewardedLoaded_ = false;
}

void ScriptedAdMediation::fireGdprApplicable(bool isApplicable) {
    fire(gdpr_, "GDPR-applicable", isApplicable);
}

void ScriptedAdMediation::fireInterstitialReady(const std::string& networkName, double ecpm) {
    // Set before the callback, so a handler that queries or shows the advert at once finds it
    // loaded.
    interstitialLoaded_ = true;
    fire(interstitial_.ready, "interstitial ready", networkName, ecpm);
}

void ScriptedAdMediation::fireInterstitialFail(const std::string& errorMessage) {
    fire(interstitial_.fail, "interstitial fail", errorMessage);
}

void ScriptedAdMediation::fireInterstitialShown() {
    fire(interstitial_.shown, "interstitial shown");
}

void ScriptedAdMediation::fireInterstitialClicked(const std::string& networkName) {
    fire(interstitial_.clicked, "interstitial clicked", networkName);
}

void ScriptedAdMediation::fireInterstitialDismissed() {
    fire(interstitial_.dismissed, "interstitial dismissed");
}

void ScriptedAdMediation::fireRewardedReady(const std::string& networkName, double ecpm) {
    rewardedLoaded_ = true;
    fire(rewarded_.ready, "rewarded ready", networkName, ecpm);
}

void ScriptedAdMediation::fireRewardedFail(const std::string& errorMessage) {
    fire(rewarded_.fail, "rewarded fail", errorMessage);
}

void ScriptedAdMediation::fireRewardedShown() {
    fire(rewarded_.shown, "rewarded shown");
}

void ScriptedAdMediation::fireRewardedClicked(const std::string& networkName) {
    fire(rewarded_.clicked, "rewarded clicked", networkName);
}

void ScriptedAdMediation::fireRewardedCompleted() {
    fire(rewarded_.completed, "rewarded completed");
}

void ScriptedAdMediation::fireRewardedDismissed() {
    fire(rewarded_.dismissed, "rewarded dismissed");
}
