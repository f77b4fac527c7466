#pragma once
// The advert mediation SDK as the game sees it: start with a configuration,
// interstitial and rewarded-video slots that load, report ready and show, their
// callbacks, a GDPR-applicable callback and the app's life cycle. The desktop's
// house network (house_ad_network.hpp) and the tests' scripted fake
// (scripted_ad_mediation.hpp) stand behind it.
//
// What every implementation keeps to:
// - start() may finish at once or later; isInitialized() tells which.
// - Loads always answer later (never inside the load call) with ready or fail.
// - isInterstitialReady()/isRewardedReady() are true while a loaded advert waits
//   to be shown; showing one uses it up.
// - A show answers later with shown, then dismissed; a rewarded video that was
//   watched to its end reports completed before dismissed.
// - A show that cannot start (nothing loaded, nowhere to show it) reports
//   showFailed before show returns, and nothing else follows. A caller that waits
//   for dismissed to go on must therefore also go on from showFailed, so a
//   missing advert never blocks the game.
// - Registering callbacks replaces the set registered before. Every callback runs
//   on the game's main thread, from the show/load call (showFailed) or from the
//   network's pump.

#include <functional>
#include <string>

// The app's account and the player's consent, passed at start: the mediation
// service keeps one application and two zones per store, so each identifier
// comes in an Android and an iOS form.
struct AdConfig {
    std::string appIdAndroid;
    std::string appIdIos;
    std::string interstitialZoneAndroid;
    std::string interstitialZoneIos;
    std::string rewardedZoneAndroid;
    std::string rewardedZoneIos;
    std::string userConsent;  // "1" personalised adverts allowed, "0" not
    bool operator==(const AdConfig&) const = default;
};

struct InterstitialCallbacks {
    std::function<void(const std::string& networkName, double ecpm)> ready = {};
    std::function<void(const std::string& errorMessage)> fail = {};
    std::function<void()> shown = {};
    std::function<void(const std::string& networkName)> clicked = {};
    std::function<void()> dismissed = {};
    std::function<void(const std::string& errorMessage)> showFailed = {};
};

struct RewardedCallbacks {
    std::function<void(const std::string& networkName, double ecpm)> ready = {};
    std::function<void(const std::string& errorMessage)> fail = {};
    std::function<void()> shown = {};
    std::function<void(const std::string& networkName)> clicked = {};
    std::function<void()> dismissed = {};
    std::function<void()> completed = {};
    std::function<void(const std::string& errorMessage)> showFailed = {};
};

class AdMediation {
  public:
    virtual ~AdMediation() = default;

    virtual void start(const AdConfig& config) = 0;
    virtual bool isInitialized() const = 0;
    virtual void setGdprApplicableCallback(std::function<void(bool isApplicable)> callback) = 0;
    virtual void setInterstitialCallbacks(InterstitialCallbacks callbacks) = 0;
    virtual void setRewardedCallbacks(RewardedCallbacks callbacks) = 0;

    virtual void loadInterstitial() = 0;
    virtual void loadRewarded() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual bool isRewardedReady() const = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;

    // The app's life cycle, forwarded as it happens.
    virtual void onPause() = 0;
    virtual void onStop() = 0;
    virtual void onStart() = 0;
    virtual void onResume() = 0;
    virtual void onDestroy() = 0;
};
