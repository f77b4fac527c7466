/*
 * Parses a language's source into a table of texts by key, and fills values into such texts. The
 * parser takes one line at a time, splits it at the first `=`, checks the key and undoes the
 * escapes before it stores the text. A bad line adds a problem and parsing goes on with the next.
 * The two placeholder functions scan braces by the same rules, so the names one lists are those
 * the other looks for.
 */
#include "content/text_table.hpp"

namespace texts {

namespace {

// The result is a view into the caller's buffer, not a copy. Dropping '\r' lets files with Windows
// line ends parse alike.
std::string_view trimmed(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

// On false, `out` holds the part read so far and must not be used.
bool unescape(std::string_view raw, std::string& out) {
    out.clear();
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            out.push_back(raw[i]);
            continue;
        }
        if (i + 1 == raw.size()) return false;
        const char next = raw[++i];
        if (next == 'n')
            out.push_back('\n');
        else if (next == '\\')
            out.push_back('\\');
        else
            return false;
    }
    return true;
}

bool isKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '[' ||
           c == ']';
}

bool isKey(std::string_view key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!isKeyCharacter(c)) return false;
    const size_t open = key.find('[');
    if (open == std::string_view::npos) return key.find(']') == std::string_view::npos;
    // A bracketed form needs a name before it and at least one character inside: "a[x]" has size 4
    // > 1 + 2 and passes, "a[]" has size 3 and fails.
    return open > 0 && key.back() == ']' && key.find(']') == key.size() - 1 &&
           key.size() > open + 2;
}

}  // namespace

TextTable parseTextTable(std::string_view source, std::vector<std::string>& problems) {
    TextTable table;
    size_t lineNumber = 0;
    while (!source.empty()) {
        const size_t end = source.find('\n');
        const std::string_view line = trimmed(source.substr(0, end));
        // The last line may lack a newline; npos + 1 would wrap to 0, remove nothing and loop
        // forever.
        source.remove_prefix(end == std::string_view::npos ? source.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        const size_t equals = line.find('=');
        const std::string_view key =
            trimmed(line.substr(0, equals == std::string_view::npos ? 0 : equals));
        if (equals == std::string_view::npos || !isKey(key)) {
            problems.push_back(where + "not a `key = text` line");
            continue;
        }
        std::string text;
        // Trimming comes before unescaping, so a \n written at either end of a text survives.
        if (!unescape(trimmed(line.substr(equals + 1)), text)) {
            problems.push_back(where + "an escape other than \\n or \\\\ in " + std::string(key));
            continue;
        }
        // emplace leaves an existing entry alone, so the first text given for a key stays.
        if (!table.entries.emplace(key, std::move(text)).second)
            problems.push_back(where + std::string(key) + " is given twice");
    }
    return table;
}

std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> names;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            ++i;
            continue;
        }
        if (text[i] != '{') continue;
        const size_t close = text.find('}', i);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(i + 1, close - i - 1));
        i = close;
    }
    return names;
}

std::string fillPlaceholders(std::string_view text, const std::vector<PlaceholderValue>& values) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "{{") == 0 || text.compare(i, 2, "}}") == 0) {
            // Writes one brace of the pair; this i++ and the loop's own step over both.
            out.push_back(text[i++]);
            continue;
        }
        const size_t close = text[i] == '{' ? text.find('}', i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            out.push_back(text[i]);
            continue;
        }
        const std::string_view name = text.substr(i + 1, close - i - 1);
        const PlaceholderValue* value = nullptr;
        // No break here: when a name occurs twice in `values`, the last one wins.
        for (const PlaceholderValue& v : values)
            if (v.name == name) value = &v;
        if (value)
            out += value->value;
        else
            out.append(text.substr(i, close - i + 1));
        // Scanning resumes after the placeholder, so braces inside an inserted value are not
        // expanded.
        i = close;
    }
    return out;
}

std::string_view baseKey(std::string_view key) {
    return key.substr(0, key.find('['));
}

std::string_view pluralFormOf(std::string_view key) {
    const size_t open = key.find('[');
    if (open == std::string_view::npos) return {};
    // Expects the closing bracket to be the last character: "ad.reward_in[few]" has size 17 and
    // `[` at 12, so 3 characters from 13 give "few".
    return key.substr(open + 1, key.size() - open - 2);
}

}  // namespace texts
