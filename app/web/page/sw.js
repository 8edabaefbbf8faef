"use strict";
// Keeps the site for offline play: every file is served from the cache when the network fails, and the
// cache is refreshed from the network when it answers. The response headers (the two cross-origin
// isolation headers among them) are kept with each file.
const CACHE = "doorzone-v1";
const FILES = ["./", "index.html", "page.js", "page.css", "doorzone.js", "doorzone.wasm", "doorzone.data",
               "doorzone.worker.js", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  const key = new URL(request.url);
  key.search = "";
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      caches.open(CACHE).then((cache) => cache.put(key.href, copy));
    }
    return response;
  }).catch(() => caches.match(key.href).then((hit) => hit || Promise.reject(new Error("offline")))));
});
