#pragma once
// The one process-wide object that talks to the advert mediation SDK. It starts
// the SDK with the app's account and the player's consent, keeps one
// interstitial and one rewarded video loaded with bounded retries, shows them on
// request and turns the SDK's callbacks into the game's own actions.
//
// It lives on a persistent object made by addServiceObjects (service_objects.hpp);
// the first copy is kept, a later one destroys itself when it is created. `sdk`
// is set by the layout; without one every request behaves as "no advert ready".
//
// Retries: a start attempt that has not finished is looked at again 2 seconds
// later, six attempts at most; a failed load is asked again 2 seconds later,
// five requests of a kind in a row at most. Init (every screen with advert
// buttons calls it when it starts) resets the three counts.
//
// Callers:
//   AdsController::Instance()->ShowInter(100, [] { /* open the main menu */ });
//   AdsController::Instance()->ShowRewarded(onWatched, onClosed);
// ShowInter never blocks: with no interstitial ready, or one that cannot be
// shown, the callback runs at once. Callbacks must not outlive what they
// capture: InterCallback and RewardedWatched stay set until the next show.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/services/ad_mediation.hpp"
#include "services/multicast_action.hpp"

class AdsController : public engine::Controller {
  public:
    static inline AdsController* _instance = nullptr;
    // Null until the first AdsController object is created.
    static AdsController* Instance() { return _instance; }

    AdMediation* sdk = nullptr;  // set by the layout

    AdConfig config;  // built anew by each start attempt
    std::function<void()> RewardedWatched;
    std::function<void()> RewardedClosed;
    MulticastAction EnableButtons;   // a rewarded video is available
    MulticastAction DisableButtons;  // rewarded videos are unavailable
    std::function<void()> InterCallback;

    // Prepares the SDK and the two advert slots.
    void Init();
    // Shows a ready interstitial when a draw r in 0..99 is at most `possibility`;
    // `callback` runs when the player may go on (at once, or when it closes).
    void ShowInter(int32_t possibility, std::function<void()> callback);
    // Shows a ready rewarded video; `callback` runs when it has been watched to
    // its end, `closedCallback` when it closes. Does nothing when none is ready.
    void ShowRewarded(std::function<void()> callback, std::function<void()> closedCallback);
    bool RewardedReady() const;

    void InitializeAds();
    void CheckInitialize();
    void LoadInter();
    void LoadRewarded();

    // The SDK's callbacks.
    void OnInterstitialReady(const std::string& networkName, double ecpm);
    void OnInterstitialFail(const std::string& errorMessage);
    void OnInterstitialShow();
    void OnInterstitialClick(const std::string& networkName);
    void OnInterstitialDismiss();
    void OnVideoReady(const std::string& networkName, double ecpm);
    void OnVideoFail(const std::string& errorMessage);
    void OnVideoShow();
    void OnVideoClick(const std::string& networkName);
    void OnVideoDismiss();
    void OnVideoComplete();
    void isGDPRApplicable(bool isApplicable);
    // A show the SDK could not start: the game goes on as if the advert had
    // closed, so leaving a match never waits for an advert that will not come.
    void OnInterstitialShowFailed(const std::string& errorMessage);
    void OnVideoShowFailed(const std::string& errorMessage);

    // Life cycle.
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    void registerCallbacks();
    bool interstitialReady() const;

    bool _firstTime = true;
    bool _isInitialized = false;
    bool _requestWaitingInter = false;
    bool _requestWaitingRewarded = false;
    bool _rewardGiven = false;
    int32_t _requestRewardedCount = 0;
    int32_t _requestInterstitialCount = 0;
    int32_t _initializeCount = 0;
};
