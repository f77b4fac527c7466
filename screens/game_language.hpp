#pragma once
// Which language the game speaks. In order: the language a run is started in
// (`--lang CODE`, the page's `?lang=CODE`), for that run only; the one the
// player chose in the settings (kept in preferences.json); the first of the
// device's preferred languages that the game speaks; English.

#include <string>
#include <string_view>

// The language of this run, whatever the player chose before; empty for none.
void setSessionLanguage(std::string code);
// Puts the language of the order above in force. The loading screen does it
// once the preferences are read, before it builds its first text.
void applyPlayerLanguage();
// The player's choice in the settings: kept, in force at once and from now on
// above the run's own language.
void choosePlayerLanguage(std::string_view code);
