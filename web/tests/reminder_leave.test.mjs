// When the page asks for leave to show reminders while the game is closed
// (web/reminders.js), in a script context of its own with the browser's
// features as each case has them: only where the browser can wake the service
// worker, only while it has no answer, after a match once ever (also across
// visits), on turning reminders on each time.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import vm from "node:vm";

import { kCheckout } from "./site.mjs";

const kScript = readFileSync(join(kCheckout, "web/reminders.js"), "utf8");

// One visit of the page: `storage` outlives it, as localStorage does.
function visit({ storage, permission = "default", notifications = true, periodicSync = true }) {
    const asked = [];
    class Notification {
        static permission = permission;
        static requestPermission() {
            asked.push(true);
            return Promise.resolve("default");
        }
    }
    function ServiceWorkerRegistration() {}
    if (periodicSync) ServiceWorkerRegistration.prototype.periodicSync = {};
    const context = vm.createContext({
        console: { log() {} },
        navigator: { serviceWorker: { ready: new Promise(() => {}) } },
        ServiceWorkerRegistration,
        localStorage: {
            getItem: (key) => (storage.has(key) ? storage.get(key) : null),
            setItem: (key, value) => storage.set(key, String(value)),
        },
        ...(notifications ? { Notification } : {}),
    });
    vm.runInContext(kScript, context);
    const reminders = vm.runInContext("checkersReminders", context);
    return { ask: (afterMatch) => reminders.askLeave(afterMatch), asked };
}

const kCases = [
    { name: "after a match: once, and not at the next visit", visits: [[true, true], [true]], asks: [1, 0] },
    { name: "turning reminders on: each time, at every visit", visits: [[false, false], [false]], asks: [2, 1] },
    { name: "turning them on after the question came after a match", visits: [[true, false]], asks: [2] },
    { name: "a browser that has its answer", permission: "denied", visits: [[false, true]], asks: [0] },
    { name: "leave given already", permission: "granted", visits: [[false, true]], asks: [0] },
    { name: "no periodic sync (the worker is never woken)", periodicSync: false, visits: [[false, true]], asks: [0] },
    { name: "no notifications at all", notifications: false, visits: [[false, true]], asks: [0] },
];

test("the page asks for leave to show reminders only where and when it means something", () => {
    for (const c of kCases) {
        const storage = new Map();
        const asks = c.visits.map((calls) => {
            const page = visit({ storage, ...c });
            for (const afterMatch of calls) page.ask(afterMatch);
            return page.asked.length;
        });
        assert.deepEqual(asks, c.asks, c.name);
    }
});
