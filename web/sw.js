// The installed game's service worker: on install it caches every file the
// game is made of, and from then on answers from that cache, so the game
// starts with no network at all. A new build has a new cache name (the
// files' hash), so the first visit after an update loads it and drops the
// old one.
const CACHE = 'strikeforce-@SF_WEB_BUILD_HASH@';
const FILES = [@SF_WEB_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  if (new URL(event.request.url).origin !== self.location.origin) return;
  // The page with a query (?scenario=..., ?fps) is the same cached page.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
