#include "profile/record_repair.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "profile/experience.hpp"
#include "profile/player_controller.hpp"
#include "rules/invariants.hpp"
#include "rules/move_rules.hpp"

namespace {

constexpr int32_t kMaxFineLevel = 11;
constexpr float kMaxRecLevel = 6.0f;
constexpr size_t kTotalStatsLength = 4;
constexpr size_t kTierStatsLength = 3;
constexpr size_t kTierCount = 4;
// At most one claim a day, for every day from 0001-01-01 to 9999-12-31.
constexpr int32_t kLastRewardDay = 3652059;
// The adaptive difficulty draws every computer turn's depth from 0 to 5.
constexpr int32_t kDeepestDrawnDepth = 5;

std::string show(int64_t v) {
    return std::to_string(v);
}

// Brings a number that no game writes to the nearest one it does.
template <class Number>
void clampField(Number& value, Number lowest, Number highest, const char* field,
                RepairNotes& notes) {
    if (value >= lowest && value <= highest) return;
    const Number sound = std::clamp(value, lowest, highest);
    notes.push_back(std::string(field) + " " + show(value) + " outside " + show(lowest) + " to " +
                    show(highest) + ": set to " + show(sound));
    value = sound;
}

// A history entry the undo can replay: a real piece moving between squares of the board.
bool isPlayableMove(const CMove& m) {
    return isTeam(m.team) && isStoneNumber(m.stone) &&
           (m.stoneTaken == kNone || isStoneNumber(m.stoneTaken)) && onBoard(m.orgX, m.orgY) &&
           onBoard(m.dstX, m.dstY);
}

// The board and the pieces stay in the record as they are, since the loader copies them only when
// leftPreviousGame is set.
void dropStoredMatch(auto& r, RepairNotes& notes, const std::string& why) {
    r.leftPreviousGame = false;
    r.continuePreviousGame = false;
    r.prevGameMoveHist.clear();
    r.moveHistCount = 0;
    notes.push_back("stored match dropped (" + why + "); the rest of the profile is kept");
}

// The bitmasks are derived data: the rules give them from the board alone, so
// wrong ones are recomputed rather than costing the match.
void recomputeStoredMoves(auto& r, RepairNotes& notes) {
    const int32_t player = r.previousGamePlayerChoseBlack ? 1 : 0;
    const Sides sides{player, otherTeam(player)};
    Board board = r.previousGameBoard;
    MenInfo men = r.previousGameMenInfo;
    for (auto& team : men)
        for (auto& piece : team)
            if (piece.x == kNone) piece.moves = 0;
    for (int32_t x = 0; x < kBoardSize; ++x)
        for (int32_t y = 0; y < kBoardSize; ++y) setMoves(board, men, sides, x, y);
    int changed = 0;
    for (int t = 0; t < kTeamCount; ++t)
        for (int s = 0; s < kStonesPerTeam; ++s)
            changed += men[t][s].moves != r.previousGameMenInfo[t][s].moves;
    if (changed == 0) return;
    r.previousGameMenInfo = men;
    notes.push_back("stored match: the moves of " + show(changed) +
                    " pieces recomputed from the board");
}

void repairStoredMatch(auto& r, RepairNotes& notes) {
    if (!r.leftPreviousGame) return;
    // The placement has to hold before the masks are recomputed, because they are derived from
    // this board and these pieces.
    if (auto fault = findBrokenPlacement(r.previousGameBoard, r.previousGameMenInfo)) {
        dropStoredMatch(r, notes, *fault);
        return;
    }
    recomputeStoredMoves(r, notes);
}

void repairMoveHistory(auto& r, RepairNotes& notes) {
    auto& moves = r.prevGameMoveHist;
    const int32_t stored =
        static_cast<int32_t>(std::min<size_t>(moves.size(), std::numeric_limits<int32_t>::max()));
    if (r.moveHistCount < 0 || r.moveHistCount > stored) {
        notes.push_back("moveHistCount " + show(r.moveHistCount) + " does not match the " +
                        show(stored) + " stored moves: set to " + show(stored));
        r.moveHistCount = stored;
    }
    moves.resize(static_cast<size_t>(r.moveHistCount));
    if (std::all_of(moves.begin(), moves.end(), isPlayableMove)) {
        if (!moves.empty() && moves.front().team != (r.previousGamePlayerChoseBlack ? 1 : 0))
            notes.push_back(
                "move history starts with a computer move: it gets a turn group of its own");
        return;
    }
    // Undo takes moves back in order, so a history with a hole in it would
    // rebuild a wrong position; none at all is the sound choice.
    notes.push_back("move history dropped: it holds moves off the board or of no piece");
    moves.clear();
    r.moveHistCount = 0;
}

void repairRecLevels(auto& r, RepairNotes& notes) {
    const int32_t wanted = r.recLevelCount;
    const int32_t stored = static_cast<int32_t>(
        std::min<size_t>(r.recLevel.size(), std::numeric_limits<int32_t>::max()));
    if (wanted < 0 || wanted > stored) {
        r.recLevelCount = std::clamp(wanted, 0, stored);
        notes.push_back("recLevelCount " + show(wanted) + " does not match the " + show(stored) +
                        " stored entries: set to " + show(r.recLevelCount));
    }
    for (auto& level : r.recLevel) {
        if (std::isfinite(level) && level >= 0.0f && level <= kMaxRecLevel) continue;
        const float sound = std::isfinite(level) ? std::clamp(level, 0.0f, kMaxRecLevel) : 0.0f;
        notes.push_back("recLevel entry " + std::to_string(level) + " outside 0 to 6: set to " +
                        std::to_string(sound));
        level = sound;
    }
}

void repairThemePrices(auto& r, RepairNotes& notes) {
    // Only a count above the stored prices is lowered, 6 with 4 prices to 4; a smaller count is
    // kept.
    if (r.themeCount <= r.themePrices.size()) return;
    notes.push_back("themeCount " + show(r.themeCount) + " but " + show(r.themePrices.size()) +
                    " prices stored: set to " + show(r.themePrices.size()));
    r.themeCount = static_cast<uint32_t>(r.themePrices.size());
}

void repairIndex(uint32_t& index, size_t tableSize, const char* field, RepairNotes& notes) {
    // An index equal to the table size is already outside: 4 in a table of 4 is reset to 0, not
    // moved to the last entry.
    if (index < tableSize) return;
    notes.push_back(std::string(field) + " " + show(index) + " outside the " + show(tableSize) +
                    " entries: set to 0");
    index = 0;
}

// Every save of the current file writes the one version. What the first file
// held is not known, so only the current file's is checked; neither is read back.
void repairVersion(PlayerDataV1& r, RepairNotes& notes) {
    constexpr uint32_t kVersion = PlayerController::kSavedVersion;
    if (r.version == kVersion) return;
    notes.push_back("version " + show(r.version) + " is not " + show(kVersion) +
                    ", the only one this file is written with: set to " + show(kVersion));
    r.version = kVersion;
}

template <class Record>
RepairNotes repairPlayer(Record& r, size_t avatarCount, uint64_t nowTicks) {
    RepairNotes notes;
    if constexpr (std::is_same_v<Record, PlayerDataV1>) repairVersion(r, notes);
    if (!r.playerName) {
        r.playerName = std::string(PlayerController::kDefaultPlayerName);
        notes.push_back("playerName absent: set to the default name");
    }
    if (avatarCount > 0) {
        repairIndex(r.avatarIndex, avatarCount, "avatarIndex", notes);
        repairIndex(r.opponentAvatarIndex, avatarCount, "opponentAvatarIndex", notes);
    }
    if (r.stoneChoice > PlayerController::kRandomStoneChoice) {
        notes.push_back("stoneChoice " + show(r.stoneChoice) +
                        " above 2: set to 2 (random colour)");
        r.stoneChoice = PlayerController::kRandomStoneChoice;
    }
    clampField(r.rewardDay, 1, kLastRewardDay, "rewardDay", notes);
    if (r.lastChestOpen > nowTicks) {
        notes.push_back("lastChestOpen " + show(static_cast<int64_t>(r.lastChestOpen)) +
                        " is in the future: set to now, " + show(static_cast<int64_t>(nowTicks)));
        r.lastChestOpen = nowTicks;
    }
    repairIndex(r.currentBoard, PlayerController::kThemeTableSize, "currentBoard", notes);
    repairThemePrices(r, notes);
    repairRecLevels(r, notes);
    repairStoredMatch(r, notes);
    clampField(r.AIdepth, 0, kDeepestDrawnDepth, "AIdepth", notes);
    repairMoveHistory(r, notes);
    clampField(r.undoes, uint8_t{0}, PlayerController::kMostUndoes, "undoes", notes);
    return notes;
}

void padStats(std::optional<std::vector<int32_t>>& stats, size_t length, const char* field,
              RepairNotes& notes) {
    if (!stats) {
        notes.push_back(std::string(field) + " is null: a zeroed array of " + show(length));
        stats.emplace(length, 0);
    } else if (stats->size() < length) {
        notes.push_back(std::string(field) + " holds " + show(stats->size()) +
                        " entries: padded with zeros to " + show(length));
        stats->resize(length, 0);
    }
}

// One statistics array of the record and the number of counts the game keeps in it.
struct StatsArray {
    std::optional<std::vector<int32_t>>* stats;
    const char* field;
    size_t length;
};
using StatsArrays = std::array<StatsArray, 1 + kTierCount>;

StatsArrays statsArrays(PlayerSaveData& r) {
    return {{{&r.TotalStats, "TotalStats", kTotalStatsLength},
             {&r.EasyStats, "EasyStats", kTierStatsLength},
             {&r.MediumStats, "MediumStats", kTierStatsLength},
             {&r.HardStats, "HardStats", kTierStatsLength},
             {&r.ExpertStats, "ExpertStats", kTierStatsLength}}};
}

// One count, named as the repair notes show it.
struct Count {
    int32_t* value;
    std::string name;
};

// Counts that add up to another one in every file the game writes.
struct CountSum {
    size_t total;
    std::vector<size_t> parts;
};

// The only negative count of a sum, rebuilt from the others of it where they
// give a count (0 or more, in 32 bits). Returns whether it rebuilt one.
bool rebuildFromSum(std::vector<Count>& counts, const CountSum& sum, RepairNotes& notes) {
    std::vector<size_t> members = sum.parts;
    members.push_back(sum.total);
    const auto negative = [&counts](size_t i) { return *counts[i].value < 0; };
    if (std::count_if(members.begin(), members.end(), negative) != 1) return false;
    int64_t soundParts = 0;
    for (size_t part : sum.parts)
        if (!negative(part)) soundParts += *counts[part].value;
    const size_t lost = *std::find_if(members.begin(), members.end(), negative);
    const int64_t sound = lost == sum.total ? soundParts : *counts[sum.total].value - soundParts;
    if (sound < 0 || sound > std::numeric_limits<int32_t>::max()) return false;
    notes.push_back(counts[lost].name + " " + show(*counts[lost].value) + " is negative: set to " +
                    show(sound) + ", as the other counts give it");
    *counts[lost].value = static_cast<int32_t>(sound);
    return true;
}

void rebuildFromSums(std::vector<Count>& counts, const std::vector<CountSum>& sums,
                     RepairNotes& notes) {
    for (bool rebuilt = true; rebuilt;) {
        rebuilt = false;
        for (const CountSum& sum : sums) rebuilt = rebuildFromSum(counts, sum, notes) || rebuilt;
    }
}

void zeroNegativeCounts(std::vector<Count>& counts, size_t from, RepairNotes& notes) {
    for (size_t i = from; i < counts.size(); ++i) {
        if (*counts[i].value >= 0) continue;
        notes.push_back(counts[i].name + " " + show(*counts[i].value) +
                        " is negative and the other counts do not give it: set to 0");
        *counts[i].value = 0;
    }
}

// Counts only go up, one match at a time, so a negative one (a flipped bit makes
// 1 into -16777215) is damage. Every match adds one to its tier's count of its
// outcome, to that outcome's total and to the matches finished, so each count is
// held by the others too: a lost one is rebuilt from them wherever they give it,
// and the player keeps the matches it counted. Only a tier's count that a second
// damaged count of the same sum hides is set to 0; the totals are then rebuilt
// from the tiers.
void repairNegativeCounts(const StatsArrays& arrays, RepairNotes& notes) {
    // The counts the sums hold come first: the four totals, then the three of
    // each tier. Entries past those, in a longer array, belong to no sum.
    std::vector<Count> counts;
    const auto add = [&counts](const StatsArray& a, size_t i) {
        counts.push_back(
            {&(**a.stats)[i], std::string(a.field) + "[" + show(static_cast<int64_t>(i)) + "]"});
    };
    for (const StatsArray& a : arrays)
        for (size_t i = 0; i < a.length; ++i) add(a, i);
    for (const StatsArray& a : arrays)
        for (size_t i = a.length; i < (*a.stats)->size(); ++i) add(a, i);

    std::vector<CountSum> sums{{0, {1, 2, 3}}};
    for (size_t outcome = 0; outcome < kTierStatsLength; ++outcome) {
        CountSum sum{1 + outcome, {}};
        for (size_t tier = 0; tier < kTierCount; ++tier)
            sum.parts.push_back(kTotalStatsLength + tier * kTierStatsLength + outcome);
        sums.push_back(std::move(sum));
    }
    rebuildFromSums(counts, sums, notes);
    zeroNegativeCounts(counts, kTotalStatsLength, notes);
    rebuildFromSums(counts, sums, notes);
    zeroNegativeCounts(counts, 0, notes);
}

void repairStatistics(PlayerSaveData& r, RepairNotes& notes) {
    const StatsArrays arrays = statsArrays(r);
    for (const StatsArray& a : arrays) padStats(*a.stats, a.length, a.field, notes);
    repairNegativeCounts(arrays, notes);
}

// The match sets the experience a level needs from the level alone, so any other
// value is recomputed; a level outside the reachable ones is brought to the nearest.
void repairLevel(PlayerSaveData& r, RepairNotes& notes) {
    clampField(r.PlayerLevel, 1, kHighestLevel, "PlayerLevel", notes);
    if (const int32_t needed = maxExpOfLevel(r.PlayerLevel); r.MaxExpThisLevel != needed) {
        notes.push_back("MaxExpThisLevel " + show(r.MaxExpThisLevel) + " is not what level " +
                        show(r.PlayerLevel) + " needs: set to " + show(needed));
        r.MaxExpThisLevel = needed;
    }
    if (r.CurrentExp < 0) {
        notes.push_back("CurrentExp " + show(r.CurrentExp) + " is negative: set to 0");
        r.CurrentExp = 0;
    }
    // A match turns experience into levels as soon as it reaches the level's
    // requirement, and no award is large enough to pass three of them, so below the
    // highest level (where the match stops levelling and experience piles up) no
    // file holds this much. The level is what the player earned and saw; carrying
    // a flipped bit into levels (16777216 at level 1 would make it level 192, with
    // every theme) would hand out what was never played for. Within the level the
    // player can have earned at most one short of the requirement, so that is kept.
    if (r.CurrentExp >= r.MaxExpThisLevel && r.PlayerLevel < kHighestLevel) {
        const int32_t sound = r.MaxExpThisLevel - 1;
        notes.push_back("CurrentExp " + show(r.CurrentExp) + " is not below the " +
                        show(r.MaxExpThisLevel) + " that completes level " + show(r.PlayerLevel) +
                        ": set to " + show(sound) + ", the fullest the level holds");
        r.CurrentExp = sound;
    }
}

bool isTier(Difficulty tier) {
    const auto v = static_cast<int32_t>(tier);
    return v >= static_cast<int32_t>(Difficulty::Easy) &&
           v <= static_cast<int32_t>(Difficulty::Expert);
}

}  // namespace

// Takes any number without a prior check: up to 3 is Easy, 4 to 6 Medium, 7 to 10 Hard, and 11 or
// more Expert.
Difficulty tierOfLevel(int32_t level) {
    if (level <= 3) return Difficulty::Easy;
    if (level <= 6) return Difficulty::Medium;
    if (level <= 10) return Difficulty::Hard;
    return Difficulty::Expert;
}

// Both overloads instantiate the same template, so a field it touches must have the same name in
// the two record types.
RepairNotes repairPlayerRecord(PlayerDataV1& record, size_t avatarCount, uint64_t nowTicks) {
    return repairPlayer(record, avatarCount, nowTicks);
}
RepairNotes repairPlayerRecord(PlayerData& record, size_t avatarCount, uint64_t nowTicks) {
    return repairPlayer(record, avatarCount, nowTicks);
}

RepairNotes repairProgressRecord(PlayerSaveData& r, uint64_t nowTicks) {
    RepairNotes notes;
    clampField(r.Difficulty, 0, kMaxFineLevel, "Difficulty", notes);
    if (r.hasStatistics()) repairStatistics(r, notes);
    if (r.hasStatistics() && !isTier(*r.CurrentDifficulty)) {
        const Difficulty sound = tierOfLevel(r.Difficulty);
        notes.push_back("CurrentDifficulty " + show(static_cast<int32_t>(*r.CurrentDifficulty)) +
                        " is no tier: set to " + show(static_cast<int32_t>(sound)) +
                        ", the tier of Difficulty " + show(r.Difficulty));
        r.CurrentDifficulty = sound;
    }
    repairLevel(r, notes);
    if (r.DailyBonusTime.ticks > nowTicks) {
        notes.push_back("DailyBonusTime " + show(static_cast<int64_t>(r.DailyBonusTime.ticks)) +
                        " is in the future: set to now, " + show(static_cast<int64_t>(nowTicks)));
        r.DailyBonusTime.ticks = nowTicks;
    }
    return notes;
}
