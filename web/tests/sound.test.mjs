// The sound, heard: the page's audio output is read as it is made (the
// loudest sample since the last look), so a switch that shows off while the
// sound plays on is caught. Nothing sounds before the first touch nor while
// the page is hidden. The music plays in the menus and its switch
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

// Before the page's own scripts: every node connected to a context's output
// is also connected to a listening AnalyserNode, and window.soundPeak keeps
// the loudest sample the context has made since the last look (only samples
// made since then: a suspended context makes none). Script processors made
// are counted: one would run JavaScript on the page's thread for every block
// of sound, even on a still screen.
const kListen = `(() => {
    window.soundPeak = 0;
    window.scriptProcessorsMade = 0;
    const makeProcessor = BaseAudioContext.prototype.createScriptProcessor;
    BaseAudioContext.prototype.createScriptProcessor = function (...args) {
        ++window.scriptProcessorsMade;
        return makeProcessor.apply(this, args);
    };
    const connect = AudioNode.prototype.connect;
    const ears = new Map();
    const earOf = (context) => {
        if (ears.has(context)) return ears.get(context);
        const ear = { analyser: context.createAnalyser(), heardUntil: context.currentTime };
        ear.analyser.fftSize = 8192;
        const samples = new Float32Array(ear.analyser.fftSize);
        setInterval(() => {
            const now = context.currentTime;
            const fresh = Math.min(samples.length, Math.round((now - ear.heardUntil) * context.sampleRate));
            ear.heardUntil = now;
            if (fresh <= 0) return;
            ear.analyser.getFloatTimeDomainData(samples);
            for (let i = samples.length - fresh; i < samples.length; ++i)
                window.soundPeak = Math.max(window.soundPeak, Math.abs(samples[i]));
        }, 40);
        ears.set(context, ear);
        return ear;
    };
    AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode) connect.call(this, earOf(target.context).analyser);
        return connect.call(this, target, ...rest);
    };
    window.forgetSoundHeard = () => {
        window.soundPeak = 0;
        for (const [context, ear] of ears) ear.heardUntil = context.currentTime;
    };
})();`;

const soundState = (phone) => phone.evaluate("window.Module && Module.audioContext ? Module.audioContext.state : null");
const musicState = (phone) => phone.evaluate("window.Module && Module.musicContext ? Module.musicContext.state : null");

// The loudest sample while `during` runs (or for a second when it is absent).
async function peakWhile(phone, during = () => sleep(kListenMs)) {
    await phone.evaluate("window.forgetSoundHeard()");
    await during();
    return phone.evaluate("window.soundPeak");
}

// A switch's animation and the music's fade take a moment.
async function flip(phone, name) {
    await phone.tapOn(name);
    await sleep(kListenMs);
}

test("the sound starts with the first touch, stops while the page is hidden, and its switches silence what they name", () =>
    withSite({ logFolder: kLogs, scripts: [kListen] }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        assert.equal(await peakWhile(phone), 0, "sound before the first touch");
        await phone.tapOn("AcceptButton");
        await phone.until(async () => (await soundState(phone)) === "running", { what: "the sound to start with the first touch" });
        assert.ok((await peakWhile(phone)) > kAudible, "no music after the first touch");

        await phone.hide();
        try {
            await phone.until(async () => (await soundState(phone)) === "suspended", { what: "the sound to stop while hidden" });
            assert.equal(await peakWhile(phone), 0, "sound while the page is hidden");
        } finally {
            await phone.show();
        }
        await phone.until(async () => (await soundState(phone)) === "running", { what: "the sound to come back" });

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
        assert.equal(await phone.evaluate("window.scriptProcessorsMade"), 0, "sound made by JavaScript on the page's thread");
    }));

const untilResting = (phone, what) =>
    phone.until(async () => (await soundState(phone)) === "suspended" && (await phone.evaluate("Module.soundResting === true")), {
        what: `the sound to rest on ${what}`,
        timeoutMs: 10000,
    });

// A running context costs the browser's audio thread even in silence: on a
// screen where nothing plays it rests, and the next sound is heard all the same.
test("the sound rests while nothing plays, and the next sound wakes it and is heard", () =>
    withSite({ logFolder: kLogs, scripts: [kListen] }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.until(async () => (await soundState(phone)) === "running", { what: "the sound to start with the first touch" });
        // The music wakes the browser's audio thread once a long buffer, while
        // the effects' context, with its short buffers, rests under it.
        await untilResting(phone, "the main menu with its music");
        assert.equal(await musicState(phone), "running", "the music's context rested while the music played");
        assert.ok((await peakWhile(phone)) > kAudible, "no music while the effects rest");
        const latencies = await phone.evaluate("[Module.audioContext.baseLatency, Module.musicContext.baseLatency]");
        assert.ok(latencies[1] >= 0.1, `the music plays on short buffers (${latencies[1]} s)`);
        assert.ok(latencies[0] < 0.05, `the effects play on long buffers (${latencies[0]} s)`);

        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        assert.ok((await peakWhile(phone)) > kAudible, "no music in the settings");
        await flip(phone, "MusicSwitch");
        assert.equal(await peakWhile(phone), 0, "the music plays on with its switch off");
        await phone.tapOn("OKButton");
        await phone.untilScene("MainMenu");
        await untilResting(phone, "the main menu without music");
        await phone.until(async () => (await musicState(phone)) === "suspended", { what: "the music's context to rest without music" });
        assert.equal(await peakWhile(phone), 0, "sound on the main menu without music");

        await phone.tapOn("PlayButton");
        await phone.tapOn("EasyButton");
        await phone.untilScene("GameScene");
        const board = await phone.until(() => boardGeometry(phone), { what: "the board's squares" });
        await untilPlayersTurn(phone, board);
        await untilResting(phone, "the match waiting for the player");
        const aMove = async () => {
            await playMove(phone, board);
            await untilPlayersTurn(phone, board);
        };
        assert.ok((await peakWhile(phone, aMove)) > kAudible, "the move after a rest made no sound");
        await untilResting(phone, "the match waiting again");
    }));
