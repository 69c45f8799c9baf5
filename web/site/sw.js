// Keeps every file of the game on the first visit, so the page plays with the network off. A new
// build lists new files under a new cache name: it is fetched whole on its first visit and the old
// copy is dropped once it takes over.
'use strict';

const CACHE = '@MS_CACHE_NAME@';
const FILES = [
@MS_FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('missionshooter-') && name !== CACHE)
                                        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The game's own files from the cache (the page's address with any query is the page), anything
// else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
      .then((cache) => cache.match(event.request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(event.request)));
});
