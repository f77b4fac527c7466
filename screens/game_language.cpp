/*
 * Tries the language sources in order until the text tables accept a code, then tells the device
 * the outcome. A choice made in the settings takes the same last step after it is saved.
 */
#include "screens/game_language.hpp"

#include "content/texts.hpp"
#include "platform/device.hpp"
#include "platform/log.hpp"
#include "profile/preferences.hpp"

namespace {

std::string& sessionLanguage() {
    static std::string code;
    return code;
}

// A code we have a table for, or none; a code we do not have is said once, in the log.
bool putInForce(const std::string& code, const char* whose) {
    if (code.empty()) return false;
    if (texts::setLanguage(code)) return true;
    debuglog::line(std::string("language: ") + whose + " " + code +
                   " is not one the game speaks; looking further");
    return false;
}

}  // namespace

void setSessionLanguage(std::string code) {
    sessionLanguage() = std::move(code);
}

namespace {

void putPlayersLanguageInForce() {
    if (putInForce(sessionLanguage(), "the run's")) return;
    if (putInForce(Preferences::language, "the chosen")) return;
    const std::optional<std::string_view> matched =
        texts::firstMatch(device().preferredLanguages(), texts::offeredLanguages());
    texts::setLanguage(matched.value_or(texts::kEnglish));
}

void tellDevice() {
    // The two differ when the run's own code or the device's list decided the language.
    device().tellLanguage(std::string(texts::language().code), Preferences::language);
}

}  // namespace

void applyPlayerLanguage() {
    putPlayersLanguageInForce();
    tellDevice();
}

void choosePlayerLanguage(std::string_view code) {
    // A code without a table changes neither the run's code nor the saved preference.
    if (!texts::setLanguage(code)) return;
    // The run's code is tried before the preference, so left in place it would override this
    // choice the next time applyPlayerLanguage runs.
    sessionLanguage().clear();
    Preferences::language = std::string(code);
    Preferences::Save();
    tellDevice();
}
