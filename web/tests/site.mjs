// Where the built site and the reports live, and a served site with a browser
// on it: the pieces every browser test and the benchmark start from.

import assert from "node:assert/strict";
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { Browser } from "./chromium.mjs";
import { Phone } from "./phone.mjs";
import { startServer } from "../tools/serve.mjs";

export const kCheckout = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
// CHECKERS_SITE points the tests at another build of the site.
export const kSite = resolve(process.env.CHECKERS_SITE ?? join(kCheckout, "build-web/site"));
export const kReports = join(kCheckout, "build-web");

// Fails a test at once, and says what to do, when there is no site to test.
export function assertSiteBuilt(root = kSite) {
    assert.ok(existsSync(join(root, "index.html")), `no site at ${root}: make web builds it`);
}

// One visit: a site and browser opened with openSite's `options`, `body` run
// on them, the page's reported problems checked, all closed again however the
// body ended.
export async function withSite(options, body) {
    assertSiteBuilt(options.root);
    const site = await openSite(options);
    try {
        await body(site, site.phone);
        assert.deepEqual(site.phone.problems, [], "the page reported problems");
    } finally {
        await site.close();
    }
}

export function reportFolder(name) {
    const folder = join(kReports, name);
    mkdirSync(folder, { recursive: true });
    return folder;
}

// The site (the built one unless `root` names a copy) on a free port of
// 127.0.0.1 and a fresh browser with one phone page; `cacheControl` is what the
// server tells the browser about keeping files, `gate` may hold a request back
// (see startServer), `scripts` run in the page before its own, `browserFlags`
// start the browser, `compositing` is how it composites (see Browser.launch)
// and `screen` sizes the phone (see Phone.open).
export async function openSite({ logFolder, root = kSite, cacheControl, gate, scripts = [], browserFlags = [], compositing, screen = {} }) {
    const server = await startServer({ root, cacheControl, gate });
    const browser = await Browser.launch({ logPath: join(logFolder, "chromium.log"), flags: browserFlags, compositing });
    const phone = await Phone.open(browser, { scripts, screen });
    return {
        server,
        browser,
        phone,
        url: server.url,
        async close() {
            await browser.close();
            await server.close();
        },
    };
}

// A copy of the site at `root` whose page runs `scripts` before its own, for
// a browser whose driver cannot add them to a page; remove() deletes it.
export function siteRunningFirst(root, scripts) {
    const folder = mkdtempSync(join(tmpdir(), "checkers-site-"));
    cpSync(root, folder, { recursive: true });
    const page = join(folder, "index.html");
    const html = readFileSync(page, "utf8");
    if (!html.includes("<head>\n")) throw new Error(`no <head> in ${page}`);
    const first = scripts.map((source) => `<script>${source}</script>\n`).join("");
    writeFileSync(page, html.replace("<head>\n", `<head>\n${first}`));
    // The compressed copy is of the page without them.
    rmSync(`${page}.br`, { force: true });
    return { root: folder, remove: () => rmSync(folder, { recursive: true, force: true }) };
}
