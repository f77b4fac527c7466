#pragma once
// Brings a decoded save record back into the ranges the game can use, field by
// field, before it is copied into the profile or the progress store. A file
// from an older or damaged build then costs at most the bad values, never the
// rest of the player's progress, and no later operation indexes outside a table.
// Each change is reported as one line, for the log and for `save check`.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "profile/save_records.hpp"

using RepairNotes = std::vector<std::string>;

// avatarCount is the number of avatar pictures the game has; 0 when unknown
// (a tool run without the pictures), and then the two avatar indexes are left alone.
// nowTicks is the local time now: a reward time after it is brought back to it.
RepairNotes repairPlayerRecord(PlayerDataV1& record, size_t avatarCount, uint64_t nowTicks);
RepairNotes repairPlayerRecord(PlayerData& record, size_t avatarCount, uint64_t nowTicks);

// For a record in the current shape (migrateProgressRecord has run).
RepairNotes repairProgressRecord(PlayerSaveData& record, uint64_t nowTicks);

// The tier whose range of fine levels holds level: 3 or less Easy, 4-6 Medium,
// 7-10 Hard, above Expert.
Difficulty tierOfLevel(int32_t level);
