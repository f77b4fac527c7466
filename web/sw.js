// The service worker: the site's files in a cache named after this build, so
// the game loads and plays with no network after the first visit. A new build
// has a new name: it fills its own cache in the background, takes over, and the
// next load is the new version; the old cache goes. The saves live in
// IndexedDB, which no cache change touches.
"use strict";
const CACHE = "checkers-@SITE_VERSION@";
const FILES = [@SITE_FILES@];

self.addEventListener("install", (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
    event.waitUntil(
        caches.keys()
            .then((names) => Promise.all(names.filter((n) => n.startsWith("checkers-") && n !== CACHE).map((n) => caches.delete(n))))
            .then(() => self.clients.claim()));
});

// The site's own files come from the cache first; anything else goes to the
// network untouched.
self.addEventListener("fetch", (event) => {
    const request = event.request;
    if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        caches.open(CACHE).then((cache) =>
            cache.match(request, { ignoreSearch: true }).then((hit) => {
                if (hit) return hit;
                if (request.mode === "navigate") return cache.match("./").then((page) => page || fetch(request));
                return fetch(request);
            })));
});
