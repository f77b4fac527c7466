// The game's loader is up for a second of the game's clock, and a screenshot
// at a phone's pixel ratio on a busy machine can take longer than that. The
// game's clock in a browser is the page's performance.now, read every frame:
// kSlowClock, run in a page before its own scripts, slows it to a crawl for a
// load whose address carries the marker, so the loader stays up while it is
// pictured; fullSpeed(page) then lets the clock run on at full speed from
// where it stood (never backwards), and takes the marker off the address so a
// reload runs at full speed too. A load without the marker is not touched.

const kMarker = "slowclock";
// Twenty seconds on the machine's clock to one of the game's.
const kSlowRate = 1 / 20;

export const kSlowClock = `(() => {
    if (!new URLSearchParams(location.search).has("${kMarker}")) return;
    const real = performance.now.bind(performance);
    let rate = ${kSlowRate};
    let from = real();
    let base = from;
    performance.now = () => base + (real() - from) * rate;
    window.checkersTestFullSpeed = () => {
        base = performance.now();
        from = real();
        rate = 1;
        const address = new URL(location.href);
        address.searchParams.delete("${kMarker}");
        history.replaceState(history.state, "", address);
        return true;
    };
})();`;

// `url` for a load whose game clock kSlowClock slows.
export function withSlowClock(url) {
    const address = new URL(url);
    address.searchParams.set(kMarker, "");
    return address.href;
}

// The clock of a page loaded withSlowClock at full speed from now on.
export async function fullSpeed(page) {
    const done = await page.evaluate("window.checkersTestFullSpeed ? window.checkersTestFullSpeed() : false");
    if (!done) throw new Error("the page's clock was not slowed: it has no kSlowClock, or no marker in its address");
}
