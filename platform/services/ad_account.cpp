#include "platform/services/ad_account.hpp"

#ifndef CHECKERS_AD_APP_ID
#define CHECKERS_AD_APP_ID "house-app"
#endif
#ifndef CHECKERS_AD_INTERSTITIAL_ZONE
#define CHECKERS_AD_INTERSTITIAL_ZONE "house-interstitial"
#endif
#ifndef CHECKERS_AD_REWARDED_ZONE
#define CHECKERS_AD_REWARDED_ZONE "house-rewarded"
#endif

AdConfig buildAdConfig(const std::string& userConsent) {
    return AdConfig{CHECKERS_AD_APP_ID, CHECKERS_AD_INTERSTITIAL_ZONE, CHECKERS_AD_REWARDED_ZONE, userConsent};
}
