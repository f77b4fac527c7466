#pragma once
// The two web pages the game opens, fixed when the game is built (CMake
// settings CHECKERS_STORE_SITE, CHECKERS_STORE_APP_ID and
// CHECKERS_PRIVACY_SITE, checked there to be plain https sites and a plain
// package identifier). Nothing read from a file or typed by the player takes
// part in them, so opening one can never be steered elsewhere.

#include <string>

namespace webaddress {

// The game's page in the app store, asked for a rating:
// <store site>/store/apps/details?id=<app id>&referrer=utm_source%3Dgivefeedback
const std::string& storePage();
// The game maker's privacy policy: <privacy site>/privacy
const std::string& privacyPolicy();

}  // namespace webaddress
