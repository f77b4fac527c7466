#pragma once
// One language's table of texts, read from its file in content/texts/: a text a
// line, `key = text`, with \n for a line break, \\ for a backslash and `{name}`
// for a value the game fills in ({{ and }} are literal braces). A text with a
// number in it has a line per plural form, `key[one]`, `key[other]` ... The
// rules a translator follows are written at the top of en.txt.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace texts {

struct TextTable {
    // Every text by its key as the file writes it, plural forms included
    // ("daily.day", "ad.reward_in[few]"), unescaped.
    std::map<std::string, std::string, std::less<>> entries;
};

// Lines that are not a text, a key given twice and escapes the format does not
// have are left out, each with a line in `problems`.
TextTable parseTextTable(std::string_view source, std::vector<std::string>& problems);

// The names of a text's placeholders in the order they stand, "{{" and "}}" skipped.
std::vector<std::string> placeholders(std::string_view text);

struct PlaceholderValue {
    std::string_view name;
    std::string value;
};
// The text with each placeholder replaced by its value and "{{", "}}" by braces;
// a placeholder without a value stays as it is written, so a fault shows.
std::string fillPlaceholders(std::string_view text, const std::vector<PlaceholderValue>& values);

// The key of a text without its plural form: "ad.reward_in" of "ad.reward_in[one]".
std::string_view baseKey(std::string_view key);
// The plural form a key names, empty for a plain text.
std::string_view pluralFormOf(std::string_view key);

}  // namespace texts
