#pragma once
// The app's account with the advert mediation service: six identifiers fixed by
// the build (the CHECKERS_AD_* cache variables of services.cmake), never read
// from a file.

#include "platform/services/ad_mediation.hpp"

// The build's identifiers with the consent value given ("1" or "0").
AdConfig buildAdConfig(const std::string& userConsent);
