// Debian's Firefox ESR driven over WebDriver BiDi, which it speaks itself on a
// WebSocket (--remote-debugging-port; the address comes on its error output).
// Its one tab is a page of a phone's size and pixel ratio; it takes the mouse
// as the pointer, as a desktop browser of that size does.
//
// Headless, or headed on an X display (`display`) where it has WebGL.

import { spawn } from "node:child_process";
import { appendFileSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { GamePage, fromPage, inPage } from "./game-page.mjs";
import { WebSocketClient } from "./websocket.mjs";

const kStartTimeoutMs = 30000;
const kCommandTimeoutMs = 60000;
const kCloseGraceMs = 5000;
const kTapHoldMs = 80;

// CHECKERS_FIREFOX names the browser.
export const findFirefox = (env = process.env) => env.CHECKERS_FIREFOX ?? "/usr/bin/firefox-esr";

// A profile that keeps the browser quiet and alone: no first-run pages, no
// updates, no calls home.
const kPreferences = {
    "browser.shell.checkDefaultBrowser": false,
    "browser.startup.homepage_override.mstone": "ignore",
    "app.update.auto": false,
    "app.update.enabled": false,
    "datareporting.policy.dataSubmissionEnabled": false,
    "toolkit.telemetry.reportingpolicy.firstRun": false,
    "browser.safebrowsing.malware.enabled": false,
    "browser.safebrowsing.phishing.enabled": false,
    "network.captive-portal-service.enabled": false,
    "network.connectivity-service.enabled": false,
    "extensions.update.enabled": false,
    "messaging-system.rsexperimentloader.enabled": false,
    "media.autoplay.default": 0,
};

function writeProfile(folder, preferences) {
    const lines = Object.entries({ ...kPreferences, ...preferences }).map(([name, value]) => `user_pref("${name}", ${JSON.stringify(value)});`);
    writeFileSync(join(folder, "user.js"), lines.join("\n") + "\n");
}

// Resolves with the WebDriver BiDi address once the browser names it.
function listeningAddress(child, logPath) {
    return new Promise((resolve, reject) => {
        let seen = "";
        const timer = setTimeout(() => reject(new Error(`Firefox named no WebDriver BiDi address within ${kStartTimeoutMs} ms`)), kStartTimeoutMs);
        child.stderr.on("data", (chunk) => {
            if (logPath) appendFileSync(logPath, chunk);
            seen += chunk.toString();
            const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(seen);
            if (found) {
                clearTimeout(timer);
                resolve(found[1]);
            }
        });
        child.once("exit", (code) => reject(new Error(`Firefox ended (${code}) before it listened`)));
        child.once("error", reject);
    });
}

export class Firefox {
    #child;
    #socket;
    #profile;
    #exited;
    #nextId = 1;
    #pending = new Map();
    #listeners = new Map();

    // `preferences` go in its profile beside its usual ones (to take a feature away, say).
    static async launch({ executable = findFirefox(), logPath = null, display = null, preferences = {} } = {}) {
        const profile = mkdtempSync(join(tmpdir(), "checkers-firefox-"));
        writeProfile(profile, preferences);
        const args = ["--remote-debugging-port=0", "--profile", profile, "--no-remote", "about:blank"];
        const env = { ...process.env, MOZ_CRASHREPORTER_DISABLE: "1" };
        if (display) env.DISPLAY = display;
        else args.unshift("--headless");
        const child = spawn(executable, args, { env, stdio: ["ignore", logPath ? "pipe" : "ignore", "pipe"] });
        if (logPath) child.stdout.on("data", (chunk) => appendFileSync(logPath, chunk));
        const firefox = new Firefox(child, profile);
        try {
            const address = await listeningAddress(child, logPath);
            firefox.#socket = await WebSocketClient.open(`${address}/session`, {
                onMessage: (text) => firefox.#dispatch(JSON.parse(text)),
                onClose: () => firefox.#failPending(new Error("Firefox closed its WebDriver BiDi connection")),
            });
            await firefox.send("session.new", { capabilities: {} });
        } catch (error) {
            await firefox.close();
            throw error;
        }
        return firefox;
    }

    constructor(child, profile) {
        this.#child = child;
        this.#profile = profile;
        this.#exited = new Promise((resolve) => child.once("exit", resolve));
    }

    send(method, params = {}) {
        const id = this.#nextId++;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.#pending.delete(id);
                reject(new Error(`${method}: no answer from Firefox within ${kCommandTimeoutMs} ms`));
            }, kCommandTimeoutMs);
            const settle = (done) => (value) => {
                clearTimeout(timer);
                done(value);
            };
            this.#pending.set(id, { resolve: settle(resolve), reject: settle(reject), method });
            this.#socket.send(JSON.stringify({ id, method, params }));
        });
    }

    on(method, handler) {
        if (!this.#listeners.has(method)) this.#listeners.set(method, new Set());
        this.#listeners.get(method).add(handler);
    }

    // The browser's one tab, as a phone-sized page whose documents run
    // `scripts` before their own.
    async newPage(viewport, scripts = []) {
        const { contexts } = await this.send("browsingContext.getTree", {});
        const page = new FirefoxPage(this, contexts[0].context, viewport);
        await page.prepare(scripts);
        return page;
    }

    async close() {
        if (this.#socket && this.#child.exitCode === null) {
            this.send("browser.close").catch(() => {});
            const timer = new Promise((resolve) => setTimeout(resolve, kCloseGraceMs, "late"));
            if ((await Promise.race([this.#exited, timer])) === "late") this.#child.kill("SIGKILL");
        } else if (this.#child.exitCode === null) {
            this.#child.kill("SIGKILL");
        }
        await this.#exited;
        this.#socket?.close();
        rmSync(this.#profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    }

    #failPending(error) {
        for (const { reject } of this.#pending.values()) reject(error);
        this.#pending.clear();
    }

    #dispatch(message) {
        if (message.type === "event") {
            for (const handler of this.#listeners.get(message.method) ?? []) handler(message.params);
            return;
        }
        const waiting = this.#pending.get(message.id);
        if (!waiting) return;
        this.#pending.delete(message.id);
        if (message.type === "error") waiting.reject(new Error(`${waiting.method}: ${message.error}: ${message.message}`));
        else waiting.resolve(message.result);
    }
}

// A log entry of the page as one line: a console call's text, or an uncaught
// exception with where it was thrown.
function describeEntry(entry) {
    const where = entry.stackTrace?.callFrames?.[0];
    const at = where ? ` (${where.url}:${where.lineNumber + 1})` : "";
    return entry.type === "console" ? `console.${entry.method}: ${entry.text}` : `page error: ${entry.text}${at}`;
}

export class FirefoxPage extends GamePage {
    // A browser of its own with one page `width` × `height` CSS pixels at
    // pixel ratio `ratio`; headless unless an X `display` is named; `scripts`
    // run in the page before its own, `preferences` go in the browser's profile.
    static async open({ display = null, width, height, ratio, logPath = null, scripts = [], preferences = {} }) {
        const firefox = await Firefox.launch({ logPath, display, preferences });
        try {
            return await firefox.newPage({ width, height, ratio }, scripts);
        } catch (error) {
            await firefox.close();
            throw error;
        }
    }

    constructor(firefox, context, viewport) {
        super();
        this.firefox = firefox;
        this.context = context;
        this.viewport = viewport;
    }

    async prepare(scripts) {
        this.firefox.on("log.entryAdded", (entry) => {
            if (entry.source?.context === this.context && entry.level === "error") this.problems.push(describeEntry(entry));
        });
        await this.firefox.send("session.subscribe", { events: ["log.entryAdded"] });
        const { width, height, ratio } = this.viewport;
        await this.firefox.send("browsingContext.setViewport", {
            context: this.context,
            viewport: { width, height },
            devicePixelRatio: ratio,
        });
        for (const source of scripts) {
            await this.firefox.send("script.addPreloadScript", {
                functionDeclaration: `() => { ${source} }`,
                contexts: [this.context],
            });
        }
    }

    async goto(url) {
        await this.firefox.send("browsingContext.navigate", { context: this.context, url, wait: "complete" });
    }

    async reload() {
        await this.firefox.send("browsingContext.reload", { context: this.context, wait: "complete" });
    }

    async evaluate(expression) {
        const answer = await this.firefox.send("script.evaluate", {
            expression: inPage(expression),
            target: { context: this.context },
            awaitPromise: true,
        });
        if (answer.type === "exception") throw new Error(`${expression}: ${answer.exceptionDetails.text}`);
        return fromPage(answer.result.value);
    }

    async tap({ x, y }) {
        const at = { x: Math.round(x), y: Math.round(y) };
        await this.firefox.send("input.performActions", {
            context: this.context,
            actions: [{
                type: "pointer",
                id: "mouse",
                parameters: { pointerType: "mouse" },
                actions: [
                    { type: "pointerMove", ...at, origin: "viewport" },
                    { type: "pointerDown", button: 0 },
                    { type: "pause", duration: kTapHoldMs },
                    { type: "pointerUp", button: 0 },
                ],
            }],
        });
    }

    async screenshot() {
        const { data } = await this.firefox.send("browsingContext.captureScreenshot", { context: this.context });
        return Buffer.from(data, "base64");
    }

    close() {
        return this.firefox.close();
    }
}
