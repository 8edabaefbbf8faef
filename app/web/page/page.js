"use strict";
// The page around the game: letterboxing at 9:16, the loading bar, the saves' storage (IndexedDB under the
// data folder), the hidden-tab flush, the service worker, and a message instead of a blank page when the
// browser lacks what the game needs.
(function () {
  const canvas = document.getElementById("canvas");
  const loading = document.getElementById("loading");
  const fill = document.getElementById("fill");
  const status = document.getElementById("status");
  const message = document.getElementById("message");
  const params = new URLSearchParams(location.search);
  // The folder the game keeps its data folder in (HOME's XDG data folder in emscripten's file system).
  const storageRoot = "/home/web_user/.local/share/doorzone";

  // Read by the browser suite.
  const state = window.doorzone = { stage: "loading", error: null, firstFrameMs: null, synced: 0, syncing: false };

  function fail(text) {
    state.stage = "failed";
    state.error = text;
    loading.hidden = true;
    canvas.style.display = "none";
    message.textContent = text;
    message.hidden = false;
  }

  // The largest 9:16 box that fits the window, in CSS pixels; SDL sizes the drawing buffer from it times
  // the device pixel ratio, so the picture stays sharp on high-DPI screens.
  function layout() {
    const w = window.innerWidth, h = window.innerHeight;
    const width = Math.min(w, h * 9 / 16), height = width * 16 / 9;
    canvas.style.width = Math.floor(width) + "px";
    canvas.style.height = Math.floor(height) + "px";
    canvas.style.left = Math.floor((w - width) / 2) + "px";
    canvas.style.top = Math.floor((h - height) / 2) + "px";
  }
  window.addEventListener("resize", layout);
  layout();

  const probe = document.createElement("canvas");
  if (params.has("nowebgl2") || !probe.getContext("webgl2")) {
    fail("doorzone needs WebGL 2, which this browser does not offer (or has turned off). " +
         "Try an up-to-date Chrome, Edge, Firefox or Safari, with hardware acceleration on.");
    return;
  }
  if (!window.crossOriginIsolated || typeof SharedArrayBuffer === "undefined") {
    fail("This page must be served cross-origin isolated: the server has to send " +
         "Cross-Origin-Opener-Policy: same-origin and Cross-Origin-Embedder-Policy: require-corp.");
    return;
  }

  // The game's command line from the address: ?autoplay&level=N&seed=N&mute.
  const args = [];
  if (params.has("autoplay")) args.push("--autoplay");
  if (params.has("mute")) args.push("--mute");
  for (const name of ["level", "seed", "scene"]) {
    const value = params.get(name);
    if (value !== null && /^[A-Za-z0-9_-]{1,32}$/.test(value)) args.push("--" + name, value);
  }

  let syncing = false, again = false;
  // Writes the data folder back to IndexedDB; calls during a write run once more after it.
  function sync() {
    if (syncing) { again = true; return; }
    syncing = state.syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      state.syncing = again;
      if (err) console.error("doorzone: saving to the browser's storage failed", err);
      else state.synced++;
      if (again) { again = false; sync(); }
    });
  }

  const Module = window.Module = {
    canvas: canvas,
    arguments: args,
    doorzoneSync: sync,
    preRun: [function () {
      FS.mkdirTree(storageRoot);
      FS.mount(IDBFS, {}, storageRoot);
      // The saves are read back before main runs, so the first preferences read finds them.
      addRunDependency("doorzone-storage");
      FS.syncfs(true, (err) => {
        if (err) console.error("doorzone: reading the browser's storage failed", err);
        removeRunDependency("doorzone-storage");
      });
    }],
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (text.includes("First frame presented") && state.firstFrameMs === null) {
        state.firstFrameMs = performance.now();
        state.stage = "running";
        loading.hidden = true;
      }
    },
    setStatus: (text) => {
      const m = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m) fill.style.width = (100 * Number(m[1]) / Number(m[2])) + "%";
      if (text) status.textContent = text.replace(/\(.*\)/, "").trim() || "Loading…";
    },
    onAbort: (what) => fail("doorzone stopped: " + what),
    quit: (code, why) => { state.exit = String(code) + " " + String(why && why.stack || why); if (code !== 0) fail("doorzone stopped (exit status " + code + "). See the console."); },
  };


  // A hidden tab flushes the saves (the game pauses on its own when its window is hidden).
  document.addEventListener("visibilitychange", () => { if (document.hidden && typeof FS !== "undefined") sync(); });
  window.addEventListener("pagehide", () => { if (typeof FS !== "undefined") sync(); });

  if ("serviceWorker" in navigator && !params.has("nosw")) {
    navigator.serviceWorker.register("sw.js").catch((e) => console.warn("doorzone: no offline copy", e));
  }

  const script = document.createElement("script");
  script.src = "doorzone.js";
  script.onerror = () => fail("The game could not be loaded. Check your connection and reload.");
  document.body.appendChild(script);
})();
