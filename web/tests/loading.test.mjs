// The first load as a phone on a slow network meets it: the page draws the
// game's loading screen itself before the game has arrived, shows the module's
// download, and hands over to the game's own first frame, the same screen,
// without a jump. Pictures of both are kept in build-web/browser-tests-loading/.

import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { differs, isCream, shareOnLine } from "./colours.mjs";
import { kPhone, sleep } from "./phone.mjs";
import { reportFolder, withSite } from "./site.mjs";
import { fullSpeed, kSlowClock, withSlowClock } from "./slow-clock.mjs";

const kShots = reportFolder("browser-tests-loading");

// The screen inside the safe area, where both the canvas and the page's loader lie.
const kScreen = {
    left: kPhone.safeArea.left,
    top: kPhone.safeArea.top,
    width: kPhone.width - kPhone.safeArea.left - kPhone.safeArea.right,
    height: kPhone.height - kPhone.safeArea.top - kPhone.safeArea.bottom,
};
// One unit of the game's 1080 x 1920 reference canvas, in CSS pixels.
const kUnit = Math.min(kScreen.width / 1080, kScreen.height / 1920);
// A point given in reference units from the screen's centre (y down).
const fromCentre = (x, y) => ({ x: kScreen.left + kScreen.width / 2 + x * kUnit, y: kScreen.top + kScreen.height / 2 + y * kUnit });
// A board square of the loader's card picture (column 0 on the left, row 7 at the top).
const square = (column, row) => {
    const card = 460 * (324 / 384);
    const cell = card / 8.25;
    return fromCentre(-card / 2 + cell * (0.125 + column + 0.5), -200 - card / 2 + cell * (0.125 + 7 - row + 0.5));
};

// Where the two pictures must agree, and how closely: plain colour regions by
// their mean colour, texts by the share of cream along a line through them.
const kRegions = [
    { what: "the background near the top", at: fromCentre(0, -850), radius: 6, by: 22 },
    { what: "the background at the left, by the card", at: fromCentre(-440, -200), radius: 6, by: 22 },
    { what: "the background between the title and the status", at: fromCentre(0, 400), radius: 6, by: 22 },
    { what: "the background near the bottom", at: fromCentre(300, kScreen.height / 2 / kUnit - 100), radius: 6, by: 22 },
    { what: "an empty light square of the board", at: square(0, 7), radius: 3, by: 36 },
    { what: "an empty dark square of the board", at: square(1, 0), radius: 3, by: 36 },
    { what: "a black man", at: square(1, 5), radius: 2, by: 40 },
    { what: "a white man", at: square(2, 2), radius: 2, by: 40 },
    { what: "the card's frame below the board", at: fromCentre(0, -200 + 460 * (342 / 384) / 2), radius: 1, by: 40 },
];
const kTexts = [
    { what: "title", at: fromCentre(0, 140), reach: 150, least: 0.15, by: 0.12 },
    { what: "status line", at: fromCentre(0, kScreen.height / 2 / kUnit - 260), reach: 60, least: 0.05, by: 0.1 },
];

function assertSameScreen(page, game) {
    for (const r of kRegions) {
        const a = page.colourAt(r.at, r.radius);
        const b = game.colourAt(r.at, r.radius);
        assert.ok(!differs(a, b, r.by), `${r.what}: the page draws ${JSON.stringify(a)}, the game ${JSON.stringify(b)}`);
    }
    for (const t of kTexts) {
        const a = shareOnLine(page, t.at, { reach: t.reach }, isCream);
        const b = shareOnLine(game, t.at, { reach: t.reach }, isCream);
        assert.ok(b >= t.least, `the game's ${t.what} is not where it was looked for (${b.toFixed(2)} cream)`);
        assert.ok(Math.abs(a - b) <= t.by, `the ${t.what}: ${a.toFixed(2)} cream on the page, ${b.toFixed(2)} in the game`);
    }
}

async function keep(phone, name) {
    writeFileSync(join(kShots, `${name}.png`), await phone.screenshot(1 / 3));
}

// Holds the module's request until `release()`, so the page is seen before the game.
async function holdModule(phone) {
    const held = phone.session.next("Fetch.requestPaused", { accept: (p) => p.request.url.endsWith("/checkers.wasm") });
    await phone.session.send("Fetch.enable", { patterns: [{ urlPattern: "*checkers.wasm", requestStage: "Request" }] });
    return {
        held,
        async release() {
            const { requestId } = await held;
            await phone.session.send("Fetch.continueRequest", { requestId });
            await phone.session.send("Fetch.disable");
        },
    };
}

const loaderShown = (phone) => phone.evaluate("Boolean(document.getElementById('loader'))");

test("before the game arrives the page shows its loading screen, which the game's first frame replaces without a jump", async () => {
    await withSite({ logFolder: kShots, scripts: [kSlowClock] }, async (site, phone) => {
        // A first visit: the module from the network, where it can be held back.
        await phone.bypassServiceWorker(true);
        const module = await holdModule(phone);
        await phone.goto(withSlowClock(site.url));
        await module.held;
        await sleep(300);
        assert.ok(await loaderShown(phone), "the page shows no loading screen of its own");
        assert.equal(await phone.debug("framesDrawn()"), undefined, "the game started with its module held back");
        const page = await phone.picture();
        await keep(phone, "page_loader");
        await module.release();
        await phone.until(() => phone.debug("firstFrameMs()"), { what: "the game's first frame" });
        await phone.until(async () => !(await loaderShown(phone)), { what: "the page's loading screen to go", timeoutMs: 3000 });
        const game = await phone.picture();
        assert.equal(await phone.scene(), "Loader", "the game's loader went by before a picture of it was taken");
        await fullSpeed(phone);
        await keep(phone, "game_loader");
        assertSameScreen(page, game);
    });
});

test("on a slow network the loading screen shows the module's download as it arrives", async () => {
    await withSite({ logFolder: kShots }, async (site, phone) => {
        await phone.session.send("Network.emulateNetworkConditions", {
            offline: false,
            latency: 40,
            downloadThroughput: 300 * 1024,
            uploadThroughput: 300 * 1024,
        });
        await phone.goto(site.url);
        const seen = new Set();
        await phone.until(async () => {
            const shown = await phone.evaluate("(() => { const l = document.getElementById('loader'); return l ? Number(l.getAttribute('aria-valuenow')) : null; })()");
            if (shown !== null) seen.add(shown);
            return shown === null || shown === 100;
        }, { what: "the whole module", timeoutMs: 60000 });
        const between = [...seen].filter((share) => share > 0 && share < 100);
        assert.ok(between.length >= 2, `the download's progress did not move on the way: ${[...seen].join(", ")}`);
        await phone.until(() => phone.debug("firstFrameMs()"), { what: "the game's first frame", timeoutMs: 60000 });
    });
});
