#pragma once
// The app's account with the advert mediation service: identifiers fixed by the
// build (CMake cache variables CHECKERS_AD_APP_ID, CHECKERS_AD_INTERSTITIAL_ZONE,
// CHECKERS_AD_REWARDED_ZONE), never read from a file.

#include "platform/services/ad_mediation.hpp"

// The build's identifiers with the consent value given ("1" or "0").
AdConfig buildAdConfig(const std::string& userConsent);
