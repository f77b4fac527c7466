// The controls a phone or a desktop browser brings besides touch: the phone's
// own keyboard for the name field, with the game's 20-character rule, and the
// back key (Escape), which goes back from the settings and quits from the bare
// main menu, as on the desktop. Each in a fresh browser.

import { test } from "node:test";
import assert from "node:assert/strict";

import { reportFolder, withSite } from "./site.mjs";
import { kPhone } from "./phone.mjs";

const kLogs = reportFolder("browser-tests-controls");
const kNameLimit = 20;

function withSettings(body) {
    return withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.tapOn("SettingsButton");
        await phone.untilScene("Settings");
        await body(site, phone);
    });
}

const focusedId = (phone) => phone.evaluate("document.activeElement ? document.activeElement.id : null");

async function openKeyboard(phone) {
    const centre = await phone.centreOf("NameInput");
    await phone.tap(centre);
    await phone.until(async () => (await focusedId(phone)) === "keyboard-field", { what: "the phone keyboard's box to take focus" });
    // Had the game not given the tapped field the keyboard, it takes the box
    // away once it has seen the tap.
    await phone.framesLater();
    assert.equal(await focusedId(phone), "keyboard-field", "the box lost focus: the game did not give the field the keyboard");
    return centre;
}

async function press(phone, key, code) {
    for (const type of ["keyDown", "keyUp"])
        await phone.session.send("Input.dispatchKeyEvent", { type, key, code, windowsVirtualKeyCode: code === "Enter" ? 13 : 27 });
}

test("the name field opens the phone's keyboard and keeps the game's 20 characters", async () => {
    await withSettings(async (site, phone) => {
        const centre = await openKeyboard(phone);
        const box = await phone.evaluate(`(() => {
            const r = document.getElementById("keyboard-field").getBoundingClientRect();
            return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
        })()`);
        assert.ok(box.left <= centre.x && centre.x <= box.right && box.top <= centre.y && centre.y <= box.bottom,
            `the box ${JSON.stringify(box)} is not over the field at ${JSON.stringify(centre)}`);

        // The player clears the name the game made up and types a longer one.
        await phone.evaluate('document.getElementById("keyboard-field").select(), true');
        await phone.session.send("Input.insertText", { text: "Abcdefghijklmnopqrstuvwxyz" });
        const typed = await phone.evaluate('document.getElementById("keyboard-field").value');
        assert.equal(typed, "Abcdefghijklmnopqrst", `the field kept ${typed.length} characters, not ${kNameLimit}`);

        await press(phone, "Enter", "Enter");
        await phone.until(async () => (await focusedId(phone)) !== "keyboard-field", { what: "Enter to close the keyboard" });

        // A tap elsewhere on the game closes it too.
        await openKeyboard(phone);
        await phone.tap({ x: centre.x, y: centre.y + 200 });
        await phone.until(async () => (await focusedId(phone)) !== "keyboard-field", { what: "a tap elsewhere to close the keyboard" });
    });
});

test("Escape goes back from the settings, quits from the bare main menu, and a tap starts the game again", async () => {
    await withSettings(async (site, phone) => {
        await press(phone, "Escape", "Escape");
        await phone.untilScene("MainMenu");
        await phone.framesLater();
        assert.equal(await phone.evaluate('document.getElementById("closed").hidden'), true, "one Escape quit the game");

        await press(phone, "Escape", "Escape");
        await phone.until(() => phone.evaluate('!document.getElementById("closed").hidden'), { what: "the page to say the game closed" });

        const loaded = phone.session.next("Page.loadEventFired");
        await phone.tap({ x: kPhone.width / 2, y: kPhone.height / 2 });
        await loaded;
        await phone.untilScene("MainMenu");
    });
});
