// Keeps the page working offline: every file is cached when the page is installed, and each
// request goes to the network first and falls back to the cache.

const cacheName = 'duskarn-2.0-1';
const files = [
  './', 'index.html', 'page.js', 'sheet.css', 'duskarn_core.js', 'duskarn_core.wasm',
  'manifest.webmanifest', 'duskarn.svg', 'icon-192.png', 'icon-512.png',
  'DuskarnSans-Regular.woff2', 'DuskarnSans-Bold.woff2',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put(event.request, copy));
      }
      return response;
    })
    .catch(() => caches.match(event.request, { ignoreSearch: true })));
});
