// The sound switches, heard: the page's audio output is read as it is made
// (the loudest sample since the last look), so a switch that shows off while
// the sound plays on is caught. The music plays in the menus and its switch
// in the settings silences it and brings it back; in a match the music rests,
// and the pause panel's effects switch silences the moves.

import { test } from "node:test";
import assert from "node:assert/strict";

import { boardGeometry, playMove, untilPlayersTurn } from "./board.mjs";
import { reportFolder, withSite } from "./site.mjs";
import { sleep } from "./phone.mjs";

const kLogs = reportFolder("browser-tests-sound");
const kListenMs = 1000;
const kAudible = 0.01;

// Keeps window.soundPeak, the loudest sample SDL's audio node has put out.
const kListen = `(() => {
    const node = window.Module && Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
    if (!node) return false;
    if (node.listenedForTest) return true;
    const make = node.onaudioprocess;
    window.soundPeak = 0;
    node.onaudioprocess = (event) => {
        make(event);
        for (const sample of event.outputBuffer.getChannelData(0)) window.soundPeak = Math.max(window.soundPeak, Math.abs(sample));
    };
    node.listenedForTest = true;
    return true;
})()`;

async function listen(phone) {
    await phone.until(() => phone.evaluate(kListen), { what: "the page's sound to start" });
}

// The loudest sample while `during` runs (or for a second when it is absent).
async function peakWhile(phone, during = () => sleep(kListenMs)) {
    await phone.evaluate("window.soundPeak = 0");
    await during();
    return phone.evaluate("window.soundPeak");
}

// A switch's animation and the music's fade take a moment.
async function flip(phone, name) {
    await phone.tapOn(name);
    await sleep(kListenMs);
}

test("the music and effects switches silence what they name and bring it back", () =>
    withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await listen(phone);
        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        assert.ok((await peakWhile(phone)) > kAudible, "no music in the settings");
        await flip(phone, "MusicSwitch");
        assert.equal(await peakWhile(phone), 0, "the music plays on with its switch off");
        await flip(phone, "MusicSwitch");
        assert.ok((await peakWhile(phone)) > kAudible, "the music did not come back");

        await phone.tapOn("OKButton");
        await phone.untilScene("MainMenu");
        await phone.tapOn("PlayButton");
        await phone.tapOn("EasyButton");
        await phone.untilScene("GameScene");
        const board = await phone.until(() => boardGeometry(phone), { what: "the board's squares" });
        const aMove = async () => {
            await playMove(phone, board);
            await untilPlayersTurn(phone, board);
        };
        await untilPlayersTurn(phone, board);
        assert.ok((await peakWhile(phone, aMove)) > kAudible, "a move made no sound");
        await phone.tapOn("MenuButton");
        await flip(phone, "EffectsToggle");
        await phone.tapOn("ResumeButton");
        await untilPlayersTurn(phone, board);
        assert.equal(await peakWhile(phone, aMove), 0, "a move made sound with the effects off");
    }));
