#pragma once
// What every fuzz target checks beyond "no crash, no sanitizer report": a file
// that decodes must encode to a file that decodes to the same encoding again, and
// an error must be one non-empty line.

#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

// Stops the run with a line naming the broken invariant; libFuzzer keeps the input.
inline void expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

// A message for the log or the terminal: one line, not empty.
inline bool isOneLine(std::string_view message) {
    return !message.empty() && message.find('\n') == std::string_view::npos;
}

template <class Decode>
void checkDecoder(std::span<const uint8_t> bytes, Decode decode) {
    const auto first = decode(bytes);
    if (!first) {
        expect(isOneLine(first.error), "a decoding error is one line");
        return;
    }
    const auto encoded = encode(*first.value);
    const auto second = decode(encoded);
    expect(second && encode(*second.value) == encoded, "an encoded file decodes to itself");
}
