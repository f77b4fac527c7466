/*
 * Runs UltimateScript against records placed in playerInfo.dat and checks what a load, a repair
 * and a save make of them. A typical case encodes a PlayerSaveData to disk, constructs a store,
 * calls Awake and then reads the store's fields; OnApplicationPause carries the fields back to the
 * file, where storedRecord decodes them. The static instance pointer is shared by the stores, so a
 * second load within one test needs the earlier store destroyed or _instance cleared first. A
 * device must likewise be installed, or its clock set, before Awake.
 */
#include <functional>

#include "platform/device.hpp"
#include "profile/experience.hpp"
#include "profile/save_records.hpp"
#include "profile_fixture.hpp"

namespace {

class UltimateScriptTest : public ProfileTest {
  protected:
    void TearDown() override {
        // Tests install a HeadlessDevice that lives on their own stack, and it is already
        // destroyed when TearDown runs. Dropping the pointer before the base class cleans up keeps
        // that cleanup from reaching a dead object.
        setDevice(nullptr);
        ProfileTest::TearDown();
    }
    // Needs a playerInfo.dat that decodes: value is dereferenced with no check, so call it only
    // after a save or writeRecord.
    PlayerSaveData storedRecord() { return *decodePlayerSaveData(bytesOf("playerInfo.dat")).value; }
    void writeRecord(const PlayerSaveData& r) { write("playerInfo.dat", encode(r)); }

    // A record of the current version with every statistic present.
    static PlayerSaveData currentRecord() {
        PlayerSaveData r;
        r.PlayerLevel = 1;
        r.MaxExpThisLevel = 42;
        r.TotalStats = std::vector<int32_t>(4, 0);
        r.EasyStats = r.MediumStats = r.HardStats = r.ExpertStats = std::vector<int32_t>(3, 0);
        r.CurrentDifficulty = Difficulty::Easy;
        return r;
    }
    // A record written before the statistics existed: no statistics members at all.
    static PlayerSaveData recordWithoutStatistics(int32_t level, int32_t playerLevel) {
        PlayerSaveData r;
        r.Difficulty = level;
        r.PlayerLevel = playerLevel;
        r.CurrentExp = 17;
        // Level 5 gives 7 * 6 * 7 = 294. Level 0 stands for a record from before levels existed
        // and keeps 0, where the formula would give 14.
        r.MaxExpThisLevel = playerLevel == 0 ? 0 : 7 * (playerLevel + 1) * (playerLevel + 2);
        return r;
    }
};

TEST_F(UltimateScriptTest, CreationAsksForSixtyFramesAndAWakeScreenAndBecomesInstance) {
    HeadlessDevice screen;
    setDevice(&screen);
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    EXPECT_EQ(UltimateScript::Instance(), &store);
    EXPECT_EQ(screen.targetFrameRate, 60);
    EXPECT_TRUE(screen.screenAwake);
}

TEST_F(UltimateScriptTest, ASecondStoreIsSurplusAndDoesNotLoad) {
    UltimateScript first;
    ASSERT_TRUE(first.Awake());
    PlayerSaveData r = currentRecord();
    r.PlayerLevel = 9;
    writeRecord(r);
    // Installed after the first store's Awake, so a frame rate request seen on this screen can
    // only come from the second store.
    HeadlessDevice screen;
    setDevice(&screen);
    {
        UltimateScript second;
        EXPECT_FALSE(second.Awake());
        EXPECT_EQ(screen.targetFrameRate, 60);  // every copy asks, also a surplus one
        EXPECT_EQ(second.PlayerLevel, 1);
        EXPECT_EQ(UltimateScript::Instance(), &first);
        second.OnApplicationPause(true);  // a surplus copy never writes
        EXPECT_EQ(storedRecord().PlayerLevel, 9);
    }
    EXPECT_EQ(UltimateScript::Instance(), &first);
}

TEST_F(UltimateScriptTest, FirstStartThenPauseWritesDefaultsWithFirstTimeAppCleared) {
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    EXPECT_TRUE(store.isFirstTimeApp);
    EXPECT_FALSE(storage::exists(file("playerInfo.dat")));
    store.OnApplicationPause(true);
    EXPECT_FALSE(store.isFirstTimeApp);
    const PlayerSaveData saved = storedRecord();
    EXPECT_FALSE(saved.isFirstTimeApp);
    EXPECT_TRUE(saved.isFirstTimePlaying);
    EXPECT_EQ(saved.Difficulty, 3);
    EXPECT_EQ(saved.DifficultyWin, 1);
    EXPECT_EQ(saved.DiffcultyLost, 1);
    EXPECT_EQ(saved.PlayerLevel, 1);
    EXPECT_EQ(saved.MaxExpThisLevel, 42);
    EXPECT_TRUE(saved.SendNotification);
    EXPECT_EQ(saved.TotalStats, std::vector<int32_t>(4, 0));
    EXPECT_EQ(saved.ExpertStats, std::vector<int32_t>(3, 0));
    EXPECT_EQ(saved.CurrentDifficulty, Difficulty::Easy);
}

TEST_F(UltimateScriptTest, SaveThenLoadRestoresEveryField) {
    UltimateScript first;
    ASSERT_TRUE(first.Awake());
    first.DailyBonusTime = {638400000000000000ull, DateTimeKind::Local};
    first.isBonusReady = true;
    first.isFirstTimePlaying = false;
    first.PrivacyPolicyAccepted = true;
    first.PrivacyPolicyDecided = true;
    first.Difficulty = 8;
    first.DifficultyWin = -3;
    first.DifficultyLost = 2;
    first.PlayerLevel = 12;
    first.CurrentExp = 100;
    // Level 12 needs 7 * 13 * 14 = 1274. A different number would be corrected on load, and the
    // round trip would not compare equal.
    first.MaxExpThisLevel = 1274;
    first.ShowPersonalizedAds = true;
    first.SendNotification = false;
    first.TotalStats = {9, 5, 3, 1};
    first.EasyStats = {1, 2, 3};
    first.MediumStats = {4, 5, 6};
    first.HardStats = {7, 8, 9};
    first.ExpertStats = {10, 11, 12, 13};  // stored lengths are kept
    first.CurrentDifficulty = Difficulty::Hard;
    // Resuming saves too: false is passed here and the file is still written.
    first.OnApplicationPause(false);
    // The record spells this member differently from the store, so the check pins the mapping
    // between the two on the write side.
    EXPECT_EQ(storedRecord().DiffcultyLost, 2);

    // The first store is still alive, and while it is registered another Awake would return false
    // without loading.
    UltimateScript::_instance = nullptr;
    UltimateScript second;
    ASSERT_TRUE(second.Awake());
    EXPECT_EQ(second.DailyBonusTime, (DateTimeStamp{638400000000000000ull, DateTimeKind::Local}));
    EXPECT_TRUE(second.isBonusReady);
    EXPECT_FALSE(second.isFirstTimeApp);
    EXPECT_FALSE(second.isFirstTimePlaying);
    EXPECT_TRUE(second.PrivacyPolicyAccepted);
    EXPECT_TRUE(second.PrivacyPolicyDecided);
    EXPECT_EQ(second.Difficulty, 8);
    EXPECT_EQ(second.DifficultyWin, -3);
    EXPECT_EQ(second.DifficultyLost, 2);
    EXPECT_EQ(second.PlayerLevel, 12);
    EXPECT_EQ(second.CurrentExp, 100);
    EXPECT_EQ(second.MaxExpThisLevel, 1274);
    EXPECT_TRUE(second.ShowPersonalizedAds);
    EXPECT_FALSE(second.SendNotification);
    EXPECT_EQ(second.TotalStats, (std::vector<int32_t>{9, 5, 3, 1}));
    EXPECT_EQ(second.EasyStats, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(second.MediumStats, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(second.HardStats, (std::vector<int32_t>{7, 8, 9}));
    EXPECT_EQ(second.ExpertStats, (std::vector<int32_t>{10, 11, 12, 13}));
    EXPECT_EQ(second.CurrentDifficulty, Difficulty::Hard);
    UltimateScript::_instance = &first;  // so that each destructor clears only its own
}

TEST_F(UltimateScriptTest, RecordWithoutStatisticsTakesTheTierOfItsLevel) {
    // Both ends of the tiers are listed: 0 to 3 is Easy, 4 to 6 Medium, 7 to 10 Hard, and 11
    // Expert. Moving a boundary by one changes the result of at least one row.
    const std::pair<int32_t, Difficulty> cases[] = {
        {0, Difficulty::Easy},    {3, Difficulty::Easy}, {4, Difficulty::Medium},
        {6, Difficulty::Medium},  {7, Difficulty::Hard}, {10, Difficulty::Hard},
        {11, Difficulty::Expert},
    };
    for (const auto& [level, tier] : cases) {
        writeRecord(recordWithoutStatistics(level, 5));
        UltimateScript store;
        store.CurrentDifficulty = Difficulty::Expert;  // what a screen may configure
        ASSERT_TRUE(store.Awake());
        EXPECT_EQ(store.CurrentDifficulty, tier) << level;
        EXPECT_EQ(store.TotalStats, std::vector<int32_t>(4, 0));
        EXPECT_EQ(store.HardStats, std::vector<int32_t>(3, 0));
        EXPECT_EQ(store.PlayerLevel, 5);  // levels existed already
        EXPECT_EQ(store.CurrentExp, 17);
    }
}

TEST_F(UltimateScriptTest, RecordWithoutLevelsDerivesTheLevelFromMatchesPlayed) {
    struct Case {
        const char* what;
        PlayerSaveData record;
        int32_t level, maxExp;
    };
    // PlayerLevel 0 marks the level as missing, so it is derived from the first total, the matches
    // finished. The MaxExpThisLevel of 42 left in the record is replaced: ten matches give level 6
    // and 7 * 7 * 8 = 392.
    PlayerSaveData tenMatches = currentRecord();
    tenMatches.PlayerLevel = 0;
    tenMatches.TotalStats = {10, 6, 4, 0};
    PlayerSaveData oneMatch = tenMatches;
    oneMatch.TotalStats = {1, 1, 0, 0};
    PlayerSaveData huge = tenMatches;
    // The largest int32_t count leads to the highest level, whose need is 7 * 17514 * 17515 =
    // 2147303970. One level further would need 2147549180, more than an int32_t holds, so the
    // level has to be capped for its maximum to fit.
    huge.TotalStats = {2147483647, 0, 0, 0};
    const Case cases[] = {
        {"no statistics either", recordWithoutStatistics(2, 0), 1, 42},
        {"ten matches", tenMatches, 6, 392},
        {"one match rounds down to 0, which is 1", oneMatch, 1, 42},
        {"a count past the highest level: derived, then brought to it", huge, kHighestLevel,
         2147303970},
    };
    for (const auto& c : cases) {
        writeRecord(c.record);
        UltimateScript store;
        ASSERT_TRUE(store.Awake());
        EXPECT_EQ(store.PlayerLevel, c.level) << c.what;
        EXPECT_EQ(store.MaxExpThisLevel, c.maxExp) << c.what;
        // The first case stores 17 experience points, so this also shows that a derived level
        // starts again from 0.
        EXPECT_EQ(store.CurrentExp, 0) << c.what;
    }
}

TEST_F(UltimateScriptTest, OutOfRangeValuesAreRepaired) {
    PlayerSaveData r = currentRecord();
    r.Difficulty = 40;
    r.CurrentDifficulty = static_cast<Difficulty>(7);
    // Short lists are padded with zeros and keep what they have. An empty list and one that is
    // absent altogether, as after reset, both come out as three zeros.
    r.TotalStats = {5, 5};
    r.HardStats = std::vector<int32_t>{};
    r.ExpertStats.reset();
    r.PlayerLevel = 4;
    writeRecord(r);
    UltimateScript store;
    ASSERT_TRUE(store.Awake());
    EXPECT_EQ(store.Difficulty, 11);
    EXPECT_EQ(store.CurrentDifficulty, Difficulty::Expert);
    EXPECT_EQ(store.TotalStats, (std::vector<int32_t>{5, 5, 0, 0}));
    EXPECT_EQ(store.HardStats, std::vector<int32_t>(3, 0));
    EXPECT_EQ(store.ExpertStats, std::vector<int32_t>(3, 0));
    EXPECT_EQ(store.PlayerLevel, 4);

    r.Difficulty = -2;
    r.CurrentDifficulty = static_cast<Difficulty>(-1);
    writeRecord(r);
    UltimateScript::_instance = nullptr;
    UltimateScript again;
    ASSERT_TRUE(again.Awake());
    EXPECT_EQ(again.Difficulty, 0);
    EXPECT_EQ(again.CurrentDifficulty, Difficulty::Easy);
    UltimateScript::_instance = &store;
}

// One flipped bit in a member name, as a damaged disk gives it.
std::vector<uint8_t> withDamagedName(std::vector<uint8_t> bytes, const std::string& name) {
    const auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    // Flips the lowest bit of the name's last character, turning TotalStats into TotalStatr. The
    // name keeps its length, so the bytes around it still line up and only the name itself tells
    // of the damage. Without a match the bytes come back unchanged.
    if (at != bytes.end()) at[static_cast<std::ptrdiff_t>(name.size()) - 1] ^= 0x01;
    return bytes;
}

// Values no game writes are brought to the nearest sound one, each with a line
// in the log, and the rest of the record is kept.
TEST_F(UltimateScriptTest, ValuesNoGameWritesAreRepairedOnLoad) {
    constexpr uint64_t kNow = 638700000000000000ull;
    // The clock is fixed before any store loads, because the reward time is judged against it; the
    // last case lies 123456789 ticks ahead and must come back as exactly kNow with its kind
    // unchanged.
    headlessDevice().ticks = kNow;
    struct Case {
        const char* what;
        std::function<void(PlayerSaveData&)> damage;
        std::function<bool(const UltimateScript&)> repaired;
    };
    const Case cases[] = {
        {"MaxExpThisLevel 0 at level 5", [](auto& r) { r.PlayerLevel = 5, r.MaxExpThisLevel = 0; },
         [](auto& s) { return s.PlayerLevel == 5 && s.MaxExpThisLevel == 294; }},
        {"MaxExpThisLevel not the level's",
         [](auto& r) { r.PlayerLevel = 2, r.MaxExpThisLevel = 9; },
         [](auto& s) { return s.MaxExpThisLevel == 84; }},
        {"negative CurrentExp", [](auto& r) { r.CurrentExp = -40; },
         [](auto& s) { return s.CurrentExp == 0; }},
        {"negative statistics",
         [](auto& r) {
             r.TotalStats = {-3, 5, -1, 0};
             r.HardStats = {2, -2147483647 - 1, 1};
         },
         [](auto& s) {
             // The lost losses cannot be told, so they are 0, and the matches
             // finished are rebuilt from the totals.
             return s.TotalStats == std::vector<int32_t>{5, 5, 0, 0} &&
                    s.HardStats == std::vector<int32_t>{2, 0, 1};
         }},
        {"a level past the highest",
         [](auto& r) { r.PlayerLevel = 2147483647, r.MaxExpThisLevel = 2147483647; },
         [](auto& s) {
             return s.PlayerLevel == kHighestLevel &&
                    s.MaxExpThisLevel == maxExpOfLevel(kHighestLevel);
         }},
        {"a negative level", [](auto& r) { r.PlayerLevel = -4, r.MaxExpThisLevel = -14; },
         [](auto& s) { return s.PlayerLevel == 1 && s.MaxExpThisLevel == 42; }},
        {"a reward time in the future",
         [](auto& r) {
             r.DailyBonusTime = {kNow + 123456789, DateTimeKind::Local};
         },
         [](auto& s) {
             return s.DailyBonusTime == DateTimeStamp{kNow, DateTimeKind::Local};
         }},
    };
    for (const Case& c : cases) {
        PlayerSaveData r = currentRecord();
        // 8 differs from the default of 3, so finding it after the load proves that the record was
        // repaired and not thrown away for defaults.
        r.Difficulty = 8;
        r.TotalStats = {12, 7, 4, 1};
        c.damage(r);
        writeRecord(r);
        // Emptying the log for each case ties the line found below to this repair and not to an
        // earlier one.
        std::filesystem::resize_file(logPath(), 0);
        UltimateScript store;
        ASSERT_TRUE(store.Awake()) << c.what;
        EXPECT_TRUE(c.repaired(store)) << c.what;
        EXPECT_EQ(store.Difficulty, 8) << c.what << ": the rest is kept";
        EXPECT_NE(logText().find("save: "), std::string::npos)
            << c.what << ": the repair is logged";
    }
    headlessDevice().ticks = 0;
}

TEST_F(UltimateScriptTest, AnUndecodableFileLeavesDefaultsAndIsKeptAside) {
    PlayerDataV1 player;
    PlayerSaveData played = currentRecord();
    // The totals and level 9 are far from the defaults. A decoder that merely skipped an unknown
    // name could take the record for one without statistics and load level 9; the level of 1
    // expected below shows that it is refused whole.
    played.TotalStats = {40, 30, 9, 1};
    played.PlayerLevel = 9;
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"garbage", {0x42, 0x42, 0x42}},
        {"a player record", encode(player)},
        {"a damaged statistics name", withDamagedName(encode(played), "TotalStats")},
        {"a damaged level name", withDamagedName(encode(played), "CurrentExp")},
    };
    int n = 0;
    for (const auto& [what, bytes] : cases) {
        write("playerInfo.dat", bytes);
        std::filesystem::resize_file(logPath(), 0);
        UltimateScript store;
        // With no record to read, the tier configured beforehand has to survive, unlike in a load
        // that succeeds.
        store.CurrentDifficulty = Difficulty::Medium;
        ASSERT_TRUE(store.Awake());
        EXPECT_EQ(store.Difficulty, 3) << what;
        EXPECT_TRUE(store.isFirstTimeApp) << what;
        EXPECT_EQ(store.CurrentDifficulty, Difficulty::Medium) << what;
        EXPECT_EQ(store.PlayerLevel, 1) << what;
        // Files kept aside by earlier cases stay in place, so each case gets the next free name:
        // .unreadable, then .unreadable-2, -3 and -4.
        const std::string aside = n == 0 ? "playerInfo.dat.unreadable"
                                         : "playerInfo.dat.unreadable-" + std::to_string(n + 1);
        EXPECT_EQ(bytesOf(aside), bytes) << what;
        const std::string log = logText();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        store.OnApplicationPause(true);
        EXPECT_TRUE(storage::exists(file(aside)));
        storage::remove(file("playerInfo.dat"));
        ++n;
    }
}

}  // namespace
