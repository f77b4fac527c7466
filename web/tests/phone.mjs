// A page in a phone-sized Chromium: 390 × 844 CSS pixels at a pixel ratio of 3,
// a phone's user agent and touch. It taps as a finger does, reads the game's
// test hook (window.checkersDebug), takes screenshots, hides the page as leaving
// for another app does, and cuts the network; and it keeps every console error
// and uncaught exception of the page so a test can fail on them.

import { GamePage, sleep } from "./game-page.mjs";

export { sleep };

export const kPhone = {
    width: 390,
    height: 844,
    ratio: 3,
    // A phone with a notch at the top and a gesture bar at the bottom.
    safeArea: { top: 47, bottom: 34, left: 0, right: 0 },
    userAgent:
        "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) " +
        "Chrome/124.0.0.0 Mobile Safari/537.36",
};

// Long enough for the game to see the finger down in a frame of its own.
const kTapHoldMs = 80;

// A script for a page's documents, run before their own: counts the page's
// requests for animation frames in window.animationFramesAsked.
export const kCountAnimationFrames = `(() => {
    const request = window.requestAnimationFrame.bind(window);
    window.animationFramesAsked = 0;
    window.requestAnimationFrame = (callback) => {
        ++window.animationFramesAsked;
        return request(callback);
    };
})();`;

function describeException(details) {
    const e = details.exception;
    return e?.description ?? e?.value ?? details.text;
}

function describeConsole(params) {
    return params.args.map((a) => a.value ?? a.description ?? a.type).join(" ");
}

export class Phone extends GamePage {
    // Every line the page wrote to its console, errors or not.
    consoleLines = [];

    // `scripts` run in every document of the page before its own (to take
    // away or break a browser feature, say); `screen` gives another size or
    // pixel ratio than kPhone's.
    static async open(browser, { scripts = [], screen = {} } = {}) {
        const phone = new Phone(browser, await browser.newPage(), { ...kPhone, ...screen });
        await phone.#prepare();
        for (const source of scripts) await phone.session.send("Page.addScriptToEvaluateOnNewDocument", { source });
        return phone;
    }

    constructor(browser, session, screen = kPhone) {
        super();
        this.browser = browser;
        this.session = session;
        this.viewport = screen;
    }

    // The page's viewport `width` × `height` CSS pixels from now on, at the
    // same pixel ratio, as a window resized or a phone turned.
    async resize({ width, height }) {
        this.viewport = { ...this.viewport, width, height };
        await this.#emulateScreen();
    }

    async #emulateScreen() {
        await this.session.send("Emulation.setDeviceMetricsOverride", {
            width: this.viewport.width,
            height: this.viewport.height,
            deviceScaleFactor: this.viewport.ratio,
            mobile: true,
            screenWidth: this.viewport.width,
            screenHeight: this.viewport.height,
        });
    }

    async #prepare() {
        const s = this.session;
        s.on("Runtime.exceptionThrown", (p) => this.problems.push(`page error: ${describeException(p.exceptionDetails)}`));
        s.on("Runtime.consoleAPICalled", (p) => {
            this.consoleLines.push(describeConsole(p));
            if (p.type === "error" || p.type === "assert") this.problems.push(`console.${p.type}: ${describeConsole(p)}`);
        });
        s.on("Log.entryAdded", ({ entry }) => {
            if (entry.level === "error") this.problems.push(`${entry.source}: ${entry.text} ${entry.url ?? ""}`.trim());
        });
        await Promise.all([s.send("Page.enable"), s.send("Runtime.enable"), s.send("Log.enable"), s.send("Network.enable")]);
        await this.#emulateScreen();
        await s.send("Emulation.setSafeAreaInsetsOverride", { insets: this.viewport.safeArea });
        await s.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
        await s.send("Emulation.setUserAgentOverride", { userAgent: this.viewport.userAgent, platform: "Linux armv8l" });
    }

    // Loads `url` and resolves when its load event has fired.
    async goto(url) {
        const loaded = this.session.next("Page.loadEventFired", { timeoutMs: 30000 });
        const { errorText } = await this.session.send("Page.navigate", { url });
        if (errorText) throw new Error(`navigation to ${url} failed: ${errorText}`);
        await loaded;
    }

    async reload() {
        const loaded = this.session.next("Page.loadEventFired", { timeoutMs: 30000 });
        await this.session.send("Page.reload", { ignoreCache: false });
        await loaded;
    }

    // The value of a JavaScript expression in the page (promises are awaited).
    async evaluate(expression) {
        const { result, exceptionDetails } = await this.session.send("Runtime.evaluate", {
            expression,
            awaitPromise: true,
            returnByValue: true,
        });
        if (exceptionDetails) throw new Error(`${expression}: ${describeException(exceptionDetails)}`);
        return result.value;
    }

    // A finger's tap at a point in CSS pixels.
    async tap({ x, y }) {
        const point = { x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
        await this.session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
        await sleep(kTapHoldMs);
        await this.session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    }

    // A PNG of what the phone shows, at its full pixel ratio (or scaled by `scale`).
    async screenshot(scale = 1) {
        const clip = { x: 0, y: 0, width: this.viewport.width, height: this.viewport.height, scale };
        const { data } = await this.session.send("Page.captureScreenshot", { format: "png", clip });
        return Buffer.from(data, "base64");
    }

    // Leaving for another app and coming back once the save that leaving
    // makes is in IndexedDB.
    async leaveAndComeBack() {
        const syncs = await this.settledSyncCount();
        await this.hide();
        try {
            await this.until(async () => (await this.debug("syncCount()")) > syncs, { what: "the save on leaving" });
        } finally {
            await this.show();
        }
    }

    // Leaving for another app: the browser window is minimised, so the page
    // really becomes hidden (visibilitychange, blur) as on a phone.
    async hide() {
        await this.#windowState("minimized");
    }

    async show() {
        await this.#windowState("normal");
    }

    async #windowState(windowState) {
        const { windowId } = await this.browser.send("Browser.getWindowForTarget", { targetId: this.session.targetId });
        await this.browser.send("Browser.setWindowBounds", { windowId, bounds: { windowState } });
    }

    // Requests go to the network even where the service worker would answer:
    // a page of the same origin without the game (a missing file) can then be
    // opened, to reach the game's storage while the game is not running.
    async bypassServiceWorker(bypass) {
        await this.session.send("Network.setBypassServiceWorker", { bypass });
    }

    async setOffline(offline) {
        await this.session.send("Network.emulateNetworkConditions", {
            offline,
            latency: 0,
            downloadThroughput: -1,
            uploadThroughput: -1,
        });
    }

    // The files the game keeps in IndexedDB ("/data", store "FILE_DATA"), as
    // {path: {length, checksum, time}}: a length and a checksum stand for the
    // contents, the time is the file's modification time as stored.
    storedFiles() {
        return this.evaluate(`new Promise((resolve, reject) => {
            const opened = indexedDB.open("/data");
            opened.onerror = () => reject(new Error("cannot open IndexedDB /data: " + opened.error));
            opened.onsuccess = () => {
                const db = opened.result;
                if (!db.objectStoreNames.contains("FILE_DATA")) { db.close(); resolve({}); return; }
                const store = db.transaction("FILE_DATA", "readonly").objectStore("FILE_DATA");
                const files = {};
                const cursor = store.openCursor();
                cursor.onerror = () => reject(new Error("cannot read FILE_DATA: " + cursor.error));
                cursor.onsuccess = () => {
                    const at = cursor.result;
                    if (!at) { db.close(); resolve(files); return; }
                    const entry = at.value;
                    if (entry && entry.contents) {
                        const bytes = new Uint8Array(entry.contents);
                        let sum = 0;
                        for (const b of bytes) sum = (sum * 31 + b) >>> 0;
                        files[at.key] = { length: bytes.length, checksum: sum, time: entry.timestamp ? new Date(entry.timestamp).getTime() : 0 };
                    }
                    at.continue();
                };
            };
        })`);
    }

    // Replaces a file in the game's IndexedDB with `bytes`, as the game's own
    // copy stores it.
    storeFile(path, bytes) {
        return this.evaluate(`new Promise((resolve, reject) => {
            const opened = indexedDB.open("/data");
            opened.onerror = () => reject(new Error("cannot open IndexedDB /data: " + opened.error));
            opened.onsuccess = () => {
                const db = opened.result;
                const done = db.transaction("FILE_DATA", "readwrite");
                done.objectStore("FILE_DATA").put(
                    { timestamp: new Date(), mode: 33206, contents: new Uint8Array(${JSON.stringify([...bytes])}) },
                    ${JSON.stringify(path)});
                done.oncomplete = () => { db.close(); resolve(true); };
                done.onerror = () => reject(new Error("cannot write " + ${JSON.stringify(path)} + ": " + done.error));
            };
        })`);
    }
}
