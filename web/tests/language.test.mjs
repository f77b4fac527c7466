// The game in the player's language in the browser: a phone whose browser
// prefers German opens in German, page and game alike, from the loading screen
// on; the settings' choice wins over the browser's after a reload; and the
// address's ?lang= speaks another language for that load only.

import { test } from "node:test";
import assert from "node:assert/strict";

import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-language");

// A browser set to Austrian German, then English.
const kPrefersGerman = `
    Object.defineProperty(navigator, "languages", { get: () => ["de-AT", "en-US"], configurable: true });
    Object.defineProperty(navigator, "language", { get: () => "de-AT", configurable: true });`;

// What the page showed of itself before the game could say anything: kept as
// soon as the page's own script has run, the loading screen still up.
const kKeepFirstLook = `
    document.addEventListener("DOMContentLoaded", () => {
        window.firstLook = {
            lang: document.documentElement.lang,
            title: document.querySelector("#loader .title").textContent,
            closed: document.querySelector("#closed p").textContent,
        };
    });`;
const kPageLanguage = "window.firstLook";

async function menuInLanguage(phone, code) {
    await phone.untilScene("MainMenu");
    await phone.until(async () => (await phone.debug("language()")) === code, { what: `the game in ${code}` });
    assert.equal(await phone.evaluate("document.documentElement.lang"), code, "the page's lang follows the game");
}

test("a browser that prefers German opens in German and the settings' choice wins after a reload", async () => {
    await withSite({ logFolder: kLogs, scripts: [kPrefersGerman, kKeepFirstLook] }, async (site, phone) => {
        await phone.goto(site.url);
        assert.deepEqual(await phone.evaluate(kPageLanguage), {
            lang: "de",
            title: "DAME",
            closed: "Das Spiel wurde beendet.",
        });
        await menuInLanguage(phone, "de");

        await phone.tapOn("AcceptButton");
        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        await phone.tapOn("LanguageButton");
        await phone.tapOn("Language_en");
        await phone.until(async () => (await phone.debug("language()")) === "en", { what: "English chosen" });
        assert.equal(await phone.evaluate("document.documentElement.lang"), "en");
        await phone.tapOn("OKButton");
        await phone.untilScene("MainMenu");
        await phone.settledSyncCount();

        await phone.reload();
        assert.deepEqual(await phone.evaluate(kPageLanguage), {
            lang: "en",
            title: "CHECKERS",
            closed: "The game has closed.",
        }, "the loading screen speaks the choice before the game runs");
        await menuInLanguage(phone, "en");

        await phone.goto(`${site.url}?lang=de`);
        await menuInLanguage(phone, "de");
        await phone.goto(site.url);
        await menuInLanguage(phone, "en");
    });
});
