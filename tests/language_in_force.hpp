#pragma once
// Puts a language in force for one test, as the device's preferred language too
// (so a screen that picks the player's language anew picks it), and English
// and a device without a preference back after it, so a test's language never
// leaks into the next.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "content/texts.hpp"
#include "platform/device.hpp"

class LanguageInForce {
  public:
    explicit LanguageInForce(std::string_view code) {
        EXPECT_TRUE(texts::setLanguage(code)) << code << " has a table";
        headlessDevice().languages = {std::string(code)};
    }
    ~LanguageInForce() {
        texts::setLanguage(texts::kEnglish);
        headlessDevice().languages.clear();
    }
    LanguageInForce(const LanguageInForce&) = delete;
    LanguageInForce& operator=(const LanguageInForce&) = delete;
};
