/*
 * Checks how the static Preferences pass through preferences.json: values saved are read back, a
 * missing file quietly gives the defaults, and a damaged one gives the defaults after being set
 * aside. Load answers true just when a file was accepted, and one bad value rejects the file as a
 * whole, unlike the player file with its repairs field by field. The tests put other values in
 * force before a failing load, so that the defaults seen afterwards must have been set by Load.
 */
#include "profile/preferences.hpp"

#include <string>

#include "profile_fixture.hpp"

namespace {

class PreferencesTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The preferences are static and outlive a test, and the base fixture resets the profile
        // alone.
        Preferences::assignDefaults();
    }
    void writeText(const std::string& text) {
        write("preferences.json", std::vector<uint8_t>(text.begin(), text.end()));
    }
    bool defaultsInForce() {
        return Preferences::gameSpeed == GameSpeed::Normal && Preferences::lastMoveMarker &&
               !Preferences::squareNumbers && Preferences::language.empty();
    }
};

TEST_F(PreferencesTest, WhatIsSavedIsReadBack) {
    // All four values differ from the defaults, so none can match by accident after
    // assignDefaults.
    Preferences::gameSpeed = GameSpeed::VeryFast;
    Preferences::lastMoveMarker = false;
    Preferences::squareNumbers = true;
    Preferences::language = "pt-BR";
    Preferences::Save();
    Preferences::assignDefaults();
    EXPECT_TRUE(Preferences::Load());
    EXPECT_EQ(Preferences::gameSpeed, GameSpeed::VeryFast);
    EXPECT_FALSE(Preferences::lastMoveMarker);
    EXPECT_TRUE(Preferences::squareNumbers);
    EXPECT_EQ(Preferences::language, "pt-BR");
}

TEST_F(PreferencesTest, NoFileGivesTheDefaultsQuietly) {
    // Load must put this back itself, though it finds no file. It also creates none and logs
    // nothing, as a first start is no fault.
    Preferences::gameSpeed = GameSpeed::Fast;
    EXPECT_FALSE(Preferences::Load());
    EXPECT_TRUE(defaultsInForce());
    EXPECT_EQ(logText(), "");
    EXPECT_TRUE(filesInFolder().empty());
}

TEST_F(PreferencesTest, AFieldTheFileLacksKeepsItsDefault) {
    // An unknown name is ignored and a missing one keeps its default; neither counts as damage.
    writeText(R"({"version": 1, "gameSpeed": 1, "futureSetting": "x"})");
    EXPECT_TRUE(Preferences::Load());
    EXPECT_EQ(Preferences::gameSpeed, GameSpeed::Fast);
    EXPECT_TRUE(Preferences::lastMoveMarker);
    EXPECT_FALSE(Preferences::squareNumbers);
}

// Every kind of damage, a version this game does not write among them: the defaults,
// the file kept aside under its own name and one line in the log; the next save
// writes a fresh file beside it.
TEST_F(PreferencesTest, ADamagedFileIsKeptAsideAndTheDefaultsApply) {
    // Numbers must be whole and in range: 3 is one past the last speed, and 1.0 is refused as a
    // version although it equals 1. 18446744073709551617 is 2^64 + 1, which would wrap round to a
    // valid 1 if cut to 64 bits.
    const char* damaged[] = {
        "",
        "{\"gameSpeed\": 2",
        "[1, 2, 3]",
        R"({"version": 1, "gameSpeed": 3})",
        R"({"version": 1, "gameSpeed": -1})",
        R"({"version": 1, "gameSpeed": 1.5})",
        R"({"version": 1, "gameSpeed": "fast"})",
        R"({"version": 1, "gameSpeed": 18446744073709551617})",
        R"({"version": 1, "lastMoveMarker": 1})",
        R"({"version": 1, "squareNumbers": "on"})",
        R"({"version": 1, "language": 5})",
        R"({"version": 1, "language": "de\"; rm"})",
        R"({"version": 1, "language": "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"})",
        R"({"gameSpeed": 1})",
        R"({"version": 2, "gameSpeed": 1})",
        R"({"version": "x", "gameSpeed": 1})",
        R"({"version": 1.0, "gameSpeed": 1})",
        R"({"version": 18446744073709551617, "gameSpeed": 1})",
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // With the earlier copy gone, this one can take the plain name again that is checked
        // below.
        std::filesystem::remove(file("preferences.json.unreadable"));
        // The log grows through the loop, so its length is noted and just the part added by this
        // load is searched.
        const size_t logged = logText().size();
        writeText(text);
        Preferences::gameSpeed = GameSpeed::VeryFast;
        Preferences::squareNumbers = true;
        Preferences::language = "de";
        EXPECT_FALSE(Preferences::Load());
        EXPECT_TRUE(defaultsInForce());
        EXPECT_FALSE(storage::exists(file("preferences.json")));
        EXPECT_TRUE(storage::exists(file("preferences.json.unreadable")));
        const std::string log = logText().substr(logged);
        EXPECT_NE(log.find("preferences.json"), std::string::npos);
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    }
    // A save after the damage writes a file that loads again.
    Preferences::Save();
    EXPECT_TRUE(Preferences::Load());
}

TEST_F(PreferencesTest, SpeedsScaleTheNormalTimings) {
    // The factor multiplies a duration, so smaller is faster: one second becomes 0.35 s at Fast
    // and 0.15 s at VeryFast.
    EXPECT_FLOAT_EQ(speedFactor(GameSpeed::Normal), 1.0f);
    EXPECT_FLOAT_EQ(speedFactor(GameSpeed::Fast), 0.35f);
    EXPECT_FLOAT_EQ(speedFactor(GameSpeed::VeryFast), 0.15f);
}

}  // namespace
