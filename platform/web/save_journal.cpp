#include "platform/web/save_journal.hpp"

#include <emscripten.h>

namespace web {

// Module.saveJournal = {dir, key, stored, saves, files, keep, synced, forget}:
// `stored` is what IndexedDB holds as far as this page knows (path to
// modification time, in milliseconds), taken when the folder was loaded and
// after each completed copy from the files that copy sent
// (platform/web/save_folder.cpp); `saves` the files a save wrote whole. The item in localStorage
// maps a path to {time, data} (the contents in base 64), or to {time} alone for a file that is
// gone. (No destructuring in these functions: the build's minifier of this
// version drops it.)
// clang-format off
EM_JS(void, js_attach_save_journal, (const char* path), {
    const dir = UTF8ToString(path);
    const key = "checkers: saves not yet in IndexedDB, " + dir;
    const files = () => {
        const found = new Map();
        for (const name of FS.readdir(dir)) {
            const at = dir + "/" + name;
            const stat = FS.stat(at);
            if (FS.isFile(stat.mode)) found.set(at, stat.mtime.getTime());
        }
        return found;
    };
    const toBase64 = (bytes) => {
        let text = "";
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
    };
    const journal = { dir: dir, key: key, stored: files(), saves: new Set(), files: files };
    journal.forget = () => {
        try { localStorage.removeItem(key); } catch (e) {}
    };
    const changes = () => {
        const now = files();
        const changed = {};
        for (const at of now.keys()) {
            const time = now.get(at);
            if (journal.stored.get(at) !== time) changed[at] = { time: time, data: toBase64(FS.readFile(at)) };
        }
        for (const at of journal.stored.keys()) {
            if (!now.has(at)) changed[at] = { time: Date.now() };
        }
        return changed;
    };
    const leastNeeded = (changed) => {
        let least = null;
        for (const at of Object.keys(changed)) {
            if (changed[at].data === undefined) continue;
            if (least === null) {
                least = at;
                continue;
            }
            const save = journal.saves.has(at);
            const leastSave = journal.saves.has(least);
            if (save !== leastSave ? leastSave : changed[at].data.length > changed[least].data.length) least = at;
        }
        return least;
    };
    // The saves are a few kilobytes; where localStorage has no room for all the
    // files, the others (the event log, which grows) are left to IndexedDB
    // alone first, then the largest saves, so that as much as fits is kept.
    journal.keep = () => {
        const changed = changes();
        if (Object.keys(changed).length === 0) {
            journal.forget();
            return;
        }
        for (;;) {
            try {
                localStorage.setItem(key, JSON.stringify(changed));
                return;
            } catch (e) {
                const dropped = leastNeeded(changed);
                if (dropped === null) {
                    out("storage: the page cannot keep a copy of the saves at its end (" + e + ")");
                    return;
                }
                out("storage: " + dropped + " is left to IndexedDB alone: the page's copy has no room for it (" + e + ")");
                delete changed[dropped];
            }
        }
    };
    journal.synced = (sent) => {
        journal.stored = sent;
        if (Object.keys(changes()).length === 0) journal.forget();
    };
    Module.saveJournal = journal;
});
// clang-format on

// The item was written by an earlier page of this site, but it is read as
// anything stored in the browser is: only files at the folder's top, with a
// time, and never over a newer file of IndexedDB (nor an equal one, which is
// the same save).
// clang-format off
EM_JS(int, js_put_back_kept_saves, (), {
    const journal = Module.saveJournal;
    const dir = journal.dir;
    let kept = {};
    try {
        kept = JSON.parse(localStorage.getItem(journal.key) || "{}") || {};
    } catch (e) {
        out("storage: the copy of the saves kept at the page's end cannot be read (" + e + ")");
    }
    const ownFile = (at) => {
        const name = at.slice(dir.length + 1);
        return at.startsWith(dir + "/") && name !== "" && name !== "." && name !== ".." && !name.includes("/");
    };
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const restored = [];
    for (const at of Object.keys(kept)) {
        const entry = kept[at];
        if (!ownFile(at) || !entry || !Number.isFinite(entry.time)) {
            out("storage: the copy kept at the page's end names " + at + " wrongly; left out");
            continue;
        }
        const stored = journal.stored.get(at);
        const gone = typeof entry.data !== "string";
        if ((stored !== undefined && stored >= entry.time) || (stored === undefined && gone)) continue;
        try {
            if (gone) {
                FS.unlink(at);
            } else {
                FS.writeFile(at, fromBase64(entry.data));
                FS.utime(at, entry.time, entry.time);
            }
            restored.push(at);
        } catch (e) {
            out("storage: " + at + " cannot be put back from the copy kept at the page's end (" + e + ")");
        }
    }
    if (restored.length > 0) out("storage: put back from the copy kept at the page's end: " + restored.join(", "));
    else journal.forget();
    return restored.length;
});
// clang-format on

// clang-format off
EM_JS(void, js_note_save, (const char* path), {
    if (Module.saveJournal) Module.saveJournal.saves.add(UTF8ToString(path));
});
// clang-format on

// clang-format off
EM_JS(void, js_keep_unsynced_saves, (), {
    if (!Module.saveJournal || !Module.saveFolder || Module.saveFolder.mode === "memory") return;
    try {
        Module.saveJournal.keep();
    } catch (e) {
        out("storage: the page cannot keep a copy of the saves at its end (" + e + ")");
    }
});
// clang-format on

int restoreKeptSaves(const char* folder) {
    js_attach_save_journal(folder);
    return js_put_back_kept_saves();
}

void noteSave(const std::string& path) {
    js_note_save(path.c_str());
}

void keepUnsyncedSaves() {
    js_keep_unsynced_saves();
}

}  // namespace web
