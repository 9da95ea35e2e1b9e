// The page's service worker, beside the page on an http(s) host: it keeps a
// copy of the page and answers with it when the network is not there, so
// that the page opens offline. It asks for nothing but the page itself, from
// the host that served it.
const kCache = 'obturon3-@VERSION@';
const kPage = new URL('obturon3-web.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.add(kPage)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page from the network when it answers (a newer page is kept), else the copy.
self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  url.search = '';
  if (event.request.method !== 'GET' || url.href !== kPage) return;
  event.respondWith(fetch(event.request)
    .then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(kCache).then((cache) => cache.put(kPage, copy));
      }
      return response;
    })
    .catch(() => caches.match(kPage)));
});
