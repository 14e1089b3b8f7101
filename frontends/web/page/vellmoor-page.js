// The page around the game: loads the compressed data package with a progress
// bar, mounts the lasting save folder (IndexedDB) before the game starts and
// copies it back after every commit, starts sound and full screen at the
// first touch, and installs the offline service worker.
(function () {
  "use strict";
  var loading = document.getElementById("loading");
  var fill = loading.querySelector(".fill");
  var status = loading.querySelector(".status");
  var notice = document.getElementById("notice");
  var fatal = document.getElementById("fatal");
  var canvas = document.getElementById("canvas");
  var started = performance.now();

  function say(text, seconds) {
    notice.textContent = text;
    notice.style.display = "block";
    clearTimeout(say.timer);
    say.timer = setTimeout(function () { notice.style.display = "none"; }, (seconds || 6) * 1000);
  }

  // Bytes of the three downloads, for one bar.
  var expected = { wasm: 0, data: 0 };
  var received = { wasm: 0, data: 0 };
  function progress() {
    var total = expected.wasm + expected.data;
    var done = received.wasm + received.data;
    fill.style.width = (total > 0 ? Math.min(100, 100 * done / total) : 0).toFixed(1) + "%";
  }

  // Streams a file, counting its bytes; the Content-Length (or the size
  // the build wrote in sizes.json) tells the bar the whole.
  function download(url, part, size) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(url + ": " + response.status);
      expected[part] = Number(response.headers.get("Content-Length")) || size || 0;
      if (!response.body || !response.body.getReader) {
        return response.arrayBuffer().then(function (b) { received[part] = b.byteLength; progress(); return b; });
      }
      var reader = response.body.getReader();
      var chunks = [];
      function pump() {
        return reader.read().then(function (step) {
          if (step.done) return;
          chunks.push(step.value);
          received[part] += step.value.byteLength;
          progress();
          return pump();
        });
      }
      return pump().then(function () { return new Blob(chunks).arrayBuffer(); });
    });
  }

  function gunzip(buffer) {
    if (typeof DecompressionStream === "undefined") {
      throw new Error("this browser cannot unpack the game's data (no DecompressionStream)");
    }
    var stream = new Blob([buffer]).stream().pipeThrough(new DecompressionStream("gzip"));
    return new Response(stream).arrayBuffer();
  }

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error("cannot load " + src)); };
      document.body.appendChild(script);
    });
  }

  // Lasting saves: IndexedDB behind the save folder.
  var persisting = false;
  var persistAgain = false;
  var storeBroken = false;
  function storeFailed(error) {
    if (storeBroken) return;
    storeBroken = true;
    console.warn("vellmoor: progress cannot be stored:", error);
    say("This browser does not let the game store progress: playing on without saving.", 8);
  }
  function persist() {
    if (storeBroken) return;
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    Module.vellmoorPersistCount = (Module.vellmoorPersistCount || 0) + 1;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) { storeFailed(error); return; }
      Module.vellmoorPersisted = (Module.vellmoorPersisted || 0) + 1;
      if (persistAgain) { persistAgain = false; persist(); }
    });
  }

  var Module = window.Module = {
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    locateFile: function (path) { return path; },
    preRun: [function () {
      FS.mkdir("/save");
      var bot = /[?&](bot|bench)=(?!0)/.test(window.location.search);
      if (bot) return;  // a bot's battle keeps no save
      try {
        if (!window.indexedDB) throw new Error("no IndexedDB");
        FS.mount(IDBFS, {}, "/save");
      } catch (e) { storeFailed(e); return; }
      addRunDependency("vellmoor-save");
      FS.syncfs(true, function (error) {
        if (error) storeFailed(error);
        removeRunDependency("vellmoor-save");
      });
    }],
    vellmoorPersist: persist,
    vellmoorStarted: function () {
      loading.style.display = "none";
      Module.vellmoorStartMs = performance.now() - started;
      console.log("vellmoor: started in " + Module.vellmoorStartMs.toFixed(0) + " ms");
    },
    vellmoorFatal: function (text) {
      loading.style.display = "none";
      fatal.textContent = text;
      fatal.style.display = "flex";
      console.warn("vellmoor: " + text);
    },
    vellmoorEnded: function () {
      fatal.textContent = "Thanks for playing. Reload the page to play again.";
      fatal.style.display = "flex";
    }
  };
  // The last commits go out as the page is left.
  window.addEventListener("pagehide", function () { if (window.FS) persist(); });

  // Sound and full screen need a touch (or a click) first.
  function firstTouch() {
    if (Module.vellmoorUnlockAudio) Module.vellmoorUnlockAudio();
    var root = document.documentElement;
    var coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
    if (coarse && !document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: "hide" }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
      }).catch(function () {});
    }
  }
  ["touchend", "mouseup", "keydown"].forEach(function (name) {
    window.addEventListener(name, firstTouch, { capture: true, passive: true });
  });

  if ("serviceWorker" in navigator && window.location.protocol !== "file:") {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function () {});
    });
  }

  fetch("sizes.json").then(function (r) { return r.ok ? r.json() : {}; }).catch(function () { return {}; })
    .then(function (sizes) {
      var wasm = download("vellmoor.wasm", "wasm", sizes.wasm);
      var data = download("vellmoor.data.gz", "data", sizes.dataCompressed).then(function (b) {
        status.textContent = "Unpacking…";
        return gunzip(b);
      });
      return Promise.all([wasm, data]);
    })
    .then(function (parts) {
      Module.wasmBinary = parts[0];
      var data = parts[1];
      Module.getPreloadedPackage = function () { return data; };
      status.textContent = "Starting…";
      return loadScript("vellmoor-data.js").then(function () { return loadScript("vellmoor.js"); });
    })
    .catch(function (error) { Module.vellmoorFatal(String(error && error.message || error)); });
})();
