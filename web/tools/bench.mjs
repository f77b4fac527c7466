// The browser build's figures, each beside the desktop's from the same run:
//
//   node web/tools/bench.mjs [--native BUILD] [--baseline DIR]
//       (BUILD: the desktop build, default build; DIR: an earlier build to compare
//       with, holding its site in site/ and its desktop game as checkers)
//
// - a first visit on a slow phone (Chromium's CPU throttled 4 times, Lighthouse's
//   slow 4G): the first paint of anything, the game's first frame and the
//   consent panel, and the bytes of the page, the script and the module, gzip and
//   Brotli, for this site and the baseline's;
// - first load: every byte the server sent on a first visit, the service
//   worker's own fetches included, compressed as a web host sends them (our
//   server gzips like one);
// - time from navigation to the first frame drawn and to the main menu (which
//   waits the loader's second), on a first visit and on a visit served by the
//   service worker;
// - the idle main menu: the CPU of the whole browser over a few seconds, and the
//   engine's own frame time;
// - the page's memory: the renderer's resident memory and the JavaScript heap;
// - memory before and after: with --baseline DIR (a folder holding an earlier
//   build's site/ and desktop game, checkers), the page's renderer and the GPU
//   process beside the same browser on a blank page at the phone's pixel ratio,
//   the WebAssembly memory and the JavaScript heap, each site in a browser of
//   its own, composited in software and again on the (SwiftShader) GPU as a
//   phone composites, and the desktop game's resident memory idle on its menu,
//   each build's game in turn;
// - the worst frame of a match at the highest level, the search in WebAssembly;
// - the computer's search alone against the literal transcription, in WebAssembly on a
//   page of its own (web/bench/search_timing.cpp, the desktop benchmark's suite);
// - still screens (the main menu, a match waiting for the player's move), this
//   build's site and the baseline's one after the other in
//   fresh browsers, each beside the same browser on an empty page: the page's
//   animation frames a second, its main thread's busy share (DevTools'
//   TaskDuration) and its renderer's CPU and wake-ups; the time this site's resting sound
//   takes to wake; and the desktop game's main thread
//   wake-ups a second on its menu in a real X server (Xvfb), this build's and
//   the baseline's.
//
// The desktop figures come from the native benchmark's report of the same
// `make bench` (build/bench.json) and from the desktop game idle on its menu in
// an offscreen window, measured here the same way as the browser.
//
// Prints a table and writes build-web/bench-web.json.

import { execFileSync, spawn } from "node:child_process";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { gzipSync } from "node:zlib";

import { MatchOver, boardGeometry, playMove, untilPlayersTurn } from "../tests/board.mjs";
import { chromiumVersion } from "../tests/chromium.mjs";
import { kCountAnimationFrames, sleep } from "../tests/phone.mjs";
import { kCheckout, kReports, kSite, openSite, reportFolder } from "../tests/site.mjs";
import { brotli } from "./precompress.mjs";

const kIdleSeconds = 5;
const kMatchMoveLimit = 40;
const kMegabyte = 1024 * 1024;
const kClockTicks = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim());

// --- Processes -----------------------------------------------------------------------

function processTable() {
    const table = [];
    for (const entry of readdirSync("/proc")) {
        if (!/^\d+$/.test(entry)) continue;
        try {
            const stat = readFileSync(`/proc/${entry}/stat`, "latin1");
            // The name in parentheses may hold spaces; the fields after it are plain.
            const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            const cmdline = readFileSync(`/proc/${entry}/cmdline`, "latin1");
            table.push({ pid: Number(entry), ppid: Number(fields[1]), cpuTicks: Number(fields[11]) + Number(fields[12]), cmdline });
        } catch {
            // The process ended while the table was read.
        }
    }
    return table;
}

function processTree(root) {
    const table = processTable();
    const tree = new Set([root]);
    for (let grown = true; grown; ) {
        grown = false;
        for (const p of table) {
            if (!tree.has(p.pid) && tree.has(p.ppid)) {
                tree.add(p.pid);
                grown = true;
            }
        }
    }
    return table.filter((p) => tree.has(p.pid));
}

function cpuSeconds(processes) {
    return processes.reduce((sum, p) => sum + p.cpuTicks, 0) / kClockTicks;
}

function residentMegabytes(pid) {
    try {
        const line = readFileSync(`/proc/${pid}/status`, "latin1").match(/^VmRSS:\s+(\d+)/m);
        return line ? Number(line[1]) / 1024 : 0;
    } catch {
        return 0;
    }
}

// The share of one core that a process tree used over `seconds`.
async function coreShare(rootPid, seconds) {
    const before = cpuSeconds(processTree(rootPid));
    const started = Date.now();
    await sleep(seconds * 1000);
    const after = cpuSeconds(processTree(rootPid));
    return (after - before) / ((Date.now() - started) / 1000);
}

// --- The browser ---------------------------------------------------------------------

// The moment (performance.now() of the page) at which the main menu was first
// seen, checked every animation frame in the page itself.
function mainMenuTime(phone) {
    return phone.evaluate(`new Promise((resolve) => {
        const look = () => window.checkersDebug && window.checkersDebug.scene() === "MainMenu"
            ? resolve(performance.now()) : requestAnimationFrame(look);
        look();
    })`);
}

async function visitTimes(phone, load) {
    await load();
    const menuMs = await mainMenuTime(phone);
    const firstFrameMs = await phone.debug("firstFrameMs()");
    return { firstFrameMs, menuMs };
}

function residentByProcess(rootPid) {
    return new Map(processTree(rootPid).map((p) => [p.pid, { rss: residentMegabytes(p.pid), renderer: p.cmdline.includes("--type=renderer") }]));
}

// The page's memory: what the browser holds beyond the same browser showing an
// empty page, and the resident size of the page's own renderer (the one that
// grew: the others draw the empty tab and the browser's own pages).
function pageMemory(blank, now) {
    let grownRenderer = null;
    let total = 0;
    for (const [pid, p] of now) {
        const growth = p.rss - (blank.get(pid)?.rss ?? 0);
        total += growth;
        if (p.renderer && (!grownRenderer || growth > grownRenderer.growth)) grownRenderer = { rss: p.rss, growth };
    }
    return { rendererRssMB: grownRenderer?.rss ?? null, browserGrowthMB: total };
}

async function idleMenu(site, blank) {
    const { phone, browser } = site;
    await phone.untilScene("MainMenu");
    if (await phone.debug('centreOf("AcceptButton")')) await phone.tapOn("AcceptButton");
    await sleep(1500);
    await phone.debug("resetFrameStats()");
    const cpu = await coreShare(browser.pid, kIdleSeconds);
    const frames = await phone.debug("frameStats()");
    const { metrics } = await phone.session.send("Performance.getMetrics");
    const heap = metrics.find((m) => m.name === "JSHeapUsedSize")?.value ?? 0;
    const wasmMemory = await phone.evaluate("window.Module && Module.HEAPU8 ? Module.HEAPU8.length : null");
    return {
        cpuCoreShare: cpu,
        blankPageCpuCoreShare: blank.cpu,
        engineFrameMeanMs: frames?.meanMs ?? null,
        ...pageMemory(blank.memory, residentByProcess(browser.pid)),
        jsHeapMB: heap / kMegabyte,
        wasmMemoryMB: wasmMemory === null ? null : wasmMemory / kMegabyte,
    };
}

// The engine's frames since the last look, and a fresh count from here: read
// and reset in one call, so no frame falls between the two.
function takeFrames(phone) {
    return phone.evaluate(`(() => {
        const d = window.checkersDebug;
        const stats = d.frameStats();
        d.resetFrameStats();
        return stats;
    })()`);
}

// Frames of a match, summed over the looks at them.
class MatchFrames {
    count = 0;
    totalMs = 0;
    worstMs = 0;
    computerWorstMs = 0;

    add(stats, { computersTurn }) {
        this.count += stats.count;
        this.totalMs += stats.meanMs * stats.count;
        this.worstMs = Math.max(this.worstMs, stats.worstMs);
        if (computersTurn) this.computerWorstMs = Math.max(this.computerWorstMs, stats.worstMs);
    }
}

// Plays the highest level until the match ends or the move limit; the engine's
// worst frame over the whole match, and over the computer's turns alone (from
// the player's move to the next turn: the search, and the slides of both moves).
async function expertMatch(phone) {
    await phone.tapOn("PlayButton");
    await phone.tapOn("ExpertButton");
    await phone.untilScene("GameScene");
    const board = await phone.until(() => boardGeometry(phone), { what: "the board" });
    await takeFrames(phone);
    const frames = new MatchFrames();
    let moves = 0;
    try {
        for (; moves < kMatchMoveLimit; ++moves) {
            await playMove(phone, board);
            frames.add(await takeFrames(phone), { computersTurn: false });
            try {
                await untilPlayersTurn(phone, board);
            } finally {
                frames.add(await takeFrames(phone), { computersTurn: true });
            }
        }
    } catch (error) {
        if (!(error instanceof MatchOver)) throw error;
    }
    return {
        playerMoves: moves,
        frames: frames.count,
        worstFrameMs: frames.worstMs,
        worstComputerTurnFrameMs: frames.computerWorstMs,
        meanFrameMs: frames.count > 0 ? frames.totalMs / frames.count : null,
    };
}

async function browserFigures() {
    const site = await openSite({ logFolder: reportFolder("bench-web") });
    try {
        const { phone } = site;
        await phone.session.send("Performance.enable");
        await sleep(1000);
        const blank = { cpu: await coreShare(site.browser.pid, 3), memory: residentByProcess(site.browser.pid) };
        site.server.traffic.reset();
        const first = await visitTimes(phone, () => phone.goto(site.url));
        // The service worker fetches its files while it installs; they count too.
        await phone.evaluate("navigator.serviceWorker.ready.then(() => true)");
        await sleep(1000);
        const fetched = new Map(site.server.traffic.byPath);
        const repeat = await visitTimes(phone, () => phone.reload());
        const idle = await idleMenu(site, blank);
        const match = await expertMatch(phone);
        return {
            firstLoad: {
                bytesByPath: Object.fromEntries(fetched),
                wireBytes: [...fetched.values()].reduce((a, b) => a + b, 0),
            },
            firstVisit: first,
            repeatVisit: repeat,
            idle,
            match,
            problems: phone.problems,
        };
    } finally {
        await site.close();
    }
}

// The processes of a browser by kind, each with its resident size.
function residentByKind(rootPid) {
    return processTree(rootPid).map((p) => ({
        pid: p.pid,
        kind: p.cmdline.match(/--type=([a-z-]+)/)?.[1] ?? "browser",
        rss: residentMegabytes(p.pid),
    }));
}

// The idle main menu's memory beside the same browser on a blank page (the
// phone's page before it loads the site, at the phone's pixel ratio), in a
// browser of its own: the page's renderer (the one that grew) and the GPU
// process, the game's WebAssembly memory and the JavaScript heap.
async function memoryBesideBlankPage(root, compositing) {
    const site = await openSite({ logFolder: reportFolder("bench-web-memory"), root, compositing });
    try {
        const { phone, browser } = site;
        await sleep(2000);
        const blank = residentByKind(browser.pid);
        await phone.goto(site.url);
        await phone.untilScene("MainMenu", 60000);
        if (await phone.debug('centreOf("AcceptButton")')) await phone.tapOn("AcceptButton");
        await sleep(kIdleSeconds * 1000);
        const now = residentByKind(browser.pid);
        const blankOf = (p) => blank.find((q) => q.pid === p.pid)?.rss ?? 0;
        const grownMost = (kind) =>
            now.filter((p) => p.kind === kind).reduce((most, p) => (!most || p.rss - blankOf(p) > most.rss - blankOf(most) ? p : most), null);
        const renderer = grownMost("renderer");
        const gpu = grownMost("gpu-process");
        await phone.session.send("Performance.enable");
        const { metrics } = await phone.session.send("Performance.getMetrics");
        const wasm = await phone.evaluate("window.Module && Module.HEAPU8 ? Module.HEAPU8.length : null");
        return {
            rendererMB: renderer?.rss ?? null,
            blankRendererMB: renderer ? blankOf(renderer) : null,
            rendererAboveBlankMB: renderer ? renderer.rss - blankOf(renderer) : null,
            gpuProcessMB: gpu?.rss ?? null,
            blankGpuProcessMB: gpu ? blankOf(gpu) : null,
            gpuProcessAboveBlankMB: gpu ? gpu.rss - blankOf(gpu) : null,
            wasmMemoryMB: wasm === null ? null : wasm / kMegabyte,
            jsHeapMB: (metrics.find((m) => m.name === "JSHeapUsedSize")?.value ?? 0) / kMegabyte,
            problems: phone.problems,
        };
    } finally {
        await site.close();
    }
}

// The search timing's page: the program runs as the page loads and prints one line of
// JSON, kept where the harness reads it.
const kSearchTimingPage = `<!doctype html>
<meta charset="utf-8">
<title>search timing</title>
<link rel="icon" href="data:,">
<script>var Module = { print: (line) => { window.searchTiming = line; } };</script>
<script src="checkers-search-timing.js"></script>
`;

async function searchInWebAssembly() {
    const built = join(kReports, "cmake", "web");
    const page = mkdtempSync(join(tmpdir(), "checkers-search-timing-"));
    try {
        for (const file of ["checkers-search-timing.js", "checkers-search-timing.wasm"]) copyFileSync(join(built, file), join(page, file));
        writeFileSync(join(page, "index.html"), kSearchTimingPage);
        const site = await openSite({ logFolder: reportFolder("bench-web-search"), root: page });
        try {
            await site.phone.goto(site.url);
            const line = await site.phone.until(() => site.phone.evaluate("window.searchTiming ?? null"), {
                what: "the search timing",
                timeoutMs: 120000,
            });
            if (site.phone.problems.length > 0) throw new Error(`the search timing page reported problems:\n${site.phone.problems.join("\n")}`);
            return JSON.parse(line).depths;
        } finally {
            await site.close();
        }
    } finally {
        rmSync(page, { recursive: true, force: true });
    }
}

// --- A first visit on a slow phone --------------------------------------------------

const kSlowPhone = {
    cpuSlowdown: 4,
    // Lighthouse's slow 4G.
    network: { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};
const kFirstLoadFiles = ["index.html", "checkers.js", "checkers.wasm"];

// The moment (performance.now() of the page) an object of the game's was first shown.
function shownTime(phone, name) {
    return phone.evaluate(`new Promise((resolve) => {
        const look = () => window.checkersDebug && window.checkersDebug.centreOf(${JSON.stringify(name)})
            ? resolve(performance.now()) : requestAnimationFrame(look);
        look();
    })`);
}

// What the page, the script and the module weigh, compressed as hosts send them.
function firstLoadBytes(root) {
    const sizes = { gzip: 0, br: 0 };
    for (const name of kFirstLoadFiles) {
        const bytes = readFileSync(join(root, name));
        sizes.gzip += gzipSync(bytes).length;
        sizes.br += brotli(bytes).length;
    }
    return sizes;
}

async function slowPhoneFirstVisit(root) {
    const site = await openSite({ logFolder: reportFolder("bench-web-slow-phone"), root });
    try {
        const { phone } = site;
        await phone.session.send("Emulation.setCPUThrottlingRate", { rate: kSlowPhone.cpuSlowdown });
        await phone.session.send("Network.emulateNetworkConditions", kSlowPhone.network);
        site.server.traffic.reset();
        await phone.goto(site.url);
        const consentMs = await shownTime(phone, "AcceptButton");
        const firstFrameMs = await phone.debug("firstFrameMs()");
        const firstPaintMs = await phone.evaluate(
            `(performance.getEntriesByName("first-contentful-paint")[0] ?? { startTime: null }).startTime`);
        const sent = site.server.traffic.byPath;
        const wireBytes = ["/", "/checkers.js", "/checkers.wasm"].reduce((sum, path) => sum + (sent.get(path) ?? 0), 0);
        return { firstPaintMs, firstFrameMs, consentMs, wireBytes, ...firstLoadBytes(root), problems: phone.problems };
    } finally {
        await site.close();
    }
}

// --- Still screens -----------------------------------------------------------------

const kStillSeconds = 5;
// The adverts' first loads and their retries wake a screen now and then for some
// seconds after it opens; the figures are those of the screen left standing.
const kSettleSeconds = 10;

async function taskSeconds(phone) {
    const { metrics } = await phone.session.send("Performance.getMetrics");
    return metrics.find((m) => m.name === "TaskDuration")?.value ?? 0;
}

// A count of each renderer of the browser (`count` of its process-table entry), by pid.
const rendererCounts = (browserPid, count) =>
    new Map(processTree(browserPid).filter((p) => p.cmdline.includes("--type=renderer")).map((p) => [p.pid, count(p)]));
const rendererTicks = (browserPid) => rendererCounts(browserPid, (p) => p.cpuTicks);

// The times every thread of a process has gone to sleep of its own accord: each
// is a wake-up of a core, what a phone's battery pays for beyond the work.
function processSleeps(pid) {
    let sleeps = 0;
    try {
        for (const thread of readdirSync(`/proc/${pid}/task`)) {
            try {
                const status = readFileSync(`/proc/${pid}/task/${thread}/status`, "latin1");
                sleeps += Number(status.match(/^voluntary_ctxt_switches:\s+(\d+)/m)?.[1] ?? 0);
            } catch {
                // The thread ended while it was read.
            }
        }
    } catch {
        // The process ended.
    }
    return sleeps;
}

const rendererSleeps = (browserPid) => rendererCounts(browserPid, (p) => processSleeps(p.pid));

// The most any one process grew a count by, from `before` to `after` (maps of pid to count).
function mostGrown(before, after) {
    let most = 0;
    for (const [pid, now] of after) most = Math.max(most, now - (before.get(pid) ?? 0));
    return most;
}

// Over kStillSeconds: the page's animation frames a second, the share of the time
// its main thread was busy, and the CPU and the wake-ups of the renderer that
// used the most.
async function stillFigures(site) {
    const { phone, browser } = site;
    const framesAsked = () => phone.evaluate("window.animationFramesAsked ?? 0");
    const frames = await framesAsked();
    const task = await taskSeconds(phone);
    const ticks = rendererTicks(browser.pid);
    const sleeps = rendererSleeps(browser.pid);
    const started = Date.now();
    await sleep(kStillSeconds * 1000);
    const seconds = (Date.now() - started) / 1000;
    const renderer = mostGrown(ticks, rendererTicks(browser.pid));
    const rendererWakeUps = mostGrown(sleeps, rendererSleeps(browser.pid));
    return {
        animationFramesPerSecond: ((await framesAsked()) - frames) / seconds,
        mainThreadBusyShare: ((await taskSeconds(phone)) - task) / seconds,
        rendererCoreShare: renderer / kClockTicks / seconds,
        rendererWakeUpsPerSecond: rendererWakeUps / seconds,
    };
}

// On a still screen the page's sound rests; the first sound after that waits
// for it to wake. From the wake (the touch's first contact, or the sound
// itself) to the context's time moving again, a few times over: the median and
// the worst, in ms. Null for a site whose sound never rests.
const kSoundWakes = 5;
async function soundWakeMs(phone) {
    if (!(await phone.evaluate("typeof Module.soundWake === 'function'"))) return null;
    const times = [];
    for (let i = 0; i < kSoundWakes; ++i) {
        await phone.until(() => phone.evaluate("Module.soundResting === true"), { what: "the sound to rest", timeoutMs: 15000 });
        times.push(await phone.evaluate(`new Promise((resolve) => {
            const context = Module.audioContext;
            const started = performance.now();
            const from = context.currentTime;
            Module.soundWake();
            const look = () => (context.currentTime > from ? resolve(performance.now() - started) : setTimeout(look, 1));
            look();
        })`));
    }
    times.sort((a, b) => a - b);
    return { medianMs: times[Math.floor(times.length / 2)], worstMs: times[times.length - 1] };
}

// One site's still screens, in a browser of its own, after the same browser on
// an empty page.
async function stillScreensOf(root, label) {
    const site = await openSite({ logFolder: reportFolder(`bench-web-still-${label}`), root, scripts: [kCountAnimationFrames] });
    try {
        const { phone } = site;
        await phone.session.send("Performance.enable");
        await phone.goto("about:blank");
        await sleep(1000);
        const blank = await stillFigures(site);
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        if (await phone.debug('centreOf("AcceptButton")')) await phone.tapOn("AcceptButton");
        await sleep(kSettleSeconds * 1000);
        const menu = await stillFigures(site);
        await phone.tapOn("PlayButton");
        await phone.tapOn("ExpertButton");
        await phone.untilScene("GameScene");
        await untilPlayersTurn(phone, await phone.until(() => boardGeometry(phone), { what: "the board" }));
        await sleep(kSettleSeconds * 1000);
        const match = await stillFigures(site);
        return { blank, menu, match, soundWake: await soundWakeMs(phone) };
    } finally {
        await site.close();
    }
}

function slowPhoneTable(ours, baseline) {
    const kB = (v) => (v === undefined ? "-" : fixed(v / 1000, 0));
    const rows = [
        ["first paint (ms)", fixed(ours.firstPaintMs, 0), fixed(baseline?.firstPaintMs, 0), "<= 1500"],
        ["the game's first frame (ms)", fixed(ours.firstFrameMs, 0), fixed(baseline?.firstFrameMs, 0), "<= 5000"],
        ["the consent panel (ms)", fixed(ours.consentMs, 0), fixed(baseline?.consentMs, 0), ""],
        ["page, script and module, gzip (kB)", kB(ours.gzip), kB(baseline?.gzip), "<= 800"],
        ["page, script and module, Brotli (kB)", kB(ours.br), kB(baseline?.br), ""],
        ["  as served to Chromium (kB)", kB(ours.wireBytes), kB(baseline?.wireBytes), ""],
    ];
    const head = ["first visit, CPU 4x slower, slow 4G", "this site", "baseline", "target"];
    const widths = [0, 1, 2, 3].map((i) => Math.max(...[head, ...rows].map((r) => r[i].length)));
    const line = (r) => r.map((cell, i) => (i === 0 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join("  ");
    return [line(head), ...rows.map(line)].join("\n");
}

async function stillScreens(baseline) {
    const figures = { site: await stillScreensOf(kSite, "site") };
    if (baseline) figures.baseline = await stillScreensOf(baseline, "baseline");
    return figures;
}

// A real X server for the desktop game's wake-ups: on the offscreen driver SDL
// polls for events every millisecond while the game waits, as no desktop does.
async function withXServer(body) {
    if (!existsSync("/usr/bin/Xvfb")) return null;
    const display = `:${90 + (process.pid % 500)}`;
    const server = spawn("/usr/bin/Xvfb", [display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], { stdio: "ignore" });
    try {
        await sleep(1500);
        return server.exitCode === null ? await body(display) : null;
    } finally {
        server.kill("SIGTERM");
        await new Promise((done) => (server.exitCode !== null ? done() : server.once("exit", done)));
    }
}

function threadSwitches(pid) {
    try {
        const status = readFileSync(`/proc/${pid}/task/${pid}/status`, "latin1");
        const count = (key) => Number(status.match(new RegExp(`^${key}:\\s+(\\d+)`, "m"))?.[1] ?? 0);
        return count("voluntary_ctxt_switches") + count("nonvoluntary_ctxt_switches");
    } catch {
        return null;
    }
}

// The game's main thread wake-ups a second, idle on its menu in the X server.
async function desktopWakeUps(game, display) {
    const video = { DISPLAY: display, SDL_VIDEODRIVER: "x11" };
    return withIdleGame(game, video, kSettleSeconds, async (pid, running) => {
        const before = threadSwitches(pid);
        const started = Date.now();
        await sleep(kStillSeconds * 1000);
        const after = threadSwitches(pid);
        if (!running() || before === null || after === null) return null;
        return (after - before) / ((Date.now() - started) / 1000);
    });
}

function desktopStill(build, baselineGame) {
    return withXServer(async (display) => ({
        build: await desktopWakeUps(join(build, "app/checkers"), display),
        baseline: baselineGame ? await desktopWakeUps(baselineGame, display) : null,
    }));
}

function stillRows(still, desktop, native) {
    const percent = (v) => (v === undefined ? "-" : fixed(v * 100, 2));
    const rows = [];
    for (const [key, name] of [["site", "this build"], ["baseline", "the baseline"]]) {
        const s = still[key];
        if (!s) continue;
        for (const [screen, words] of [["menu", "main menu"], ["match", "match waiting for the player"]]) {
            rows.push([`still ${words}, ${name}: animation frames a second`, fixed(s[screen].animationFramesPerSecond, 1), "-", key === "site" ? "0" : ""]);
            rows.push(["  main thread busy (% of the time)", percent(s[screen].mainThreadBusyShare), "-", key === "site" ? "<= 0.1" : ""]);
            rows.push(["  the page's renderer (% of a core)", percent(s[screen].rendererCoreShare), "-", key === "site" ? `<= ${percent(2 * s.blank.rendererCoreShare)}` : ""]);
            rows.push(["  the page's renderer, wake-ups a second", fixed(s[screen].rendererWakeUpsPerSecond, 1), "-", ""]);
        }
        if (s.soundWake)
            rows.push(["  the sound's wake after a rest, to its time moving (ms, median / worst)", `${fixed(s.soundWake.medianMs)} / ${fixed(s.soundWake.worstMs)}`, "-", ""]);
        rows.push([`  empty page in that browser: frames a second / busy % / renderer % / wake-ups a second`, `${fixed(s.blank.animationFramesPerSecond, 1)} / ${percent(s.blank.mainThreadBusyShare)} / ${percent(s.blank.rendererCoreShare)} / ${fixed(s.blank.rendererWakeUpsPerSecond, 1)}`, "-", ""]);
    }
    rows.push(["desktop main menu, main thread wake-ups a second (X server), this build", "-", fixed(desktop?.build, 1), "<= 1"]);
    rows.push(["  the baseline", "-", fixed(desktop?.baseline, 1), ""]);
    rows.push(["desktop loop passes a second, offscreen: main menu / match waiting", "-", `${fixed(native.idleMenuLoopWakes, 2)} / ${fixed(native.idleMatchLoopWakes, 2)}`, "<= 1"]);
    return rows;
}

// --- The desktop ---------------------------------------------------------------------

function nativeReport(build) {
    const file = join(build, "bench.json");
    if (!existsSync(file)) return {};
    const runs = JSON.parse(readFileSync(file, "utf8")).benchmarks ?? [];
    const named = (name) => runs.find((b) => b.name.startsWith(name)) ?? {};
    const search = [];
    for (let depth = 0; depth < 6; ++depth) {
        const run = named(`BM_RootSearch/depth:${depth}/`);
        if (run.prod_mean_us === undefined) continue;
        search.push({
            depth,
            prod_mean_us: run.prod_mean_us,
            prod_alone_mean_us: run.prod_alone_mean_us,
            prod_worst_us: run.prod_worst_us,
            speedup: run.speedup,
            speedup_alone: run.speedup_alone,
        });
    }
    return {
        search,
        worstSearchFrameMs: named("BM_MatchFramesAtTheHighestLevel").worst_search_ms ?? null,
        worstComputerTurnFrameMs: named("BM_MatchFramesAtTheHighestLevel").worst_computer_turn_ms ?? null,
        idleRssMB: named("BM_IdleMainMenuResidentMemory").rss_MB ?? null,
        idleMenuLoopWakes: named("BM_IdleMainMenuWakeUps").loop_wakes_per_s ?? null,
        idleMatchLoopWakes: named("BM_IdleMatchWakeUps").loop_wakes_per_s ?? null,
    };
}

// A desktop game (when that build has one) started on a data folder of its own
// and left on its menu for `settleSeconds`; then `measure(pid, running)` reads it
// and the game is ended.
async function withIdleGame(game, video, settleSeconds, measure) {
    if (!existsSync(game)) return null;
    const data = mkdtempSync(join(tmpdir(), "checkers-bench-data-"));
    const child = spawn(game, ["--data-dir", data], {
        stdio: "ignore",
        env: { ...process.env, ...video, SDL_AUDIODRIVER: "dummy" },
    });
    try {
        await sleep(settleSeconds * 1000);
        return child.exitCode === null ? await measure(child.pid, () => child.exitCode === null) : null;
    } finally {
        child.kill("SIGTERM");
        await new Promise((done) => (child.exitCode !== null ? done() : child.once("exit", done)));
        rmSync(data, { recursive: true, force: true });
    }
}

const kOffscreen = { SDL_VIDEODRIVER: "offscreen" };

// The desktop game idle on its menu in an offscreen window, measured as the browser is.
function nativeIdleCpu(build) {
    return withIdleGame(join(build, "app/checkers"), kOffscreen, 3, (pid) => coreShare(pid, kIdleSeconds));
}

// The resident memory of a desktop game idle on its menu in an offscreen window.
function nativeIdleMemory(game) {
    return withIdleGame(game, kOffscreen, 3 + kIdleSeconds, (pid) => residentMegabytes(pid));
}

// Each build's figures, the earlier one's first, one after the other.
async function memoryFigures(build, baseline) {
    const builds = [...(baseline ? [{ name: "baseline", site: join(baseline, "site"), game: join(baseline, "checkers") }] : []),
        { name: "this build", site: kSite, game: join(build, "app/checkers") }];
    const figures = [];
    for (const b of builds) {
        const page = await memoryBesideBlankPage(b.site, "software");
        const composited = await memoryBesideBlankPage(b.site, "gpu");
        figures.push({ name: b.name, page, composited, desktopIdleRssMB: await nativeIdleMemory(b.game) });
    }
    return figures;
}

function memoryTable(figures) {
    const row = (label, pick, target = "") => [label, ...figures.map((f) => fixed(pick(f))), target];
    const rows = [
        row("the page's renderer above a blank page's (MB resident)", (f) => f.page.rendererAboveBlankMB, "<= 60"),
        row("  the page's renderer (MB resident)", (f) => f.page.rendererMB),
        row("  the same renderer on the blank page (MB resident)", (f) => f.page.blankRendererMB),
        row("the GPU process above a blank page's (MB resident)", (f) => f.page.gpuProcessAboveBlankMB),
        row("  the GPU process (MB resident)", (f) => f.page.gpuProcessMB),
        row("composited on the GPU, as a phone does: the renderer above a blank page's (MB)", (f) => f.composited.rendererAboveBlankMB, "<= 60"),
        row("  the GPU process above a blank page's (MB resident)", (f) => f.composited.gpuProcessAboveBlankMB),
        row("the game's WebAssembly memory (MB)", (f) => f.page.wasmMemoryMB),
        row("the page's JavaScript heap in use (MB)", (f) => f.page.jsHeapMB),
        row("desktop game idle on its menu (MB resident)", (f) => f.desktopIdleRssMB, "<= 30"),
    ];
    const head = ["memory, idle main menu, pixel ratio 3", ...figures.map((f) => f.name), "target"];
    const widths = head.map((_, i) => Math.max(...[head, ...rows].map((r) => r[i].length)));
    const line = (r) => r.map((cell, i) => (i === 0 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join("  ");
    return [line(head), ...rows.map(line)].join("\n");
}

// --- Report --------------------------------------------------------------------------

const fixed = (v, digits = 1) => (v === null || v === undefined ? "-" : Number(v).toFixed(digits));

// Per depth from 3 (the depths the game searches deepest): the mean search and its ratio
// to the transcription. The browser's clock is too coarse for a reading per position, so
// its figures are those of each search alone, its worst position the mean of searches of
// it back to back (see web/bench/search_timing.cpp); the desktop's worst is the best of
// its interleaved repetitions.
function searchRows(web, native = []) {
    const rows = [];
    for (const depth of [3, 4, 5]) {
        const w = web.find((d) => d.depth === depth) ?? {};
        const n = native.find((d) => d.depth === depth) ?? {};
        rows.push([`search at depth ${depth}, each search alone, mean (us)`, fixed(w.prod_alone_mean_us, 2), fixed(n.prod_alone_mean_us, 2), ""]);
        rows.push(["  times the transcription's speed, interleaved / alone", `- / ${fixed(w.speedup_alone)}`, `${fixed(n.speedup)} / ${fixed(n.speedup_alone)}`, ">= 15"]);
    }
    const w5 = web.find((d) => d.depth === 5) ?? {};
    const n5 = native.find((d) => d.depth === 5) ?? {};
    rows.push(["  worst position at depth 5 (us)", fixed(w5.prod_worst_us, 1), fixed(n5.prod_worst_us, 1), "<= 200"]);
    return rows;
}

function table(web, native, still, desktop) {
    const rows = [
        ["first load, gzip as served (MB)", fixed(web.firstLoad.wireBytes / kMegabyte, 2), "-", "<= 3"],
        ["navigation to first frame, first visit (ms)", fixed(web.firstVisit.firstFrameMs, 0), "-", "<= 1000"],
        ["navigation to main menu, first visit (ms)", fixed(web.firstVisit.menuMs, 0), "-", ""],
        ["navigation to first frame, from the service worker (ms)", fixed(web.repeatVisit.firstFrameMs, 0), "-", "<= 1000"],
        ["navigation to main menu, from the service worker (ms)", fixed(web.repeatVisit.menuMs, 0), "-", ""],
        ["worst frame of the computer's turns at the highest level (ms)", fixed(web.match.worstComputerTurnFrameMs, 2), fixed(native.worstComputerTurnFrameMs, 2), ""],
        ["  worst frame in which it searched (ms)", "-", fixed(native.worstSearchFrameMs, 2), ""],
        ["  worst frame of the whole match (ms)", fixed(web.match.worstFrameMs, 2), "-", ""],
        ["  mean frame of the whole match (ms)", fixed(web.match.meanFrameMs, 2), "-", ""],
        ["  (browser: the frame with its drawing; desktop: the engine's step, headless)", "", "", ""],
        ...searchRows(web.search, native.search),
        ["idle main menu, CPU of the browser or game (% of a core)", fixed(web.idle.cpuCoreShare * 100), fixed(native.idleCpuCoreShare * 100), ""],
        ["  the same browser on an empty page (% of a core)", fixed(web.idle.blankPageCpuCoreShare * 100), "-", ""],
        ["idle main menu, the page's renderer (MB resident)", fixed(web.idle.rendererRssMB), fixed(native.idleRssMB), ""],
        ["  the browser's growth over an empty page (MB resident)", fixed(web.idle.browserGrowthMB), "-", ""],
        ["  the game's WebAssembly memory (MB)", fixed(web.idle.wasmMemoryMB), "-", ""],
        ["  the page's JavaScript heap in use (MB)", fixed(web.idle.jsHeapMB), "-", ""],
        ...stillRows(still, desktop, native),
    ];
    const widths = [0, 1, 2, 3].map((i) => Math.max(...[["", "browser", "desktop", "target"], ...rows].map((r) => r[i].length)));
    const line = (r) => r.map((cell, i) => (i === 0 ? cell.padEnd(widths[i]) : cell.padStart(widths[i]))).join("  ");
    return [line(["", "browser", "desktop", "target"]), ...rows.map(line)].join("\n");
}

function parseArguments(args) {
    const options = { build: "build", baseline: null };
    for (let i = 0; i < args.length; i += 2) {
        if (args[i] === "--native") options.build = args[i + 1];
        else if (args[i] === "--baseline") options.baseline = args[i + 1];
        else throw new Error(`unknown option: ${args[i]}`);
    }
    const path = (p) => p && resolve(kCheckout, p);
    return { build: path(options.build), baseline: path(options.baseline) };
}

async function main() {
    const { build, baseline } = parseArguments(process.argv.slice(2));
    const baselineSite = baseline && join(baseline, "site");
    for (const site of [kSite, baselineSite].filter(Boolean)) {
        if (!existsSync(join(site, "index.html"))) {
            console.error(`bench-web: no site at ${site} (make web builds it)`);
            process.exit(1);
        }
    }
    const slowPhone = {
        ours: await slowPhoneFirstVisit(kSite),
        baseline: baselineSite ? await slowPhoneFirstVisit(baselineSite) : null,
    };
    const web = { ...(await browserFigures()), search: await searchInWebAssembly(), slowPhone };
    const native = { ...nativeReport(build), idleCpuCoreShare: await nativeIdleCpu(build) };
    const still = await stillScreens(baselineSite);
    const desktopStillFigures = await desktopStill(build, baseline && join(baseline, "checkers"));
    const memory = await memoryFigures(build, baseline);
    const report = {
        browser: chromiumVersion(),
        machineCores: (await import("node:os")).cpus().length,
        web,
        native,
        still,
        desktopStill: desktopStillFigures,
        memory,
    };
    const out = join(kReports, "bench-web.json");
    writeFileSync(out, JSON.stringify(report, null, 2) + "\n");
    console.log(`${report.browser}, headless; the match: ${web.match.playerMoves} moves of the player's, ${web.match.frames} frames`);
    console.log(slowPhoneTable(slowPhone.ours, slowPhone.baseline));
    console.log(table(web, native, still, desktopStillFigures));
    console.log(memoryTable(memory));
    console.log(`JSON report in ${out}`);
    const problems = [...web.problems, ...slowPhone.ours.problems, ...memory.flatMap((m) => [...m.page.problems, ...m.composited.problems])];
    if (problems.length > 0) {
        console.error(`the page reported problems:\n${problems.join("\n")}`);
        process.exit(1);
    }
}

main().catch((error) => {
    console.error(`bench-web: ${error.stack ?? error}`);
    process.exit(1);
});
