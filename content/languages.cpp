/*
 * Matches language codes and device locales to the game's languages, and gives the plural and
 * number rules for each. Codes are compared as lists of lower-case subtags, so case and the choice
 * of - or _ do not matter. An exact lookup needs all subtags equal, while matching a device's
 * preferences needs only the same primary language, with an exception for Chinese. The plural
 * functions take a rule and the number formatter a language entry; nothing here keeps state
 * between calls.
 */
#include "content/languages.hpp"

#include <algorithm>
#include <cctype>

namespace texts {

namespace {

// The tag's subtags in lower case, without a POSIX locale's encoding or modifier.
std::vector<std::string> subtags(std::string_view tag) {
    // With no dot or @ the search gives npos and the whole tag stays; "pt_BR.UTF-8" ends up as
    // "pt", "br".
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts(1);
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
            continue;
        }
        // tolower is undefined for negative values, which a plain char may hold, hence the cast to
        // unsigned char first.
        parts.back().push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    // Doubled or trailing separators leave empty parts; dropping them means an empty tag gives an
    // empty list, which callers must check before reading the first part.
    std::erase_if(parts, [](const std::string& p) { return p.empty(); });
    return parts;
}

// Needs at least one part, since the search starts after the primary subtag; serves() rules out
// empty lists first.
bool isTraditionalChinese(const std::vector<std::string>& parts) {
    return std::any_of(parts.begin() + 1, parts.end(), [](const std::string& p) {
        return p == "hant" || p == "tw" || p == "hk" || p == "mo";
    });
}

// Whether our language `code` serves a player whose device asks for `parts`.
bool serves(std::string_view code, const std::vector<std::string>& parts) {
    const std::vector<std::string> ours = subtags(code);
    if (parts.empty() || ours.empty()) return false;
    const std::string asked = parts[0] == "in" ? "id" : parts[0];  // Java's old code
    if (asked != ours[0]) return false;
    return asked != "zh" || !isTraditionalChinese(parts);
}

}  // namespace

// Stricter than firstMatch: "PT_br" finds pt-BR, but "pt" alone finds nothing. The pointer is into
// the constant table, so it stays valid.
const Language* findLanguage(std::string_view code) {
    const std::vector<std::string> asked = subtags(code);
    for (const Language& language : kLanguages)
        if (subtags(language.code) == asked) return &language;
    return nullptr;
}

std::optional<std::string_view> firstMatch(const std::vector<std::string>& preferred,
                                           const std::vector<std::string_view>& offered) {
    // The player's order outranks the order of `offered`, which only decides between several codes
    // serving the same tag. The returned view refers to the text behind `offered`.
    for (const std::string& tag : preferred) {
        const std::vector<std::string> parts = subtags(tag);
        for (std::string_view code : offered)
            if (serves(code, parts)) return code;
    }
    return std::nullopt;
}

PluralForm pluralForm(PluralRule rule, long long n) {
    const long long i = n < 0 ? -n : n;
    const long long units = i % 10, tens = i % 100;
    // The teens are the exception: 22 passes, but 12 to 14 do not.
    const bool twoToFour = units >= 2 && units <= 4 && (tens < 12 || tens > 14);
    // Zero divides evenly by a million too, so it is excluded by hand.
    const bool millions = i != 0 && i % 1000000 == 0;
    switch (rule) {
        case PluralRule::OneIsOne:
            return i == 1 ? PluralForm::One : PluralForm::Other;
        case PluralRule::OneIsOneMillions:
            return i == 1 ? PluralForm::One : millions ? PluralForm::Many : PluralForm::Other;
        case PluralRule::OneIsZeroOrOne:
            return i <= 1 ? PluralForm::One : millions ? PluralForm::Many : PluralForm::Other;
        case PluralRule::EastSlavic:
            // 21 is One but 11 falls through to Many; under the Polish rule below, 21 is Many as
            // well.
            if (units == 1 && tens != 11) return PluralForm::One;
            return twoToFour ? PluralForm::Few : PluralForm::Many;
        case PluralRule::Polish:
            if (i == 1) return PluralForm::One;
            return twoToFour ? PluralForm::Few : PluralForm::Many;
        case PluralRule::None:
            break;
    }
    return PluralForm::Other;
}

// The millions' `many` may be left out: `other` stands in for it.
std::vector<PluralForm> neededForms(PluralRule rule) {
    switch (rule) {
        case PluralRule::OneIsOne:
        case PluralRule::OneIsOneMillions:
        case PluralRule::OneIsZeroOrOne:
            return {PluralForm::One, PluralForm::Other};
        case PluralRule::EastSlavic:
        case PluralRule::Polish:
            return {PluralForm::One, PluralForm::Few, PluralForm::Many};
        case PluralRule::None:
            break;
    }
    return {PluralForm::Other};
}

std::vector<PluralForm> optionalForms(PluralRule rule) {
    switch (rule) {
        case PluralRule::OneIsOneMillions:
        case PluralRule::OneIsZeroOrOne:
            return {PluralForm::Many};
        case PluralRule::EastSlavic:
        case PluralRule::Polish:
            return {PluralForm::Other};
        case PluralRule::OneIsOne:
        case PluralRule::None:
            break;
    }
    return {};
}

std::string_view formName(PluralForm form) {
    switch (form) {
        case PluralForm::One:
            return "one";
        case PluralForm::Few:
            return "few";
        case PluralForm::Many:
            return "many";
        case PluralForm::Other:
            break;
    }
    return "other";
}

std::string groupedNumber(const Language& language, long long n) {
    // Adding 1 before negating keeps the lowest long long from overflowing: -5 becomes 4, then 5
    // as an unsigned value.
    const std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ull : n + 0ull);
    // A minimum of 1 groups from four digits (1,000); a minimum of 2 groups from five, leaving
    // 1000 whole.
    const size_t groupedFrom = 3 + static_cast<size_t>(language.minimumGroupingDigits);
    std::string out = n < 0 ? "-" : "";
    if (digits.size() < groupedFrom) return out + digits;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes wherever a multiple of three digits remains: in 1234567, before the 2
        // and before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += language.groupSeparator;
        out += digits[i];
    }
    return out;
}

}  // namespace texts
