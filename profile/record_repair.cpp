/*
 * Brings the values of a decoded save record back into the ranges the game can use, in place, and
 * returns notes for the log. Both generations of the player record pass through one template,
 * while the progress record has its own path. The usual step is to test a value, write the note
 * and then overwrite, in that order, because the note quotes the old value. Single values are
 * limited or reset on their own, but a broken board or move history is dropped whole. Later steps
 * rely on earlier ones, so their order matters.
 */
#include "profile/record_repair.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "profile/experience.hpp"
#include "profile/player_controller.hpp"
#include "rules/invariants.hpp"
#include "rules/move_rules.hpp"

namespace {

// The notes on Difficulty and recLevel spell out 11 and 6 in their text, so a change to these
// limits has to be made there too.
constexpr int32_t kMaxFineLevel = 11;
constexpr float kMaxRecLevel = 6.0f;
// The migration creates its zeroed arrays with the same two lengths; if they differed, a freshly
// migrated record would be padded here at once or carry extra entries.
constexpr size_t kTotalStatsLength = 4;
constexpr size_t kTierStatsLength = 3;
// At most one claim a day, for every day from 0001-01-01 to 9999-12-31.
constexpr int32_t kLastRewardDay = 3652059;

std::string show(int64_t v) { return std::to_string(v); }

// A history entry the undo can replay: a real piece moving between squares of the board.
bool isPlayableMove(const CMove& m) {
    // A stoneTaken of kNone is valid and means a move that took nothing; the piece that moved has
    // no such exception.
    return isTeam(m.team) && isStoneNumber(m.stone) && (m.stoneTaken == kNone || isStoneNumber(m.stoneTaken)) &&
           onBoard(m.orgX, m.orgY) && onBoard(m.dstX, m.dstY);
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
    // Copies, so that the stored masks are still there to compare with and the record changes only
    // when one differs.
    Board board = r.previousGameBoard;
    MenInfo men = r.previousGameMenInfo;
    // A piece with x at kNone stands on no square, so the sweep over the squares below would not
    // reach it and a stale mask would survive.
    for (auto& team : men)
        for (auto& piece : team)
            if (piece.x == kNone) piece.moves = 0;
    for (int32_t x = 0; x < kBoardSize; ++x)
        for (int32_t y = 0; y < kBoardSize; ++y) setMoves(board, men, sides, x, y);
    int changed = 0;
    for (int t = 0; t < kTeamCount; ++t)
        for (int s = 0; s < kStonesPerTeam; ++s) changed += men[t][s].moves != r.previousGameMenInfo[t][s].moves;
    if (changed == 0) return;
    r.previousGameMenInfo = men;
    notes.push_back("stored match: the moves of " + show(changed) + " pieces recomputed from the board");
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
    const int32_t stored = static_cast<int32_t>(std::min<size_t>(moves.size(), std::numeric_limits<int32_t>::max()));
    // A count below the stored number is accepted. With 5 moves stored, 9 or -1 becomes 5 but 3
    // stays 3.
    if (r.moveHistCount < 0 || r.moveHistCount > stored) {
        notes.push_back("moveHistCount " + show(r.moveHistCount) + " does not match the " + show(stored) +
                        " stored moves: set to " + show(stored));
        r.moveHistCount = stored;
    }
    // Cuts the moves beyond the count without a note, so a count of 3 keeps the first 3 of 5, and
    // a bad move in the cut part no longer costs the history.
    moves.resize(static_cast<size_t>(r.moveHistCount));
    if (std::all_of(moves.begin(), moves.end(), isPlayableMove)) {
        if (!moves.empty() && moves.front().team != (r.previousGamePlayerChoseBlack ? 1 : 0))
            notes.push_back("move history starts with a computer move: it gets a turn group of its own");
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
    const int32_t stored = static_cast<int32_t>(std::min<size_t>(r.recLevel.size(), std::numeric_limits<int32_t>::max()));
    if (wanted < 0 || wanted > stored) {
        // Unlike the history count, a negative value becomes 0 here and not the stored number:
        // with 4 entries, 9 gives 4 and -1 gives 0. The loader indexes the entries up to this
        // count, so it must not exceed them.
        r.recLevelCount = std::clamp(wanted, 0, stored);
        notes.push_back("recLevelCount " + show(wanted) + " does not match the " + show(stored) +
                        " stored entries: set to " + show(r.recLevelCount));
    }
    for (auto& level : r.recLevel) {
        // The finite test is needed because clamp would hand NaN back unchanged. NaN and both
        // infinities become 0, while 7.5 becomes 6 and -1 becomes 0.
        if (std::isfinite(level) && level >= 0.0f && level <= kMaxRecLevel) continue;
        const float sound = std::isfinite(level) ? std::clamp(level, 0.0f, kMaxRecLevel) : 0.0f;
        notes.push_back("recLevel entry " + std::to_string(level) + " outside 0 to 6: set to " + std::to_string(sound));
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

template <class Record>
RepairNotes repairPlayer(Record& r, size_t avatarCount, uint64_t nowTicks) {
    RepairNotes notes;
    if (!r.playerName) {
        r.playerName = std::string(PlayerController::kDefaultPlayerName);
        notes.push_back("playerName absent: set to the default name");
    }
    // Without loaded avatar pictures there is no table to check against, and a reset would lose
    // the player's choice, so both indices are kept.
    if (avatarCount > 0) {
        repairIndex(r.avatarIndex, avatarCount, "avatarIndex", notes);
        repairIndex(r.opponentAvatarIndex, avatarCount, "opponentAvatarIndex", notes);
    }
    if (r.stoneChoice > PlayerController::kRandomStoneChoice) {
        notes.push_back("stoneChoice " + show(r.stoneChoice) + " above 2: set to 2 (random colour)");
        r.stoneChoice = PlayerController::kRandomStoneChoice;
    }
    if (r.rewardDay < 1 || r.rewardDay > kLastRewardDay) {
        const int32_t sound = std::clamp(r.rewardDay, 1, kLastRewardDay);
        notes.push_back("rewardDay " + show(r.rewardDay) + " outside 1 to " + show(kLastRewardDay) + ": set to " +
                        show(sound));
        r.rewardDay = sound;
    }
    if (r.lastChestOpen > nowTicks) {
        notes.push_back("lastChestOpen " + show(static_cast<int64_t>(r.lastChestOpen)) +
                        " is in the future: set to now, " + show(static_cast<int64_t>(nowTicks)));
        r.lastChestOpen = nowTicks;
    }
    repairIndex(r.currentBoard, PlayerController::kThemeTableSize, "currentBoard", notes);
    repairThemePrices(r, notes);
    repairRecLevels(r, notes);
    // Runs before the history check: a dropped match leaves no moves and a count of 0, which that
    // check passes without a second note. The history is checked even when no match is stored.
    repairStoredMatch(r, notes);
    repairMoveHistory(r, notes);
    return notes;
}

// Leaves the array present and at least length long; a longer one keeps its extra entries.
void padStats(std::optional<std::vector<int32_t>>& stats, size_t length, const char* field, RepairNotes& notes) {
    if (!stats) {
        notes.push_back(std::string(field) + " is null: a zeroed array of " + show(length));
        stats.emplace(length, 0);
    } else if (stats->size() < length) {
        notes.push_back(std::string(field) + " holds " + show(stats->size()) + " entries: padded with zeros to " +
                        show(length));
        stats->resize(length, 0);
    }
}

// Counts only go up, one match at a time.
void repairNegativeCounts(std::optional<std::vector<int32_t>>& stats, const char* field, RepairNotes& notes) {
    int negative = 0;
    for (int32_t& count : *stats) {
        if (count >= 0) continue;
        count = 0;
        ++negative;
    }
    if (negative > 0) notes.push_back(std::string(field) + " holds " + show(negative) + " negative counts: set to 0");
}

void repairStatistics(PlayerSaveData& r, RepairNotes& notes) {
    const std::pair<std::optional<std::vector<int32_t>>*, const char*> arrays[] = {
        {&r.TotalStats, "TotalStats"}, {&r.EasyStats, "EasyStats"},     {&r.MediumStats, "MediumStats"},
        {&r.HardStats, "HardStats"},   {&r.ExpertStats, "ExpertStats"},
    };
    for (const auto& [stats, field] : arrays) {
        // Padding comes first because the next call dereferences the array without testing for
        // null. The address comparison picks 4 entries for TotalStats and 3 for a tier.
        padStats(*stats, stats == &r.TotalStats ? kTotalStatsLength : kTierStatsLength, field, notes);
        repairNegativeCounts(*stats, field, notes);
    }
}

// The match sets the experience a level needs from the level alone, so any other
// value is recomputed; a level outside the reachable ones is brought to the nearest.
void repairLevel(PlayerSaveData& r, RepairNotes& notes) {
    // The level is settled before the experience, which is computed from it: a stored level of 0
    // becomes 1, and MaxExpThisLevel is then compared with what level 1 needs.
    if (r.PlayerLevel < 1 || r.PlayerLevel > kHighestLevel) {
        const int32_t sound = std::clamp(r.PlayerLevel, 1, kHighestLevel);
        notes.push_back("PlayerLevel " + show(r.PlayerLevel) + " outside 1 to " + show(kHighestLevel) + ": set to " +
                        show(sound));
        r.PlayerLevel = sound;
    }
    if (const int32_t needed = maxExpOfLevel(r.PlayerLevel); r.MaxExpThisLevel != needed) {
        notes.push_back("MaxExpThisLevel " + show(r.MaxExpThisLevel) + " is not what level " + show(r.PlayerLevel) +
                        " needs: set to " + show(needed));
        r.MaxExpThisLevel = needed;
    }
    if (r.CurrentExp < 0) {
        notes.push_back("CurrentExp " + show(r.CurrentExp) + " is negative: set to 0");
        r.CurrentExp = 0;
    }
}

// An enum can hold a number that none of its names has, so the test compares plain integers.
bool isTier(Difficulty tier) {
    const auto v = static_cast<int32_t>(tier);
    return v >= static_cast<int32_t>(Difficulty::Easy) && v <= static_cast<int32_t>(Difficulty::Expert);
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
    // Comes first because a wrong tier is replaced further down by the one that belongs to this
    // level.
    if (r.Difficulty < 0 || r.Difficulty > kMaxFineLevel) {
        const int32_t sound = std::clamp(r.Difficulty, 0, kMaxFineLevel);
        notes.push_back("Difficulty " + show(r.Difficulty) + " outside 0 to 11: set to " + show(sound));
        r.Difficulty = sound;
    }
    if (r.hasStatistics()) repairStatistics(r, notes);
    if (r.hasStatistics() && !isTier(*r.CurrentDifficulty)) {
        const Difficulty sound = tierOfLevel(r.Difficulty);
        notes.push_back("CurrentDifficulty " + show(static_cast<int32_t>(*r.CurrentDifficulty)) +
                        " is no tier: set to " + show(static_cast<int32_t>(sound)) + ", the tier of Difficulty " +
                        show(r.Difficulty));
        r.CurrentDifficulty = sound;
    }
    // Expects a migrated record: a level of 0 arriving here would simply become 1, without
    // counting the matches already finished.
    repairLevel(r, notes);
    if (r.DailyBonusTime.ticks > nowTicks) {
        notes.push_back("DailyBonusTime " + show(static_cast<int64_t>(r.DailyBonusTime.ticks)) +
                        " is in the future: set to now, " + show(static_cast<int64_t>(nowTicks)));
        r.DailyBonusTime.ticks = nowTicks;
    }
    return notes;
}
