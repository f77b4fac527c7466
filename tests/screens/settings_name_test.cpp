// The name field of the settings screen (the profile setup screen shares
// it): a name is kept as typed in UTF-8, without control characters and
// never past 20 characters; an empty field keeps the old name; a name from
// an old file is shown safely; the name event counts 16-bit text units.

#include "settings_fixture.hpp"

namespace {

using ::testing::ElementsAre;

// There is no null check, so a screen with a NameInput must be open when this is called.
engine::InputField& field(engine::Engine& engine) {
    return *engine.find("NameInput")->get<engine::InputField>();
}

// One name as typed and as it should be kept. `units` measures the kept text, not the typed one,
// so dropped characters do not count.
struct Typed {
    const char* name;
    std::string typed;
    std::string kept;
    float units;  // the value of "PlayerNameChange:Length"
};

class NameTest : public SettingsScreenTest, public ::testing::WithParamInterface<Typed> {};

// Follows one name through all the places it reaches: the profile, the placeholder, the single
// event sent on leaving, and the saved file.
TEST_P(NameTest, IsKeptAsTypedWithinTheFieldsRules) {
    const Typed& c = GetParam();
    open("Settings");
    typeName(c.typed);
    EXPECT_EQ(PlayerController::playerName, c.kept);
    EXPECT_EQ(settings().placeHolderText->text, c.kept);
    leaveBy("BackButton");
    EXPECT_THAT(leavingEvents(), ElementsAre(DesignEvent{"PlayerNameChange:Length", c.units}));
    reloadProfile();
    EXPECT_EQ(PlayerController::playerName, c.kept);
}

// A die is one character but two 16-bit units, so two dice and " dice" make 4 + 5 = 9. In the last
// case 19 digits leave room for one unit; the die needs two, so it is dropped whole and 19 remain.
INSTANTIATE_TEST_SUITE_P(
    Names, NameTest,
    ::testing::Values(
        Typed{"Ascii", "Bob", "Bob", 3}, Typed{"Accents", "Zoë Ångström", "Zoë Ångström", 12},
        Typed{"Cjk", "日本の名人", "日本の名人", 5},
        Typed{"AstralCountsTwice", "🎲🎲 dice", "🎲🎲 dice", 9},
        Typed{"ControlsDropped", "Al\tan\x01\x7f Smith\xc2\x85", "Alan Smith", 10},
        Typed{"LongCutAtTwenty", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst", 20},
        Typed{"AstralNotSplitAtTheLimit", "1234567890123456789🎲", "1234567890123456789", 19}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SettingsScreenTest, ClearingTheFieldAndConfirmingKeepsTheOldName) {
    open("Settings");
    typeName("Mira");
    tap("NameInput");
    clearField();
    driver->pressKey(engine::Key::Return);
    driver->step(2);
    // The field itself stays empty; only the profile and the placeholder hold the old name.
    EXPECT_EQ(field(engine()).text, "");
    EXPECT_EQ(PlayerController::playerName, "Mira");
    EXPECT_EQ(settings().placeHolderText->text, "Mira");
    EXPECT_TRUE(settings().placeHolderText->enabled()) << "the placeholder shows the kept name";
}

TEST_F(SettingsScreenTest, StartShowsTheNameOrAskForOne) {
    // An empty name leaves the field empty too, and only the placeholder changes to the prompt.
    const std::pair<std::string, std::string> cases[] = {{"Ana", "Ana"}, {"", "Enter User Name"}};
    for (const auto& [name, placeholder] : cases) {
        PlayerController::playerName = name;
        open("Settings");
        EXPECT_EQ(settings().inputText->text, name);
        EXPECT_EQ(field(engine()).text, name);
        EXPECT_EQ(settings().placeHolderText->text, placeholder);
    }
}

TEST_F(SettingsScreenTest, NameFromAnOldFileIsShownSafelyAndKeptUntilChanged) {
    const std::string stored = "Bad\nName\x1b[31m\xff that is far too long for the field";
    PlayerController::playerName = stored;
    open("Settings");
    // The line break, the escape character and the byte that is not valid UTF-8 are dropped, then
    // the rest is cut at 20: "BadName" is 7, "[31m" is 4 and " that is " is 9, with its last space
    // counted.
    EXPECT_EQ(field(engine()).text, "BadName[31m that is ");
    EXPECT_EQ(settings().inputText->text, "BadName[31m that is ");
    EXPECT_EQ(settings().placeHolderText->text, "BadName[31m that is ");
    leaveBy("BackButton");
    EXPECT_THAT(leavingEvents(), ::testing::IsEmpty());
    // Only the shown text is cleaned and cut. The profile keeps the stored bytes, and leaving
    // sends no name event.
    EXPECT_EQ(PlayerController::playerName, stored) << "an untouched name is not rewritten";
}

TEST_F(SettingsScreenTest, NameBeingTypedWhenLeavingIsTaken) {
    open("Settings");
    tap("NameInput");
    driver->typeText("!");
    driver->step();
    // Leaves without Return and without a tap on another control, so the edit is still open at
    // this point and leaving has to take the text itself. "Player2804" has 10 units and the added
    // "!" makes 11.
    settings().LoadMainMenu();
    driver->step();
    EXPECT_EQ(PlayerController::playerName, "Player2804!");
    EXPECT_THAT(leavingEvents(), ElementsAre(DesignEvent{"PlayerNameChange:Length", 11.0f}));
}

}  // namespace
