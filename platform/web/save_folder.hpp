#pragma once
// The storage folder in the browser: emscripten's in-memory files at /data,
// copied from IndexedDB (the database "/data") before the game reads anything
// and copied back after every committed save and when the page is hidden. What
// a page that goes away gives no time to copy is kept in localStorage and put
// back at the next start (platform/web/save_journal.hpp).
//
// At most one copy runs at a time; a save that arrives during a copy asks for
// one more when it ends, so the last save always reaches IndexedDB. Where
// IndexedDB is missing or refuses (private browsing, no quota) the game runs
// from memory alone: the page tells the player once and the log says why.

#include <functional>
#include <string>

namespace web {

enum class StorageMode { Persistent, BestEffort, Memory };

inline constexpr const char* kSaveFolder = "/data";

// Mounts the folder, loads it from IndexedDB, points the storage layer at it
// and then calls `ready` (from a later browser task). Asks the browser to keep
// the data (persistent storage) once.
void openSaveFolder(std::function<void()> ready);
// Copies the folder to IndexedDB now, or once the copy running ends.
void syncSaveFolder();
// Copies completed since the page loaded.
int completedSyncs();
StorageMode storageMode();
const char* storageModeName(StorageMode mode);

}  // namespace web
