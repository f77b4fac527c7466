/*
 * Links a screen's advert buttons with the shared AdsController in both directions. Its two
 * actions switch the buttons here, while a press goes out through ShowRewarded and a completed
 * video comes back to MainCont. The video's callback holds a shared token rather than the
 * controller, because it may run after the screen has gone.
 */
#include "services/ad_reward_controller.hpp"

#include "platform/log.hpp"
#include "services/ads_controller.hpp"

// self_ is left null until the clone's own Start. With a shared token, destroying the clone would
// also cut the template off from its reward.
AdRewardController::AdRewardController(const AdRewardController& other)
    : engine::Controller(other), MainCont(other.MainCont), AdButtons(other.AdButtons) {}

const std::function<void()>& AdRewardController::noAction() {
    static const std::function<void()> nothing = [] {};
    return nothing;
}

void AdRewardController::Start() {
    self_ = std::make_shared<AdRewardController*>(this);
    AdsController* ads = AdsController::Instance();
    if (!ads) {
        debuglog::line("AdRewardController: no AdsController, advert buttons stay as laid out");
        return;
    }
    // Subscribing has to come before Init: with a video already loaded, Init fires EnableButtons
    // at once, and a later subscriber would miss it.
    ads->EnableButtons.add(this, [this] { EnableButtons(); });
    ads->DisableButtons.add(this, [this] { DisableButtons(); });
    ads->Init();
}

void AdRewardController::OnDisable() {
    if (AdsController* ads = AdsController::Instance()) {
        ads->EnableButtons.remove(this);
        ads->DisableButtons.remove(this);
    }
}

void AdRewardController::OnDestroy() {
    // Clears the pointer inside the token, not just this handle, so callbacks holding a copy see
    // it too.
    if (self_) *self_ = nullptr;
}

void AdRewardController::remapReferences(const engine::CloneMap& map) {
    for (engine::Button*& button : AdButtons) button = map(button);
}

void AdRewardController::EnableButtons() {
    debuglog::line("EnableButtons");
    for (engine::Button* button : AdButtons)
        if (button) button->interactable = true;
    if (MainCont) MainCont->RewardedAvailabilityChanged();
}

void AdRewardController::DisableButtons() {
    debuglog::line("DisableButtons");
    for (engine::Button* button : AdButtons)
        if (button) button->interactable = false;
    if (MainCont) MainCont->RewardedAvailabilityChanged();
}

void AdRewardController::UndoRewardedPressed() {
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    std::shared_ptr<AdRewardController*> self = self_;
    ads->ShowRewarded(
        [self] {
            // The token is null if Start never ran, and its content is null once the controller is
            // destroyed.
            if (self && *self) (*self)->AdsUndoRewardCallback();
        },
        noAction());
}

void AdRewardController::AdsUndoRewardCallback() {
    if (!MainCont) {
        debuglog::line("AdRewardController: rewarded video watched with no match to credit");
        return;
    }
    MainCont->UndoAdsReward();
}
