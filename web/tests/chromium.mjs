// Debian's Chromium, headless, driven over the DevTools protocol through the pipe
// it opens on file descriptors 3 and 4 (--remote-debugging-pipe): JSON messages
// ended by a NUL byte. A client of our own this small needs no package and no
// downloaded browser, and runs on any Node from 18 on.
//
// Sessions are flat: every command to a page carries the page's session id, and
// its events come back with that id.

import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, openSync, closeSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, delimiter } from "node:path";

const kCloseGraceMs = 5000;
// No command of ours takes this long; past it the browser is stuck, and the
// run fails rather than hangs.
const kCommandTimeoutMs = 60000;

// CHECKERS_CHROMIUM names the browser; otherwise `chromium` on PATH, then Debian's path.
export function findChromium(env = process.env) {
    if (env.CHECKERS_CHROMIUM) return env.CHECKERS_CHROMIUM;
    for (const folder of (env.PATH ?? "").split(delimiter)) {
        const candidate = join(folder, "chromium");
        if (folder && existsSync(candidate)) return candidate;
    }
    return "/usr/bin/chromium";
}

// How the browser puts a page's frames on the screen. "software": no GPU, so the
// renderer keeps a copy of every finished frame for the browser to composite,
// what the tests have always run on. "gpu": SwiftShader stands in for a phone's
// GPU and composites too, so a page's frames stay in the GPU process as they do
// on a phone; the benchmark measures memory both ways.
const kCompositing = {
    software: ["--disable-gpu"],
    gpu: ["--ignore-gpu-blocklist", "--enable-gpu-rasterization", "--use-angle=swiftshader"],
};

// Flags that keep a test browser quiet and alone: no first-run pages, no calls
// home, a profile of its own that dies with it; `extra` after them (to take a
// feature away, say).
function browserFlags(profile, extra, compositing) {
    if (!kCompositing[compositing]) throw new Error(`no such compositing: ${compositing}`);
    const flags = [
        "--headless",
        "--remote-debugging-pipe",
        `--user-data-dir=${profile}`,
        ...kCompositing[compositing],
        "--enable-unsafe-swiftshader",
        "--disable-quic",
        "--no-first-run",
        "--no-default-browser-check",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--disable-extensions",
        "--mute-audio",
        // A container's /dev/shm is often a few megabytes: the browser's shared
        // memory goes to a temporary folder instead, so it cannot run out mid-test.
        "--disable-dev-shm-usage",
    ];
    // Chromium refuses to start its sandbox as root; elsewhere keep it.
    if (process.getuid?.() === 0) flags.push("--no-sandbox");
    return [...flags, ...extra];
}

export class Browser {
    #child;
    #pipeIn;
    #nextId = 1;
    #pending = new Map();
    #listeners = new Map();
    #buffered = Buffer.alloc(0);
    #profile;
    #exited;

    // Starts the browser with `flags` besides its usual ones, compositing as
    // `compositing` says (see kCompositing); its own output goes to `logPath`
    // (or nowhere).
    static async launch({ executable = findChromium(), logPath = null, flags = [], compositing = "software" } = {}) {
        const profile = mkdtempSync(join(tmpdir(), "checkers-chromium-"));
        const log = logPath ? openSync(logPath, "a") : "ignore";
        const child = spawn(executable, [...browserFlags(profile, flags, compositing), "about:blank"], {
            stdio: ["ignore", log, log, "pipe", "pipe"],
        });
        if (typeof log === "number") closeSync(log);
        const browser = new Browser(child, profile);
        await browser.send("Target.setDiscoverTargets", { discover: true });
        return browser;
    }

    constructor(child, profile) {
        this.#child = child;
        this.#profile = profile;
        this.#pipeIn = child.stdio[3];
        // A write after the browser died fails here; its pending commands are
        // rejected when it exits.
        this.#pipeIn.on("error", () => {});
        this.#exited = new Promise((resolve) => child.once("exit", resolve));
        child.stdio[4].on("data", (chunk) => this.#receive(chunk));
        child.once("exit", () => {
            for (const { reject, method } of this.#pending.values())
                reject(new Error(`the browser exited during ${method}`));
            this.#pending.clear();
        });
        child.once("error", (error) => {
            for (const { reject } of this.#pending.values()) reject(error);
            this.#pending.clear();
        });
    }

    get pid() {
        return this.#child.pid;
    }

    send(method, params = {}, sessionId = undefined) {
        const id = this.#nextId++;
        const message = { id, method, params };
        if (sessionId) message.sessionId = sessionId;
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                this.#pending.delete(id);
                reject(new Error(`${method}: no answer from the browser within ${kCommandTimeoutMs} ms`));
            }, kCommandTimeoutMs);
            const settle = (done) => (value) => {
                clearTimeout(timer);
                done(value);
            };
            this.#pending.set(id, { resolve: settle(resolve), reject: settle(reject), method });
            this.#pipeIn.write(JSON.stringify(message) + "\0");
        });
    }

    // Calls `handler(params, sessionId)` for every event of that name.
    on(method, handler) {
        if (!this.#listeners.has(method)) this.#listeners.set(method, new Set());
        this.#listeners.get(method).add(handler);
        return () => this.#listeners.get(method).delete(handler);
    }

    // A page of its own in the default profile, so service workers and IndexedDB
    // behave as for a visitor.
    async newPage() {
        const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
        const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
        return new Session(this, sessionId, targetId);
    }

    async close() {
        if (this.#child.exitCode === null && this.#child.signalCode === null) {
            this.send("Browser.close").catch(() => {});
            const timer = new Promise((resolve) => setTimeout(resolve, kCloseGraceMs, "late"));
            if ((await Promise.race([this.#exited, timer])) === "late") {
                this.#child.kill("SIGKILL");
                await this.#exited;
            }
        }
        // The browser's helpers may still be writing as the main process ends.
        rmSync(this.#profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    }

    #receive(chunk) {
        this.#buffered = Buffer.concat([this.#buffered, chunk]);
        let end;
        while ((end = this.#buffered.indexOf(0)) >= 0) {
            const text = this.#buffered.subarray(0, end).toString("utf8");
            this.#buffered = this.#buffered.subarray(end + 1);
            this.#dispatch(JSON.parse(text));
        }
    }

    #dispatch(message) {
        if (message.id !== undefined) {
            const waiting = this.#pending.get(message.id);
            if (!waiting) return;
            this.#pending.delete(message.id);
            if (message.error) waiting.reject(new Error(`${waiting.method}: ${message.error.message}`));
            else waiting.resolve(message.result);
            return;
        }
        for (const handler of this.#listeners.get(message.method) ?? [])
            handler(message.params, message.sessionId);
    }
}

// One attached target (a page).
export class Session {
    constructor(browser, sessionId, targetId) {
        this.browser = browser;
        this.sessionId = sessionId;
        this.targetId = targetId;
    }

    send(method, params = {}) {
        return this.browser.send(method, params, this.sessionId);
    }

    on(method, handler) {
        return this.browser.on(method, (params, sessionId) => {
            if (sessionId === this.sessionId) handler(params);
        });
    }

    // The next event of that name for which `accept(params)` holds.
    next(method, { accept = () => true, timeoutMs = 30000 } = {}) {
        return new Promise((resolve, reject) => {
            const timer = setTimeout(() => {
                stop();
                reject(new Error(`no ${method} within ${timeoutMs} ms`));
            }, timeoutMs);
            const stop = this.on(method, (params) => {
                if (!accept(params)) return;
                clearTimeout(timer);
                stop();
                resolve(params);
            });
        });
    }
}

// The version line of the browser, for reports.
export function chromiumVersion(executable = findChromium()) {
    try {
        return execFileSync(executable, ["--version"], { stdio: ["ignore", "pipe", "ignore"] })
            .toString()
            .trim();
    } catch {
        return "unknown";
    }
}
