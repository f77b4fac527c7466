// The canvas's pixels are the screen's own under it, at any pixel ratio and
// whether the game draws with WebGL or, where a browser has none, in software:
// the picture fills the whole canvas, the browser shows it unscaled, and a tap
// lands on what it shows. Each case is a phone of its own; its main menu is
// laid beside the same menu drawn with WebGL at the usual pixel ratio.
//
// The browser runs at the phone's pixel ratio itself, not only in DevTools'
// emulation, whose ResizeObserver counts the desktop's pixels: the device-pixel
// box it reports is then the screen's, to measure the canvas by. At the
// fractional ratio the canvas's CSS box has fractions of a pixel too, as in
// WebKit.

import { test } from "node:test";
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { join } from "node:path";

import { reportFolder, withSite } from "./site.mjs";

const kShots = reportFolder("browser-tests-canvas-pixels");
// A phone between whole ratios (many Android phones): its CSS sizes times the
// ratio end in fractions of a pixel, which truncating loses.
const kFractionalRatio = 2.625;

// Takes the browser's device-pixel box away from ResizeObserver's entries, as
// WebKit has none, and keeps it for the test alone.
const kWithoutDevicePixelBox = `(() => {
    const proto = ResizeObserverEntry.prototype;
    const exact = Object.getOwnPropertyDescriptor(proto, "devicePixelContentBoxSize");
    window.checkersTestDevicePixelBox = (entry) => exact.get.call(entry);
    delete proto.devicePixelContentBoxSize;
})();`;

const kCases = [
    { name: "in software at pixel ratio 3", webgl: false, ratio: 3 },
    { name: "in software at pixel ratio 1", webgl: false, ratio: 1 },
    { name: "with WebGL at a fractional pixel ratio", webgl: true, ratio: kFractionalRatio },
    { name: "in software at a fractional pixel ratio", webgl: false, ratio: kFractionalRatio },
    {
        name: "with WebGL at a fractional pixel ratio, without the browser's device-pixel box",
        webgl: true,
        ratio: kFractionalRatio,
        scripts: [kWithoutDevicePixelBox],
    },
];

const browserFlags = ({ webgl, ratio }) => [`--force-device-scale-factor=${ratio}`, ...(webgl ? [] : ["--disable-webgl"])];

// The screen in cells of a grid, each cell's mean colour: a picture's layout,
// free of the pixel ratio and of how finely each renderer smooths its edges.
const kColumns = 6;
const kRows = 12;
// How far apart two cells' mean colours may be (largest channel) and still be
// the same part of the screen; and the share of a quadrant's cells that may
// differ more (a glint of an animation).
const kSameCell = 24;
const kDifferentCellsPerQuadrant = 0.1;

function layoutOf(picture) {
    const cells = [];
    const step = Math.max(1, Math.round(picture.ratio));
    for (let row = 0; row < kRows; ++row) {
        for (let column = 0; column < kColumns; ++column) {
            const x0 = Math.floor((column * picture.width) / kColumns);
            const x1 = Math.floor(((column + 1) * picture.width) / kColumns);
            const y0 = Math.floor((row * picture.height) / kRows);
            const y1 = Math.floor(((row + 1) * picture.height) / kRows);
            const sum = [0, 0, 0];
            let count = 0;
            for (let y = y0; y < y1; y += step) {
                for (let x = x0; x < x1; x += step) {
                    const i = (y * picture.width + x) * 4;
                    for (let c = 0; c < 3; ++c) sum[c] += picture.rgba[i + c];
                    ++count;
                }
            }
            cells.push({ row, column, colour: sum.map((s) => s / count) });
        }
    }
    return cells;
}

// The share of differing cells in each quadrant of the screen.
function quadrantDifferences(layout, reference) {
    const quadrants = { "top left": [0, 0], "top right": [0, 0], "bottom left": [0, 0], "bottom right": [0, 0] };
    layout.forEach((cell, i) => {
        const name = `${cell.row < kRows / 2 ? "top" : "bottom"} ${cell.column < kColumns / 2 ? "left" : "right"}`;
        const apart = Math.max(...cell.colour.map((c, k) => Math.abs(c - reference[i].colour[k])));
        quadrants[name][1] += 1;
        if (apart > kSameCell) quadrants[name][0] += 1;
    });
    return Object.fromEntries(Object.entries(quadrants).map(([name, [different, all]]) => [name, different / all]));
}

// The canvas's size in pixels beside the screen pixels its box covers, as the
// browser counts them.
const kCanvasAndScreenPixels = `new Promise((resolve) => {
    const canvas = document.getElementById("canvas");
    const read = window.checkersTestDevicePixelBox || ((entry) => entry.devicePixelContentBoxSize);
    const observer = new ResizeObserver(([entry]) => {
        observer.disconnect();
        const [box] = read(entry);
        resolve({
            canvas: { width: canvas.width, height: canvas.height },
            screen: { width: box.inlineSize, height: box.blockSize },
        });
    });
    observer.observe(canvas, { box: "device-pixel-content-box" });
})`;

async function mainMenu(site, phone) {
    await phone.goto(site.url);
    await phone.untilScene("MainMenu");
    await phone.centreOf("AcceptButton");
    await phone.framesLater();
}

async function referenceLayout() {
    let layout = null;
    const drawing = { webgl: true, ratio: 3 };
    await withSite({ logFolder: kShots, browserFlags: browserFlags(drawing), screen: { ratio: drawing.ratio } }, async (site, phone) => {
        await mainMenu(site, phone);
        writeFileSync(join(kShots, "reference.png"), await phone.screenshot());
        layout = layoutOf(await phone.picture());
    });
    return layout;
}

test("the game fills the canvas at the screen's own pixels and answers taps where it draws", async (t) => {
    const reference = await referenceLayout();
    for (const c of kCases) {
        await t.test(c.name, async () => {
            const options = { logFolder: kShots, browserFlags: browserFlags(c), screen: { ratio: c.ratio }, scripts: c.scripts ?? [] };
            await withSite(options, async (site, phone) => {
                await mainMenu(site, phone);
                const renderer = c.webgl ? "opengles2" : "software";
                assert.ok(phone.consoleLines.includes(`window: renderer ${renderer}`),
                    `the game did not draw with ${renderer}: ${phone.consoleLines.filter((l) => l.startsWith("window:")).join("; ")}`);

                const pixels = await phone.evaluate(kCanvasAndScreenPixels);
                assert.deepEqual(pixels.canvas, pixels.screen, "the canvas's pixels are not the screen's");

                const shot = await phone.screenshot();
                writeFileSync(join(kShots, `${c.name.replaceAll(/[^a-z0-9]+/gi, "_")}.png`), shot);
                const differences = quadrantDifferences(layoutOf(await phone.picture()), reference);
                for (const [quadrant, share] of Object.entries(differences)) {
                    assert.ok(share <= kDifferentCellsPerQuadrant,
                        `${(share * 100).toFixed(0)}% of the ${quadrant} quarter differs from the WebGL picture`);
                }

                await phone.tapOn("AcceptButton");
                await phone.until(async () => (await phone.debug('centreOf("AcceptButton")')) === null, { what: "the consent panel to close" });
                await phone.tapOn("PlayButton");
                await phone.tapOn("EasyButton");
                await phone.untilScene("GameScene");
            });
        });
    }
});

test("a page resized while it runs gives the canvas the screen's new pixels", async () => {
    const drawing = { webgl: false, ratio: 3 };
    const options = { logFolder: kShots, browserFlags: browserFlags(drawing), screen: { ratio: drawing.ratio } };
    await withSite(options, async (site, phone) => {
        await mainMenu(site, phone);
        await phone.resize({ width: 412, height: 915 });
        const fitted = await phone.until(async () => {
            const pixels = await phone.evaluate(kCanvasAndScreenPixels);
            return pixels.canvas.width === pixels.screen.width && pixels.canvas.height === pixels.screen.height && pixels;
        }, { what: "the canvas to take the new size" });
        assert.equal(fitted.screen.width, 412 * drawing.ratio, "the page did not take the new size");
        await phone.tapOn("AcceptButton");
        await phone.until(async () => (await phone.debug('centreOf("AcceptButton")')) === null, { what: "the consent panel to close" });
    });
});
