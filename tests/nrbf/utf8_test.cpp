/*
 * Checks the UTF-8 validator against a table of named byte strings, each with its expected
 * verdict.
 */
#include "platform/nrbf/utf8.hpp"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
    const char* name;
    std::string text;
    bool valid;
};

TEST(Utf8, AcceptsOnlyWellFormedText) {
    // The limit is tested from both sides: F4 8F BF BF is U+10FFFF, and F4 90 80 80 would be one
    // higher. "\xC3" stands apart from "a" because the hex escape would take the a as another
    // digit.
    const Utf8Case cases[] = {
        {"ascii", "Player2804", true},
        {"two, three and four bytes", "Zo\xC3\xAB \xE5\x90\x8D \xF0\x9F\x8E\xB2", true},
        {"highest code point", "\xF4\x8F\xBF\xBF", true},
        {"empty", "", true},
        {"lone continuation", "\x80", false},
        {"overlong slash", "\xC0\xAF", false},
        {"overlong three bytes", "\xE0\x80\xAF", false},
        {"surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
        {"cut off at the end", "ab\xE5\x90", false},
        {"continuation missing",
         "\xC3"
         "a",
         false},
        {"five-byte lead", "\xF8\x88\x80\x80\x80", false},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(nrbf::isValidUtf8(c.text), c.valid) << c.name;
}

}  // namespace
