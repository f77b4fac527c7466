// Reminders the game planned on one visit, fallen due while the page was
// closed, are delivered when it starts again, as on the desktop: the browser's
// clock is moved on between the two visits.

import { test } from "node:test";
import assert from "node:assert/strict";

import { reportFolder, withSite } from "./site.mjs";

const kLogs = reportFolder("browser-tests-reminders");
const kDaysLater = 10;
const kDelivered = /^notification \[[^\]]+\] .+: .+/;

// The page's clock (Date and Date.now, which the game's own clock reads) runs
// `days` ahead of the machine's.
const clockAhead = (days) => `(() => {
    const ahead = ${days * 24 * 3600 * 1000};
    const Real = Date;
    class Later extends Real {
        constructor(...args) { if (args.length === 0) super(Real.now() + ahead); else super(...args); }
        static now() { return Real.now() + ahead; }
    }
    window.Date = Later;
})()`;

test("reminders that fell due while the game was closed are delivered when it starts", () =>
    withSite({ logFolder: kLogs }, async (site, phone) => {
        await phone.goto(site.url);
        await phone.untilScene("MainMenu");
        await phone.until(async () => (await phone.storedFiles())["/data/notifications.json"], {
            what: "the planned reminders in IndexedDB",
        });
        await phone.settledSyncCount();
        assert.deepEqual(phone.consoleLines.filter((line) => kDelivered.test(line)), [], "a reminder was delivered at once");

        await phone.session.send("Page.addScriptToEvaluateOnNewDocument", { source: clockAhead(kDaysLater) });
        await phone.reload();
        await phone.untilScene("MainMenu");
        await phone.until(() => phone.consoleLines.some((line) => kDelivered.test(line)), {
            what: `a reminder delivered ${kDaysLater} days later`,
        });
    }));
