// The reminders that reach a player who is away. The game keeps its plan in
// its own file; a copy of it lives here, in an IndexedDB database of its own,
// where the service worker can read it while the game is not running. Where the
// browser wakes the worker now and then (periodic background sync, Chromium's
// installed apps) and the player has given leave, the worker shows each
// reminder that has fallen due and moves it from the plan to the list of those
// shown; the game reads that list at its next start and does not deliver them
// again. Anywhere else nothing is shown while the game is closed, and the game
// delivers what fell due when it starts, as on the desktop.
//
// The same script runs in the page (written into it before page.js) and in the
// service worker (written into sw.js). Records in the plan:
//   {id, ticks, at, title, text, icon}: the game's number for it, its fire time
//   as the game's clock has it (a decimal string: too large for a number), the
//   same moment in milliseconds since 1970, what the notification says and the
//   site file of its picture.
// Records of those shown: {id, ticks}.
"use strict";
const checkersReminders = (() => {
    const kDatabase = "checkers-reminders";
    const kPlan = "plan";
    const kShown = "shown";
    // The periodic sync's name, and the shortest wait the worker asks for between
    // wake-ups: the first reminder is three hours after planning. Browsers keep to
    // a longer wait of their own (Chromium: half a day at least).
    const kWakeUpTag = "checkers-reminders";
    const kWakeUpEveryMs = 3 * 3600 * 1000;
    const kAskedAfterMatch = "checkers-reminders-asked-after-match";

    const log = (text) => console.log("reminders: " + text);
    const reason = (e) => (e && e.message) || String(e);
    const keyOf = (record) => record.id + "@" + record.ticks;

    const open = () =>
        new Promise((resolve, reject) => {
            if (typeof indexedDB === "undefined" || indexedDB === null) {
                reject(new Error("IndexedDB is missing"));
                return;
            }
            const request = indexedDB.open(kDatabase, 1);
            request.onupgradeneeded = () => {
                request.result.createObjectStore(kPlan, { keyPath: "id" });
                request.result.createObjectStore(kShown, { keyPath: "id" });
            };
            request.onsuccess = () => resolve(request.result);
            request.onerror = () => reject(request.error);
            request.onblocked = () => reject(new Error("the database is held open by an older page"));
        });
    const finished = (transaction) =>
        new Promise((resolve, reject) => {
            transaction.oncomplete = () => resolve();
            transaction.onerror = () => reject(transaction.error);
            transaction.onabort = () => reject(transaction.error || new Error("the transaction was aborted"));
        });
    const readAll = (db, name) => {
        const transaction = db.transaction(name, "readonly");
        const request = transaction.objectStore(name).getAll();
        return finished(transaction).then(() => request.result);
    };

    // --- The page -----------------------------------------------------------------
    // One connection for the page's whole life; its transactions run in the
    // order they are made, so the last plan written is the one that stays.
    let pageDatabase = null;
    const database = () => {
        if (!pageDatabase) {
            pageDatabase = open();
            pageDatabase.catch((e) => log("the service worker gets no copy of the plan (" + reason(e) + ")"));
        }
        return pageDatabase;
    };
    let shownWhileAway = [];
    let taken = [];

    // Before the game starts: what the worker showed since the game last took note.
    const readShown = () =>
        database()
            .then((db) => readAll(db, kShown))
            .then((records) => { shownWhileAway = records; }, () => { shownWhileAway = []; });

    // The game takes note of them (its plan drops them); the next plan it writes
    // clears them from the list.
    const takeShown = () => {
        taken = taken.concat(shownWhileAway);
        const told = shownWhileAway;
        shownWhileAway = [];
        return told;
    };

    // The game's whole plan in place of the copy before, but for what the worker
    // showed meanwhile and the game has not yet taken note of: the game plans
    // again at every menu start, and a reminder shown once stays shown. A store
    // that refuses a record (its quota full) aborts the whole copy, so the one
    // before stays as it was.
    const copyPlan = (db, records, noted) =>
        new Promise((resolve, reject) => {
            const transaction = db.transaction([kPlan, kShown], "readwrite");
            const plan = transaction.objectStore(kPlan);
            const shown = transaction.objectStore(kShown);
            let refused = null;
            const listed = shown.getAll();
            listed.onsuccess = () => {
                try {
                    const notedKeys = new Set(noted.map(keyOf));
                    const stillShown = new Set();
                    for (const record of listed.result) {
                        if (notedKeys.has(keyOf(record))) shown.delete(record.id);
                        else stillShown.add(keyOf(record));
                    }
                    plan.clear();
                    for (const record of records) if (!stillShown.has(keyOf(record))) plan.put(record);
                } catch (e) {
                    refused = e;
                    transaction.abort();
                }
            };
            finished(transaction).then(resolve, (e) => reject(refused || e));
        });
    let toldCopyFailed = false;
    const writePlan = (records) =>
        database().then((db) => {
            const noted = taken;
            return Promise.resolve()
                .then(() => copyPlan(db, records, noted))
                .then(() => { taken = taken.filter((record) => !noted.includes(record)); }, (e) => {
                    if (!toldCopyFailed) log("the plan could not be copied for the service worker (" + reason(e) + ")");
                    toldCopyFailed = true;
                });
        }, () => {});

    // Only where the browser can wake the worker is there anything to give leave for.
    const canWakeWorker = () =>
        typeof Notification === "function" &&
        typeof navigator === "object" && "serviceWorker" in navigator &&
        typeof ServiceWorkerRegistration === "function" &&
        "periodicSync" in ServiceWorkerRegistration.prototype;

    const registerWakeUps = () => {
        if (!canWakeWorker() || Notification.permission !== "granted") return;
        navigator.serviceWorker.ready
            .then((registration) => registration.periodicSync.register(kWakeUpTag, { minInterval: kWakeUpEveryMs }))
            .then(() => log("the browser wakes the game to show them"),
                  (e) => log("shown when the game starts (no periodic sync: " + reason(e) + ")"));
    };

    // After a match the question comes once ever; turning reminders on in the
    // settings asks whenever the browser has no answer yet. A browser that has one
    // shows no question again.
    let askedAfterMatchThisVisit = false;
    const askedAfterMatchBefore = () => {
        try {
            return localStorage.getItem(kAskedAfterMatch) !== null;
        } catch (e) {
            return false;
        }
    };
    // Whether it was asked after a match before; from now on it was.
    const noteAskAfterMatch = () => {
        const before = askedAfterMatchThisVisit || askedAfterMatchBefore();
        askedAfterMatchThisVisit = true;
        try {
            localStorage.setItem(kAskedAfterMatch, "1");
        } catch (e) {}
        return before;
    };
    const askLeave = (afterMatch) => {
        if (!canWakeWorker()) return;
        if (Notification.permission !== "default") {
            registerWakeUps();
            return;
        }
        if (afterMatch && noteAskAfterMatch()) return;
        Promise.resolve(Notification.requestPermission()).then((answer) => {
            log("leave to show them while the game is closed: " + answer);
            registerWakeUps();
        }, (e) => log("no leave asked (" + reason(e) + ")"));
    };

    // --- The service worker --------------------------------------------------------
    // Marks what it showed: gone from the plan (unless the game has replaced it
    // meanwhile), listed as shown; all of it or, if the store refuses, none.
    const markOne = (transaction, plan, shown, record) => {
        const current = plan.get(record.id);
        current.onsuccess = () => {
            if (!current.result || current.result.ticks !== record.ticks) return;
            try {
                plan.delete(record.id);
            } catch (e) {
                transaction.abort();
            }
        };
        shown.put({ id: record.id, ticks: record.ticks });
    };
    const markShown = (db, records) => {
        const transaction = db.transaction([kPlan, kShown], "readwrite");
        const plan = transaction.objectStore(kPlan);
        const shown = transaction.objectStore(kShown);
        try {
            for (const record of records) markOne(transaction, plan, shown, record);
        } catch (e) {
            transaction.abort();
            throw e;
        }
        return finished(transaction);
    };

    // Every reminder due at `now`, soonest first, shown and marked; says what it
    // did. Without the player's leave nothing is shown and the plan stays as it is.
    const showDue = async (registration, now) => {
        if (typeof Notification !== "function" || Notification.permission !== "granted")
            return "no leave to show them";
        const db = await open();
        try {
            const due = (await readAll(db, kPlan)).filter((record) => record.at <= now).sort((a, b) => a.at - b.at);
            for (const record of due) {
                await registration.showNotification(record.title, {
                    body: record.text,
                    icon: new URL(record.icon, registration.scope).href,
                    tag: "checkers-reminder-" + record.id,
                    data: { id: record.id },
                });
            }
            if (due.length > 0) await markShown(db, due);
            return due.length + " shown";
        } finally {
            db.close();
        }
    };

    // A tap on a reminder: the game's open window comes to the front, or the
    // game opens.
    const openGame = async (clients, scope) => {
        const windows = await clients.matchAll({ type: "window", includeUncontrolled: true });
        const game = windows.find((client) => client.url.startsWith(scope));
        if (game) return game.focus();
        return clients.openWindow(scope);
    };

    if (typeof window === "object" && typeof document === "object") window.addEventListener("load", registerWakeUps);

    return { kWakeUpTag, readShown, takeShown, writePlan, askLeave, showDue, openGame };
})();
