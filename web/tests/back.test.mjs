// The phone's back gesture and installing the game, in a phone-sized Chromium.
// The gesture walks the page's history: while the game can take a step back the
// page keeps an entry of its own above the game's, so going back closes a panel
// or goes back a screen and the page stays; at the bare main menu going back
// leaves the page. Where the browser offers to install the app, the settings
// show INSTALL, which opens the browser's prompt; an iPhone gets a line of how
// to add the game instead, and running installed shows neither. Each in a
// fresh browser.

import { test } from "node:test";
import assert from "node:assert/strict";

import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-back");

const kIPhone =
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_4 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) " +
    "Version/17.4 Mobile/15E148 Safari/604.1";

// The browser's own back: the entry before the current one, through DevTools,
// as the browser's back button (and Android's back gesture) goes.
async function browserBack(phone) {
    const { currentIndex, entries } = await phone.session.send("Page.getNavigationHistory");
    assert.ok(currentIndex > 0, "there is an entry to go back to");
    await phone.session.send("Page.navigateToHistoryEntry", { entryId: entries[currentIndex - 1].id });
}

const onBackStepEntry = (phone) =>
    phone.evaluate("history.state !== null && history.state.checkersBackStep === true");
const shownNow = (phone, name) => phone.debug(`centreOf(${JSON.stringify(name)})`).then((at) => at !== null && at !== undefined);

async function atAnsweredMenu(site, phone) {
    await phone.goto(site.url);
    await phone.untilScene("MainMenu");
    await phone.tapOn("AcceptButton");
    await phone.until(async () => !(await shownNow(phone, "AcceptButton")), { what: "the consent panel to close" });
    await phone.until(async () => !(await onBackStepEntry(phone)), { what: "the bare menu to give up its history entry" });
}

test("going back closes a panel, then goes back a screen, and the page stays", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await atAnsweredMenu(site, phone);
        const address = await phone.evaluate("location.href");

        await phone.tapOn("HelpButton");
        await phone.centreOf("HelpText");
        await phone.until(() => onBackStepEntry(phone), { what: "an entry for closing the help" });
        await phone.evaluate("history.back(), true");
        await phone.until(async () => !(await shownNow(phone, "HelpText")), { what: "going back to close the help" });
        assert.equal(await phone.scene(), "MainMenu");

        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        await phone.tapOn("MatchOptionsButton");
        await phone.centreOf("MatchOptionsDoneButton");
        await phone.until(() => onBackStepEntry(phone), { what: "an entry for the settings' steps back" });
        await browserBack(phone);
        await phone.until(async () => !(await shownNow(phone, "MatchOptionsDoneButton")), { what: "going back to close the match options" });
        assert.equal(await phone.scene(), "Settings", "the settings stay while a pop-up closes");
        await phone.until(() => onBackStepEntry(phone), { what: "the entry again, the settings having a step back" });

        await browserBack(phone);
        await phone.untilScene("MainMenu");
        await phone.until(async () => !(await onBackStepEntry(phone)), { what: "the bare menu to give up its entry" });
        assert.equal(await phone.evaluate("location.href"), address, "the page stayed");
        assert.equal(await phone.evaluate('document.getElementById("closed").hidden'), true, "the game did not close");
    });
});

test("at the bare main menu going back leaves the page", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await atAnsweredMenu(site, phone);
        await browserBack(phone);
        // While the page goes, the session may have no page to answer for: that
        // moment is asked again.
        const shownAddress = async () => {
            try {
                const { currentIndex, entries } = await phone.session.send("Page.getNavigationHistory");
                return entries[currentIndex].url;
            } catch {
                return null;
            }
        };
        await phone.until(async () => (await shownAddress()) === "about:blank", { what: "the page before the game" });
    });
});

// A synthetic offer, as Chromium makes it where the page can be installed.
const kOfferInstall = `(() => {
    window.promptCalls = 0;
    const offer = new Event("beforeinstallprompt", { cancelable: true });
    offer.prompt = () => { window.promptCalls += 1; return Promise.resolve(); };
    offer.userChoice = Promise.resolve({ outcome: "accepted", platform: "web" });
    window.dispatchEvent(offer);
    return offer.defaultPrevented;
})()`;

test("the browser's install offer shows INSTALL in the settings, which opens its prompt once", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await atAnsweredMenu(site, phone);
        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        // Chromium may make an offer of its own for the site (it has a manifest and
        // a service worker); the one made here takes its place.
        assert.equal(await phone.evaluate(kOfferInstall), true, "the page keeps the offer from the browser's own bar");
        await phone.tapOn("InstallButton");
        await phone.until(() => phone.evaluate("window.promptCalls === 1"), { what: "the browser's prompt" });
        await phone.until(async () => !(await shownNow(phone, "InstallButton")), { what: "the used offer to go" });
        assert.equal(await phone.evaluate("window.promptCalls"), 1);
        assert.equal(await shownNow(phone, "HomeScreenLine"), false);
    });
});

// Safari makes no install offer, whereas the Chromium standing in for it would.
const kNoInstallOffer = `window.addEventListener("beforeinstallprompt", (e) => e.stopImmediatePropagation(), true);`;

async function settingsOnIPhone(phone, site) {
    await phone.session.send("Emulation.setUserAgentOverride", { userAgent: kIPhone, platform: "iPhone" });
    await atAnsweredMenu(site, phone);
    await phone.tapOn("SettingsButton");
    await phone.untilScene("Settings");
    await phone.framesLater();
}

test("an iPhone gets the line of how to add the game to the home screen", async () => {
    await withSite({ logFolder: kLogs, scripts: [kNoInstallOffer] }, async (site, phone) => {
        await settingsOnIPhone(phone, site);
        assert.equal(await shownNow(phone, "HomeScreenLine"), true);
        assert.equal(await shownNow(phone, "InstallButton"), false);
    });
});

// The installed app's window matches (display-mode: standalone); Safari's says
// so with navigator.standalone.
const kRunsInstalled = `(() => {
    const matchMedia = window.matchMedia.bind(window);
    window.matchMedia = (query) =>
        query.includes("display-mode: standalone") ? { matches: true, media: query, addEventListener() {}, removeEventListener() {} } : matchMedia(query);
})();`;

test("running installed, the settings offer no way to install", async () => {
    await withSite({ logFolder: kLogs, scripts: [kRunsInstalled] }, async (site, phone) => {
        await settingsOnIPhone(phone, site);
        assert.equal(await phone.evaluate(kOfferInstall), true);
        await phone.framesLater();
        assert.equal(await shownNow(phone, "HomeScreenLine"), false);
        assert.equal(await shownNow(phone, "InstallButton"), false);
    });
});

test("the page describes the game", async () => {
    await withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        const description = await phone.evaluate('document.querySelector("meta[name=description]")?.content ?? ""');
        assert.match(description, /checkers/i);
    });
});
