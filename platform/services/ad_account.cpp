/*
 * Fills an AdConfig from an included identifier list, consent last.
 */
#include "platform/services/ad_account.hpp"

AdConfig buildAdConfig(const std::string& userConsent) {
    return AdConfig{
#include "ad_account_ids.inc"
        userConsent,
    };
}
