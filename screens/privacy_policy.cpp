/*
 * Shows the consent panel at start while the progress store holds no answer, and turns either
 * answer into an analytics event followed by flags set in that store.
 */
#include "screens/privacy_policy.hpp"

#include "platform/device.hpp"
#include "profile/ultimate_script.hpp"
#include "screens/web_addresses.hpp"
#include "services/analytics_controller.hpp"

namespace {

void sendDesignEvent(const char* name) {
    if (AnalyticsController* analytics = AnalyticsController::Instance())
        analytics->SendDesignEvent(name, -1);
}

// Without a store the answer is dropped. Accepting and declining both set PrivacyPolicyDecided,
// the flag Start tests; only the other two carry the answer itself.
void recordDecision(bool accepted) {
    UltimateScript* store = UltimateScript::Instance();
    if (!store) return;
    store->PrivacyPolicyAccepted = accepted;
    store->PrivacyPolicyDecided = true;
    store->ShowPersonalizedAds = accepted;
}

}  // namespace

void PrivacyPolicy::Start() {
    const UltimateScript* store = UltimateScript::Instance();
    if (PrivacyPolicyScreen && store && !store->PrivacyPolicyDecided)
        PrivacyPolicyScreen->setActive(true);
}

void PrivacyPolicy::OnPolicyAccepted() {
    sendDesignEvent("PrivacyPolicy:Accepted");
    recordDecision(true);
}

void PrivacyPolicy::OnPolicyDeclined() {
    sendDesignEvent("PrivacyPolicy:Declined");
    recordDecision(false);
}

void PrivacyPolicy::OnPolicyWebsite() {
    device().openUrl(webaddress::privacyPolicy());
}
