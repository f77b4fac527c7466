// The first screens as a player sees them, read from the pixels: the loader
// with its logo and title, and the green buttons of the menus.

import assert from "node:assert/strict";

import { differs, isCream, isGreen, shareOnLine } from "./colours.mjs";
import { fullSpeed, withSlowClock } from "./slow-clock.mjs";

// Buttons are green faces with a caption across their middle; down their
// centre line most pixels are the face.
export async function assertGreenButton(page, name) {
    const centre = await page.centreOf(name);
    const share = shareOnLine(await page.picture(), centre, { reach: 12, across: false }, isGreen);
    assert.ok(share > 0.4, `${name} at ${JSON.stringify(centre)} is not drawn green (${share.toFixed(2)})`);
}

// The loader is up for a second of the game's clock; the page is loaded with
// that clock slowed (slow-clock.mjs, whose kSlowClock the page must run first)
// so the loader is still up after the screenshot, and at full speed again once
// it is taken. While a scene is being set up the game names none (""), before
// the loader and after it.
async function loaderPicture(page, url) {
    await page.goto(withSlowClock(url));
    try {
        const shown = await page.until(() => page.evaluate(`(() => {
            const d = window.checkersDebug;
            if (!d || d.scene() === "") return null;
            if (d.scene() !== "Loader") return { missed: d.scene() };
            const logo = d.centreOf("Logo");
            const title = d.centreOf("Title");
            return d.framesDrawn() > 0 && logo && title ? { logo, title } : null;
        })()`), { what: "the loader's first frame" });
        assert.equal(shown.missed, undefined, "the game did not start with its loader");
        const png = await page.screenshot();
        assert.equal(await page.scene(), "Loader", "the loader went by while its picture was taken");
        return { picture: page.pictureOf(png), ...shown };
    } finally {
        await fullSpeed(page);
    }
}

// Loads `url` and checks the loader's logo and title on the screen.
export async function assertLoaderDrawn(page, url) {
    const { picture, logo, title } = await loaderPicture(page, url);
    assert.ok(differs(picture.colourAt(logo, 6), picture.colourAt({ x: 8, y: 8 }, 4)), "the loader's logo is not drawn");
    assert.ok(shareOnLine(picture, title, { reach: 80 }, isCream) > 0.05, "the loader's title is not drawn");
}
