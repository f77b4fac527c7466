/*
 * Joins build-time settings into two page addresses, each built on its first call and kept in a
 * static, so the returned references stay valid.
 */
#include "screens/web_addresses.hpp"

namespace webaddress {

const std::string& storePage() {
    static const std::string address = std::string(CHECKERS_STORE_SITE) +
                                       "/store/apps/details?id=" + CHECKERS_STORE_APP_ID +
                                       "&referrer=utm_source%3Dgivefeedback";
    return address;
}

const std::string& privacyPolicy() {
    static const std::string address = std::string(CHECKERS_PRIVACY_SITE) + "/privacy";
    return address;
}

}  // namespace webaddress
