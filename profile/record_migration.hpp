#pragma once
// What a load does to the records of older versions of the game, before their
// values are checked: the progress record from before the statistics or the
// levels gains them, and the first player file is rewritten as the current one.
// Each change is described in one line, for the log and for `save check`.

#include "profile/record_repair.hpp"
#include "profile/save_records.hpp"

// Brings a progress record of any version to the current shape: with statistics
// (zeroed, and the tier of its fine level) and with a level (three for every five
// matches finished, at least 1, the experience it needs, none gathered yet).
RepairNotes migrateProgressRecord(PlayerSaveData& record);

// What loading a first-version player file does besides reading it.
RepairNotes firstPlayerFileMigration();
