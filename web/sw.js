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
//           cache is complete or absent. The old version keeps serving until then. Each file
//           must also hash to what the build stamped here: a visit that lands while a deploy
//           replaces the files one by one (this worker new, weave.js still old) asks again
//           a few times, then gives up, leaving the old version whole; the next visit, once
//           the deploy is done, installs the new one.
// activate  deletes the caches of other versions and takes over the open pages at once, so
//           the next load runs the new build.
// fetch     same-origin GETs of the build's files come from the cache (a navigation to the
//           folder, with or without a query, is the page); anything else, or anything
//           missing, goes to the network.

const VERSION = '__WEAVE_VERSION__';
const FILES = __WEAVE_FILES__;
/// File -> the SHA-256 of its bytes, in hex.
const HASHES = __WEAVE_HASHES__;
const CACHE = 'weave-' + VERSION;
/// Seconds waited before asking again for a file of another version.
const RETRY_SECONDS = [1, 2, 4];

async function sha256(buffer) {
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer));
    return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
}

/// The file as this version has it, or an error when the server keeps giving another.
async function fetchChecked(file) {
    for (let attempt = 0; ; attempt++) {
        const response = await fetch(new Request(file, { cache: 'no-cache' }));
        if (!response.ok) throw new Error(`${file}: ${response.status}`);
        if ((await sha256(await response.clone().arrayBuffer())) === HASHES[file]) return response;
        if (attempt >= RETRY_SECONDS.length) throw new Error(`${file} is not version ${VERSION}'s: a deploy is under way`);
        await new Promise((wait) => setTimeout(wait, RETRY_SECONDS[attempt] * 1000));
    }
}

self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        // Every file checked before any is cached: a cache is one whole version or nothing.
        const responses = await Promise.all(FILES.map(fetchChecked));
        const cache = await caches.open(CACHE);
        try {
            await Promise.all(FILES.map((file, i) => cache.put(file, responses[i])));
        } catch (err) {
            await caches.delete(CACHE);
            throw err;
        }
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
