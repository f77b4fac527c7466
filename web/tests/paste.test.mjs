// REVIEW A GAME in the browser: the clipboard answers behind a promise, and only
// with the page's leave. With leave the copied game opens in the review, read
// from the board's pixels at its start and at its end; without it, with a
// picture copied, or on a page with no Clipboard API, the menu says it cannot
// read the clipboard and the log says why. Each in a fresh browser.

import { test } from "node:test";
import assert from "node:assert/strict";

import { boardGeometry, occupancy } from "./board.mjs";
import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-paste");

// Four quiet turns, no capture, so the position after each is a piece moved.
const kMoves = ["11-15", "23-19", "8-11", "22-17"];
const kGame = `[White "Ana"]\n[Black "Bruno"]\n\n1. ${kMoves[0]} ${kMoves[1]} 2. ${kMoves[2]} ${kMoves[3]} *\n`;

// The opening position as occupancy() reads it: Black on 1-12, White on 21-32.
const kStart = "b".repeat(12) + ".".repeat(8) + "w".repeat(12);

function after(position, moves) {
    const squares = [...position];
    for (const move of moves) {
        const [from, to] = move.split("-").map(Number);
        squares[to - 1] = squares[from - 1];
        squares[from - 1] = ".";
    }
    return squares.join("");
}

// The page's origin may read and write the clipboard, or may not.
async function setClipboardLeave(site, setting) {
    for (const name of ["clipboard-read", "clipboard-write"])
        await site.browser.send("Browser.setPermission", { permission: { name }, setting, origin: new URL(site.url).origin });
}

async function atMenu(site, phone) {
    await phone.goto(site.url);
    await phone.untilScene("MainMenu");
    await phone.tapOn("AcceptButton");
    await phone.untilGone("AcceptButton");
}

// The board as it stands once the game has drawn it still.
async function shownPosition(phone, board) {
    await phone.framesLater();
    return occupancy(await phone.picture(), board);
}

// A clipboard that answers late, as one behind the browser's own paste prompt
// does: the game has fallen asleep on its still menu by then. It counts the
// readings asked of it.
const kSlowClipboard = `(() => {
    const read = Clipboard.prototype.readText;
    window.clipboardReadings = 0;
    Clipboard.prototype.readText = function () {
        ++window.clipboardReadings;
        return read.call(this).then((text) => new Promise((answer) => setTimeout(() => answer(text), 1500)));
    };
})();`;

const kAnswers = [
    { what: "at once", scripts: [], slow: false },
    { what: "once the game sleeps, tapped twice", scripts: [kSlowClipboard], slow: true },
];

for (const answer of kAnswers) {
    test(`with the page's leave, the copied game opens in the review, start to end (answered ${answer.what})`, async () => {
        await withSite({ logFolder: kLogs, scripts: answer.scripts }, async (site, phone) => {
            await setClipboardLeave(site, "granted");
            await atMenu(site, phone);
            await phone.evaluate(`navigator.clipboard.writeText(${JSON.stringify(kGame)}).then(() => true)`);
            await phone.tapOn("ReviewAGameButton");
            if (answer.slow) {
                await phone.tapOn("ReviewAGameButton");
                await phone.until(async () => (await phone.debug("asleep()")) && (await phone.scene()) === "MainMenu", {
                    what: "the game to sleep while the clipboard has not answered",
                });
            }
            await phone.untilScene("GameScene");
            if (answer.slow) assert.equal(await phone.evaluate("window.clipboardReadings"), 1, "the second tap read the clipboard again");
            await phone.centreOf("ReviewCloseButton");
            const board = await phone.until(() => boardGeometry(phone), { what: "the board's squares" });
            assert.equal(await shownPosition(phone, board), kStart, "the review does not open at the game's start");
            await phone.tapOn("ReviewEndButton");
            assert.equal(await shownPosition(phone, board), after(kStart, kMoves), "the review's end is not the game's");
        });
    });
}

// A picture on the clipboard: a browser reads it as no text at all.
const kCopyPicture = `new Promise((copied) => {
    const canvas = document.createElement("canvas");
    canvas.width = canvas.height = 8;
    canvas.getContext("2d").fillRect(0, 0, 8, 8);
    canvas.toBlob((png) => navigator.clipboard.write([new ClipboardItem({ "image/png": png })]).then(() => copied(true)));
})`;

// Every way the page cannot read gives the player the same panel; the log says why.
const kRefusals = [
    { what: "leave refused", setting: "denied", scripts: [], why: "clipboard: it cannot be read: the browser refused" },
    {
        what: "a picture copied",
        setting: "granted",
        scripts: [],
        copy: kCopyPicture,
        why: "clipboard: it cannot be read: the clipboard holds no text",
    },
    {
        what: "no Clipboard API",
        setting: "granted",
        scripts: ['Object.defineProperty(Navigator.prototype, "clipboard", { get: () => undefined });'],
        why: "clipboard: this page has no way to read it",
    },
];

for (const refusal of kRefusals) {
    test(`${refusal.what}: the menu says it cannot read the clipboard, and the log says why`, async () => {
        await withSite({ logFolder: kLogs, scripts: refusal.scripts }, async (site, phone) => {
            await setClipboardLeave(site, refusal.setting);
            await atMenu(site, phone);
            if (refusal.copy) await phone.evaluate(refusal.copy);
            await phone.tapOn("ReviewAGameButton");
            await phone.centreOf("PasteProblem");
            assert.equal(await phone.scene(), "MainMenu");
            const lines = phone.consoleLines;
            assert.ok(lines.some((line) => line.includes(refusal.why)), `no log line "${refusal.why}" in:\n${lines.join("\n")}`);
            assert.ok(lines.some((line) => line.includes("the clipboard cannot be read here")),
                "the panel does not give the clipboard's refusal as its reason");
        });
    });
}
