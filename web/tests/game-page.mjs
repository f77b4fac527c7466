// The game in a page of any browser, as a test plays it: what every engine's
// page offers on top of the few things its driver does its own way (load and
// reload, run a script in the page, tap, take a screenshot). The game's test
// hook (window.checkersDebug) answers for the scenes and their objects; the
// screen is read from screenshots.

import { decodePng } from "./png.mjs";

const kPollMs = 50;
const kSyncSettleMs = 600;
// The page hands a tap or a key to the game, which takes it at the start of
// its next frame and switches the scene at that frame's end; a few more frames
// leave room for what the frame after that does.
const kFramesToAnswer = 5;

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A driver's page extends this with goto(url), reload(), evaluate(expression)
// (promises awaited), tap({x, y}) in CSS pixels and screenshot() (a PNG of the
// viewport), and sets `viewport` to the CSS size it shows.
export class GamePage {
    viewport = { width: 0, height: 0 };

    // Problems the page reported: console errors, uncaught exceptions, failed loads.
    problems = [];

    // The problems reported so far, for an engine that has to fetch them.
    async reportedProblems() {
        return this.problems;
    }

    // A call on the game's test hook, or undefined while the game has not set it up.
    debug(call) {
        return this.evaluate(`window.checkersDebug ? window.checkersDebug.${call} : undefined`);
    }

    // Polls `probe()` until it returns something other than null/undefined/false.
    async until(probe, { what, timeoutMs = 20000 } = {}) {
        const deadline = Date.now() + timeoutMs;
        for (;;) {
            const value = await probe();
            if (value !== undefined && value !== null && value !== false) return value;
            if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`);
            await sleep(kPollMs);
        }
    }

    // Resolves once the game has run `frames` frames after the call, or is
    // asleep with nothing left to do: whatever it does with a tap or key given
    // before the call, it has done by then (input wakes it at once, and it
    // sleeps only after a frame that found nothing to answer). For a test that
    // something does not happen.
    async framesLater(frames = kFramesToAnswer) {
        const framesRun = () => this.debug("frameStats().count");
        const start = await framesRun();
        if (await this.debug("asleep()")) return;
        await this.until(async () => {
            const count = await framesRun();
            return count >= start + frames || (count > start && (await this.debug("asleep()")));
        }, { what: `${frames} frames of the game` });
    }

    scene() {
        return this.debug("scene()");
    }

    untilScene(name, timeoutMs = 20000) {
        return this.until(async () => (await this.scene()) === name, { what: `scene ${name}`, timeoutMs });
    }

    // The centre of a shown object, waiting for it to appear.
    centreOf(name, timeoutMs = 10000) {
        return this.until(() => this.debug(`centreOf(${JSON.stringify(name)})`), { what: `object ${name}`, timeoutMs });
    }

    // Waits for a shown object to go.
    async untilGone(name, timeoutMs = 20000) {
        await this.until(async () => (await this.debug(`centreOf(${JSON.stringify(name)})`)) === null, {
            what: `${name} to close`,
            timeoutMs,
        });
    }

    async tapOn(name) {
        await this.tap(await this.centreOf(name));
    }

    // The screen as pixels; `colourAt` reads it at CSS coordinates.
    async picture() {
        return this.pictureOf(await this.screenshot());
    }

    // A screenshot of this page as pixels, as picture() gives them.
    pictureOf(png) {
        const picture = decodePng(png);
        const ratio = picture.width / this.viewport.width;
        picture.colourAt = ({ x, y }, radiusCss = 1) => picture.mean(x * ratio, y * ratio, Math.round(radiusCss * ratio));
        picture.ratio = ratio;
        return picture;
    }

    // The count of finished copies to IndexedDB once it has stood still for a
    // while: the saves of the last turn are behind, so a copy after this one
    // has another cause.
    async settledSyncCount() {
        let last = -1;
        const { count } = await this.until(async () => {
            const now = await this.debug("syncCount()");
            const settled = now === last;
            last = now;
            if (!settled) await sleep(kSyncSettleMs);
            return settled ? { count: now } : null;
        }, { what: "the copies to IndexedDB to settle" });
        return count;
    }
}

// A script's value crosses from the page to the test as JSON text, the same way
// in every engine's protocol: `inPage(expression)` is the expression to run
// there (a promise is awaited), `fromPage(text)` its value again, undefined
// where the page had nothing.
export const inPage = (expression) =>
    `Promise.resolve(${expression}).then((value) => JSON.stringify({ value }))`;
export const fromPage = (text) => (typeof text === "string" ? JSON.parse(text).value : undefined);
