/*
 * Serves texts from the built-in tables for the language in force. A lookup goes through a cache
 * that parses a table the first time its code is asked for, then tries the current language and
 * falls back to English. Plural texts take the same road with the form added to the key, and
 * values are filled in last. The cache and the language in force are shared by all callers, so
 * changing the language affects later lookups but not strings already returned.
 */
#include "content/texts.hpp"

#include <algorithm>
#include <map>
#include <memory>

#include "content/embedded_texts.hpp"
#include "platform/log.hpp"

namespace texts {

namespace {

struct ReadTable {
    TextTable table;
    std::vector<std::string> problems;
};

// Each built-in table, read on first use; a table's faults are logged once.
const ReadTable* readTable(std::string_view code) {
    // Entries are never removed, so the pointers handed out from here stay valid while the program
    // runs. A code without a table is not remembered and is searched for again.
    static std::map<std::string, std::unique_ptr<ReadTable>, std::less<>> read;
    if (const auto found = read.find(code); found != read.end()) return found->second.get();
    for (const EmbeddedTable& embedded : embeddedTables()) {
        if (embedded.code != code) continue;
        auto table = std::make_unique<ReadTable>();
        table->table = parseTextTable(embedded.source, table->problems);
        for (const std::string& problem : table->problems)
            debuglog::line("texts: " + std::string(embedded.code) + ".txt, " + problem);
        return read.emplace(std::string(code), std::move(table)).first->second.get();
    }
    return nullptr;
}

// Lookups dereference this unchecked, so it must never be null; setLanguage tests a new value
// before storing it.
const Language* inForce = findLanguage(kEnglish);

// Null means either no table for the code or no such key in it; callers treat both as a cue to
// fall back.
const std::string* lookUp(std::string_view code, std::string_view key) {
    const ReadTable* table = readTable(code);
    if (!table) return nullptr;
    const auto found = table->table.entries.find(key);
    return found == table->table.entries.end() ? nullptr : &found->second;
}

// The language in force's text, else English's, else null (logged).
const std::string* find(std::string_view key) {
    if (const std::string* own = lookUp(inForce->code, key)) return own;
    if (const std::string* english = lookUp(kEnglish, key)) return english;
    debuglog::line("texts: no text " + std::string(key));
    return nullptr;
}

std::string pluralKey(std::string_view key, PluralForm form) {
    return std::string(key) + "[" + std::string(formName(form)) + "]";
}

}  // namespace

// Returns the text as stored, so "{{" stays doubled; the overload with values reduces it to one
// brace, even for an empty list.
std::string text(std::string_view key) {
    const std::string* found = find(key);
    return found ? *found : std::string(key);
}

std::string text(std::string_view key, const std::vector<PlaceholderValue>& values) {
    const std::string* found = find(key);
    return found ? fillPlaceholders(*found, values) : std::string(key);
}

// A form the table lacks falls back to `other` (the millions' optional `many`),
// then to English's own form for the number.
std::string counted(std::string_view key, long long count, std::vector<PlaceholderValue> values) {
    // Added last, so it overrides a "count" passed by the caller, since fillPlaceholders takes the
    // last match.
    values.push_back({"count", number(count)});
    const PluralForm form = pluralForm(inForce->plurals, count);
    const std::string* found = lookUp(inForce->code, pluralKey(key, form));
    if (!found) found = lookUp(inForce->code, pluralKey(key, PluralForm::Other));
    if (!found) {
        // The form is chosen again by English rules, because the same number can take a different
        // form there.
        const PluralForm english = pluralForm(findLanguage(kEnglish)->plurals, count);
        found = lookUp(kEnglish, pluralKey(key, english));
    }
    if (!found) {
        debuglog::line("texts: no text " + pluralKey(key, form));
        return std::string(key);
    }
    return fillPlaceholders(*found, values);
}

std::string number(long long n) {
    return groupedNumber(*inForce, n);
}

std::string_view decimalSeparator() {
    return inForce->decimalSeparator;
}

const Language& language() {
    return *inForce;
}

bool setLanguage(std::string_view code) {
    const Language* wanted = findLanguage(code);
    // Reading the table before the switch means a language without one is refused while the old
    // one is still in force.
    if (!wanted || !readTable(wanted->code)) return false;
    inForce = wanted;
    return true;
}

std::vector<std::string_view> offeredLanguages() {
    std::vector<std::string_view> offered;
    for (const Language& language : kLanguages)
        if (std::any_of(embeddedTables().begin(), embeddedTables().end(),
                        [&](const EmbeddedTable& t) { return t.code == language.code; }))
            offered.push_back(language.code);
    return offered;
}

const TextTable* tableOf(std::string_view code, std::vector<std::string>* problems) {
    const ReadTable* table = readTable(code);
    // Replaces the caller's list rather than adding to it, and leaves it untouched when there is
    // no table.
    if (table && problems) *problems = table->problems;
    return table ? &table->table : nullptr;
}

}  // namespace texts
