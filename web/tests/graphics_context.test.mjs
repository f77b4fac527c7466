// A phone drops a page's WebGL context under memory pressure or in the
// background and gives it back empty. The game must come back with every
// picture drawn again, on the main menu and in a match (the board, the pieces
// and the pictures around them), with no error on the page. The context is
// lost and given back through WEBGL_lose_context, as the browser does it.

import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { boardGeometry, untilPlayersTurn } from "./board.mjs";
import { reportFolder, withSite } from "./site.mjs";

const kShots = reportFolder("browser-tests-graphics-context");
// Shares of the screen's pixels: what may differ once the pictures are back
// (nothing moves on these screens), and what must differ while they are gone.
const kSameScreen = 0.002;
const kLostScreen = 0.5;

// The share of pixels whose colour differs by more than a rounding's worth.
function differentShare(a, b) {
    assert.equal(a.width, b.width);
    assert.equal(a.height, b.height);
    let different = 0;
    for (let i = 0; i < a.rgba.length; i += 4) {
        const d = Math.max(Math.abs(a.rgba[i] - b.rgba[i]), Math.abs(a.rgba[i + 1] - b.rgba[i + 1]), Math.abs(a.rgba[i + 2] - b.rgba[i + 2]));
        if (d > 24) ++different;
    }
    return different / (a.width * a.height);
}

const contextCall = (phone, call) =>
    phone.evaluate(`(() => {
        const gl = Module.canvas.getContext("webgl2");
        window.checkersLoseContext = window.checkersLoseContext || gl.getExtension("WEBGL_lose_context");
        window.checkersLoseContext.${call}();
        return gl.isContextLost();
    })()`);

async function loseAndGetBack(phone, screen) {
    await phone.framesLater();
    const before = await phone.picture();
    writeFileSync(join(kShots, `${screen}_before.png`), await phone.screenshot(1 / 3));

    assert.equal(await contextCall(phone, "loseContext"), true, "the context was lost");
    await phone.framesLater();
    const lost = await phone.picture();
    assert.ok(differentShare(before, lost) > kLostScreen, "the lost context still showed the game: the test lost nothing");

    await contextCall(phone, "restoreContext");
    await phone.until(() => phone.evaluate("!Module.canvas.getContext('webgl2').isContextLost()"), { what: "the context to come back" });
    await phone.framesLater();
    const after = await phone.picture();
    writeFileSync(join(kShots, `${screen}_after.png`), await phone.screenshot(1 / 3));
    const share = differentShare(before, after);
    assert.ok(share <= kSameScreen, `${(share * 100).toFixed(2)}% of the ${screen} screen differs after the context came back`);
}

test("a lost WebGL context comes back with every picture drawn again", async () => {
    await withSite({ logFolder: kShots }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await loseAndGetBack(phone, "MainMenu");

        await phone.tapOn("PlayButton");
        await phone.tapOn("EasyButton");
        await phone.untilScene("GameScene");
        const board = await phone.until(() => boardGeometry(phone), { what: "the board" });
        await untilPlayersTurn(phone, board);
        await loseAndGetBack(phone, "GameScene");
        assert.equal(await phone.scene(), "GameScene", "the match went on");
    });
});
