/*
 * Upgrades an older progress record in place and returns one note for each group of fields it
 * fills in. Statistics come before the level, because the level is worked out from the first
 * total, the number of matches finished. The player-file function changes nothing and only returns
 * the text describing that migration.
 */
#include "profile/record_migration.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "profile/experience.hpp"

namespace {

constexpr size_t kTotalStatsLength = 4;
constexpr size_t kTierStatsLength = 3;

std::string show(int64_t v) {
    return std::to_string(v);
}

const char* tierName(Difficulty tier) {
    static const char* const kNames[] = {"Easy", "Medium", "Hard", "Expert"};
    return kNames[static_cast<int>(tier)];
}

void addStatistics(PlayerSaveData& r, RepairNotes& notes) {
    r.TotalStats.emplace(kTotalStatsLength, 0);
    for (auto* tier : {&r.EasyStats, &r.MediumStats, &r.HardStats, &r.ExpertStats})
        tier->emplace(kTierStatsLength, 0);
    // Difficulty is not yet range-checked, but tierOfLevel turns any integer into a tier: -5 gives
    // Easy, 40 gives Expert.
    r.CurrentDifficulty = tierOfLevel(r.Difficulty);
    notes.push_back(
        std::string("written before the statistics: they start at zero, and the tier is ") +
        tierName(*r.CurrentDifficulty) + ", the tier of Difficulty " + show(r.Difficulty));
}

// A null or short TotalStats of a record with statistics is repaired later; here
// it counts as no matches.
int64_t matchesFinished(const PlayerSaveData& r) {
    if (!r.TotalStats || r.TotalStats->empty()) return 0;
    return std::max<int64_t>(r.TotalStats->front(), 0);
}

void addLevel(PlayerSaveData& r, RepairNotes& notes) {
    const int64_t matches = matchesFinished(r);
    // Multiplying first delays the rounding: 4 matches give 12 / 5 = 2, while 1 match gives 0 and
    // is raised to 1.
    const int64_t level = std::max<int64_t>(matches * 3 / 5, 1);
    r.PlayerLevel =
        static_cast<int32_t>(std::min<int64_t>(level, std::numeric_limits<int32_t>::max()));
    r.MaxExpThisLevel = maxExpOfLevel(r.PlayerLevel);
    r.CurrentExp = 0;
    notes.push_back("written before the levels: PlayerLevel " + show(r.PlayerLevel) + " from " +
                    show(matches) + " matches finished, MaxExpThisLevel " +
                    show(r.MaxExpThisLevel) + ", CurrentExp 0");
}

}  // namespace

RepairNotes migrateProgressRecord(PlayerSaveData& r) {
    RepairNotes notes;
    if (!r.hasStatistics()) addStatistics(r, notes);
    // Zero marks a record without levels; addLevel leaves at least 1, so a second run skips it.
    if (r.PlayerLevel == 0) addLevel(r, notes);
    return notes;
}

RepairNotes firstPlayerFileMigration() {
    return {
        "the first version of the player file: it is rewritten as playerV1.dat and then deleted; "
        "feedbackGameCount 0 and willGiveFeedback true, which it lacks"};
}
