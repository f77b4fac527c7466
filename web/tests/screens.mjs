// The first screens as a player sees them, read from the pixels: the loader
// with its logo and title, and the green buttons of the menus.

import assert from "node:assert/strict";

import { differs, isCream, isGreen, shareOnLine } from "./colours.mjs";

// Buttons are green faces with a caption across their middle; down their
// centre line most pixels are the face.
export async function assertGreenButton(page, name) {
    const centre = await page.centreOf(name);
    const share = shareOnLine(await page.picture(), centre, { reach: 12, across: false }, isGreen);
    assert.ok(share > 0.4, `${name} at ${JSON.stringify(centre)} is not drawn green (${share.toFixed(2)})`);
}

// The loader is up for a second, a screenshot at the phone's ratio takes a good
// part of that, and a busy machine can take the rest. A screenshot counts only
// if the loader was shown both before and after it; otherwise the page is
// loaded again, and the loader shown again, a few times at most. While a scene
// is being set up the game names none (""), before the loader and after it.
const kLoaderTries = 6;

async function loaderPicture(page, url) {
    for (let attempt = 1; attempt <= kLoaderTries; ++attempt) {
        await (attempt === 1 ? page.goto(url) : page.reload());
        const shown = await page.until(() => page.evaluate(`(() => {
            const d = window.checkersDebug;
            if (!d || d.scene() === "") return null;
            if (d.scene() !== "Loader") return { missed: d.scene() };
            const logo = d.centreOf("Logo");
            const title = d.centreOf("Title");
            return d.framesDrawn() > 0 && logo && title ? { logo, title } : null;
        })()`), { what: "the loader's first frame" });
        if (shown.missed) continue;
        const png = await page.screenshot();
        if ((await page.scene()) === "Loader") return { picture: page.pictureOf(png), ...shown };
    }
    assert.fail(`no picture of the loader in ${kLoaderTries} loads: it was not shown, or went by before one was taken`);
}

// Loads `url` and checks the loader's logo and title on the screen.
export async function assertLoaderDrawn(page, url) {
    const { picture, logo, title } = await loaderPicture(page, url);
    assert.ok(differs(picture.colourAt(logo, 6), picture.colourAt({ x: 8, y: 8 }, 4)), "the loader's logo is not drawn");
    assert.ok(shareOnLine(picture, title, { reach: 80 }, isCream) > 0.05, "the loader's title is not drawn");
}
