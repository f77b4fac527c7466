// Where the built site and the reports live, and a served site with a browser
// on it: the pieces every browser test and the benchmark start from.

import { mkdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { Browser } from "./chromium.mjs";
import { Phone } from "./phone.mjs";
import { startServer } from "../tools/serve.mjs";

export const kCheckout = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
// CHECKERS_SITE points the tests at another build of the site.
export const kSite = resolve(process.env.CHECKERS_SITE ?? join(kCheckout, "build-web/site"));
export const kReports = join(kCheckout, "build-web");

export function reportFolder(name) {
    const folder = join(kReports, name);
    mkdirSync(folder, { recursive: true });
    return folder;
}

// The site on a free port of 127.0.0.1 and a fresh browser with one phone page.
// The port is kept so that a restarted server has the same origin (and so the
// same service worker and IndexedDB).
export async function openSite({ logFolder }) {
    const server = await startServer({ root: kSite });
    const browser = await Browser.launch({ logPath: join(logFolder, "chromium.log") });
    const phone = await Phone.open(browser);
    return {
        server,
        browser,
        phone,
        url: server.url,
        async close() {
            await browser.close();
            await server.close();
        },
    };
}
