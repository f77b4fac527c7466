#pragma once
// What every fuzz target checks beyond "no crash, no sanitizer report": a file
// that decodes must encode to a file that decodes to the same encoding again, and
// an error must be one non-empty line.

#include <cstdlib>
#include <span>
#include <string>

template <class Decode>
void checkDecoder(std::span<const uint8_t> bytes, Decode decode) {
    const auto first = decode(bytes);
    if (!first) {
        if (first.error.empty() || first.error.find('\n') != std::string::npos) std::abort();
        return;
    }
    const auto encoded = encode(*first.value);
    const auto second = decode(encoded);
    if (!second || encode(*second.value) != encoded) std::abort();
}
