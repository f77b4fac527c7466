#pragma once
// The privacy consent panel, shown over the main menu until the player has
// answered. Either answer is a decision: the panel stays away from then on
// (once the progress store has been saved at the next pause), and only
// accepting turns on personalised adverts, from the advert SDK's next start.
// The handlers neither hide the panel (its buttons do, in the layout) nor save.

#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"

class PrivacyPolicy : public engine::Controller {
  public:
    engine::GameObject* PrivacyPolicyScreen = nullptr;

    void Start() override;
    void OnPolicyAccepted();
    void OnPolicyDeclined();
    // Opens the privacy policy page, a fixed address of the build.
    void OnPolicyWebsite();
};
