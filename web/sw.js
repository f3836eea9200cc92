// Keeps one build of the game for offline play. The build writes its hash below, so a new build is a
// new cache; the old one goes when no page of the old build is open any more.
"use strict";

const BUILD = "@VORNEL_WEB_BUILD@";
const CACHE = "vornel-" + BUILD;
// Left unfilled (a copy straight from the sources), nothing is cached: a stale game never sticks.
const CACHING = !BUILD.startsWith("@");
const FILES = [
  "index.html",
  "index.js",
  "index.wasm",
  "index.data",
  "manifest.webmanifest",
  "icons/vornel-192.png",
  "icons/vornel-512.png",
];
const SCOPE = new URL(self.registration.scope);
const KEPT = new Set(FILES.map((f) => new URL(f, SCOPE).href));
const PAGE = new URL("index.html", SCOPE).href;

self.addEventListener("install", (event) => {
  if (!CACHING) return;
  // Fetched together and kept only all together: a game whose script and data differ cannot run.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(new URL(f, SCOPE), { cache: "no-cache" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vornel-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  );
});

// The page, whatever its query (?autoplay&seed=3) and with or without "index.html"; the other build
// files by their path. Anything else goes to the network untouched.
function keyOf(request) {
  if (request.method !== "GET") return null;
  const url = new URL(request.url);
  const bare = url.origin + url.pathname;
  if (bare === SCOPE.href || bare === PAGE) return PAGE;
  return KEPT.has(bare) ? bare : null;
}

self.addEventListener("fetch", (event) => {
  if (!CACHING) return;
  const key = keyOf(event.request);
  if (!key) return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(key, { ignoreVary: true }))
      .then((hit) => hit || fetch(event.request))
  );
});
