// The tables of texts: every table built in says everything English says, with
// the same placeholders and the plural forms its language needs; the file format
// as a translator writes it; and the look-up the screens use.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/texts.hpp"
#include "language_in_force.hpp"

namespace {

using texts::PluralForm;

// A multiset ignores the order of placeholders, which a translation may change, but counts
// repeats: a text naming {level} twice does not match one naming it once.
std::multiset<std::string> placeholderSet(const std::string& text) {
    const std::vector<std::string> names = texts::placeholders(text);
    return {names.begin(), names.end()};
}

// What a table does wrong against English, one line a fault.
std::vector<std::string> tableFaults(const texts::TextTable& english, const texts::TextTable& table,
                                     const texts::Language& language) {
    // Filled in three passes: plain keys, then plural keys, then keys English does not have. The
    // tests compare the whole list, so this order is part of the result.
    std::vector<std::string> faults;
    // Plural keys are gathered by their base, so c[one] and c[other] become a single c. English's
    // own forms can't be demanded of a translation, since another language may need more or fewer.
    std::set<std::string, std::less<>> pluralKeys;
    for (const auto& [key, text] : english.entries)
        if (!texts::pluralFormOf(key).empty()) pluralKeys.emplace(texts::baseKey(key));
    // A needed form must be present; an optional one may be, and is a fault neither when given nor
    // when left out.
    const std::vector<PluralForm> needed = texts::neededForms(language.plurals);
    const std::vector<PluralForm> optional = texts::optionalForms(language.plurals);
    // Compares by name because the form in a key is text, such as the few in c[few], and may name
    // no known form at all.
    const auto names = [](const std::vector<PluralForm>& forms, std::string_view form) {
        return std::any_of(forms.begin(), forms.end(),
                           [&](PluralForm f) { return texts::formName(f) == form; });
    };

    // Plural keys are skipped here, or a Japanese table would be blamed for lacking English's
    // [one].
    for (const auto& [key, text] : english.entries) {
        if (!texts::pluralFormOf(key).empty()) continue;
        const auto own = table.entries.find(key);
        if (own == table.entries.end())
            faults.push_back(key + " is missing");
        else if (placeholderSet(own->second) != placeholderSet(text))
            faults.push_back(key + " has other placeholders than English");
    }
    for (const std::string& base : pluralKeys) {
        // Every form is held against English's [other] text. The look-up throws if English has a
        // plural key without that form, so the English table must give one for each.
        const std::string& englishText = english.entries.at(base + "[other]");
        for (PluralForm form : needed)
            if (!table.entries.contains(base + "[" + std::string(texts::formName(form)) + "]"))
                faults.push_back(base + " lacks its " + std::string(texts::formName(form)) +
                                 " form");
        // Goes through the whole table for each base, since the forms a translation has may differ
        // from those English has.
        for (const auto& [key, text] : table.entries) {
            // The second condition passes over a plain key that has the same base but no form in
            // brackets.
            if (texts::baseKey(key) != base || texts::pluralFormOf(key).empty()) continue;
            const std::string_view form = texts::pluralFormOf(key);
            if (!names(needed, form) && !names(optional, form))
                faults.push_back(key + " is a form " + std::string(language.code) + " lacks");
            // This applies to the singular too: a German c[one] reading "ein Zug" is a fault when
            // English's [other] has {count}.
            if (placeholderSet(text) != placeholderSet(englishText))
                faults.push_back(key + " has other placeholders than English");
        }
    }
    // The opposite direction: what the table has and English does not.
    for (const auto& [key, text] : table.entries) {
        const std::string_view base = texts::baseKey(key);
        // A plural key is known by its base alone, so Polish c[few] passes although English has no
        // such form. Whether the language has the form was settled in the pass above.
        const bool known = texts::pluralFormOf(key).empty() ? english.entries.contains(key)
                                                            : pluralKeys.contains(base);
        if (!known) faults.push_back(key + " is not a key of English");
    }
    return faults;
}

// For tables meant to be well formed. The message reads the first problem only when the check
// fails, and then the list is not empty.
texts::TextTable parsed(const char* source) {
    std::vector<std::string> problems;
    texts::TextTable table = texts::parseTextTable(source, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return table;
}

// Every table the game carries, whichever have been written so far.
TEST(TextTables, EveryTableSaysAllEnglishSaysWithItsPlaceholdersAndPluralForms) {
    // Fatal if missing, because the pointer is dereferenced for every language below.
    const texts::TextTable* english = texts::tableOf(texts::kEnglish);
    ASSERT_NE(english, nullptr);
    // English is compared with itself as well if it is among those offered, which checks that its
    // own plural forms are complete.
    for (std::string_view code : texts::offeredLanguages()) {
        std::vector<std::string> problems;
        const texts::TextTable* table = texts::tableOf(code, &problems);
        ASSERT_NE(table, nullptr) << code;
        // A failure added this way does not stop the test, so one run lists the problems and
        // faults of all the tables.
        for (const std::string& problem : problems) ADD_FAILURE() << code << ".txt, " << problem;
        for (const std::string& fault : tableFaults(*english, *table, *texts::findLanguage(code)))
            ADD_FAILURE() << code << ".txt: " << fault;
    }
}

TEST(TextTables, EveryLanguageOfTheRegistryHasItsOwnNameAndEnglishAndGermanAreOffered) {
    // This covers the whole registry, including languages that are not offered because they have
    // no table yet.
    for (const texts::Language& language : texts::kLanguages)
        EXPECT_FALSE(language.ownName.empty()) << language.code;
    const std::vector<std::string_view> offered = texts::offeredLanguages();
    EXPECT_NE(std::find(offered.begin(), offered.end(), "en"), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), "de"), offered.end());
}

// The check above finds each kind of fault in a small table.
TEST(TextTables, TheCheckFindsAMissingKeyOtherPlaceholdersAndWrongPluralForms) {
    // Has one key of each kind the check treats differently: plain text, text with a placeholder,
    // and a plural with two forms.
    const texts::TextTable english =
        parsed("a = Play\nb = Level {level}\nc[one] = {count} move\nc[other] = {count} moves\n");
    struct Case {
        const char* what;
        const char* code;
        const char* table;
        // The complete list expected, in order, so a fault reported twice or an extra one fails
        // the case too.
        std::vector<std::string> faults;
    };
    // The Russian row shows how needed forms work: it gives [one] and [many], so only [few] is
    // reported, and the absent [other] is no fault. The Polish row adds [other] to its three
    // forms, and that is accepted as optional.
    const Case cases[] = {
        {"whole",
         "de",
         "a = Spielen\nb = Stufe {level}\nc[one] = {count} Zug\nc[other] = {count} Züge",
         {}},
        {"a key missing",
         "de",
         "b = Stufe {level}\nc[one] = {count} Zug\nc[other] = {count} Züge",
         {"a is missing"}},
        {"a placeholder renamed",
         "de",
         "a = Spielen\nb = Stufe {stufe}\nc[one] = {count} Zug\nc[other] = {count} Züge",
         {"b has other placeholders than English"}},
        {"a placeholder dropped from a form",
         "de",
         "a = Spielen\nb = Stufe {level}\nc[one] = ein Zug\nc[other] = {count} Züge",
         {"c[one] has other placeholders than English"}},
        {"a key English lacks",
         "de",
         "a = Spielen\nb = Stufe {level}\nc[one] = {count} Zug\nc[other] = {count} Züge\nd = x",
         {"d is not a key of English"}},
        {"Russian without its few form",
         "ru",
         "a = Играть\nb = Уровень {level}\nc[one] = {count} ход\nc[many] = {count} ходов",
         {"c lacks its few form"}},
        {"Polish with the other form it keeps for fractions",
         "pl",
         "a = Graj\nb = Poziom {level}\nc[one] = {count} ruch\nc[few] = {count} ruchy\n"
         "c[many] = {count} ruchów\nc[other] = {count} ruchu",
         {}},
        {"Japanese with a form it lacks",
         "ja",
         "a = プレイ\nb = レベル{level}\nc[one] = {count}手\nc[other] = {count}手",
         {"c[one] is a form ja lacks"}},
        {"French with its optional millions",
         "fr",
         "a = Jouer\nb = Niveau {level}\nc[one] = {count} coup\nc[many] = {count} de coups\n"
         "c[other] = {count} coups",
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tableFaults(english, parsed(c.table), *texts::findLanguage(c.code)), c.faults)
            << c.what;
}

TEST(TextTableFile, LinesEscapesAndFaults) {
    std::vector<std::string> problems;
    // The doubled backslashes are C++ escapes: the parser sees a backslash followed by n, as a
    // translator would type it, and turns that into a line break. Comment and blank lines still
    // count, which makes the line without an equals sign number 8.
    const texts::TextTable table = texts::parseTextTable(
        "# a comment\n"
        "\n"
        "  plain.key   =   Two words  \n"
        "break = One\\nTwo \\\\ three\n"
        "braces = {{literal}} and {value}\n"
        "plural[one] = {count} s\n"
        "empty =\n"
        "no equals sign\n"
        "Upper = not a key\n"
        "bad.escape = a \\t tab\n"
        "plain.key = given again\n",
        problems);
    // Faulty lines leave no entry, and of two lines with the same key the first one stays. Doubled
    // braces are kept as written, since they are resolved only when placeholders are filled.
    const std::map<std::string, std::string, std::less<>> expected = {
        {"plain.key", "Two words"},
        {"break", "One\nTwo \\ three"},
        {"braces", "{{literal}} and {value}"},
        {"plural[one]", "{count} s"},
        {"empty", ""}};
    EXPECT_EQ(table.entries, expected);
    // Parsing goes on after a fault, so a single reading reports all four, in the order of the
    // lines.
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "line 8: not a `key = text` line", "line 9: not a `key = text` line",
                            "line 10: an escape other than \\n or \\\\ in bad.escape",
                            "line 11: plain.key is given twice"}));
}

TEST(TextTableFile, PlaceholdersAreFilledAndLiteralBracesKept) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
        const char* filled;
    };
    // A doubled brace is a literal one: {{level}} names no placeholder and comes out as {level}. A
    // name with no value given is still listed as a placeholder but stays in the text as it is.
    const Case cases[] = {
        {"Level {level}", {"level"}, "Level 7"},
        {"{page} / {pages}", {"page", "pages"}, "2 / 9"},
        {"{{level}} is {level}", {"level"}, "{level} is 7"},
        {"{unknown} stays", {"unknown"}, "{unknown} stays"},
        {"an open { brace", {}, "an open { brace"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texts::placeholders(c.text), c.names) << c.text;
        // The same three values go to every case, so values the text does not use must be ignored.
        EXPECT_EQ(texts::fillPlaceholders(c.text, {{"level", "7"}, {"page", "2"}, {"pages", "9"}}),
                  c.filled)
            << c.text;
    }
}

// Russian and Polish have three forms for whole numbers, and part ways at 21.
TEST(PluralForms, EachLanguageFamilyThroughTheCountsThatTellThemApart) {
    using enum PluralForm;
    using texts::PluralRule;
    struct Case {
        PluralRule rule;
        long long n;
        PluralForm form;
    };
    // For East Slavic the last digit decides, except where the last two are in the teens: 21 ends
    // in 1 and takes One, while 111 ends in 11 and takes Many. Polish keeps One for the number 1
    // itself, so 21 is Many, but 22 is Few in both.
    const Case cases[] = {
        {PluralRule::EastSlavic, 0, Many},
        {PluralRule::EastSlavic, 1, One},
        {PluralRule::EastSlavic, 2, Few},
        {PluralRule::EastSlavic, 5, Many},
        {PluralRule::EastSlavic, 11, Many},
        {PluralRule::EastSlavic, 12, Many},
        {PluralRule::EastSlavic, 21, One},
        {PluralRule::EastSlavic, 22, Few},
        {PluralRule::EastSlavic, 111, Many},
        {PluralRule::EastSlavic, 1001, One},
        {PluralRule::Polish, 0, Many},
        {PluralRule::Polish, 1, One},
        {PluralRule::Polish, 2, Few},
        {PluralRule::Polish, 5, Many},
        {PluralRule::Polish, 12, Many},
        {PluralRule::Polish, 21, Many},
        {PluralRule::Polish, 22, Few},
        {PluralRule::Polish, 112, Many},
        {PluralRule::OneIsOne, 0, Other},
        {PluralRule::OneIsOne, 1, One},
        {PluralRule::OneIsOne, 2, Other},
        {PluralRule::OneIsOne, 21, Other},
        {PluralRule::OneIsZeroOrOne, 0, One},
        {PluralRule::OneIsZeroOrOne, 1, One},
        {PluralRule::OneIsZeroOrOne, 2, Other},
        {PluralRule::OneIsZeroOrOne, 1000000, Many},
        {PluralRule::OneIsOneMillions, 0, Other},
        {PluralRule::OneIsOneMillions, 1, One},
        {PluralRule::OneIsOneMillions, 2000000, Many},
        {PluralRule::None, 1, Other},
        {PluralRule::None, 0, Other},
    };
    // The rule is a scoped enumeration and has no printed form, so the message shows its number.
    for (const Case& c : cases)
        EXPECT_EQ(texts::pluralForm(c.rule, c.n), c.form)
            << static_cast<int>(c.rule) << ", " << c.n;
}

// The cases above name a rule directly; this ties the registry's languages to those rules, so a
// wrong entry there can't go unseen.
TEST(PluralForms, RussianAndPolishOfTheRegistryUseTheirThreeForms) {
    EXPECT_EQ(texts::findLanguage("ru")->plurals, texts::PluralRule::EastSlavic);
    EXPECT_EQ(texts::findLanguage("pl")->plurals, texts::PluralRule::Polish);
    for (std::string_view code : {"ja", "ko", "zh-Hans", "id"})
        EXPECT_EQ(texts::findLanguage(code)->plurals, texts::PluralRule::None) << code;
}

TEST(Numbers, GroupedAsEachLanguageGroupsThem) {
    struct Case {
        const char* code;
        long long n;
        const char* written;
    };
    // Spanish and Polish leave four digits together and group from five on: 1234 stays, 12345
    // becomes 12.345 in Spanish. The spaces in the French, Russian and Polish numbers are no-break
    // ones, so a number can't be split across lines. The minus sign does not count as a digit.
    const Case cases[] = {
        {"en", 999, "999"},
        {"en", 1234, "1,234"},
        {"en", 2147483647, "2,147,483,647"},
        {"en", -1234567, "-1,234,567"},
        {"de", 1234, "1.234"},
        {"fr", 1234, "1\u202F234"},
        {"ru", 1234567, "1\u00A0234\u00A0567"},
        {"es", 1234, "1234"},
        {"es", 12345, "12.345"},
        {"pl", 1234, "1234"},
        {"pl", 12345, "12\u00A0345"},
        {"ja", 1234, "1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(texts::groupedNumber(*texts::findLanguage(c.code), c.n), c.written)
            << c.code << " " << c.n;
}

// The device's order of preference wins over the order of the offered list: de-AT before en-US
// gives German although English is offered first.
TEST(Languages, TheFirstOfTheDevicesPreferencesThatTheGameSpeaks) {
    const std::vector<std::string_view> offered = {"en", "de", "pt-BR", "zh-Hans", "id"};
    struct Case {
        std::vector<std::string> preferred;
        std::optional<std::string_view> chosen;
    };
    // Region, letter case, underscores and an encoding suffix do not prevent a match, and pt-PT
    // accepts the Brazilian table. Chinese is matched by script: zh-CN finds zh-Hans, but zh-TW
    // passes on to the next preference. The older code in is taken as id.
    const Case cases[] = {
        {{"de-AT", "en-US"}, "de"},  {{"fy-NL", "de"}, "de"},   {{"pt-PT"}, "pt-BR"},
        {{"pt_BR.UTF-8"}, "pt-BR"},  {{"PT-br"}, "pt-BR"},      {{"zh-CN"}, "zh-Hans"},
        {{"zh-Hans-SG"}, "zh-Hans"}, {{"zh-TW", "en"}, "en"},   {{"zh-Hant"}, std::nullopt},
        {{"in-ID"}, "id"},           {{"fr-FR"}, std::nullopt}, {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // One case has no preferences, and front on an empty vector is undefined.
        const std::string asked = c.preferred.empty() ? "" : c.preferred.front();
        EXPECT_EQ(texts::firstMatch(c.preferred, offered), c.chosen) << asked;
    }
    // The registry's look-up is as lenient about case and underscore, and returns the code in its
    // registered spelling.
    EXPECT_EQ(texts::findLanguage("pt_br")->code, "pt-BR");
    EXPECT_EQ(texts::findLanguage("xx"), nullptr);
}

TEST(TextLookUp, TheLanguageInForceWithEnglishForWhatItLacks) {
    EXPECT_EQ(texts::text("menu.play"), "PLAY");
    // A refused language leaves the one in force untouched, as the next line checks.
    EXPECT_FALSE(texts::setLanguage("xx"));
    EXPECT_EQ(texts::language().code, "en");
    // Named, so that it lives to the end of the test. The test below begins by expecting English,
    // so German must not outlast this object.
    const LanguageInForce german("de");
    EXPECT_EQ(texts::text("menu.play"), "SPIELEN");
    EXPECT_EQ(texts::text("daily.day", {{"day", texts::number(3)}}), "TAG 3");
    // A key that no table has comes back as itself, so a missing text shows up on the screen by
    // name.
    EXPECT_EQ(texts::text("no.such.key"), "no.such.key");
}

TEST(TextLookUp, ACountPicksItsFormAndIsWrittenAsTheLanguageWritesNumbers) {
    EXPECT_EQ(texts::counted("ad.closes_in", 1), "Closes in 1 s");
    // The number plays two parts: 1500 chooses the plural form, and its grouped writing, 1,500
    // here and 1.500 in German, fills the placeholder.
    EXPECT_EQ(texts::counted("ad.closes_in", 1500), "Closes in 1,500 s");
    const LanguageInForce german("de");
    EXPECT_EQ(texts::counted("ad.closes_in", 1), "Schließt in 1 Sekunde");
    EXPECT_EQ(texts::counted("ad.closes_in", 5), "Schließt in 5 Sekunden");
    EXPECT_EQ(texts::counted("ad.closes_in", 1500), "Schließt in 1.500 Sekunden");
}

}  // namespace
