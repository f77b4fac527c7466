// A virtual X display (Debian's Xvfb) for browsers that draw only in a window:
// it picks a free display number itself (-displayfd) and ends with the test.

import { spawn } from "node:child_process";

const kStartTimeoutMs = 15000;

// A screen of `width` × `height` pixels; resolves with {display, close()}.
export function startXvfb({ width = 1600, height = 2900 } = {}) {
    const child = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"], {
        stdio: ["ignore", "ignore", "ignore", "pipe"],
    });
    const exited = new Promise((resolve) => child.once("exit", resolve));
    return new Promise((resolve, reject) => {
        const timer = setTimeout(() => {
            child.kill();
            reject(new Error(`Xvfb named no display within ${kStartTimeoutMs} ms`));
        }, kStartTimeoutMs);
        let named = "";
        child.stdio[3].on("data", (chunk) => {
            named += chunk.toString();
            if (!named.includes("\n")) return;
            clearTimeout(timer);
            resolve({
                display: `:${named.trim()}`,
                async close() {
                    if (child.exitCode === null) child.kill();
                    await exited;
                },
            });
        });
        child.once("error", (error) => {
            clearTimeout(timer);
            reject(error);
        });
        child.once("exit", (code) => {
            clearTimeout(timer);
            reject(new Error(`Xvfb ended (${code}) before it named its display`));
        });
    });
}
