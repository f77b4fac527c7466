/*
 * Drives the advert SDK as a loop of requests and answers. Init starts the SDK through
 * InitializeAds or, on later calls, refills empty slots. A load raises its slot's waiting flag and
 * count; the answer arrives through the lambdas set in registerCallbacks, which lower the flag and
 * either clear the count or plan another load. A show call parks the caller's callbacks in
 * members, and the SDK's later answer (dismissed, completed or show failed) runs them.
 */
#include "services/ads_controller.hpp"

#include <utility>

#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/services/ad_account.hpp"
#include "profile/ultimate_script.hpp"

namespace {

const char* trueFalse(bool flag) {
    return flag ? "True" : "False";
}

// Runs a copy: the action may replace itself (a callback that shows the next
// advert) while it runs.
void run(const std::function<void()>& action) {
    // Callers may pass no callback; calling an empty std::function would throw.
    if (!action) return;
    std::function<void()> copy = action;
    copy();
}

// The consent the SDK gets at start: personalised adverts only when the player agreed.
std::string userConsent() {
    const UltimateScript* store = UltimateScript::Instance();
    // Without a progress store there is no recorded agreement, so the answer is "0".
    return store && store->ShowPersonalizedAds ? "1" : "0";
}

}  // namespace

void AdsController::Awake() {
    keepFirstInstance(_instance);
}

void AdsController::Init() {
    // The first call only starts the SDK; the loads follow from InitializeAds once the SDK reports
    // itself ready. OnDestroy also reads this flag.
    if (_firstTime) {
        InitializeAds();
        _firstTime = false;
        return;
    }
    // Clearing the counts gives a slot that had used up its requests a fresh set.
    _requestRewardedCount = 0;
    _requestInterstitialCount = 0;
    _initializeCount = 0;
    if (!_isInitialized) {
        InitializeAds();
        return;
    }
    // The waiting flag keeps a second request from going out while the first is unanswered.
    if (!_requestWaitingInter && !interstitialReady()) LoadInter();
    if (!_requestWaitingRewarded && !RewardedReady()) {
        LoadRewarded();
        return;
    }
    // A button that subscribed after the video had loaded missed the call in OnVideoReady, so a
    // video already in hand is announced again here.
    if (RewardedReady() && EnableButtons.hasSubscribers()) EnableButtons();
}

void AdsController::InitializeAds() {
    const bool sdkInitialized = sdk && sdk->isInitialized();
    debuglog::line(std::string("Beginning of Initilize ") + trueFalse(sdkInitialized));
    // The guard is this object's own flag, not the SDK's state: an SDK that is already up still
    // gets the config and callbacks of this object before the slots are loaded.
    if (_isInitialized) return;
    // The count goes 0 to 5 over six attempts; the seventh call finds 6 and stops, which also ends
    // the chain of timed checks until Init clears the count.
    if (_initializeCount > 5) return;
    ++_initializeCount;
    if (!sdk) return;

    config = buildAdConfig(userConsent());
    sdk->start(config);
    registerCallbacks();

    // When the SDK is not ready straight after start, the timed check runs this whole method
    // again, so readiness reached in between is noticed only after another start and registration.
    if (sdk->isInitialized()) {
        debuglog::line(std::string("Inside of Initilize IF Condition ") + trueFalse(true));
        _initializeCount = 0;
        _isInitialized = true;
        LoadInter();
        LoadRewarded();
    } else {
        invoke("CheckInitialize", 2.0f, [this] { CheckInitialize(); });
    }
}

// The SDK keeps only the set registered last, so every attempt registers all of them.
void AdsController::registerCallbacks() {
    InterstitialCallbacks inter;
    inter.ready = [this](const std::string& network, double ecpm) {
        OnInterstitialReady(network, ecpm);
    };
    inter.fail = [this](const std::string& error) { OnInterstitialFail(error); };
    inter.shown = [this] { OnInterstitialShow(); };
    inter.clicked = [this](const std::string& network) { OnInterstitialClick(network); };
    inter.dismissed = [this] { OnInterstitialDismiss(); };
    inter.showFailed = [this](const std::string& error) { OnInterstitialShowFailed(error); };
    // The lambdas hold a bare `this`, which is why OnDestroy has to replace both sets.
    sdk->setInterstitialCallbacks(std::move(inter));

    RewardedCallbacks video;
    video.ready = [this](const std::string& network, double ecpm) { OnVideoReady(network, ecpm); };
    video.fail = [this](const std::string& error) { OnVideoFail(error); };
    video.shown = [this] { OnVideoShow(); };
    video.clicked = [this](const std::string& network) { OnVideoClick(network); };
    video.dismissed = [this] { OnVideoDismiss(); };
    video.completed = [this] { OnVideoComplete(); };
    video.showFailed = [this](const std::string& error) { OnVideoShowFailed(error); };
    sdk->setRewardedCallbacks(std::move(video));

    sdk->setGdprApplicableCallback([this](bool applicable) { isGDPRApplicable(applicable); });
}

void AdsController::CheckInitialize() {
    debuglog::line("Checking init");
    if (!_isInitialized) InitializeAds();
}

void AdsController::LoadInter() {
    debuglog::line("LoadInter");
    // Requests pass at counts 0 to 4 and the sixth in a row is refused. The refusal comes before
    // the waiting flag is raised, so a later Init can still ask.
    if (_requestInterstitialCount > 4 || !sdk) return;
    // Flag and count change before the SDK is called, so an answer given inside the call would not
    // be overwritten.
    _requestWaitingInter = true;
    ++_requestInterstitialCount;
    sdk->loadInterstitial();
}

void AdsController::LoadRewarded() {
    debuglog::line("LoadRewarded");
    if (_requestRewardedCount > 4 || !sdk) return;
    _requestWaitingRewarded = true;
    ++_requestRewardedCount;
    sdk->loadRewarded();
}

bool AdsController::interstitialReady() const {
    return sdk && sdk->isInterstitialReady();
}

bool AdsController::RewardedReady() const {
    return sdk && sdk->isRewardedReady();
}

void AdsController::ShowInter(int32_t possibility, std::function<void()> callback) {
    debuglog::line("ShowInter");
    if (!interstitialReady()) {
        debuglog::line("inter not ready");
        run(callback);
        return;
    }
    const int r = random().range(0, 100);
    // A possibility of 100 lets every draw through and a negative one lets none through.
    if (r <= possibility) {
        debuglog::line("ShowInterstitial Inter loaded");
        // Stored before the show, because the dismiss and show-failed answers run whatever is in
        // this member.
        InterCallback = std::move(callback);
        sdk->showInterstitial();
    } else {
        run(callback);
        debuglog::line("ShowInterstitial Inter loaded but not poss");
    }
}

void AdsController::ShowRewarded(std::function<void()> callback,
                                 std::function<void()> closedCallback) {
    debuglog::line("ShowRewarded");
    // Unlike ShowInter, this runs neither callback when nothing is ready, and the callbacks of the
    // previous show stay in place.
    if (!RewardedReady()) return;
    // Cleared for each show; otherwise an earlier completed video would make OnVideoDismiss treat
    // this one as rewarded.
    _rewardGiven = false;
    RewardedWatched = std::move(callback);
    RewardedClosed = std::move(closedCallback);
    sdk->showRewarded();
}

void AdsController::OnInterstitialReady(const std::string& networkName, double /*ecpm*/) {
    debuglog::line("OnInterstitialReady NETWORK:" + networkName);
    _requestWaitingInter = false;
    // Only failures in a row count towards the limit, so a success starts again from zero.
    _requestInterstitialCount = 0;
}

void AdsController::OnInterstitialFail(const std::string& errorMessage) {
    debuglog::line("OnInterstitialFail: " + errorMessage);
    _requestWaitingInter = false;
    // The retry goes through LoadInter and its limit: after the fifth failure in a row the timed
    // call returns without a request.
    invoke("LoadInter", 2.0f, [this] { LoadInter(); });
}

void AdsController::OnInterstitialShow() {
    debuglog::line("OnInterstitialShow");
}

void AdsController::OnInterstitialClick(const std::string& /*networkName*/) {
    debuglog::line("OnInterstitialClick");
}

void AdsController::OnInterstitialDismiss() {
    debuglog::line("OnInterstitialDismiss");
    // The next load is requested before the game's callback runs, so if that callback opens a
    // screen that calls Init, the waiting flag is normally up and no second request is sent.
    LoadInter();
    run(InterCallback);
}

void AdsController::OnInterstitialShowFailed(const std::string& errorMessage) {
    debuglog::line("OnInterstitialShowFailed: " + errorMessage);
    // Runs the same callback as a dismissal but requests no load; a later Init refills the slot if
    // it is empty.
    run(InterCallback);
}

void AdsController::OnVideoReady(const std::string& networkName, double /*ecpm*/) {
    debuglog::line("OnVideoReady NETWORK:" + networkName);
    _requestWaitingRewarded = false;
    _requestRewardedCount = 0;
    if (EnableButtons.hasSubscribers()) EnableButtons();
}

void AdsController::OnVideoFail(const std::string& errorMessage) {
    debuglog::line("OnVideoFail:" + errorMessage);
    _requestWaitingRewarded = false;
    invoke("LoadRewarded", 2.0f, [this] { LoadRewarded(); });
}

void AdsController::OnVideoShow() {
    debuglog::line("OnVideoShow");
}

void AdsController::OnVideoClick(const std::string& /*networkName*/) {
    debuglog::line("OnVideoClick");
}

void AdsController::OnVideoComplete() {
    debuglog::line("OnVideoComplete");
    // Set before the callback runs and read by OnVideoDismiss, so the completed answer has to come
    // before the dismissed one for the video to count as watched.
    _rewardGiven = true;
    run(RewardedWatched);
}

void AdsController::OnVideoDismiss() {
    debuglog::line("OnVideoDismiss");
    // After a video closed early the buttons go off until OnVideoReady reports the next one; after
    // a completed video they are left as they are.
    if (!_rewardGiven && DisableButtons.hasSubscribers()) DisableButtons();
    // Runs whether or not the reward was given; only RewardedWatched tells the game that it was.
    run(RewardedClosed);
    LoadRewarded();
}

// Nothing was watched; the buttons stay usable only while a video is still loaded.
void AdsController::OnVideoShowFailed(const std::string& errorMessage) {
    debuglog::line("OnVideoShowFailed: " + errorMessage);
    if (!RewardedReady() && DisableButtons.hasSubscribers()) DisableButtons();
    run(RewardedClosed);
}

void AdsController::isGDPRApplicable(bool isApplicable) {
    debuglog::line(std::string("isGDPRApplicable ") + trueFalse(isApplicable));
}

void AdsController::OnApplicationPause(bool paused) {
    if (!sdk || !sdk->isInitialized()) return;
    // The calls follow the order of the Android activity life cycle: pause then stop on leaving,
    // start then resume on return.
    if (paused) {
        sdk->onPause();
        sdk->onStop();
    } else {
        sdk->onStart();
        sdk->onResume();
    }
}

void AdsController::OnApplicationQuit() {
    if (sdk) sdk->onDestroy();
}

// The SDK outlives this object; it must not call back into it afterwards.
void AdsController::OnDestroy() {
    // A later copy must not clear the callbacks that belong to the kept instance, and while
    // _firstTime is set Init has not run yet.
    if (_instance != this || !sdk || _firstTime) return;
    sdk->setInterstitialCallbacks({});
    sdk->setRewardedCallbacks({});
    sdk->setGdprApplicableCallback({});
}
