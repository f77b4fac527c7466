#pragma once
// The languages the game speaks, each with what the game must know of it beyond
// its table of texts: its name in itself (how the settings list it), how it picks
// a plural form and how it writes a large number. A language is offered only when
// its table is built into the game (content/texts/<code>.txt).

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

// CLDR's plural categories for whole numbers.
enum class PluralForm { One, Few, Many, Other };

// The families of CLDR plural rules our languages fall in, for whole numbers.
enum class PluralRule {
    OneIsOne,          // one: 1 (en, de, tr)
    OneIsOneMillions,  // one: 1; many: exact millions (es, it)
    OneIsZeroOrOne,    // one: 0 and 1; many: exact millions (fr, pt-BR)
    EastSlavic,        // one: 1, 21 ..; few: 2-4, 22-24 ..; many: the rest (ru)
    Polish,            // one: 1 alone; few: 2-4, 22-24 ..; many: the rest (pl)
    None,              // other alone (id, ja, ko, zh-Hans)
};

struct Language {
    std::string_view code;     // BCP 47, as the files and --lang name it
    std::string_view ownName;  // the language's name in itself
    PluralRule plurals;
    std::string_view groupSeparator;  // between groups of three digits
    std::string_view decimalSeparator;
    int minimumGroupingDigits;  // 2: four-digit numbers stand ungrouped (1000, 10 000)
};

inline constexpr std::string_view kEnglish = "en";

// No-break spaces (U+00A0, narrow U+202F) keep a number on one line.
inline constexpr std::array<Language, 13> kLanguages = {{
    {"en", "English", PluralRule::OneIsOne, ",", ".", 1},
    {"es", "Español", PluralRule::OneIsOneMillions, ".", ",", 2},
    {"pt-BR", "Português (Brasil)", PluralRule::OneIsZeroOrOne, ".", ",", 1},
    {"fr", "Français", PluralRule::OneIsZeroOrOne, "\u202F", ",", 1},
    {"de", "Deutsch", PluralRule::OneIsOne, ".", ",", 1},
    {"it", "Italiano", PluralRule::OneIsOneMillions, ".", ",", 1},
    {"ru", "Русский", PluralRule::EastSlavic, "\u00A0", ",", 1},
    {"tr", "Türkçe", PluralRule::OneIsOne, ".", ",", 1},
    {"pl", "Polski", PluralRule::Polish, "\u00A0", ",", 2},
    {"id", "Bahasa Indonesia", PluralRule::None, ".", ",", 1},
    {"ja", "日本語", PluralRule::None, ",", ".", 1},
    {"ko", "한국어", PluralRule::None, ",", ".", 1},
    {"zh-Hans", "简体中文", PluralRule::None, ",", ".", 1},
}};

// The language of a code, written in any case, with - or _; null for one we do
// not have.
const Language* findLanguage(std::string_view code);

// The first of the device's preferred languages (BCP 47 tags or POSIX locales,
// "de-AT", "pt_BR.UTF-8", "zh-Hant-TW") that one of `offered` serves: the same
// language in another region reads ours (de-AT reads de, pt-PT reads pt-BR), but
// traditional Chinese is not simplified. None when nothing matches.
std::optional<std::string_view> firstMatch(const std::vector<std::string>& preferred,
                                           const std::vector<std::string_view>& offered);

// The plural form of a whole number in a language.
PluralForm pluralForm(PluralRule rule, long long n);
// The forms a language's table must give for a text with a number in it, and
// those it may give besides: the exact millions' `many` of French and its
// kin, and the `other` that Russian and Polish keep for fractions.
std::vector<PluralForm> neededForms(PluralRule rule);
std::vector<PluralForm> optionalForms(PluralRule rule);
std::string_view formName(PluralForm form);

// A whole number as the language writes it, grouped in threes: 1,234 / 1.234 / 1 234.
std::string groupedNumber(const Language& language, long long n);

}  // namespace texts
