// The service worker: after the first visit the game starts without a network.
//
// It guarantees that an offline start runs one whole build: every file the game needs comes
// from one cache, filled from one build. The build stamps this file (tools/stamp-service-
// worker.mjs) with its version, a hash of every file cached, and with their list, so any
// change to the game changes these bytes and the browser installs the new worker on the next
// visit.
//
// install   fetches every file, asking the server again rather than trusting a stale HTTP
//           copy, into the cache "weave-<version>"; one failed file fails the install, so a
//           cache is complete or absent. The old version keeps serving until then.
// activate  deletes the caches of other versions and takes over the open pages at once, so
//           the next load runs the new build.
// fetch     same-origin GETs of the build's files come from the cache (a navigation to the
//           folder, with or without a query, is the page); anything else, or anything
//           missing, goes to the network.

const VERSION = '__WEAVE_VERSION__';
const FILES = __WEAVE_FILES__;
const CACHE = 'weave-' + VERSION;

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(CACHE);
        await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
        await self.skipWaiting();
    })());
});

self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('weave-') && name !== CACHE) await caches.delete(name);
        }
        await self.clients.claim();
    })());
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith((async () => {
        const cache = await caches.open(CACHE);
        const cached = request.mode === 'navigate'
            ? await cache.match(new URL('index.html', self.registration.scope).href)
            : await cache.match(request, { ignoreSearch: true });
        return cached || fetch(request);
    })());
});
