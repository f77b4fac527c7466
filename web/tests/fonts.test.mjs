// The fallback fonts in the browser: a visit whose texts the game's own font
// covers (English, German, French) fetches none of them, nor does a name with
// a character none of them has (an emoji); a name fetches, in the background,
// the one font of its script alone (Chinese the Chinese and Japanese one,
// Korean the hangul, Hebrew the whole DejaVu Sans, Cyrillic, Greek and Polish
// letters the Latin, Greek and Cyrillic one); it shows boxes until that comes and its own letters
// once it has; and the service worker keeps the font, so a reload with the
// network cut draws the name so again without asking the host, and keeps it
// when a new version of the game with the same fonts takes over. Each case in
// a fresh browser.

import { after, test } from "node:test";
import assert from "node:assert/strict";
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { kSite, reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-fonts");
const kNames = [
    { script: "Chinese", name: "王小明", font: "/fonts/DroidSansFallback-HanKana.ttf" },
    { script: "Korean", name: "김민준", font: "/fonts/DroidSansFallback-Hangul.ttf" },
    { script: "Hebrew", name: "דוד", font: "/fonts/DejaVuSans.ttf" },
    { script: "Cyrillic", name: "Иван", font: "/fonts/DejaVuSans-LatinGreekCyrillic.ttf" },
    { script: "Greek", name: "Νίκος", font: "/fonts/DejaVuSans-LatinGreekCyrillic.ttf" },
    { script: "Polish", name: "Łucja Żak", font: "/fonts/DejaVuSans-LatinGreekCyrillic.ttf" },
];
// The module's own font has Latin-1; the site's fonts have the rest.
const kLetterFonts = ["/fonts/DejaVuSans-Bold-LatinGreekCyrillic.ttf", "/fonts/DejaVuSans-LatinGreekCyrillic.ttf"];
// Half the name field's box, in CSS pixels, around its centre.
const kFieldHalf = { x: 150, y: 28 };

// Holds every request for a font until let go, so the test sees what the game
// draws while the font is on its way.
function fontGate() {
    let letGo;
    const released = new Promise((resolve) => (letGo = resolve));
    const held = [];
    return {
        held,
        release: () => letGo(),
        gate: (path) => {
            if (!path.startsWith("/fonts/")) return Promise.resolve();
            held.push(path);
            return released;
        },
    };
}

const fontRequests = (site) =>
    [...site.server.traffic.requestsByPath].filter(([path]) => path.startsWith("/fonts/"));

// The RGBA bytes of the name field as the phone shows it.
async function fieldPixels(phone) {
    const centre = await phone.centreOf("NameInput");
    const picture = await phone.picture();
    const r = picture.ratio;
    const rows = [];
    for (let y = Math.round((centre.y - kFieldHalf.y) * r); y < (centre.y + kFieldHalf.y) * r; ++y) {
        const from = (y * picture.width + Math.round((centre.x - kFieldHalf.x) * r)) * 4;
        rows.push(picture.rgba.subarray(from, from + Math.round(2 * kFieldHalf.x * r) * 4));
    }
    return Buffer.concat(rows);
}

// The pixels of two pictures of the field that clearly differ.
function differingPixels(a, b) {
    let count = 0;
    for (let i = 0; i < a.length; i += 4) {
        const d = Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]);
        if (d > 96) ++count;
    }
    return count;
}

const focusedId = (phone) => phone.evaluate("document.activeElement ? document.activeElement.id : null");

async function typeName(phone, name) {
    await phone.tapOn("NameInput");
    await phone.until(async () => (await focusedId(phone)) === "keyboard-field", { what: "the phone keyboard's box" });
    await phone.framesLater();
    await phone.evaluate('document.getElementById("keyboard-field").select(), true');
    await phone.session.send("Input.insertText", { text: name });
    for (const type of ["keyDown", "keyUp"])
        await phone.session.send("Input.dispatchKeyEvent", { type, key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
    await phone.until(async () => (await focusedId(phone)) !== "keyboard-field", { what: "Enter to close the keyboard" });
}

async function openSettings(phone) {
    await phone.untilScene("MainMenu");
    if (await phone.debug('centreOf("AcceptButton")')) await phone.tapOn("AcceptButton");
    await phone.tapOn("SettingsButton");
    await phone.untilScene("Settings");
    await phone.framesLater();
}

// Back to the menu, whose files are then stored, and the settings again after a
// reload with the network gone: what the service worker kept is all there is.
async function reopenSettingsOffline(phone) {
    await phone.tapOn("OKButton");
    await phone.untilScene("MainMenu");
    await phone.settledSyncCount();
    await phone.setOffline(true);
    await phone.reload();
    await openSettings(phone);
}

for (const { script, name, font } of kNames) test(`a ${script} name fetches its font once, draws in ${script}, and still does offline`, async () => {
    const fonts = fontGate();
    await withSite({ logFolder: kLogs, gate: fonts.gate }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.until(() => phone.evaluate("navigator.serviceWorker.controller !== null"), { what: "the service worker to take the page" });
        await openSettings(phone);
        assert.deepEqual(fontRequests(site), [], "the English game fetched a fallback font");

        await typeName(phone, name);
        await phone.until(() => fonts.held.length > 0, { what: "the name to ask for a font" });
        await phone.framesLater();
        const asBoxes = await fieldPixels(phone);
        assert.deepEqual(fonts.held, [font], `only the font with ${script} is fetched`);

        fonts.release();
        const inChinese = await phone.until(async () => {
            const now = await fieldPixels(phone);
            return differingPixels(now, asBoxes) > 200 ? now : null;
        }, { what: `the name drawn again once ${font} came` });
        await phone.framesLater();
        assert.equal(differingPixels(await fieldPixels(phone), inChinese), 0, "the name stays as drawn with the font");

        // The settings keep the name when the player is done with them.
        await reopenSettingsOffline(phone);
        await phone.until(async () => differingPixels(await fieldPixels(phone), inChinese) === 0,
            { what: `the name in ${script} after an offline reload` });
        const requests = fontRequests(site);
        assert.ok(requests.some(([path]) => path === font), `${font} never reached the host`);
        for (const [path, count] of requests) assert.equal(count, 1, `${path} reached the host ${count} times`);
    });
});

test("a game in English, German or French fetches no font", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        for (const lang of ["en", "de", "fr"]) {
            await phone.goto(`${site.url}?lang=${lang}`);
            await openSettings(phone);
            assert.deepEqual(fontRequests(site), [], `the game in ${lang} fetched a font`);
        }
    });
});

test("a name with a character no font of the game has fetches no font", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await openSettings(phone);
        await typeName(phone, "Ann \u{1F642}");
        await phone.framesLater();
        assert.deepEqual(fontRequests(site), [], "a font was fetched for nothing");
    });
});

const copies = [];
after(() => {
    for (const folder of copies) rmSync(folder, { recursive: true, force: true });
});

// The game's cache, by the name the worker gives it, and the fonts' own.
const cacheNames = (phone) => phone.evaluate("caches.keys()");
const fontCacheHas = (phone, path) => phone.evaluate(`caches.keys()
    .then((names) => names.filter((name) => name.startsWith("checkers-fonts-")))
    .then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.match(${JSON.stringify(path.slice(1))})))))
    .then((hits) => hits.some((hit) => hit !== undefined))`);

test("a new version of the game with the same fonts keeps the fonts the worker kept", async () => {
    const root = mkdtempSync(join(tmpdir(), "checkers-site-"));
    copies.push(root);
    cpSync(kSite, root, { recursive: true });
    const font = "/fonts/DroidSansFallback-Hangul.ttf";
    await withSite({ logFolder: kLogs, root }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.until(() => phone.evaluate("navigator.serviceWorker.controller !== null"), { what: "the service worker to take the page" });
        await openSettings(phone);
        await typeName(phone, "김민준");
        await phone.until(() => fontCacheHas(phone, font), { what: `the worker to keep ${font}` });
        const [oldCache] = (await cacheNames(phone)).filter((name) => !name.startsWith("checkers-fonts-"));

        const worker = join(root, "sw.js");
        const newCache = `${oldCache}-next`;
        writeFileSync(worker, readFileSync(worker, "utf8").replace(`const CACHE = "${oldCache}";`, `const CACHE = "${newCache}";`));
        await phone.reload();
        await phone.until(async () => {
            const names = await cacheNames(phone);
            return names.includes(newCache) && !names.includes(oldCache);
        }, { what: "the new version to take over" });
        assert.ok(await fontCacheHas(phone, font), "the new version threw away the font the player had");
    });
});

// A Japanese, Chinese or Korean game needs its font for the first screen: the
// page asks for it while the module is still on its way, the game takes that
// download instead of asking again, and the font is kept for offline play
// though the service worker did not yet run the page that fetched it.
const kScriptLanguages = [
    { lang: "ja", font: "/fonts/DroidSansFallback-HanKana.ttf" },
    { lang: "zh-Hans", font: "/fonts/DroidSansFallback-HanKana.ttf" },
    { lang: "ko", font: "/fonts/DroidSansFallback-Hangul.ttf" },
];
for (const { lang, font } of kScriptLanguages) test(`a game in ${lang} fetches ${font} beside the module, once`, async () => {
    let letModuleGo;
    const moduleHeld = new Promise((resolve) => (letModuleGo = resolve));
    const gate = (path) => (path.startsWith("/checkers.wasm") ? moduleHeld : Promise.resolve());
    await withSite({ logFolder: kLogs, gate }, async (site, phone) => {
        await phone.goto(`${site.url}?lang=${lang}`);
        await phone.until(() => fontRequests(site).length > 0, { what: `${font} asked for while the module is held` });
        assert.deepEqual(fontRequests(site), [[font, 1]], "the page asked for another font, or twice");
        letModuleGo();
        await phone.untilScene("MainMenu");
        await phone.framesLater();
        assert.deepEqual(fontRequests(site), [[font, 1]], "the game fetched its font again");
        // Fetched before the service worker ran the page, and kept for offline play all the same.
        await phone.until(() => fontCacheHas(phone, font), { what: `${font} kept for offline play` });
    });
});

// The pixels of the whole screen that clearly differ between two pictures.
const screenChange = (a, b) => differingPixels(a.rgba, b.rgba);

// The settings of a game in `lang` as the phone shows them.
async function settingsIn(phone, site, lang) {
    await phone.goto(`${site.url}?lang=${lang}`);
    await openSettings(phone);
    return phone.picture();
}

// A game in Russian, Polish or Turkish writes in letters the module's own font
// lacks: the page asks for the site's two fonts that have them while the module
// is still on its way and keeps them for offline play, though the service
// worker does not run the page yet; the game draws its texts with them, not as
// boxes (as it does while the fonts are on their way), and so again on a load
// with the network cut.
for (const lang of ["ru", "pl", "tr"]) test(`a game in ${lang} fetches its letters beside the module, once, draws them, and still does offline`, async () => {
    let asBoxes;
    const fontsHeld = fontGate();
    await withSite({ logFolder: kLogs, gate: fontsHeld.gate }, async (site, phone) => {
        asBoxes = await settingsIn(phone, site, lang);
        fontsHeld.release();
    });

    let letModuleGo;
    const moduleHeld = new Promise((resolve) => (letModuleGo = resolve));
    const gate = (path) => (path.startsWith("/checkers.wasm") ? moduleHeld : Promise.resolve());
    await withSite({ logFolder: kLogs, gate }, async (site, phone) => {
        await phone.goto(`${site.url}?lang=${lang}`);
        await phone.until(async () => (await Promise.all(kLetterFonts.map((font) => fontCacheHas(phone, font)))).every(Boolean),
            { what: "both fonts fetched and kept while the module is held" });
        letModuleGo();
        await openSettings(phone);
        const withLetters = await phone.picture();
        assert.ok(screenChange(withLetters, asBoxes) > 200, `the texts in ${lang} are drawn as with no fonts`);
        assert.deepEqual(fontRequests(site).sort(), kLetterFonts.map((font) => [font, 1]), "the game fetched a font again, or another");

        await phone.until(() => phone.evaluate("navigator.serviceWorker.controller !== null"), { what: "the service worker to take the page" });
        await reopenSettingsOffline(phone);
        await phone.until(async () => screenChange(await phone.picture(), withLetters) === 0,
            { what: `the texts in ${lang} after an offline reload` });
    });
});
