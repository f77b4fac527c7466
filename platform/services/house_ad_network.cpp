/*
 * Simulates an advert network on a clock of its own, which advances only in update(). Starting,
 * loading and showing put timers in a list through after(), and update() runs those that are due;
 * most callbacks to the game are made from there, while a failed show is reported at once. Each
 * kind of advert has a slot that goes from loading to loaded and is emptied when its card is shown
 * through the presenter. A token ties reports to the card now showing, and a generation number
 * lets onDestroy() stop a batch of timers already running.
 */
#include "platform/services/house_ad_network.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/log.hpp"

namespace {

// Callbacks are copied before they run: a callback may register a new set, which
// would destroy the function that is running.
template <typename Fn, typename... Args>
void call(const Fn& callback, Args&&... args) {
    // Callbacks are optional: one that was not set, or was cleared by onDestroy(), is passed over.
    if (!callback) return;
    Fn copy = callback;
    copy(std::forward<Args>(args)...);
}

// Frame times are floats; their sum may fall a hair short of a delay that has in
// fact passed, which would cost a whole frame.
constexpr double kTimeSlack = 1e-4;

const char* kindName(AdKind kind) {
    return kind == AdKind::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace

// The presenter may be null; show() then reports a failure instead of a card.
HouseAdNetwork::HouseAdNetwork(RandomSource& random, AdCardPresenter* presenter,
                               HouseAdSettings settings)
    : random_(random), presenter_(presenter), settings_(std::move(settings)) {}

// Runs what fell due, earliest first. What those actions schedule waits for the
// next update, even with no delay, so a callback that asks again at once cannot
// keep one update busy for ever. A callback that destroys the network drops the
// rest of the batch with everything else.
double HouseAdNetwork::nextDueIn() const {
    // Infinity stands for "nothing to wait for": paused, stopped or without timers.
    double earliest = std::numeric_limits<double>::infinity();
    if (paused_ || stopped_) return earliest;
    for (const Timer& t : timers_) earliest = std::min(earliest, t.due);
    // Takes off the same slack that update() allows, and an overdue timer gives 0 rather than a
    // negative wait. A timer due at 1.5 when the clock is at 1.0 gives 0.4999.
    return std::max(0.0, earliest - now_ - kTimeSlack);
}

void HouseAdNetwork::update(double dt) {
    if (paused_ || stopped_) return;
    // The clock cannot go back, but timers without a delay still run when dt is 0.
    if (dt > 0) now_ += dt;
    // Moves the due timers to the front; the result points at the first one that has to wait.
    auto notDue = std::stable_partition(timers_.begin(), timers_.end(), [this](const Timer& t) {
        return t.due <= now_ + kTimeSlack;
    });
    // The batch is moved out of timers_ before it runs, because actions call after(), and growing
    // the list while walking it would invalidate the iterators.
    std::vector<Timer> due(std::make_move_iterator(timers_.begin()),
                           std::make_move_iterator(notDue));
    timers_.erase(timers_.begin(), notDue);
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        // Timers due at the same time run in the order they were scheduled, which cardEnded()
        // relies on.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    const uint64_t generation = generation_;
    for (Timer& timer : due) {
        // The number changes only in onDestroy(). If the reward callback destroys the network, the
        // dismissal waiting in the same batch is not reported.
        if (generation != generation_) return;
        timer.action();
    }
}

void HouseAdNetwork::after(double seconds, std::function<void()> action) {
    // A negative delay counts as none.
    timers_.push_back(Timer{now_ + std::max(0.0, seconds), nextOrder_++, std::move(action)});
}

void HouseAdNetwork::start(const AdConfig& config) {
    config_ = config;
    debuglog::line("house ads: start, app " + config.appIdAndroid + ", consent " +
                   config.userConsent);
    // A second start still replaces config_ but does not begin another initialisation.
    if (initialized_ || starting_) return;
    // The network then stays uninitialised, and loads are answered with a failure.
    if (settings_.startNeverCompletes) {
        debuglog::line("house ads: start will not complete");
        return;
    }
    // Without latency the network is initialised before start() returns, so a load() right after
    // it can succeed.
    if (settings_.startLatency <= 0) {
        completeStart();
        return;
    }
    starting_ = true;
    after(settings_.startLatency, [this] {
        starting_ = false;
        completeStart();
    });
}

void HouseAdNetwork::completeStart() {
    initialized_ = true;
    const bool applicable = settings_.gdprApplicable;
    // The answer is fixed now, but gdprCallback_ is looked up when the timer runs, so a callback
    // set before the next update still hears it.
    after(0, [this, applicable] { call(gdprCallback_, applicable); });
}

void HouseAdNetwork::setGdprApplicableCallback(std::function<void(bool)> callback) {
    gdprCallback_ = std::move(callback);
}

void HouseAdNetwork::setInterstitialCallbacks(InterstitialCallbacks callbacks) {
    interstitialCallbacks_ = std::move(callbacks);
}

void HouseAdNetwork::setRewardedCallbacks(RewardedCallbacks callbacks) {
    rewardedCallbacks_ = std::move(callbacks);
}

// One request of a kind is in flight at a time; asking again while it is answers
// nothing more. Asking while an advert is loaded keeps it and answers ready again.
void HouseAdNetwork::load(Slot& slot) {
    if (slot.loading) return;
    slot.loading = true;
    double latency = settings_.loadLatency;
    // Adds a random share of the jitter: a latency of 1, a jitter of 2 and a draw of 0.5 make 2
    // seconds.
    if (settings_.loadJitter > 0)
        latency += static_cast<double>(random_.value()) * settings_.loadJitter;
    // Decided when the request is made: it fails even if the start completes before the answer is
    // due.
    if (!initialized_) {
        after(latency, [this, &slot] {
            slot.loading = false;
            reportFail(slot.kind, "not initialised");
        });
        return;
    }
    // The outcome is settled now and only reported later. A random number is drawn only for a rate
    // between 0 and 1; at 0.25 a draw below 0.25 fills the slot.
    bool filled = slot.loaded;
    if (!filled) {
        if (settings_.fillRate >= 1)
            filled = true;
        else if (settings_.fillRate > 0)
            filled = random_.value() < settings_.fillRate;
    }
    after(latency, [this, &slot, filled] { answerLoad(slot, filled); });
}

void HouseAdNetwork::answerLoad(Slot& slot, bool filled) {
    // Cleared before reporting, so that a callback can ask for the next advert straight away;
    // load() would ignore it otherwise.
    slot.loading = false;
    if (!initialized_) return;  // destroyed while the request was out
    if (!filled) {
        reportFail(slot.kind, settings_.noFillMessage);
        return;
    }
    // Set before the report, so that the ready callback can call for the advert at once.
    slot.loaded = true;
    reportReady(slot.kind);
}

void HouseAdNetwork::show(Slot& slot) {
    // The refusals below leave slot.loaded as it is, so an advert that could not be shown remains
    // available for another try.
    if (!slot.loaded)
        return reportShowFailed(slot.kind, "no " + std::string(kindName(slot.kind)) + " loaded");
    if (settings_.showsFail) return reportShowFailed(slot.kind, "show failed");
    if (!presenter_) return reportShowFailed(slot.kind, "nowhere to show the advert card");
    // A token of 0 means that no card is showing.
    if (cardToken_ != 0) return reportShowFailed(slot.kind, "another advert is showing");
    const uint64_t token = nextToken_++;
    const AdKind kind = slot.kind;
    AdCardReports reports{[this, token, kind] { cardClicked(token, kind); },
                          [this, token, kind](AdCardEnd how) { cardEnded(token, kind, how); }};
    // Set before showCard(), so that a report made during that call is recognised.
    cardToken_ = token;
    if (!presenter_->showCard(cardFor(kind), std::move(reports))) {
        // The card was refused, so the token is freed again; otherwise later shows would be turned
        // down as "another advert is showing".
        cardToken_ = 0;
        return reportShowFailed(kind, "the advert card cannot be shown");
    }
    // The advert is used up only once the presenter has taken the card, and the next show needs a
    // new load.
    slot.loaded = false;
    debuglog::line(std::string("house ads: showing ") + kindName(kind));
    after(0, [this, kind] { reportShown(kind); });
}

// The two kinds differ only in how long the card runs and when it may be closed.
AdCard HouseAdNetwork::cardFor(AdKind kind) const {
    if (kind == AdKind::Interstitial)
        return AdCard{kind, kNetworkName, settings_.interstitialSeconds,
                      settings_.interstitialClosableAfter};
    return AdCard{kind, kNetworkName, settings_.rewardedSeconds, settings_.rewardedClosableAfter};
}

// Reports of a card that is no longer ours (a second report, or one after
// onDestroy) are ignored.
void HouseAdNetwork::cardEnded(uint64_t token, AdKind kind, AdCardEnd how) {
    if (token != cardToken_) return;
    // Freed at once, so another advert can be shown even before the dismissal has been reported.
    cardToken_ = 0;
    if (kind == AdKind::Rewarded) {
        // Only a countdown that ran to its end earns the reward. It is scheduled before the
        // dismissal with the same due time, so the game hears "completed" first and "dismissed"
        // second.
        if (how == AdCardEnd::CountdownDone)
            after(0, [this] { reportCompleted(); });
        else
            debuglog::line("house ads: rewarded video closed early, no reward");
    }
    after(0, [this, kind] { reportDismissed(kind); });
}

void HouseAdNetwork::cardClicked(uint64_t token, AdKind kind) {
    // A click leaves the card showing, so the token is kept and further clicks are reported too.
    if (token != cardToken_) return;
    after(0, [this, kind] { reportClicked(kind); });
}

void HouseAdNetwork::onDestroy() {
    // Tells an update() now running to drop the rest of its batch, which clearing timers_ cannot
    // reach.
    ++generation_;
    initialized_ = false;
    starting_ = false;
    paused_ = false;
    stopped_ = false;
    interstitial_ = Slot{AdKind::Interstitial};
    rewarded_ = Slot{AdKind::Rewarded};
    // nextToken_ is not set back, so a late report from an old card cannot match the token of a
    // new one.
    cardToken_ = 0;
    timers_.clear();
    interstitialCallbacks_ = {};
    rewardedCallbacks_ = {};
    gdprCallback_ = {};
}

// Called straight from show(), so the game's callback runs before show() returns, unlike the
// reports that go through after().
void HouseAdNetwork::reportShowFailed(AdKind kind, const std::string& reason) {
    debuglog::line(std::string("house ads: cannot show ") + kindName(kind) + ": " + reason);
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.showFailed, reason);
    else
        call(rewardedCallbacks_.showFailed, reason);
}

// Reached only from answerLoad(), after the slot has been marked as loaded.
void HouseAdNetwork::reportReady(AdKind kind) {
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.ready, std::string(kNetworkName), 0.0);
    else
        call(rewardedCallbacks_.ready, std::string(kNetworkName), 0.0);
}

// Covers both an unfilled request and one made before initialisation; the message tells them
// apart.
void HouseAdNetwork::reportFail(AdKind kind, const std::string& message) {
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.fail, message);
    else
        call(rewardedCallbacks_.fail, message);
}

// Runs from a timer set by show(), so the callback comes in an update after the card was accepted.
void HouseAdNetwork::reportShown(AdKind kind) {
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.shown);
    else
        call(rewardedCallbacks_.shown);
}

void HouseAdNetwork::reportClicked(AdKind kind) {
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.clicked, std::string(kNetworkName));
    else
        call(rewardedCallbacks_.clicked, std::string(kNetworkName));
}

void HouseAdNetwork::reportDismissed(AdKind kind) {
    if (kind == AdKind::Interstitial)
        call(interstitialCallbacks_.dismissed);
    else
        call(rewardedCallbacks_.dismissed);
}

// Takes no kind, since cardEnded() schedules it for rewarded adverts alone.
void HouseAdNetwork::reportCompleted() {
    call(rewardedCallbacks_.completed);
}
