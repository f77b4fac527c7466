#include "platform/web/save_journal.hpp"

#include <emscripten.h>

namespace web {

// Module.saveJournal = {stored, files, synced, keep}: `stored` is what
// IndexedDB holds as far as this page knows (path to modification time, in
// milliseconds), taken when the folder was loaded and after each completed copy
// from the files the copy sent (platform/web/save_folder.cpp). The item in
// localStorage maps a path to {time, data} (the contents in base 64), or to
// {time} alone for a file that is gone. (No destructuring here: the build's
// minifier of this version drops it.)
EM_JS(int, js_restore_kept_saves, (const char* path), {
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
    const fromBase64 = (text) => Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const forget = () => {
        try { localStorage.removeItem(key); } catch (e) {}
    };
    const journal = { stored: files(), files: files };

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
    const largestKept = (changed) => {
        let largest = null;
        for (const at of Object.keys(changed)) {
            const data = changed[at].data;
            if (data !== undefined && (largest === null || data.length > changed[largest].data.length)) largest = at;
        }
        return largest;
    };
    journal.keep = () => {
        const changed = changes();
        if (Object.keys(changed).length === 0) {
            forget();
            return;
        }
        for (;;) {
            try {
                localStorage.setItem(key, JSON.stringify(changed));
                return;
            } catch (e) {
                const dropped = largestKept(changed);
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
        if (Object.keys(changes()).length === 0) forget();
    };
    Module.saveJournal = journal;

    let kept = {};
    try {
        kept = JSON.parse(localStorage.getItem(key) || "{}") || {};
    } catch (e) {
        out("storage: the copy of the saves kept at the page's end cannot be read (" + e + ")");
    }
    const ownFile = (at) => {
        const name = at.slice(dir.length + 1);
        return at.startsWith(dir + "/") && name !== "" && name !== "." && name !== ".." && !name.includes("/");
    };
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
    else forget();
    return restored.length;
});

EM_JS(void, js_keep_unsynced_saves, (), {
    if (!Module.saveJournal || !Module.saveFolder || Module.saveFolder.mode === "memory") return;
    try {
        Module.saveJournal.keep();
    } catch (e) {
        out("storage: the page cannot keep a copy of the saves at its end (" + e + ")");
    }
});

int restoreKeptSaves(const char* folder) { return js_restore_kept_saves(folder); }

void keepUnsyncedSaves() { js_keep_unsynced_saves(); }

}  // namespace web
