/*
 * Keeps the game's files in an in-memory folder that is loaded from IndexedDB at the start and
 * copied back after saves. openSaveFolder has to come first: its script mounts and loads the
 * folder, then calls checkers_save_folder_ready, which points the storage layer at it, puts back
 * kept saves, installs the commit hook and runs the waiting callback. From then on a committed
 * save passes through the hook to syncSaveFolder. Both sides share Module.saveFolder, whose mode
 * turns to memory once storage fails, and then copying stops.
 */
#include "platform/web/save_folder.hpp"

#include <emscripten.h>

#include <string>
#include <utility>

#include "platform/storage.hpp"
#include "platform/web/save_journal.hpp"

namespace web {
namespace {

std::function<void()>& readyCallback() {
    static std::function<void()> callback;
    return callback;
}

}  // namespace

// The state lives on the JavaScript side because the copies end in browser
// callbacks: Module.saveFolder = {mode, syncing, again, syncs, lose}. Losing
// the storage is logged with its reason and told to the page once, which tells
// the player (Module.onStorageLost). Each copy tells the journal of the saves
// kept at the page's end (platform/web/save_journal.cpp) which files it sent.
// clang-format off
EM_JS(void, js_open_save_folder, (const char* path), {
    const dir = UTF8ToString(path);
    const state = { mode: "memory", syncing: false, again: false, syncs: 0, told: false };
    state.lose = (why) => {
        state.mode = "memory";
        out("storage: progress will not be kept: " + why);
        if (!state.told && Module.onStorageLost) Module.onStorageLost(why);
        state.told = true;
    };
    Module.saveFolder = state;
    FS.mkdir(dir);
    const finish = (mode, why) => {
        if (mode === "memory") state.lose(why);
        else state.mode = mode;
        Module._checkers_save_folder_ready();
    };
    if (typeof indexedDB === "undefined" || indexedDB === null) {
        // The game is still told the folder is ready, so it starts without storage instead of
        // waiting.
        finish("memory", "IndexedDB is missing");
        return;
    }
    try {
        FS.mount(IDBFS, {}, dir);
    } catch (e) {
        finish("memory", "the folder cannot be mounted (" + e + ")");
        return;
    }
    FS.syncfs(true, (err) => {
        if (err) {
            // Dropping the mount leaves later writes in plain memory; an error from either call is
            // swallowed so that finish still runs.
            try { FS.unmount(dir); FS.mkdir(dir); } catch (e) {}
            finish("memory", "IndexedDB refused to open (" + (err.message || err) + ")");
            return;
        }
        if (navigator.storage && navigator.storage.persist) {
            // The answer arrives after the finish below has set best-effort, so it can only
            // upgrade that mode; the check keeps storage lost in the meantime at memory.
            navigator.storage.persist().then((granted) => {
                if (granted && state.mode !== "memory") state.mode = "persistent";
            }, () => {});
        }
        finish("best-effort", "");
    });
});
// clang-format on

// clang-format off
EM_JS(void, js_sync_save_folder, (), {
    const state = Module.saveFolder;
    if (!state || state.mode === "memory") return;
    if (state.syncing) {
        // A flag, not a count: three saves during one copy lead to a single further copy, which
        // takes the files as they then stand.
        state.again = true;
        return;
    }
    state.syncing = true;
    const journal = Module.saveJournal;
    const sent = journal ? journal.files() : null;
    FS.syncfs(false, (err) => {
        state.syncing = false;
        if (err) {
            state.again = false;
            state.lose("IndexedDB refused the save (" + (err.message || err) + ")");
            return;
        }
        state.syncs++;
        if (journal) journal.synced(sent);
        if (state.again) {
            // Cleared before the next copy starts, so that a save arriving during that copy can
            // set it again.
            state.again = false;
            Module._checkers_sync_save_folder();
        }
    });
});
// clang-format on

// clang-format off
EM_JS(int, js_completed_syncs, (), { return Module.saveFolder ? Module.saveFolder.syncs : 0; });
// clang-format on

// clang-format off
EM_JS(int, js_storage_mode, (), {
    const mode = Module.saveFolder ? Module.saveFolder.mode : "memory";
    return mode === "persistent" ? 0 : mode === "best-effort" ? 1 : 2;
});
// clang-format on

void openSaveFolder(std::function<void()> ready) {
    // Stored before the script runs, because without IndexedDB the ready call comes before
    // js_open_save_folder returns.
    readyCallback() = std::move(ready);
    js_open_save_folder(kSaveFolder);
}

void syncSaveFolder() {
    js_sync_save_folder();
}

// Counts successful copies, not requests, so saves that shared one copy raise it by one.
int completedSyncs() {
    return js_completed_syncs();
}

StorageMode storageMode() {
    // The numbers must match those js_storage_mode returns.
    switch (js_storage_mode()) {
        case 0:
            return StorageMode::Persistent;
        case 1:
            return StorageMode::BestEffort;
        default:
            return StorageMode::Memory;
    }
}

const char* storageModeName(StorageMode mode) {
    switch (mode) {
        case StorageMode::Persistent:
            return "persistent";
        case StorageMode::BestEffort:
            return "best-effort";
        case StorageMode::Memory:
            return "memory";
    }
    return "memory";
}

}  // namespace web

extern "C" {

EMSCRIPTEN_KEEPALIVE void checkers_save_folder_ready() {
    storage::overrideFolder(web::kSaveFolder);
    if (web::storageMode() != web::StorageMode::Memory &&
        web::restoreKeptSaves(web::kSaveFolder) > 0)
        web::syncSaveFolder();
    // Installed after the kept saves are put back; those are written past the storage layer, hence
    // the explicit copy above.
    storage::setCommitHook([](const std::string& path) {
        web::noteSave(path);
        web::syncSaveFolder();
    });
    // The callback is emptied before it runs, so a second ready call would not start the game
    // twice.
    if (auto ready = std::exchange(web::readyCallback(), {})) ready();
}

EMSCRIPTEN_KEEPALIVE void checkers_sync_save_folder() {
    web::syncSaveFolder();
}
}
