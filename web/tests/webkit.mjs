// WebKitGTK: Debian's WebKitWebDriver (W3C WebDriver over HTTP) drives its
// MiniBrowser in a window on an X display. GDK_SCALE gives the window the
// phone's pixel ratio; the window is as narrow as the browser lets it be
// (447 CSS pixels) and as tall as a phone. The pointer is the mouse.
//
// WebDriver cannot read this browser's console, so the page records its own
// problems: siteRecordingProblems makes a copy of the site whose page runs
// kRecordProblems before anything else. Other first scripts go in the same way.

import { spawn } from "node:child_process";
import { mkdtempSync, openSync, closeSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { GamePage, fromPage, inPage, sleep } from "./game-page.mjs";
import { siteRunningFirst } from "./site.mjs";

const kDriverStartMs = 15000;
const kPollMs = 100;
const kTapHoldMs = 80;

// CHECKERS_WEBKIT_DRIVER and CHECKERS_MINIBROWSER name the programs.
export function findWebKit(env = process.env) {
    return {
        driver: env.CHECKERS_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver",
        browser: env.CHECKERS_MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
    };
}

const kProblemsKey = "checkersTestProblems";

// Console errors, uncaught exceptions, refused promises and files that failed
// to load, kept in sessionStorage so a reload does not lose them.
const kRecordProblems = `(() => {
    const record = (line) => {
        const kept = JSON.parse(sessionStorage.getItem("${kProblemsKey}") || "[]");
        kept.push(line);
        sessionStorage.setItem("${kProblemsKey}", JSON.stringify(kept));
    };
    const text = (args) => args.map((a) => (a instanceof Error ? a.name + ": " + a.message : String(a))).join(" ");
    for (const level of ["error", "assert"]) {
        const original = console[level].bind(console);
        console[level] = (...args) => {
            if (level === "error") record("console.error: " + text(args));
            else if (!args[0]) record("console.assert: " + text(args.slice(1)));
            original(...args);
        };
    }
    addEventListener("error", (event) => {
        const target = event.target;
        if (target && target !== window && (target.src || target.href))
            record("failed to load " + (target.src || target.href));
        else record("page error: " + event.message + " (" + event.filename + ":" + event.lineno + ")");
    }, true);
    addEventListener("unhandledrejection", (event) => record("unhandled rejection: " + text([event.reason])));
})();`;

// A copy of the site at `root` whose page records its problems, then runs
// `scripts`, before its own; remove() deletes it.
export function siteRecordingProblems(root, scripts = []) {
    return siteRunningFirst(root, [kRecordProblems, ...scripts]);
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once("error", reject);
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

export class WebKitPage extends GamePage {
    #driver;
    #exited;
    #home;
    #driverUrl;
    #session = null;

    // The driver and its browser on `display`, at pixel ratio `ratio`, the
    // page `width` × `height` CSS pixels or as near as the browser lets it be;
    // the driver's output goes to `logPath`.
    static async open({ display, width, height, ratio, logPath = null, programs = findWebKit() }) {
        const home = mkdtempSync(join(tmpdir(), "checkers-webkit-"));
        const port = await freePort();
        const log = logPath ? openSync(logPath, "a") : "ignore";
        // A home of its own: the browser's storage starts empty and dies with it.
        const env = {
            ...process.env,
            DISPLAY: display,
            GDK_SCALE: String(ratio),
            HOME: home,
            XDG_DATA_HOME: join(home, "data"),
            XDG_CACHE_HOME: join(home, "cache"),
            XDG_CONFIG_HOME: join(home, "config"),
        };
        const driver = spawn(programs.driver, [`--port=${port}`], { env, stdio: ["ignore", log, log] });
        if (typeof log === "number") closeSync(log);
        const page = new WebKitPage(driver, home, `http://127.0.0.1:${port}`);
        try {
            await page.#untilDriverReady();
            const { sessionId } = await page.#command("POST", "/session", {
                capabilities: {
                    alwaysMatch: { "webkitgtk:browserOptions": { binary: programs.browser, args: ["--automation"] } },
                },
            });
            page.#session = sessionId;
            await page.#fitWindow(width, height);
            page.viewport = { ...(await page.evaluate("({ width: innerWidth, height: innerHeight })")), ratio };
        } catch (error) {
            await page.close();
            throw error;
        }
        return page;
    }

    constructor(driver, home, driverUrl) {
        super();
        this.#driver = driver;
        this.#home = home;
        this.#driverUrl = driverUrl;
        this.#exited = new Promise((resolve) => driver.once("exit", resolve));
    }

    // The window's inside `height` CSS pixels tall, below the browser's own bar.
    async #fitWindow(width, height) {
        const inside = await this.evaluate("innerHeight");
        const { height: outside } = await this.#inSession("GET", "/window/rect");
        await this.#inSession("POST", "/window/rect", { width, height: outside - inside + height });
    }

    async #untilDriverReady() {
        const deadline = Date.now() + kDriverStartMs;
        for (;;) {
            if (this.#driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${this.#driver.exitCode})`);
            const ready = await fetch(`${this.#driverUrl}/status`).then((r) => r.json()).then((s) => s.value?.ready, () => false);
            if (ready) return;
            if (Date.now() > deadline) throw new Error(`WebKitWebDriver not ready within ${kDriverStartMs} ms`);
            await sleep(kPollMs);
        }
    }

    async #command(method, path, body) {
        const response = await fetch(`${this.#driverUrl}${path}`, {
            method,
            headers: { "Content-Type": "application/json" },
            body: body === undefined ? undefined : JSON.stringify(body),
        });
        const { value } = await response.json();
        if (!response.ok) throw new Error(`${method} ${path}: ${value?.error}: ${value?.message}`);
        return value;
    }

    #inSession(method, path, body) {
        return this.#command(method, `/session/${this.#session}${path}`, body);
    }

    async goto(url) {
        await this.#inSession("POST", "/url", { url });
    }

    async reload() {
        await this.#inSession("POST", "/refresh", {});
    }

    async evaluate(expression) {
        const text = await this.#inSession("POST", "/execute/sync", { script: `return ${inPage(expression)};`, args: [] });
        return fromPage(text);
    }

    async tap({ x, y }) {
        await this.#inSession("POST", "/actions", {
            actions: [{
                type: "pointer",
                id: "mouse",
                parameters: { pointerType: "mouse" },
                actions: [
                    { type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport" },
                    { type: "pointerDown", button: 0 },
                    { type: "pause", duration: kTapHoldMs },
                    { type: "pointerUp", button: 0 },
                ],
            }],
        });
    }

    async screenshot() {
        return Buffer.from(await this.#inSession("GET", "/screenshot"), "base64");
    }

    // What the page recorded since the last call, taken out of its storage.
    async reportedProblems() {
        const recorded = await this.evaluate(`(() => {
            const kept = JSON.parse(sessionStorage.getItem("${kProblemsKey}") || "[]");
            sessionStorage.removeItem("${kProblemsKey}");
            return kept;
        })()`);
        this.problems.push(...(recorded ?? []));
        return this.problems;
    }

    async close() {
        if (this.#session) await this.#inSession("DELETE", "").catch(() => {});
        if (this.#driver.exitCode === null) this.#driver.kill();
        await this.#exited;
        rmSync(this.#home, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    }
}
