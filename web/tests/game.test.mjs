// The game in a real browser, as a phone player meets it: Debian's headless
// Chromium in a 390 × 844 viewport at ratio 3 with touch, the built site served
// from 127.0.0.1. The tests are one visit, in order: each step starts where the
// one before left the game, and a failed step skips the rest. Every step fails
// on any console error or uncaught exception of the page.
//
// A screenshot of each step is kept in build-web/browser-tests/.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { continueMatch, playCheckedMove, startedBoard } from "./board.mjs";
import { assertGreenButton, assertLoaderDrawn } from "./screens.mjs";
import { assertSiteBuilt, kSite, openSite, reportFolder } from "./site.mjs";
import { kSlowClock } from "./slow-clock.mjs";
import { kPhone } from "./phone.mjs";

const kShots = reportFolder("browser-tests");
const kSaveFiles = ["/data/playerV1.dat", "/data/playerInfo.dat"];

let site;
let phone;
let failed = false;

// A step of the visit: skipped once one has failed, and failing on any problem
// the page reported while it ran.
function step(name, body) {
    test(name, async (t) => {
        if (failed) {
            t.skip("an earlier step failed");
            return;
        }
        try {
            await body();
            assert.deepEqual(phone.problems, [], "the page reported problems");
        } catch (error) {
            failed = true;
            if (phone.problems.length > 0) error.message += `\nthe page reported:\n${phone.problems.join("\n")}`;
            throw error;
        } finally {
            await keepShot(name);
        }
    });
}

async function keepShot(name) {
    const file = name.replace(/[^a-z0-9]+/gi, "_").replace(/^_|_$/g, "").toLowerCase();
    try {
        writeFileSync(join(kShots, `${file}.png`), await phone.screenshot(1 / 3));
    } catch {
        // A screenshot is only a help for reading a failure.
    }
}

before(async () => {
    assertSiteBuilt();
    site = await openSite({ logFolder: kShots, scripts: [kSlowClock] });
    phone = site.phone;
});

after(async () => {
    await site?.close();
});

let board;
let savedPosition;

// The state of the page's sound (an AudioContext), or null before it has one.
const audioState = () =>
    phone.evaluate("window.Module && Module.audioContext ? Module.audioContext.state : null");

// The canvas fills the screen inside the safe area, its pixels at the phone's ratio.
async function assertCanvasInSafeArea() {
    const canvas = await phone.evaluate(`(() => {
        const c = document.querySelector("canvas");
        const box = c.getBoundingClientRect();
        return { left: box.left, top: box.top, width: box.width, height: box.height, pixelWidth: c.width, pixelHeight: c.height };
    })()`);
    const inset = kPhone.safeArea;
    const width = kPhone.width - inset.left - inset.right;
    const height = kPhone.height - inset.top - inset.bottom;
    assert.deepEqual(canvas, {
        left: inset.left,
        top: inset.top,
        width,
        height,
        pixelWidth: width * kPhone.ratio,
        pixelHeight: height * kPhone.ratio,
    });
}

// The privacy link opens its page in a new tab, and only that.
async function assertPolicyLinkOpensTab() {
    await phone.evaluate(`(() => {
        window.openedForTest = [];
        window.open = (...args) => { window.openedForTest.push(args); return null; };
        return true;
    })()`);
    await phone.tapOn("PolicyLinkButton");
    const opened = await phone.until(async () => {
        const calls = await phone.evaluate("window.openedForTest");
        return calls.length > 0 ? calls : null;
    }, { what: "the privacy page to open" });
    await phone.framesLater();
    assert.equal((await phone.evaluate("window.openedForTest")).length, 1, "one tap opened more than one page");
    const [url, target, features] = opened[0];
    assert.match(url, /^https:\/\/.+\/privacy$/);
    assert.equal(target, "_blank");
    assert.equal(features, "noopener");
}

step("the page loads without errors and draws the loader, then the main menu", async () => {
    await assertLoaderDrawn(phone, site.url);
    await assertCanvasInSafeArea();

    await phone.untilScene("MainMenu");
    await assertGreenButton(phone, "AcceptButton");
    assert.notEqual(await audioState(), "running", "sound started before any touch");
    await assertPolicyLinkOpensTab();
    await phone.until(async () => (await audioState()) === "running", { what: "the sound to start with the first touch" });
    // Below the notch the canvas's corner is not the page's: a tap that lands
    // where the hook says proves the two agree.
    await phone.tapOn("AcceptButton");
    await phone.untilGone("AcceptButton");
    await assertGreenButton(phone, "PlayButton");
});

// The service worker controls the page and its cache holds the module: the
// copy it fetched has crossed the network whole.
const kWorkerHasModule = `navigator.serviceWorker.controller !== null &&
    caches.keys().then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.match("checkers.wasm")))))
        .then((copies) => copies.some((copy) => copy !== undefined))`;

// What the first visit cost the server, file by file, once the service worker
// has its copies: the worker checks the files the page has just loaded with the
// host rather than fetching them again, so the big module crosses the network once.
async function assertEachFileSentOnce() {
    await phone.until(() => phone.evaluate(kWorkerHasModule), { what: "the service worker's copy of checkers.wasm" });
    const sent = site.server.traffic.byPath;
    const wasm = readFileSync(join(kSite, "checkers.wasm"));
    const oneCopy = gzipSync(wasm).length;
    const wasmSent = sent.get("/checkers.wasm") ?? 0;
    assert.ok(wasmSent > 0, "the module never came from the server");
    assert.ok(wasmSent < 1.5 * oneCopy, `checkers.wasm crossed the network more than once: ${wasmSent} bytes, one copy is ${oneCopy}`);
}

step("the browser can install the site to the home screen, and the first visit fetches each file once", async () => {
    const { errors } = await phone.session.send("Page.getAppManifest");
    assert.deepEqual(errors, [], "the manifest has errors");
    await assertEachFileSentOnce();
    const { installabilityErrors } = await phone.session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, [], "the browser would not install the site");
});

// What the hook says on every animation frame from now on, while the match
// screen opens: the scene, the end panel, the pause panel's draw button, the
// player's side and square 1's centre. Only the frames of the match are kept.
async function recordHookWhileMatchOpens() {
    await phone.evaluate(`(() => {
        const d = window.checkersDebug;
        window.hookFramesForTest = [];
        const record = () => {
            const scene = d.scene();
            const frames = window.hookFramesForTest;
            if (scene !== "MainMenu")
                frames.push({ scene, result: d.centreOf("Result"), tie: d.centreOf("OfferTieButton"),
                              side: d.playerSide(), square: d.squareCentre(1) });
            if (frames.length < 40) requestAnimationFrame(record);
        };
        requestAnimationFrame(record);
        return true;
    })()`);
}

// A scene just opened is reported only once it stands as it is shown: no
// result panel or draw button of the layout, the side and the squares as
// they stay.
async function assertHookNeverStale() {
    const frames = await phone.until(async () => {
        const kept = await phone.evaluate("window.hookFramesForTest");
        return kept.length >= 40 ? kept : null;
    }, { what: "forty frames of the match screen" });
    const settled = frames[frames.length - 1];
    assert.equal(settled.scene, "GameScene");
    for (const [i, frame] of frames.entries()) {
        const where = `frame ${i}: ${JSON.stringify(frame)}`;
        if (frame.scene === "") {
            assert.deepEqual([frame.result, frame.tie, frame.side, frame.square], [null, null, null, null], where);
            continue;
        }
        assert.equal(frame.scene, "GameScene", where);
        assert.equal(frame.result, null, `the end panel was reported, ${where}`);
        assert.equal(frame.tie, null, `the draw button was reported, ${where}`);
        assert.equal(frame.side, settled.side, `the side changed, ${where}`);
        assert.deepEqual(frame.square, settled.square, `square 1 moved, ${where}`);
    }
}

step("tapping Play and a difficulty starts a match, which the hook reports only once it is set up", async () => {
    await phone.tapOn("PlayButton");
    await recordHookWhileMatchOpens();
    await phone.tapOn("EasyButton");
    board = await startedBoard(phone);
    await assertHookNeverStale();
});

step("moves are played by touch", async () => {
    for (let i = 0; i < 3; ++i) savedPosition = await playCheckedMove(phone, board);
});

// The page's own clipboard is what COPY reaches in the browser; the test stands in
// for it, so what the game hands over is read back exactly.
step("the pause panel's move list copies the game as PDN to the page's clipboard", async () => {
    await phone.evaluate(`(() => {
        window.copiedForTest = null;
        navigator.clipboard.writeText = (text) => { window.copiedForTest = text; return Promise.resolve(); };
        return true;
    })()`);
    await phone.tapOn("MenuButton");
    await phone.tapOn("MovesButton");
    await phone.tapOn("CopyButton");
    const copied = await phone.until(() => phone.evaluate("window.copiedForTest"), { what: "the copied game" });
    for (const tag of ["Event", "Date", "White", "Black", "Result"])
        assert.match(copied, new RegExp(`^\\[${tag} "[^"]*"\\]$`, "m"), `no ${tag} tag in:\n${copied}`);
    assert.match(copied, /^1\. \d+-\d+ \d+-\d+ /m, `the moves are not numbered in pairs:\n${copied}`);
    await phone.centreOf("CopyNote");
    await phone.tapOn("MovesBackButton");
    await phone.tapOn("ResumeButton");
    await phone.untilGone("ResumeButton");
});

step("hiding the page saves to IndexedDB and stops the sound; coming back starts it again", async () => {
    assert.equal(await audioState(), "running", "the sound did not start with the first taps");
    const syncs = await phone.settledSyncCount();
    const before = await phone.storedFiles();
    await phone.hide();
    try {
        assert.equal(await phone.evaluate("document.visibilityState"), "hidden", "the page did not become hidden");
        await phone.until(async () => (await audioState()) === "suspended", { what: "the sound to stop while hidden" });
        await phone.until(async () => (await phone.debug("syncCount()")) > syncs, {
            what: "a sync to IndexedDB after the page was hidden",
        });
        const now = await phone.storedFiles();
        const changed = kSaveFiles.filter(
            (f) => now[f] && (!before[f] || now[f].time !== before[f].time || now[f].checksum !== before[f].checksum));
        assert.ok(changed.length > 0, `no save file changed in IndexedDB: ${JSON.stringify({ before, now })}`);
    } finally {
        await phone.show();
    }
    await phone.until(async () => (await audioState()) === "running", { what: "the sound to come back" });
    assert.equal(await phone.scene(), "GameScene");
});

step("after a reload the profile and the unfinished match are still there, and the match resumes", async () => {
    await phone.reload();
    await phone.untilScene("MainMenu");
    await phone.centreOf("PlayButton");
    assert.equal(await phone.debug('centreOf("AcceptButton")'), null, "the privacy answer was forgotten");
    board = await continueMatch(phone, savedPosition);
    savedPosition = await playCheckedMove(phone, board);
});

step("with the network cut, a reload still loads and plays", async () => {
    await phone.evaluate("navigator.serviceWorker.ready.then(() => true)");
    await site.server.close();
    await phone.setOffline(true);
    await phone.reload();
    board = await continueMatch(phone, savedPosition);
    await playCheckedMove(phone, board);
});
