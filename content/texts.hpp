#pragma once
// Every text a player reads, looked up by key in the table of the language in
// force (content/texts/<code>.txt, built into the game). English is in force
// until a language is chosen, and stands in for any text a table lacks, so a
// fault in a translation costs one text, never a screen.
//
//   label->text = texts::text("menu.play");
//   label->text = texts::text("daily.day", {{"day", texts::number(day)}});
//   label->text = texts::counted("ad.closes_in", seconds);
//
// Only the game's own words go through here: names, PDN moves and analytics
// event names are data and stay as they are in every language.

#include <string>
#include <string_view>
#include <vector>

#include "content/languages.hpp"
#include "content/text_table.hpp"

namespace texts {

// The text of `key` in the language in force; the key itself, logged, when not
// even English has it.
std::string text(std::string_view key);
std::string text(std::string_view key, const std::vector<PlaceholderValue>& values);
// The plural form of `key` that `count` takes in the language in force, with
// {count} the number as the language writes it.
std::string counted(std::string_view key, long long count,
                    std::vector<PlaceholderValue> values = {});
// A number as the language in force writes it, grouped.
std::string number(long long n);
// A decimal fraction's separator in the language in force ("." or ",").
std::string_view decimalSeparator();

// The language in force.
const Language& language();
// Puts a language in force; false (and nothing changes) for a code that is not
// one of the languages offered.
bool setLanguage(std::string_view code);

// The languages whose table is built in, in the order of kLanguages.
std::vector<std::string_view> offeredLanguages();
// A built-in table read, with what its file did wrong; null for a language
// without a table.
const TextTable* tableOf(std::string_view code, std::vector<std::string>* problems = nullptr);

}  // namespace texts
