// The saves when the browser's storage fails the game, each case in a fresh
// browser: without IndexedDB, with IndexedDB refusing to open, and with it
// refusing a save later (its quota full) the game plays on from memory, tells
// the player once that progress will not be kept, and logs why. And a save
// file that cannot be read is kept aside, not lost, and the game starts afresh.

import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { join } from "node:path";

import { boardGeometry, playMove } from "./board.mjs";
import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-storage");
const kLostLine = "storage: progress will not be kept: ";

// Counts the times the page's notice is shown (its `hidden` attribute goes).
const kCountNotices = `
    window.noticesShown = 0;
    document.addEventListener("DOMContentLoaded", () => {
        const notice = document.getElementById("notice");
        new MutationObserver(() => { if (!notice.hidden) ++window.noticesShown; })
            .observe(notice, { attributes: true, attributeFilter: ["hidden"] });
    });`;

// IndexedDB refuses every save from the moment the page sets window.refuseSaves.
const kQuotaRunsOut = `
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
        if (window.refuseSaves) throw new DOMException("the quota is used up", "QuotaExceededError");
        return put.apply(this, args);
    };`;

const kRefusals = [
    {
        name: "a browser without IndexedDB",
        script: `Object.defineProperty(window, "indexedDB", { get() { return undefined; }, configurable: true });`,
        reason: /IndexedDB is missing/,
    },
    {
        name: "IndexedDB refusing to open",
        script: `IDBFactory.prototype.open = () => { throw new DOMException("denied", "SecurityError"); };`,
        reason: /cannot be mounted|refused to open/,
    },
    {
        name: "IndexedDB refusing a save once its quota is full",
        script: kQuotaRunsOut,
        refuseAtMenu: true,
        reason: /refused the save/,
    },
];

async function startMatch(phone) {
    await phone.untilScene("MainMenu");
    await phone.tapOn("AcceptButton");
    await phone.tapOn("PlayButton");
    await phone.tapOn("EasyButton");
    await phone.untilScene("GameScene");
    return phone.until(() => boardGeometry(phone), { what: "the board's squares" });
}

// Leaving and coming back, each once the page has acted on it: hidden, with the
// copy to IndexedDB that leaving starts over (done or refused), then shown again.
const kLeft = `document.visibilityState === "hidden" && !(window.Module && Module.saveFolder && Module.saveFolder.syncing)`;

async function hideAndShow(phone) {
    await phone.hide();
    await phone.until(() => phone.evaluate(kLeft), { what: "the save on leaving to be over" });
    await phone.show();
    await phone.until(async () => (await phone.evaluate("document.visibilityState")) === "visible", {
        what: "the page to be shown again",
    });
}

describe("where storage is refused the game plays on, says so once and logs why", () => {
    for (const refusal of kRefusals) {
        test(refusal.name, async () => {
            await withSite({ logFolder: kLogs, scripts: [kCountNotices, refusal.script] }, async (site, phone) => {
                await phone.goto(site.url);
                await phone.untilScene("MainMenu");
                if (refusal.refuseAtMenu) await phone.evaluate("window.refuseSaves = true");
                const board = await startMatch(phone);
                await playMove(phone, board);
                await hideAndShow(phone);
                await hideAndShow(phone);
                await phone.until(async () => (await phone.debug("storageMode()")) === "memory", {
                    what: "the game to play from memory",
                });
                assert.equal(await phone.evaluate("window.noticesShown"), 1, "the player was not told exactly once");
                const lost = phone.consoleLines.filter((line) => line.startsWith(kLostLine));
                assert.equal(lost.length, 1, `the log says it ${lost.length} times: ${lost.join(" | ")}`);
                assert.match(lost[0], refusal.reason);
                assert.equal(await phone.scene(), "GameScene");
                await playMove(phone, board);
            });
        });
    }
});

const kProfile = "/data/playerInfo.dat";
const kSetAside = `${kProfile}.unreadable`;
const kGarbage = Buffer.from("garbage");

test("a save file that cannot be read is kept aside and the game starts afresh", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.leaveAndComeBack();
        assert.ok((await phone.storedFiles())[kProfile], "no profile in IndexedDB");
        // A page of the site without the game, so nothing writes the profile
        // back while it is spoilt.
        await phone.bypassServiceWorker(true);
        await phone.goto(`${site.url}manifest.webmanifest`);
        // The browser looks for an icon for a page that names none, and reports
        // the miss a moment after the load; the game's page names its own.
        const isIconMiss = (problem) => problem.endsWith("/favicon.ico");
        await phone.until(() => phone.problems.some(isIconMiss), { what: "the browser's miss of the page's icon" });
        phone.problems = phone.problems.filter((problem) => !isIconMiss(problem));
        await phone.storeFile(kProfile, kGarbage);
        await phone.bypassServiceWorker(false);

        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        const kept = await phone.until(async () => (await phone.storedFiles())[kSetAside], {
            what: `${kSetAside} in IndexedDB`,
        });
        assert.equal(kept.length, kGarbage.length, "the file kept aside is not the unreadable one");
        // A fresh profile: the privacy question comes back, and the answer is saved.
        await phone.tapOn("AcceptButton");
        await phone.leaveAndComeBack();
        const fresh = (await phone.storedFiles())[kProfile];
        assert.ok(fresh && fresh.length > kGarbage.length, `no new profile in IndexedDB: ${JSON.stringify(fresh)}`);
    });
});

// Leaving a visible page (a reload, another address typed, a link away) gives the
// page no time for IndexedDB: the saves the pause writes as the page goes must
// come back from the copy kept in localStorage.
test("a reload of a visible page keeps the profile", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.until(async () => (await phone.debug('centreOf("AcceptButton")')) === null, {
            what: "the game to take the privacy answer",
        });
        await phone.reload();
        await phone.untilScene("MainMenu");
        await phone.centreOf("PlayButton");
        assert.equal(await phone.debug('centreOf("AcceptButton")'), null, "the privacy answer was forgotten");
    });
});
