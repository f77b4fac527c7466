#pragma once
// The desktop's advert network: the game's own adverts, served with the manners of
// a real mediation SDK so that every path of the advert code runs without a phone.
// Starting and loading take time and may fail; a shown advert is a full-screen
// card with a countdown put up by an AdCardPresenter.
//
// Time passes only through update(dt), which the owner calls once a frame from
// the main thread; every answer (start done, ready, fail, shown, completed,
// dismissed, the GDPR flag) is delivered from there, in the order it arose. While
// the app is paused or stopped the network's clock stands still. A show that
// cannot start reports showFailed at once (see ad_mediation.hpp). The network
// lives as long as the app, longer than any card it puts up.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/random.hpp"
#include "platform/services/ad_card.hpp"
#include "platform/services/ad_mediation.hpp"

struct HouseAdSettings {
    // Seconds until a start completes; 0 or less completes it inside start().
    float startLatency = 0.5f;
    // The start never completes, as with no network or a rejected account.
    bool startNeverCompletes = false;
    // Chance that a load finds an advert, 0 to 1; a miss answers fail.
    float fillRate = 1.0f;
    // Seconds until a load answers, plus up to loadJitter more drawn per load.
    float loadLatency = 0.8f;
    float loadJitter = 0.4f;
    std::string noFillMessage = "no fill";
    // Every show fails although an advert is loaded (the advert stays loaded).
    bool showsFail = false;
    bool gdprApplicable = false;
    float interstitialSeconds = 6;
    float interstitialClosableAfter = 3;
    float rewardedSeconds = 15;
    float rewardedClosableAfter = 5;
};

class HouseAdNetwork final : public AdMediation {
  public:
    static constexpr const char* kNetworkName = "house";

    HouseAdNetwork(RandomSource& random, AdCardPresenter* presenter, HouseAdSettings settings = {});
    // Pending answers and the card on screen point back at this object.
    HouseAdNetwork(const HouseAdNetwork&) = delete;
    HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

    // Settings may change at any time; a change applies to the next request.
    HouseAdSettings& settings() { return settings_; }
    void setPresenter(AdCardPresenter* presenter) { presenter_ = presenter; }
    void update(double dt);
    // Seconds of its time until the next answer falls due; infinity with none
    // waiting (or while paused or stopped), so the loop may sleep until then.
    double nextDueIn() const;
    // The configuration of the latest start, if any.
    const std::optional<AdConfig>& config() const { return config_; }

    void start(const AdConfig& config) override;
    bool isInitialized() const override { return initialized_; }
    void setGdprApplicableCallback(std::function<void(bool)> callback) override;
    void setInterstitialCallbacks(InterstitialCallbacks callbacks) override;
    void setRewardedCallbacks(RewardedCallbacks callbacks) override;

    void loadInterstitial() override { load(interstitial_); }
    void loadRewarded() override { load(rewarded_); }
    bool isInterstitialReady() const override { return interstitial_.loaded; }
    bool isRewardedReady() const override { return rewarded_.loaded; }
    void showInterstitial() override { show(interstitial_); }
    void showRewarded() override { show(rewarded_); }

    void onPause() override { paused_ = true; }
    void onStop() override { stopped_ = true; }
    void onStart() override { stopped_ = false; }
    void onResume() override { paused_ = false; }
    void onDestroy() override;

  private:
    struct Slot {
        AdKind kind;
        bool loading = false;
        bool loaded = false;
    };
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> action;
    };

    void after(double seconds, std::function<void()> action);
    void completeStart();
    void load(Slot& slot);
    void answerLoad(Slot& slot, bool filled);
    void show(Slot& slot);
    void cardEnded(uint64_t token, AdKind kind, AdCardEnd how);
    void cardClicked(uint64_t token, AdKind kind);
    AdCard cardFor(AdKind kind) const;
    void reportShowFailed(AdKind kind, const std::string& reason);
    void reportReady(AdKind kind);
    void reportFail(AdKind kind, const std::string& message);
    void reportShown(AdKind kind);
    void reportClicked(AdKind kind);
    void reportDismissed(AdKind kind);
    void reportCompleted();

    RandomSource& random_;
    AdCardPresenter* presenter_;
    HouseAdSettings settings_;
    std::optional<AdConfig> config_;
    bool initialized_ = false;
    bool starting_ = false;
    bool paused_ = false;
    bool stopped_ = false;
    Slot interstitial_{AdKind::Interstitial};
    Slot rewarded_{AdKind::Rewarded};
    uint64_t cardToken_ = 0;  // the card on screen; 0 when none
    uint64_t nextToken_ = 1;
    InterstitialCallbacks interstitialCallbacks_;
    RewardedCallbacks rewardedCallbacks_;
    std::function<void(bool)> gdprCallback_;
    double now_ = 0;
    uint64_t nextOrder_ = 0;
    uint64_t generation_ = 0;  // counts onDestroy calls
    std::vector<Timer> timers_;
};
