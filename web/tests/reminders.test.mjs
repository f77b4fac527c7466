// Reminders that reach a player who is away. Where the browser wakes the
// service worker (periodic background sync, dispatched here through DevTools)
// and the player gave leave, the worker shows what fell due, never what the game
// cancelled, and the game does not deliver it again at its next start. Without
// that, reminders fallen due while the page was closed are delivered when it
// starts again, as on the desktop. Leave is asked when the player turns
// reminders on, never at load. The browser's clock is moved between visits.

import { test } from "node:test";
import assert from "node:assert/strict";

import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-reminders");
const kHour = 3600 * 1000;
const kDelivered = /^notification \[[^\]]+\] .+: .+/;
const kWakeUpTag = "checkers-reminders";
const kPicture = "icon-192.png";

// The page's clock (Date and Date.now, which the game's own clock reads) runs
// `ms` from the machine's; the service worker keeps the machine's.
const clockShifted = (ms) => `(() => {
    const shift = ${ms};
    const Real = Date;
    class Shifted extends Real {
        constructor(...args) { if (args.length === 0) super(Real.now() + shift); else super(...args); }
        static now() { return Real.now() + shift; }
    }
    window.Date = Shifted;
})()`;

// The page's questions for leave to show notifications, counted in
// window.leaveAsked; the browser's own question never opens.
const kCountLeaveQuestions = `(() => {
    window.leaveAsked = 0;
    if (typeof Notification === "function")
        Notification.requestPermission = () => { ++window.leaveAsked; return Promise.resolve(Notification.permission); };
})()`;

// The copy of the plan the service worker reads, and its list of those it showed.
const workerCopy = (phone) =>
    phone.evaluate(`new Promise((resolve, reject) => {
        const opened = indexedDB.open("checkers-reminders");
        opened.onerror = () => reject(new Error("cannot open the reminders' database: " + opened.error));
        opened.onsuccess = () => {
            const db = opened.result;
            if (!db.objectStoreNames.contains("plan")) { db.close(); resolve(null); return; }
            const t = db.transaction(["plan", "shown"], "readonly");
            const plan = t.objectStore("plan").getAll();
            const shown = t.objectStore("shown").getAll();
            t.oncomplete = () => { db.close(); resolve({ plan: plan.result, shown: shown.result }); };
            t.onerror = () => reject(new Error("cannot read the reminders' database: " + t.error));
        };
    })`);

const shownNotifications = (phone) =>
    phone.evaluate(`navigator.serviceWorker.getRegistration().then((r) => r ? r.getNotifications() : [])
        .then((all) => all.map((n) => ({ title: n.title, body: n.body, icon: n.icon, tag: n.tag })))`);

// A visit with the page's clock `shiftMs` from the machine's, up to the menu's plan
// in the worker's copy, all of it made after `firstId`.
async function visit(phone, url, shiftMs, firstId) {
    const { identifier } = await phone.session.send("Page.addScriptToEvaluateOnNewDocument", { source: clockShifted(shiftMs) });
    await phone.goto(url);
    await phone.untilScene("MainMenu");
    await phone.session.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
    const copy = await phone.until(async () => {
        const c = await workerCopy(phone);
        return c && c.plan.length === 3 && c.plan.every((r) => r.id >= firstId) ? c : null;
    }, { what: "the menu's three reminders in the worker's copy" });
    await phone.settledSyncCount();
    assert.equal(await phone.evaluate("window.leaveAsked"), 0, "leave was asked at load");
    return copy;
}

// The game closed: a page of the site without it, from the network.
async function closeTheGame(phone, site) {
    await phone.bypassServiceWorker(true);
    await phone.goto(`${site.url}manifest.webmanifest`);
    const isIconMiss = (problem) => problem.endsWith("/favicon.ico");
    await phone.until(() => phone.problems.some(isIconMiss), { what: "the browser's miss of the page's icon" });
    phone.problems = phone.problems.filter((problem) => !isIconMiss(problem));
    await phone.bypassServiceWorker(false);
}

// What the service worker writes to its console, from now on: each worker
// that starts is held until its console is heard.
async function listenToTheWorker(browser) {
    const lines = [];
    const workers = new Set();
    browser.on("Target.attachedToTarget", ({ sessionId, targetInfo }) => {
        if (targetInfo.type !== "service_worker") {
            browser.send("Runtime.runIfWaitingForDebugger", {}, sessionId).catch(() => {});
            return;
        }
        workers.add(sessionId);
        browser.send("Runtime.enable", {}, sessionId)
            .then(() => browser.send("Runtime.runIfWaitingForDebugger", {}, sessionId))
            .catch(() => {});
    });
    browser.on("Runtime.consoleAPICalled", (params, sessionId) => {
        if (workers.has(sessionId)) lines.push(params.args.map((a) => a.value ?? a.description).join(" "));
    });
    await browser.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
    return lines;
}

// Wakes the worker as the browser's periodic sync does; resolves with what it
// says it did.
async function wakeTheWorker(phone, site) {
    const workerLines = await listenToTheWorker(phone.browser);
    const registration = phone.session.next("ServiceWorker.workerRegistrationUpdated", {
        accept: ({ registrations }) => registrations.some((r) => r.scopeURL === site.url && !r.isDeleted),
    });
    await phone.session.send("ServiceWorker.enable");
    const { registrationId } = (await registration).registrations.find((r) => r.scopeURL === site.url);
    await phone.session.send("ServiceWorker.dispatchPeriodicSyncEvent", {
        origin: new URL(site.url).origin,
        registrationId,
        tag: kWakeUpTag,
    });
    const said = await phone.until(() => workerLines.find((line) => line.startsWith("reminders: woken")), {
        what: "the worker to say what it did",
    });
    return said.slice("reminders: woken: ".length);
}

test("the service worker shows a due reminder while the game is closed, not a cancelled one, and the game does not deliver it again", () =>
    withSite({ logFolder: kLogs, scripts: [kCountLeaveQuestions] }, async (site, phone) => {
        await phone.browser.send("Browser.grantPermissions", { origin: new URL(site.url).origin, permissions: ["notifications"] });
        // 30 hours ago the menu planned reminders for 27 and 6 hours ago and 18
        // hours on; 8 hours ago the game started again, delivered the first and
        // cancelled the others (one of them due by now) for three new ones: 5
        // hours ago, 16 hours on and 40 hours on.
        const first = await visit(phone, site.url, -30 * kHour, 1);
        const firstOfSecond = Math.max(...first.plan.map((r) => r.id)) + 1;
        const { plan } = await visit(phone, site.url, -8 * kHour, firstOfSecond);
        const due = plan.filter((r) => r.at <= Date.now());
        assert.equal(due.length, 1, "one reminder of the new plan is due");
        assert.deepEqual({ title: due[0].title, text: due[0].text }, { title: "Are you bored?", text: "Come and play Checkers!" });

        await closeTheGame(phone, site);
        assert.equal(await wakeTheWorker(phone, site), "1 shown");
        const shown = await phone.until(async () => {
            const all = await shownNotifications(phone);
            return all.length > 0 ? all : null;
        }, { what: "a notification from the service worker" });
        const copy = await phone.until(async () => {
            const c = await workerCopy(phone);
            return c.shown.length > 0 ? c : null;
        }, { what: "the shown reminder listed" });
        assert.deepEqual(shown.map(({ title, body }) => ({ title, body })), [{ title: "Are you bored?", body: "Come and play Checkers!" }],
            "exactly the due reminder was shown");
        assert.ok(shown[0].icon.endsWith(`/${kPicture}`), `the notification shows the game's picture, not ${shown[0].icon}`);
        assert.deepEqual(copy.plan.map((r) => r.id).sort(), plan.filter((r) => r !== due[0]).map((r) => r.id).sort(),
            "the shown reminder left the plan, the others stayed");
        assert.deepEqual(copy.shown.map((r) => r.id), [due[0].id]);

        // Back at the machine's time, when the game would deliver it itself.
        const linesBefore = phone.consoleLines.length;
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.until(() => phone.consoleLines.slice(linesBefore).some((line) => line.includes("already shown while the game was closed")), {
            what: "the game to take note of the reminder the worker showed",
        });
        assert.deepEqual(phone.consoleLines.slice(linesBefore).filter((line) => kDelivered.test(line)), [],
            "the game delivered the shown reminder again");
        await phone.until(async () => (await workerCopy(phone)).shown.length === 0, { what: "the list of those shown to be cleared" });
    }));

test("without leave the worker shows nothing, and the reminders fallen due while the game was closed are delivered when it starts", () =>
    withSite({ logFolder: kLogs, scripts: [kCountLeaveQuestions] }, async (site, phone) => {
        const { plan } = await visit(phone, site.url, -30 * kHour, 1);
        assert.deepEqual(phone.consoleLines.filter((line) => kDelivered.test(line)), [], "a reminder was delivered at once");

        await closeTheGame(phone, site);
        assert.equal(await wakeTheWorker(phone, site), "no leave to show them");
        assert.deepEqual(await shownNotifications(phone), [], "the worker showed a reminder without leave");
        assert.deepEqual((await workerCopy(phone)).plan, plan, "the worker changed the plan without leave");

        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.until(() => phone.consoleLines.some((line) => kDelivered.test(line)), {
            what: "the reminders fallen due delivered at the start",
        });
    }));

test("leave to show reminders is asked when the player turns them on, never at load", () =>
    withSite({ logFolder: kLogs, scripts: [kCountLeaveQuestions] }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        await phone.framesLater();
        assert.equal(await phone.evaluate("window.leaveAsked"), 0, "leave was asked before the player chose");
        await phone.tapOn("NotificationsSwitch");  // off: nothing to ask
        await phone.framesLater(20);
        assert.equal(await phone.evaluate("window.leaveAsked"), 0, "leave was asked on turning reminders off");
        await phone.tapOn("NotificationsSwitch");
        await phone.until(async () => (await phone.evaluate("window.leaveAsked")) === 1, { what: "leave asked on turning reminders on" });
    }));
