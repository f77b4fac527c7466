// Which language the game speaks: the device's preferred languages, the choice in
// the settings (kept in preferences.json, above the device's), the run's own
// language (--lang, ?lang=), and the page told of each.

#include "content/texts.hpp"
#include "profile/preferences.hpp"
#include "screens/game_language.hpp"
#include "settings_fixture.hpp"

namespace {

class LanguageChoiceTest : public SettingsScreenTest {
  protected:
    // The session language, the language in force and the headless device's records are shared
    // beyond one test, so all of them are put back to English or emptied before the base fixture
    // goes; a test that ends in German would otherwise leave German captions to the next.
    void TearDown() override {
        setSessionLanguage({});
        texts::setLanguage(texts::kEnglish);
        headlessDevice().languages.clear();
        headlessDevice().toldLanguage.clear();
        headlessDevice().toldChosenLanguage.clear();
        SettingsScreenTest::TearDown();
    }
    // A button that is not on the screen reads as "", so a comparison fails instead of
    // dereferencing null. A button that is there must have a child "Text" with a label.
    std::string caption(const std::string& button) {
        const engine::GameObject* object = engine().find(button);
        return object ? object->findChild("Text")->get<engine::TextLabel>()->text : "";
    }
    // Takes the player's own path through the list, whose entries are named "Language_" plus the
    // code. The two last frames let the Settings scene open again, so callers can read its new
    // captions at once.
    void chooseInSettings(const char* code) {
        open("Settings");
        tap("LanguageButton");
        ASSERT_TRUE(shown("LanguagePopUp"));
        tap(std::string("Language_") + code);
        driver->step(2);
    }
};

TEST_F(LanguageChoiceTest, TheDevicesFirstLanguageTheGameSpeaksIsSpokenFromTheLoadingScreenOn) {
    struct Case {
        std::vector<std::string> device;
        const char* play;
        const char* told;
    };
    // "de-AT" is met by "de", so the region does not matter; "xx-YY" is passed over for the next
    // entry; a list with no spoken language, or an empty one, ends in English.
    const Case cases[] = {{{"de-AT", "en-GB"}, "SPIELEN", "de"},
                          {{"xx-YY", "de"}, "SPIELEN", "de"},
                          {{"xx-YY"}, "PLAY", "en"},
                          {{}, "PLAY", "en"}};
    for (const Case& c : cases) {
        headlessDevice().languages = c.device;
        newProcess();
        engine().loadScene(0);
        driver->step();
        EXPECT_EQ(texts::language().code, c.told) << "the loading screen's first frame";
        startAtMenu();
        EXPECT_EQ(caption("PlayButton"), c.play);
        EXPECT_EQ(headlessDevice().toldLanguage, c.told);
        EXPECT_EQ(headlessDevice().toldChosenLanguage, "") << "the player chose none";
    }
}

TEST_F(LanguageChoiceTest, TheSettingsListEachLanguageByItsOwnNameAndMarkTheOneInForce) {
    open("Settings");
    EXPECT_FALSE(shown("LanguagePopUp"));
    tap("LanguageButton");
    EXPECT_TRUE(shown("LanguagePopUp"));
    EXPECT_EQ(caption("Language_en"), "English");
    EXPECT_EQ(caption("Language_de"), "Deutsch");
    // The mark is a different picture behind the entry, so the test compares the two picture
    // pointers; it does not fix which picture means chosen.
    const Image* english = engine().find("Language_en")->get<engine::UiImage>()->picture;
    const Image* german = engine().find("Language_de")->get<engine::UiImage>()->picture;
    EXPECT_NE(english, german) << "the language in force stands out";
    driver->pressKey(engine::Key::Escape);
    driver->step(2);
    EXPECT_FALSE(shown("LanguagePopUp")) << "the back key closes the list first";
    EXPECT_EQ(engine().sceneName(), "Settings");
}

TEST_F(LanguageChoiceTest, AChoiceIsSpokenAtOnceKeptAndWinsOverTheDevice) {
    chooseInSettings("de");
    EXPECT_EQ(engine().sceneName(), "Settings");
    EXPECT_FALSE(shown("LanguagePopUp"));
    EXPECT_EQ(caption("OKButton"), "FERTIG") << "the screen opened again in German";
    EXPECT_EQ(Preferences::language, "de");
    // Wiping the values in memory first means the "de" read below can only have come from the
    // file.
    Preferences::assignDefaults();
    ASSERT_TRUE(Preferences::Load());
    EXPECT_EQ(Preferences::language, "de") << "kept in preferences.json";
    EXPECT_EQ(headlessDevice().toldChosenLanguage, "de");

    // Device and current texts are both turned to English, so German captions after the restart
    // can only come from the stored choice.
    headlessDevice().languages = {"en-US"};
    texts::setLanguage(texts::kEnglish);
    newProcess();
    startAtMenu();
    EXPECT_EQ(caption("PlayButton"), "SPIELEN") << "the choice outlives the run";
}

TEST_F(LanguageChoiceTest, WhatThePlayerChangedBeforeChoosingIsKept) {
    open("Settings");
    // The name is typed but never confirmed with the OK button; opening the screen again for the
    // new language must not drop it.
    typeName("Gretchen");
    tap("LanguageButton");
    tap("Language_de");
    driver->step(2);
    EXPECT_EQ(PlayerController::playerName, "Gretchen");
    newProcess();
    startAtMenu();
    EXPECT_EQ(PlayerController::playerName, "Gretchen") << "saved when the screen opened again";
}

TEST_F(LanguageChoiceTest, TheRunsLanguageWinsForTheRunUntilThePlayerChooses) {
    Preferences::language = "en";
    Preferences::Save();
    setSessionLanguage("de");
    startAtMenu();
    EXPECT_EQ(caption("PlayButton"), "SPIELEN");
    EXPECT_EQ(headlessDevice().toldChosenLanguage, "en") << "the run's language is not kept";

    // "en" is already the stored preference, so the choice changes nothing there, yet it must
    // still end the run's "de".
    chooseInSettings("en");
    EXPECT_EQ(caption("OKButton"), "DONE");
    newProcess();
    startAtMenu();
    EXPECT_EQ(caption("PlayButton"), "PLAY") << "the player's choice ended the run's language";
}

TEST_F(LanguageChoiceTest, AChosenLanguageTheGameDoesNotSpeakFallsToTheDevice) {
    Preferences::language = "tlh";
    Preferences::Save();
    // With German on the device, "SPIELEN" shows that the device's list was consulted; a plain
    // fall to English would read "PLAY".
    headlessDevice().languages = {"de"};
    startAtMenu();
    EXPECT_EQ(caption("PlayButton"), "SPIELEN");
    EXPECT_EQ(Preferences::language, "tlh") << "kept for a game that speaks it";
}

}  // namespace
