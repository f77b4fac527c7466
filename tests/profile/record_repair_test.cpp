// Values no version of the game writes: each damaged field is brought back to a
// value the game can use without costing the player anything earned, and the
// repair says so in one line, which the log and `save check` show.

#include "profile/record_repair.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "profile/experience.hpp"

namespace {

// Calls the repair functions on records in memory, with no file or profile involved, and compares
// both the repaired values and the exact notes returned. Each table starts from a sound record,
// applies one case's damage to a fresh copy and repairs it. An empty list of notes means that
// nothing had to change, and the order of the notes shows the order of the repairs. Settings are
// moved to the nearest allowed value, while lost counts of matches are worked out from the other
// counts where these determine them.
constexpr uint64_t kNow = 638700000000000000ull;

// Shared by the tables for both record types. damage changes the record in place, repaired looks
// at the result, and notes lists the expected messages in order, word for word.
template <class Record>
struct RepairCase {
    const char* what;
    std::function<void(Record&)> damage;
    std::function<bool(const Record&)> repaired;
    std::vector<std::string> notes;
};

// A current player record as a save writes it, with nothing to repair.
PlayerDataV1 soundPlayerRecord() {
    // Must pass the repair without a note, which the first case of the table checks; otherwise its
    // note would turn up in the other cases too.
    PlayerDataV1 r;
    r.version = 1;
    r.playerName = "Ada";
    r.rewardDay = 3;
    r.themePrices = {0, 15000, 30000, 100000};
    r.themeCount = 4;
    r.AIdepth = 1;
    r.recLevel = {1.0f, 0.0f, 0.0f, 0.0f};
    r.recLevelCount = 4;
    r.undoes = 1;
    return r;
}

TEST(RecordRepairTest, PlayerValuesNoSaveWritesAreBroughtIntoRange) {
    using Case = RepairCase<PlayerDataV1>;
    // Values on the edge, such as AIdepth 5 and undoes 2, stay without a note, and the next one up
    // is brought back to them. The flipped version 0x01000001 is 16777217, that is 2^24 + 1.
    const Case cases[] = {
        {"a sound record", [](auto&) {}, [](auto& r) { return r == soundPlayerRecord(); }, {}},
        {"version 0",
         [](auto& r) { r.version = 0; },
         [](auto& r) { return r.version == 1; },
         {"version 0 is not 1, the only one this file is written with: set to 1"}},
        {"version with a flipped high bit",
         [](auto& r) { r.version = 0x01000001; },
         [](auto& r) { return r.version == 1; },
         {"version 16777217 is not 1, the only one this file is written with: set to 1"}},
        {"AIdepth the deepest drawn",
         [](auto& r) { r.AIdepth = 5; },
         [](auto& r) { return r.AIdepth == 5; },
         {}},
        {"AIdepth below 0",
         [](auto& r) { r.AIdepth = -16777215; },
         [](auto& r) { return r.AIdepth == 0; },
         {"AIdepth -16777215 outside 0 to 5: set to 0"}},
        {"AIdepth past the deepest drawn",
         [](auto& r) { r.AIdepth = 6; },
         [](auto& r) { return r.AIdepth == 5; },
         {"AIdepth 6 outside 0 to 5: set to 5"}},
        {"the first match's two undoes",
         [](auto& r) { r.undoes = 2; },
         [](auto& r) { return r.undoes == 2; },
         {}},
        {"undoes above a match's",
         [](auto& r) { r.undoes = 3; },
         [](auto& r) { return r.undoes == 2; },
         {"undoes 3 outside 0 to 2: set to 2"}},
        {"undoes all bits set",
         [](auto& r) { r.undoes = 255; },
         [](auto& r) { return r.undoes == 2; },
         {"undoes 255 outside 0 to 2: set to 2"}},
        {"rewardDay, as before",
         [](auto& r) { r.rewardDay = 0; },
         [](auto& r) { return r.rewardDay == 1; },
         {"rewardDay 0 outside 1 to 3652059: set to 1"}},
    };
    for (const Case& c : cases) {
        PlayerDataV1 record = soundPlayerRecord();
        c.damage(record);
        EXPECT_EQ(repairPlayerRecord(record, 0, kNow), c.notes) << c.what;
        EXPECT_TRUE(c.repaired(record)) << c.what;
        PlayerDataV1 rest = record;
        // Sets the four fields the cases touch back to their sound values, so that any other
        // difference is an unwanted change. A case that damages another field needs it added here.
        rest.version = 1, rest.AIdepth = 1, rest.undoes = 1, rest.rewardDay = 3;
        EXPECT_EQ(rest, soundPlayerRecord()) << c.what << ": nothing else changes";
    }
}

// What the first version wrote in `version` is not known, so it stays; the
// values both versions share are repaired alike.
TEST(RecordRepairTest, TheFirstVersionKeepsItsOwnVersionNumber) {
    PlayerData record;
    record.version = 0;
    record.playerName = "Ada";
    // In range already, so the notes below name AIdepth and undoes alone.
    record.rewardDay = 1;
    record.AIdepth = 40;
    record.undoes = 9;
    EXPECT_EQ(
        repairPlayerRecord(record, 0, kNow),
        (RepairNotes{"AIdepth 40 outside 0 to 5: set to 5", "undoes 9 outside 0 to 2: set to 2"}));
    EXPECT_EQ(record.version, 0u);
}

// A progress record after 12 matches at level 3, each counted in its tier and in
// the totals, as every match does.
PlayerSaveData soundProgressRecord() {
    PlayerSaveData r;
    r.Difficulty = 8;
    r.PlayerLevel = 3;
    // Level 3 needs 140, and CurrentExp stays below that until the level is completed.
    r.MaxExpThisLevel = 140;
    r.CurrentExp = 60;
    // Matches finished, then wins, losses and draws: 12 = 7 + 4 + 1. The tier lists have no
    // finished count, so their entry i belongs to total i + 1, as in wins 2 + 0 + 5 + 0 = 7. The
    // repairs solve these sums for a lost count.
    r.TotalStats = {12, 7, 4, 1};
    r.EasyStats = {2, 1, 0};
    r.MediumStats = {0, 0, 0};
    r.HardStats = {5, 3, 1};
    r.ExpertStats = {0, 0, 0};
    r.CurrentDifficulty = Difficulty::Hard;
    return r;
}

// A count of 1 with its top byte flipped, as a damaged disk gives it.
constexpr int32_t flipped(int32_t count) {
    // Setting the top byte also sets the sign bit, so a small count turns negative: 1 becomes
    // -16777215 and 12 becomes -16777204. That sign is what the repair recognises.
    return static_cast<int32_t>(static_cast<uint32_t>(count) | 0xFF000000u);
}

TEST(RecordRepairTest, ProgressValuesNoMatchWritesAreRepairedKeepingWhatWasEarned) {
    using Case = RepairCase<PlayerSaveData>;
    using Stats = std::vector<int32_t>;
    // A negative count is replaced by what the sums leave for it, or by 0 when they do not settle
    // it. Experience is held one below what its level needs, so that a damaged value does not
    // complete a level.
    const Case cases[] = {
        {"a sound record", [](auto&) {}, [](auto& r) { return r == soundProgressRecord(); }, {}},
        {"CurrentExp at its level's requirement",
         [](auto& r) { r.CurrentExp = 140; },
         [](auto& r) { return r.CurrentExp == 139 && r.PlayerLevel == 3; },
         {"CurrentExp 140 is not below the 140 that completes level 3: set to 139, the fullest the "
          "level holds"}},
        {"a flipped CurrentExp at level 1",
         [](auto& r) { r.PlayerLevel = 1, r.MaxExpThisLevel = 42, r.CurrentExp = 16777216; },
         [](auto& r) {
             // Level 1 needs 42, so the flipped value is cut to 41 and earns no level.
             return r.CurrentExp == 41 && r.PlayerLevel == 1 && r.MaxExpThisLevel == 42;
         },
         {"CurrentExp 16777216 is not below the 42 that completes level 1: set to 41, the fullest "
          "the level holds"}},
        {"CurrentExp checked against the level's own requirement",
         [](auto& r) { r.MaxExpThisLevel = 1000, r.CurrentExp = 200; },
         [](auto& r) { return r.MaxExpThisLevel == 140 && r.CurrentExp == 139; },
         {"MaxExpThisLevel 1000 is not what level 3 needs: set to 140",
          "CurrentExp 200 is not below the 140 that completes level 3: set to 139, the fullest the "
          "level holds"}},
        {"experience piling up at the highest level, where the match stops levelling",
         [](auto& r) {
             // No further level can be completed here, so experience above the requirement is
             // normal and must not be cut.
             r.PlayerLevel = kHighestLevel, r.MaxExpThisLevel = maxExpOfLevel(kHighestLevel);
             r.CurrentExp = r.MaxExpThisLevel + 500;
         },
         [](auto& r) { return r.CurrentExp == maxExpOfLevel(kHighestLevel) + 500; },
         {}},
        {"a flipped win count of a tier",
         [](auto& r) { (*r.EasyStats)[0] = flipped(2); },
         [](auto& r) {
             // The other tiers leave 7 - 0 - 5 - 0 = 2 of the total wins.
             return r.EasyStats == Stats{2, 1, 0};
         },
         {"EasyStats[0] -16777214 is negative: set to 2, as the other counts give it"}},
        {"a flipped draw total",
         [](auto& r) { (*r.TotalStats)[3] = flipped(1); },
         [](auto& r) {
             return r.TotalStats == Stats{12, 7, 4, 1};
         },
         {"TotalStats[3] -16777215 is negative: set to 1, as the other counts give it"}},
        {"flipped matches finished",
         [](auto& r) { (*r.TotalStats)[0] = flipped(12); },
         [](auto& r) {
             return r.TotalStats == Stats{12, 7, 4, 1};
         },
         {"TotalStats[0] -16777204 is negative: set to 12, as the other counts give it"}},
        {"a tier's count and its total both lost",
         [](auto& r) { (*r.HardStats)[0] = -1, (*r.TotalStats)[1] = flipped(7); },
         [](auto& r) {
             // Order matters: the total comes back first, as 12 - 4 - 1 = 7, and then gives the
             // tier its 7 - 2 - 0 - 0 = 5.
             return r.TotalStats == Stats{12, 7, 4, 1} && r.HardStats == Stats{5, 3, 1};
         },
         {"TotalStats[1] -16777209 is negative: set to 7, as the other counts give it",
          "HardStats[0] -1 is negative: set to 5, as the other counts give it"}},
        {"two tiers' losses lost: nothing tells them apart",
         [](auto& r) { (*r.EasyStats)[1] = -3, (*r.HardStats)[1] = -4; },
         [](auto& r) {
             // The total of 4 losses fixes just the sum of the two lost counts, not either one, so
             // both become 0 and the total is left as it is.
             return r.EasyStats == Stats{2, 0, 0} && r.HardStats == Stats{5, 0, 1};
         },
         {"EasyStats[1] -3 is negative and the other counts do not give it: set to 0",
          "HardStats[1] -4 is negative and the other counts do not give it: set to 0"}},
        {"a total lost with two of its tiers: rebuilt from them once they are set",
         [](auto& r) {
             (*r.TotalStats)[2] = -1, (*r.TotalStats)[0] = -1, (*r.EasyStats)[1] = -3,
             (*r.HardStats)[1] = -4;
         },
         [](auto& r) {
             // Nothing can be solved until the two tiers are set to 0. Then the losses add up to
             // 0, and the matches finished to 7 + 0 + 1 = 8.
             return r.TotalStats == Stats{8, 7, 0, 1};
         },
         {"EasyStats[1] -3 is negative and the other counts do not give it: set to 0",
          "HardStats[1] -4 is negative and the other counts do not give it: set to 0",
          "TotalStats[2] -1 is negative: set to 0, as the other counts give it",
          "TotalStats[0] -1 is negative: set to 8, as the other counts give it"}},
        {"counts that disagree give no negative one",
         [](auto& r) { (*r.TotalStats)[1] = 1, (*r.EasyStats)[0] = -2; },
         [](auto& r) {
             // The sum would give 1 - 0 - 5 - 0 = -4, which is no count, so 0 is used.
             return r.EasyStats == Stats{0, 1, 0};
         },
         {"EasyStats[0] -2 is negative and the other counts do not give it: set to 0"}},
        {"a count past the ones the game keeps",
         [](auto& r) {
             // A fourth entry has no total to be worked out from, so it becomes 0 and the list
             // keeps its length.
             r.ExpertStats = Stats{0, 0, 0, -9};
         },
         [](auto& r) {
             return r.ExpertStats == Stats{0, 0, 0, 0};
         },
         {"ExpertStats[3] -9 is negative and the other counts do not give it: set to 0"}},
    };
    for (const Case& c : cases) {
        PlayerSaveData record = soundProgressRecord();
        c.damage(record);
        EXPECT_EQ(repairProgressRecord(record, kNow), c.notes) << c.what;
        EXPECT_TRUE(c.repaired(record)) << c.what;
        // No case touches this field, so a change would come from the repair itself.
        EXPECT_EQ(record.Difficulty, 8) << c.what << ": the rest is kept";
    }
}

}  // namespace
