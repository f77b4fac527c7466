// The game in the other browser engines a player may have: Gecko (Debian's
// Firefox ESR) and WebKit (Debian's WebKitGTK MiniBrowser), each in a window of
// a phone's height at pixel ratio 3 on a virtual X display, where both have
// WebGL; and Firefox without WebGL (headless, WebGL turned off), where the game
// draws with its software renderer. Every engine makes the same visit, in order: each step starts where
// the one before left the game, a failed step skips the rest, and every step
// fails on any console error or uncaught exception of the page. The engines
// visit side by side, each with a server and a browser of its own.
//
// A screenshot of each step is kept in build-web/browser-tests-engines/.

import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { continueMatch, playCheckedMove, startedBoard } from "./board.mjs";
import { FirefoxPage } from "./firefox.mjs";
import { assertGreenButton, assertLoaderDrawn } from "./screens.mjs";
import { assertSiteBuilt, kSite, reportFolder } from "./site.mjs";
import { kSlowClock } from "./slow-clock.mjs";
import { WebKitPage, siteRecordingProblems } from "./webkit.mjs";
import { startXvfb } from "./xvfb.mjs";
import { startServer } from "../tools/serve.mjs";

const kShots = reportFolder("browser-tests-engines");
const kWindow = { width: 390, height: 844, ratio: 3 };

// The scripts every engine's page runs before its own: the loader is pictured
// with the game's clock slowed.
const kFirstScripts = [kSlowClock];

// How each engine is opened, whether it has WebGL, and the site it is served:
// WebKit's page records its own problems, since its driver cannot read the
// console, and runs the first scripts from the site's copy of the page.
const kEngines = [
    {
        name: "Firefox ESR",
        file: "firefox",
        webgl: true,
        open: (options) => FirefoxPage.open({ ...options, scripts: kFirstScripts }),
        site: (root) => ({ root, remove() {} }),
    },
    {
        name: "Firefox ESR without WebGL",
        file: "firefox_software",
        webgl: false,
        open: (options) =>
            FirefoxPage.open({ ...options, display: null, scripts: kFirstScripts, preferences: { "webgl.disabled": true } }),
        site: (root) => ({ root, remove() {} }),
    },
    {
        name: "WebKitGTK",
        file: "webkit",
        webgl: true,
        open: (options) => WebKitPage.open(options),
        site: (root) => siteRecordingProblems(root, kFirstScripts),
    },
];

const hasWebGL = (page) => page.evaluate("Boolean(document.createElement('canvas').getContext('webgl'))");

// The IndexedDB copies of the turn just played are done and the service worker
// holds the site: a reload now finds what the player left.
async function untilSaved(page) {
    await page.evaluate("navigator.serviceWorker.ready.then(() => true)");
    await page.settledSyncCount();
}

// The visit, step by step; `visit` holds the page, the server and the match as left.
const kSteps = [
    ["it loads without errors and draws the loader, the privacy question, then the main menu", async ({ engine, page, server }) => {
        await assertLoaderDrawn(page, server.url);
        assert.equal(await hasWebGL(page), engine.webgl, "the browser's WebGL is not what this engine is here for");
        await page.untilScene("MainMenu");
        await assertGreenButton(page, "AcceptButton");
        await page.tapOn("AcceptButton");
        await page.untilGone("AcceptButton");
        await assertGreenButton(page, "PlayButton");
    }],
    ["a move by the pointer gets the computer's reply", async (visit) => {
        await visit.page.tapOn("PlayButton");
        await visit.page.tapOn("EasyButton");
        const board = await startedBoard(visit.page);
        visit.saved = await playCheckedMove(visit.page, board);
    }],
    ["after a reload the unfinished match resumes", async (visit) => {
        await untilSaved(visit.page);
        await visit.page.reload();
        const board = await continueMatch(visit.page, visit.saved);
        visit.saved = await playCheckedMove(visit.page, board);
    }],
    ["with the server gone, a reload still loads and plays", async (visit) => {
        await untilSaved(visit.page);
        await visit.server.close();
        await visit.page.reload();
        const board = await continueMatch(visit.page, visit.saved);
        await playCheckedMove(visit.page, board);
    }],
];

let xvfb;

before(async () => {
    assertSiteBuilt();
    xvfb = await startXvfb();
});

after(async () => {
    await xvfb?.close();
});

async function keepShot(visit, step) {
    const name = `${visit.engine.file}_${step.replace(/[^a-z0-9]+/gi, "_").replace(/^_|_$/g, "").toLowerCase()}`;
    try {
        writeFileSync(join(kShots, `${name}.png`), await visit.page.screenshot());
    } catch {
        // A screenshot is only a help for reading a failure.
    }
}

async function runStep(visit, name, body) {
    try {
        await body(visit);
        assert.deepEqual(await visit.page.reportedProblems(), [], "the page reported problems");
    } catch (error) {
        visit.failed = true;
        const problems = await visit.page.reportedProblems().catch(() => visit.page.problems);
        if (problems.length > 0) error.message += `\nthe page reported:\n${problems.join("\n")}`;
        throw error;
    } finally {
        await keepShot(visit, name);
    }
}

describe("the game in every engine", { concurrency: true }, () => {
    for (const engine of kEngines) {
        describe(engine.name, { concurrency: false }, () => {
            const visit = { engine, failed: false };
            before(async () => {
                visit.site = engine.site(kSite);
                visit.server = await startServer({ root: visit.site.root });
                visit.page = await engine.open({
                    display: xvfb.display,
                    ...kWindow,
                    logPath: join(kShots, `${engine.file}.log`),
                });
            });
            after(async () => {
                await visit.page?.close();
                await visit.server?.close();
                visit.site?.remove();
            });
            for (const [name, body] of kSteps) {
                test(name, async (t) => {
                    if (visit.failed) {
                        t.skip("an earlier step failed");
                        return;
                    }
                    await runStep(visit, name, body);
                });
            }
        });
    }
});
