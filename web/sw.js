// The service worker: the site's files in a cache named after this build, so
// the game loads and plays with no network after the first visit. A new build
// has a new name: it fills its own cache in the background, takes over, and the
// next load is the new version; the old cache goes. The saves live in
// IndexedDB, which no cache change touches.
"use strict";
@REMINDERS_SCRIPT@
const CACHE = "checkers-@SITE_VERSION@";
const FILES = [@SITE_FILES@];
// The fallback fonts are fetched only when a text needs one, so they are kept
// when first fetched, not at install, in a cache of their own that outlives the
// game's versions while the fonts stay the same. The page keeps there too those
// it fetched before this worker ran it (page.js).
const FONT_CACHE = "checkers-fonts-@FONTS_VERSION@";
const FONTS_FOLDER = new URL("fonts/", self.location).pathname;

// Checked with the host, not taken from the browser's HTTP cache as they are:
// a host that lets files be kept for a while would otherwise hand the new
// version's cache an old checkers.wasm beside a new checkers.js, a pair that
// cannot run. A file the page has just loaded costs only the check.
self.addEventListener("install", (event) => {
    const fresh = FILES.map((file) => new Request(file, { cache: "no-cache" }));
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n.startsWith("checkers-") && n !== CACHE && n !== FONT_CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// A font from its cache, or fetched and kept there for the next time, offline
// too; a failed fetch keeps nothing, so the next need asks again.
function fontFromCacheOrNetwork(request) {
    return caches.open(FONT_CACHE).then((cache) =>
        cache.match(request, { ignoreSearch: true }).then((hit) =>
            hit || fetch(request).then((response) => {
                if (!response.ok) return response;
                return cache.put(request, response.clone()).then(() => response, () => response);
            })));
}

// The site's own files come from the cache first; anything else goes to the
// network untouched.
self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    if (new URL(request.url).pathname.startsWith(FONTS_FOLDER)) {
        event.respondWith(fontFromCacheOrNetwork(request));
        return;
    }
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(request, { ignoreSearch: true }).then((hit) => {
                if (hit) return hit;
                if (request.mode === "navigate") return cache.match("./").then((page) => page || fetch(request));
                return fetch(request);
            })));
});

// The reminders of a closed game (reminders.js): the browser wakes the worker
// now and then, and it shows those that have fallen due. A tap on one brings
// the game to the front or opens it.
self.addEventListener("periodicsync", (event) => {
    if (event.tag !== checkersReminders.kWakeUpTag) return;
    event.waitUntil(checkersReminders.showDue(self.registration, Date.now())
        .then((done) => console.log("reminders: woken: " + done), (e) => console.log("reminders: woken, and failed: " + e)));
});

self.addEventListener("notificationclick", (event) => {
    event.notification.close();
    event.waitUntil(checkersReminders.openGame(self.clients, self.registration.scope));
});
