// A phone turned on its side in the middle of a match: the page's new shape
// reaches the game, which lays the match out again at once, the board at the full
// height of the screen and the player's bar and UNDO beside it, and the match goes
// on where it was.

import { test } from "node:test";
import assert from "node:assert/strict";

import { boardGeometry } from "./board.mjs";
import { kPhone } from "./phone.mjs";
import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-rotate");

// On its side the phone's notch and rounded corners stand at the left and right,
// its gesture bar along the bottom.
const kSidewaysSafeArea = { top: 0, bottom: 21, left: 47, right: 47 };

// The phone held the other way: its width and height swap.
async function turnOnItsSide(phone) {
    await phone.session.send("Emulation.setSafeAreaInsetsOverride", { insets: kSidewaysSafeArea });
    await phone.session.send("Emulation.setDeviceMetricsOverride", {
        width: kPhone.height,
        height: kPhone.width,
        deviceScaleFactor: kPhone.ratio,
        mobile: true,
        screenWidth: kPhone.height,
        screenHeight: kPhone.width,
        screenOrientation: { type: "landscapePrimary", angle: 90 },
    });
}

async function settledBoard(phone, what) {
    return phone.until(async () => {
        await phone.framesLater();
        return boardGeometry(phone);
    }, { what });
}

test("turned on its side, the match is laid out for the wide screen at once", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.tapOn("PlayButton");
        await phone.tapOn("EasyButton");
        await phone.untilScene("GameScene");
        const upright = await settledBoard(phone, "the board upright");

        await turnOnItsSide(phone);
        const turned = await phone.until(async () => {
            await phone.framesLater();
            const board = await boardGeometry(phone);
            return board && board.size !== upright.size ? board : null;
        }, { what: "the board laid out for the wide screen" });

        // Squares 1 and 29 stand in the top and bottom rows: seven rows apart.
        const boardHeight = ((turned.centres[28].y - turned.centres[0].y) / 7) * 8;
        const height = kPhone.width - kSidewaysSafeArea.top - kSidewaysSafeArea.bottom;
        assert.ok(boardHeight > 0.9 * height,
            `the board is ${boardHeight} CSS pixels high in a safe area ${height} high`);
        const rightEdge = Math.max(...turned.centres.map((c) => c.x)) + turned.size / 2;
        const undo = await phone.centreOf("UndoButton");
        assert.ok(undo.x > rightEdge && undo.x < kPhone.height - kSidewaysSafeArea.right &&
                  undo.y > 0 && undo.y < kPhone.width - kSidewaysSafeArea.bottom,
            `UNDO at ${JSON.stringify(undo)} is not beside the board, which ends at x ${rightEdge}`);
        assert.equal(await phone.scene(), "GameScene", "the match goes on");
        assert.deepEqual(phone.problems, []);
    });
});
