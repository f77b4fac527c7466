#pragma once
// A copy of the saves that IndexedDB may not hold yet, kept where a page's last
// moment can still write.
//
// Copying the folder to IndexedDB takes several trips through the browser, and
// a page that goes away while visible (a reload, a closed tab, a link followed)
// is torn down before they end: the pause at page hide saves, but only into
// memory, and the next load finds the files as they were before. localStorage
// writes within the call, so when the page is hidden every file that differs
// from what IndexedDB is known to hold, and every file gone from the folder, is
// written there as one item. The next start puts back each kept file that is
// newer than IndexedDB's (never an older one over a newer), and the item is
// dropped once a copy to IndexedDB holds everything it had.
//
// The folder is flat: the game writes its files at its top.

#include <string>

namespace web {

// Once the folder has been loaded from IndexedDB: takes note of what IndexedDB
// holds and puts back the kept files that are newer. Returns how many it put
// back, which the folder must then copy to IndexedDB.
int restoreKeptSaves(const char* folder);

// Told each file a save wrote whole: where localStorage has no room for every
// file, those are kept before the others.
void noteSave(const std::string& path);

// At page hide, after the pause's saves: keeps the files IndexedDB may lack.
void keepUnsyncedSaves();

}  // namespace web
