#pragma once
// Sits on each screen that has rewarded-advert buttons: enables them while a
// rewarded video is ready, disables them when one closes unwatched, and asks
// AdsController for a video when one is pressed. A video watched to its end
// credits MainCont.
//
// The match screen's layout sets the fields:
//   auto* reward = scene.create("AdRewardController")->add<AdRewardController>();
//   reward->MainCont = logic;              // GameLogic implements UndoRewardReceiver
//   reward->AdButtons = {watchButton};
//   watchButton->onClick = [reward] { reward->UndoRewardedPressed(); };
// With no MainCont a watched video credits nothing (and says so in the log).
// It subscribes when its screen starts and unsubscribes when disabled, for good:
// put it on an object that stays active for the whole screen, not on a panel
// that is hidden and shown.

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/button.hpp"
#include "platform/engine/component.hpp"

// What a watched undo video refills: the match controller GameLogic implements
// it (UndoAdsReward sets the undo credits and re-enables the undo button).
// RewardedAvailabilityChanged is told whenever the advert buttons are enabled or
// disabled, so a control of its own that offers the video (the undo button out
// of credits) can follow: a video that becomes ready mid-match must be reachable.
class UndoRewardReceiver {
  public:
    virtual void UndoAdsReward() = 0;
    virtual void RewardedAvailabilityChanged() {}

  protected:
    ~UndoRewardReceiver() = default;
};

class AdRewardController : public engine::Controller {
  public:
    UndoRewardReceiver* MainCont = nullptr;
    std::vector<engine::Button*> AdButtons;

    AdRewardController() = default;
    // A clone gets the template's references (remapped) but a liveness token of its own.
    AdRewardController(const AdRewardController& other);

    // The close action of every undo video: one shared action that does nothing.
    static const std::function<void()>& noAction();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void remapReferences(const engine::CloneMap& map) override;

    void EnableButtons();
    void DisableButtons();
    void UndoRewardedPressed();
    void AdsUndoRewardCallback();

  private:
    // Cleared when this controller goes, so a video that completes after its
    // screen has ended credits nothing instead of reaching a dead controller.
    std::shared_ptr<AdRewardController*> self_;
};
