/*
 * Checks the player profile's static helpers: money as short text, whole numbers from a random
 * float, the choice of an opponent, the rounded mean of a four-value window, and the state of a
 * profile that has no file yet. Tests that change the profile's static fields use the profile
 * fixture, while those that only call a pure function or read the name tables do without it.
 * Randomness comes through one replaceable pointer, so a test installs its source first and then
 * calls the code that draws.
 */
#include <set>

#include "profile_fixture.hpp"

namespace {

struct MoneyCase {
    uint32_t amount;
    const char* text;
};

TEST(PrintMoney, CutsToThreeSignificantDigits) {
    // Digits are cut, not rounded: 1999 gives 1.99K, and 999999 stays 999K where rounding would
    // reach 1000K. The suffix changes at each factor of a thousand. The largest uint32_t is shown
    // as a word, while the number just below it is still shown as an amount.
    const MoneyCase cases[] = {
        {0, "0"},
        {500, "500"},
        {999, "999"},
        {1000, "1.00K"},
        {1999, "1.99K"},
        {12345, "12.3K"},
        {75000, "75.0K"},
        {100000, "100K"},
        {999999, "999K"},
        {1000000, "1.00M"},
        {123456789, "123M"},
        {999999999, "999M"},
        {1000000000, "1.00T"},
        {4294967294u, "4.29T"},
        {4294967295u, "MAX"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerController::printMoney(c.amount), c.text) << c.amount;
}

class RandomIntTest : public ProfileTest {};

TEST_F(RandomIntTest, ScalesTheFloatAndGivesMaxForExactlyOne) {
    // The range 3 to 5 has three values, so 0.5 gives 3 + 1.5, cut to 4, and 0.999 gives 3 +
    // 2.997, cut to 5. A draw of exactly 1 would come to 6, one past the end.
    ScriptedRandom script({0.0f, 0.5f, 0.999f, 1.0f, 0.3f, 1.0f});
    PlayerController::random = &script;
    EXPECT_EQ(PlayerController::randomInt(3, 5), 3u);
    EXPECT_EQ(PlayerController::randomInt(3, 5), 4u);
    EXPECT_EQ(PlayerController::randomInt(3, 5), 5u);
    EXPECT_EQ(PlayerController::randomInt(3, 5), 5u);  // v = 1 is max, not max + 1
    EXPECT_EQ(PlayerController::randomInt(0, 0), 0u);
    EXPECT_EQ(PlayerController::randomInt(0, 0), 0u);
}

TEST_F(RandomIntTest, NeverPassesMax) {
    // 100 + 0.99999994 rounds to 101 in single precision.
    ScriptedRandom script({0.99999994f});
    PlayerController::random = &script;
    // The draw is below 1, so handling exactly 1 separately does not cover it. The sum itself has
    // to be limited to max after rounding.
    EXPECT_EQ(PlayerController::randomInt(100, 100), 100u);
}

class ChangeOpponentTest : public ProfileTest {};

TEST_F(ChangeOpponentTest, NameTableFollowsTheAvatarsMaleFlag) {
    installAvatars({true, false, true, false});
    // A fixed seed makes the 200 rounds the same on every run, so the check that all four pictures
    // turn up cannot fail by chance.
    SeededRandom seeded(7);
    PlayerController::random = &seeded;
    const std::set<std::string> male(PlayerController::maleNames.begin(),
                                     PlayerController::maleNames.end());
    const std::set<std::string> female(PlayerController::femaleNames.begin(),
                                       PlayerController::femaleNames.end());
    std::set<uint32_t> avatarsSeen;
    for (int i = 0; i < 200; ++i) {
        PlayerController::ChangeOpponent();
        const uint32_t avatar = PlayerController::opponentAvatarIndex;
        ASSERT_LT(avatar, 4u);
        avatarsSeen.insert(avatar);
        ASSERT_TRUE(PlayerController::opponentName.has_value());
        // Some names are in both tables, so the test asks whether the name is in the right table
        // and not whether it is missing from the other.
        const auto& table = PlayerController::isMale[avatar] ? male : female;
        EXPECT_TRUE(table.count(*PlayerController::opponentName))
            << avatar << " " << *PlayerController::opponentName;
    }
    EXPECT_EQ(avatarsSeen.size(), 4u);  // the player's own picture is not excluded
}

TEST_F(ChangeOpponentTest, DrawsAvatarThenNameByIndex) {
    installAvatars({false, true});
    // Avatar: 0.6 * 2 = 1.2 -> 1 (male); name: 0.5 * 300 = 150.
    ScriptedRandom script({0.6f, 0.5f, 0.0f, 1.0f});
    PlayerController::random = &script;
    PlayerController::ChangeOpponent();
    EXPECT_EQ(PlayerController::opponentAvatarIndex, 1u);
    EXPECT_EQ(*PlayerController::opponentName, PlayerController::maleNames[150]);
    // The second opponent uses the remaining two values: 0.0 picks picture 0, which is female, and
    // 1.0 has to give the last name, index 299, and not run past the table to 300.
    PlayerController::ChangeOpponent();
    EXPECT_EQ(PlayerController::opponentAvatarIndex, 0u);
    EXPECT_EQ(*PlayerController::opponentName, PlayerController::femaleNames[299]);
}

// No pictures are installed, so there is no flag to look up: the index has to stay 0 and the name
// has to come from the female table. The draw of 1.0 tests the upper end of that table.
TEST_F(ChangeOpponentTest, WithoutAvatarPicturesStaysInsideTheTables) {
    ScriptedRandom script({1.0f});
    PlayerController::random = &script;
    PlayerController::ChangeOpponent();
    EXPECT_EQ(PlayerController::opponentAvatarIndex, 0u);
    EXPECT_EQ(*PlayerController::opponentName, PlayerController::femaleNames[299]);
}

TEST(OpponentNames, TablesHoldThreeHundredDistinctNamesEightShared) {
    const auto& male = PlayerController::maleNames;
    const auto& female = PlayerController::femaleNames;
    const std::set<std::string> maleSet(male.begin(), male.end());
    const std::set<std::string> femaleSet(female.begin(), female.end());
    // A set drops repeated names, so a size of 300 means that many different ones.
    EXPECT_EQ(maleSet.size(), 300u);
    EXPECT_EQ(femaleSet.size(), 300u);
    std::set<std::string> shared;
    for (const auto& n : maleSet)
        if (femaleSet.count(n)) shared.insert(n);
    EXPECT_EQ(shared, (std::set<std::string>{"Jamie", "Jessie", "Kelly", "Leslie", "Marion",
                                             "Terry", "Tracy", "Willie"}));
    // Names are picked by index, so the ends are pinned as well as the contents: the sets above
    // would not notice a reordered table.
    EXPECT_EQ(male.front(), "James");
    EXPECT_EQ(male.back(), "Wade");
    EXPECT_EQ(female.front(), "Mary");
    EXPECT_EQ(female.back(), "Claire");
}

class RecLevelTest : public ProfileTest {};

TEST_F(RecLevelTest, MeanRoundsHalfToEven) {
    struct Case {
        std::array<float, 4> window;
        int32_t expected;
    };
    // The cases tell the rounding rules apart. Rounding halves up would give 5 for 4.5 and 3 for
    // 2.5, and plain cutting would give 3 for 3.5 and 1 for 1.75.
    const Case cases[] = {
        {{1, 0, 0, 0}, 0},  // 0.25
        {{0, 6, 6, 6}, 4},  // 4.5 goes to the even 4
        {{2, 3, 2, 3}, 2},  // 2.5 goes to 2
        {{3, 4, 3, 4}, 4},  // 3.5 goes to 4
        {{1, 1, 1, 2}, 1},  // 1.25
        {{2, 2, 2, 1}, 2},  // 1.75
    };
    for (const auto& c : cases) {
        PlayerController::recLevel = c.window;
        EXPECT_EQ(PlayerController::getRecLevel(), c.expected)
            << c.window[0] << c.window[1] << c.window[2] << c.window[3];
    }
}

TEST_F(RecLevelTest, NewLevelShiftsTheWindowAndIsLimitedToZeroToSix) {
    // The default window is 1, 0, 0, 0. Each 9 is limited to 6 and enters at the back while the
    // front value drops out: 0, 0, 0, 6, then 0, 0, 6, 6, then 0, 6, 6, 6.
    for (int i = 0; i < 3; ++i) PlayerController::newRecLevel(9);
    EXPECT_EQ(PlayerController::recLevel, (std::array<float, 4>{0, 6, 6, 6}));
    EXPECT_EQ(PlayerController::getRecLevel(), 4);
    // The lower limit turns -3 into 0 before it is stored, and the last 0 from the defaults leaves
    // at the front.
    PlayerController::newRecLevel(-3);
    EXPECT_EQ(PlayerController::recLevel, (std::array<float, 4>{6, 6, 6, 0}));
}

class ProfileDefaultsTest : public ProfileTest {};

TEST_F(ProfileDefaultsTest, FirstStartWithoutFileKeepsDefaults) {
    // False here means that there was nothing to load. The defaults stay in place, and loading
    // does not create a file.
    EXPECT_FALSE(PlayerController::LoadPlayer());
    EXPECT_EQ(PlayerController::money, 500u);
    EXPECT_EQ(PlayerController::playerName, "Player2804");
    EXPECT_EQ(PlayerController::rewardDay, 1);
    EXPECT_EQ(PlayerController::currentBoard, 0u);
    EXPECT_EQ(PlayerController::stoneChoice, 2);
    EXPECT_EQ(PlayerController::undoes, 2);
    EXPECT_EQ(PlayerController::recLevel, (std::array<float, 4>{1, 0, 0, 0}));
    EXPECT_EQ(PlayerController::previousGameBoard[3][5],
              (BoardCell{0, 0}));                            // a fresh grid is all zero
    EXPECT_EQ(filesInFolder(), std::vector<std::string>{});  // nothing written
}

TEST_F(ProfileDefaultsTest, PathsAreBuiltFromTheFolderInForceAtFirstUse) {
    // The expected text uses the fixture's own folder, so a path settled before that folder was
    // chosen would not match.
    EXPECT_EQ(std::string(PlayerController::path), folder + "/playerV1.dat");
    EXPECT_EQ(std::string(PlayerController::pathV0), folder + "/player.dat");
    storage::overrideFolder(folder + "/");  // a trailing separator is not doubled
    PlayerController::assignDefaults();
    EXPECT_EQ(std::string(PlayerController::path), folder + "/playerV1.dat");
}

}  // namespace
