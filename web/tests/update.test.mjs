// A new version of the site, put on the host over the old one while a player
// has the old one installed: the next load still shows the old version while
// the new one fills its own cache and the old cache goes; the load after that
// is the new version, with the player's profile and unfinished match untouched.
// Once from a host that makes the browser check every file each time, and once
// from one that lets it keep files for an hour, where the new version's cache
// must still get the new files and not the old ones the browser kept.

import { after, describe, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { boardGeometry, playMove, untilPlayersTurn } from "./board.mjs";
import { assertSiteBuilt, kSite, reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-update");
const kMarker = "checkers-next-version";

const kHosts = [
    { name: "a host that has the browser check every file", cacheControl: "no-cache" },
    { name: "a host that lets the browser keep files for an hour", cacheControl: "max-age=3600" },
];

const copies = [];
after(() => {
    for (const folder of copies) rmSync(folder, { recursive: true, force: true });
});

function copyOfSite() {
    const folder = mkdtempSync(join(tmpdir(), "checkers-site-"));
    copies.push(folder);
    cpSync(kSite, folder, { recursive: true });
    return folder;
}

function edit(folder, file, change) {
    const path = join(folder, file);
    const before = readFileSync(path, "utf8");
    const changed = change(before);
    assert.notEqual(changed, before, `${file} did not change`);
    writeFileSync(path, changed);
}

// What a new build changes: the page, the script, and the service worker's
// cache name (named after the build). Returns the new cache's name.
function publishNewVersion(folder) {
    let cache;
    edit(folder, "sw.js", (text) =>
        text.replace(/const CACHE = "([^"]+)";/, (_, name) => {
            cache = `${name}-next`;
            return `const CACHE = "${cache}";`;
        }));
    edit(folder, "index.html", (text) => text.replace("</head>", `<meta name="${kMarker}" content="1">\n</head>`));
    edit(folder, "checkers.js", (text) => `${text}\n// ${kMarker}\n`);
    return cache;
}

const cacheNames = (phone) => phone.evaluate("caches.keys()");
const showsNewPage = (phone) => phone.evaluate(`document.querySelector('meta[name="${kMarker}"]') !== null`);
const cachedScriptIsNew = (phone, cache) =>
    phone.evaluate(`caches.open(${JSON.stringify(cache)})
        .then((c) => c.match("checkers.js")).then((r) => r ? r.text() : "").then((t) => t.includes(${JSON.stringify(kMarker)}))`);

async function leaveAMatchUnfinished(phone) {
    await phone.untilScene("MainMenu");
    await phone.tapOn("AcceptButton");
    await phone.tapOn("PlayButton");
    await phone.tapOn("EasyButton");
    await phone.untilScene("GameScene");
    const board = await phone.until(() => boardGeometry(phone), { what: "the board's squares" });
    await playMove(phone, board);
    await untilPlayersTurn(phone, board);
    // The player goes to another app, which is when a phone's page saves for sure.
    await phone.leaveAndComeBack();
}

describe("a new version of the site takes over at the next load and keeps the saves", () => {
    for (const host of kHosts) {
        test(host.name, () => {
            assertSiteBuilt();
            const folder = copyOfSite();
            return withSite({ logFolder: kLogs, root: folder, cacheControl: host.cacheControl }, async (site, phone) => {
                await phone.goto(site.url);
                await phone.evaluate("navigator.serviceWorker.ready.then(() => true)");
                await leaveAMatchUnfinished(phone);
                const newCache = publishNewVersion(folder);

                await phone.reload();
                assert.equal(await showsNewPage(phone), false, "the new page was shown before its worker took over");
                await phone.until(async () => {
                    const names = await cacheNames(phone);
                    return names.length === 1 && names[0] === newCache;
                }, { what: `the caches to be just ${newCache}` });
                assert.ok(await cachedScriptIsNew(phone, newCache), "the new cache holds the old checkers.js");

                await phone.reload();
                assert.ok(await showsNewPage(phone), "the second load is not the new version");
                await phone.untilScene("MainMenu");
                await phone.centreOf("PlayButton");
                assert.equal(await phone.debug('centreOf("AcceptButton")'), null, "the privacy answer was forgotten");
                await phone.tapOn("PlayButton");
                await phone.centreOf("ContinueButton");
            });
        });
    }
});
