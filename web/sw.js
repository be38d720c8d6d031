// The page's offline copy. Every file of the build is cached when this worker
// installs, under a name carrying the build's stamp; the page is then served
// from the cache, network or not. A new build changes the stamp, hence this
// file: the browser installs the new worker, which takes over and deletes the
// older caches. The build writes the stamp and the list of files below.
const VERSION = "@VERSION@";
const FICHIERS = [@FICHIERS@];
const PREFIXE = "boulier-";
const CACHE = PREFIXE + VERSION;

self.addEventListener("install", (e) => {
  e.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache: the files of this build, not older ones.
    await cache.addAll(FICHIERS.map((f) => new Request(f, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (e) => {
  e.waitUntil((async () => {
    for (const nom of await caches.keys())
      if (nom.startsWith(PREFIXE) && nom !== CACHE && nom !== REGLAGES) await caches.delete(nom);
    await self.clients.claim();
  })());
});

// The school's settings beside the page (boulier.conf) are the school's to
// change: asked of the network first, the last copy kept for offline use
// (without it, a page offline would drop the teacher's code).
const REGLAGES = PREFIXE + "reglages";
async function reglages(requete) {
  try {
    const reponse = await fetch(requete);
    if (reponse.ok) await (await caches.open(REGLAGES)).put(requete, reponse.clone());
    else if (reponse.status == 404) await caches.delete(REGLAGES);  // the school took it away
    return reponse;
  } catch (e) {
    return (await caches.match(requete, { cacheName: REGLAGES })) || new Response("", { status: 404 });
  }
}

// The options ride in the address (?adapter=ega): the same cached page.
self.addEventListener("fetch", (e) => {
  const url = new URL(e.request.url);
  if (e.request.method !== "GET" || url.origin !== self.location.origin) return;
  if (url.pathname.endsWith("/boulier.conf")) return e.respondWith(reglages(e.request));
  e.respondWith((async () => {
    const cache = await caches.open(CACHE);
    return (await cache.match(e.request, { ignoreSearch: true })) || fetch(e.request);
  })());
});
