// Frames on demand in the browser: on a still screen (the main menu, a match
// waiting for the player's move) the page asks for no animation frame at all,
// and a tap wakes it for as long as the screen answers: a panel opening, the
// slides and the computer's pause and move.

import { test } from "node:test";
import assert from "node:assert/strict";

import { boardGeometry, playMove, untilPlayersTurn } from "./board.mjs";
import { kCountAnimationFrames, sleep } from "./phone.mjs";
import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-idle");
const kStillMs = 2000;

const framesAsked = (phone) => phone.evaluate("window.animationFramesAsked");

// Asleep with nothing due: the adverts' loads and retries, a few seconds after
// a screen opens, are the only timers that wake a still screen.
async function untilAsleep(phone, what) {
    await phone.until(async () => (await phone.debug("asleep()")) && (await phone.debug("nextFrameIn() === Infinity")), {
        what: `the loop asleep with nothing due on ${what}`,
        timeoutMs: 30000,
    });
}

// Asleep, and still so a while later: not one animation frame asked for, not
// one frame of the game run.
async function assertStill(phone, what) {
    await untilAsleep(phone, what);
    const asked = await framesAsked(phone);
    const frames = await phone.debug("frameStats().count");
    await sleep(kStillMs);
    assert.equal((await framesAsked(phone)) - asked, 0, `animation frames asked for on ${what}`);
    assert.equal((await phone.debug("frameStats().count")) - frames, 0, `frames run on ${what}`);
}

test("the loop sleeps on still screens and a tap wakes it for as long as the screen moves", async () => {
    await withSite({ logFolder: kLogs, scripts: [kCountAnimationFrames] }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await assertStill(phone, "the main menu");

        const asked = await framesAsked(phone);
        await phone.tapOn("PlayButton");
        await phone.until(() => phone.debug('centreOf("ExpertButton")'), { what: "the difficulty choice" });
        assert.ok((await framesAsked(phone)) > asked, "the tap asked for no animation frame");
        await assertStill(phone, "the difficulty choice");

        await phone.tapOn("ExpertButton");
        await phone.untilScene("GameScene");
        const board = await phone.until(() => boardGeometry(phone), { what: "the board" });
        await untilPlayersTurn(phone, board);
        await assertStill(phone, "the match waiting for the player");

        // The player's slide, the computer's pause, its search and its slide run
        // on animation frames, and the computer answers without another tap.
        const moved = await playMove(phone, board);
        assert.ok(moved, "the player could not move");
        await untilPlayersTurn(phone, board);
        await assertStill(phone, "the match after the computer's answer");
        assert.deepEqual(phone.problems, []);
    });
});
