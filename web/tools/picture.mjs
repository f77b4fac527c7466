// The README's picture of the game in a phone-sized browser: the built site in
// headless Chromium as a 390 × 844 phone at ratio 3, a few moves into a match.
//
//   node web/tools/picture.mjs [OUT.png]     (default docs/pictures/browser_phone.png)

import { writeFileSync } from "node:fs";
import { join, resolve } from "node:path";

import { boardGeometry, playMove, untilPlayersTurn } from "../tests/board.mjs";
import { kCheckout, openSite, reportFolder } from "../tests/site.mjs";

// Half the phone's pixels: sharp at the size the README shows it.
const kScale = 0.5;
const kMoves = 3;

async function main() {
    const out = resolve(process.argv[2] ?? join(kCheckout, "docs/pictures/browser_phone.png"));
    const site = await openSite({ logFolder: reportFolder("picture") });
    try {
        const { phone } = site;
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.tapOn("AcceptButton");
        await phone.tapOn("PlayButton");
        await phone.tapOn("MediumButton");
        await phone.untilScene("GameScene");
        const board = await phone.until(() => boardGeometry(phone), { what: "the board" });
        for (let i = 0; i < kMoves; ++i) await playMove(phone, board);
        await untilPlayersTurn(phone, board);
        writeFileSync(out, await phone.screenshot(kScale));
        console.log(`picture: ${out}`);
    } finally {
        await site.close();
    }
}

main().catch((error) => {
    console.error(`picture: ${error.stack ?? error}`);
    process.exit(1);
});
