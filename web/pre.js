// Runs inside index.js before the program: the command line from the page's query, the console, the
// persistent folder, the sound unlock, the browser's Back and the keys that would scroll the page.
(function () {
  "use strict";

  function describe(what) {
    if (what && what.message) return what.message;
    if (what && what.name) return what.name;
    return String(what);
  }

  // ---- The command line: ?autoplay&seed=7 becomes --autoplay --seed 7 ----------------------------
  // Names without a value, and names that take one. Every value is its own argument.
  var FLAGS = ["autoplay", "headless", "summary", "mute", "verbose", "load", "daily"];
  var VALUED = ["autoplay-lose", "autoplay-save", "seed", "seconds", "frames", "dt", "scene", "record", "replay", "code",
    "pile", "language", "words"];
  // A link must not make the program write over the store: recordings live in their own folder,
  // named by a plain file name.
  var RECORDINGS = "/persist/replays";
  var PLAIN_NAME = /^[A-Za-z0-9_][A-Za-z0-9._-]{0,63}$/;

  function commandLine(search) {
    var args = [], ignored = [];
    var params;
    try {
      params = new URLSearchParams(search);
    } catch (e) {
      return args;
    }
    params.forEach(function (value, name) {
      if (FLAGS.indexOf(name) >= 0) {
        var v = value.toLowerCase();
        if (v === "" || v === "1" || v === "true" || v === "yes" || v === "on") args.push("--" + name);
        else if (!(v === "0" || v === "false" || v === "no" || v === "off")) ignored.push(name + "=" + value);
      } else if (VALUED.indexOf(name) >= 0) {
        if (value === "") {
          args.push("--" + name);  // the program says what is missing
        } else if (name === "record" || name === "replay") {
          if (PLAIN_NAME.test(value)) args.push("--" + name, RECORDINGS + "/" + value);
          else ignored.push(name + "=" + value + " (a plain file name is needed)");
        } else {
          args.push("--" + name, value);
        }
      } else {
        ignored.push(value === "" ? name : name + "=" + value);
      }
    });
    if (ignored.length) console.info("Vornel: ignored page options: " + ignored.join(", "));
    return args;
  }
  Module["arguments"] = commandLine(typeof location === "object" ? location.search : "");

  // ---- The console: the log's level prefix decides ---------------------------------------------------
  // Log lines on stderr read "[warning] ...", "[error] ...", "[info] ..."; the program's own refusals
  // ("vornel: ...") end the run, except the notes that an option gives way to a recording.
  Module["print"] = function (text) { console.log(text); };
  Module["printErr"] = function (text) {
    var m = /^\[(info|warning|error)\] /.exec(text);
    var level = m ? m[1] : "warning";
    if (!m) {
      if (/^vornel: /.test(text)) level = / is ignored: /.test(text) ? "warning" : "error";
      else if (/^Aborted\(/.test(text)) level = "error";
    }
    if (level === "error") console.error(text);
    else if (level === "info") console.info(text);
    else console.warn(text);
  };

  // ---- Download progress of the wasm (the shell draws it); compiles while it streams ----------------
  if (typeof fetch === "function" && typeof ReadableStream === "function" && typeof WebAssembly === "object") {
    Module["instantiateWasm"] = function (imports, receive) {
      var url = typeof wasmBinaryFile === "string" ? wasmBinaryFile : "index.wasm";
      var report = Module["vornelWasmProgress"] || function () {};
      function fromBytes(bytes) {
        return WebAssembly.instantiate(bytes, imports);
      }
      var loaded = 0, total = 0;
      fetch(url, { credentials: "same-origin" }).then(function (response) {
        if (!response.ok) throw new Error("HTTP " + response.status + " for " + url);
        var length = +response.headers.get("Content-Length") || 0;
        // A compressed transfer's length is not the body's: guess the wasm's usual ratio.
        total = response.headers.get("Content-Encoding") ? length * 3 : length;
        report(0, total);
        if (!response.body) return response.arrayBuffer().then(fromBytes);
        var reader = response.body.getReader();
        var counted = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (step) {
              if (step.done) {
                total = loaded;
                controller.close();
                return;
              }
              loaded += step.value.byteLength;
              report(loaded, total);
              controller.enqueue(step.value);
            });
          }
        });
        var body = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
        if (typeof WebAssembly.instantiateStreaming === "function") return WebAssembly.instantiateStreaming(body, imports);
        return body.arrayBuffer().then(fromBytes);
      }).then(function (result) {
        report(total, total, true);
        receive(result.instance, result.module);
      }, function (err) {
        abort("the game's code could not be loaded: " + describe(err));
      });
      return {};
    };
  }

  // ---- The persistent folder --------------------------------------------------------------------------
  var PERSIST = "/persist";
  var persistOn = false;

  function persistProblem(reason, err) {
    if (!Module["vornelPersistProblem"]) Module["vornelPersistProblem"] = reason;
    console.warn("Vornel: " + reason + (err ? " (" + describe(err) + ")" : "") + "; play goes on, kept in memory only");
  }
  function saveReason(err) {
    return err && err.name === "QuotaExceededError" ? "the browser's storage is full" : "the browser did not keep the store";
  }

  function makeDirs() {
    [PERSIST, PERSIST + "/data", PERSIST + "/config", PERSIST + "/state", RECORDINGS].forEach(function (dir) {
      try {
        FS.mkdir(dir);
      } catch (e) {
        // already there (loaded from the browser's storage)
      }
    });
  }

  // Some browsers refuse IndexedDB (private windows); find out before mounting, as IDBFS reports
  // some refusals as success.
  function probeStorage(callback) {
    var req;
    try {
      req = indexedDB.open("vornel-probe");
    } catch (e) {
      callback(e);
      return;
    }
    req.onsuccess = function () {
      try { req.result.close(); } catch (e) { /* closed already */ }
      callback(null);
    };
    req.onerror = function (e) {
      e.preventDefault();
      callback(req.error || new Error("IndexedDB refused"));
    };
    req.onblocked = function () { callback(new Error("IndexedDB blocked")); };
  }

  // A sync that never answers (a failed transaction IDBFS does not report) must not block the
  // start or the next sync.
  var LOAD_WAIT_MS = 10000, SAVE_WAIT_MS = 15000;

  function mountPersist() {
    if (typeof ENV === "object") {
      ENV["XDG_DATA_HOME"] = PERSIST + "/data";
      ENV["XDG_CONFIG_HOME"] = PERSIST + "/config";
      ENV["XDG_STATE_HOME"] = PERSIST + "/state";
      ENV["HOME"] = PERSIST;
      // The browser's language (de-AT) as a locale (de_AT.UTF-8): the first start follows it.
      var tag = typeof navigator === "object" && navigator.language ? String(navigator.language) : "";
      if (/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{2,8})?$/.test(tag)) ENV["LANG"] = tag.replace("-", "_") + ".UTF-8";
    }
    try {
      FS.mkdir(PERSIST);
    } catch (e) {
      // there already
    }
    if (typeof IDBFS === "undefined" || typeof indexedDB === "undefined" || !indexedDB) {
      persistProblem("private browsing or no storage");
      makeDirs();
      return;
    }
    addRunDependency("vornel-persist");
    var finished = false;
    var timer = setTimeout(function () { finish(new Error("the browser's storage did not answer")); }, LOAD_WAIT_MS);
    function finish(err) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      if (err) persistProblem("private browsing or no storage", err);
      else persistOn = true;
      makeDirs();
      removeRunDependency("vornel-persist");
    }
    probeStorage(function (err) {
      if (err) {
        finish(err);
        return;
      }
      try {
        FS.mount(IDBFS, {}, PERSIST);
        FS.syncfs(true, function (e) {
          if (!e && !(IDBFS.dbs && IDBFS.dbs[PERSIST])) e = new Error("IndexedDB did not open");
          finish(e);
        });
      } catch (e) {
        finish(e);
      }
    });
  }
  Module["preRun"] = [].concat(Module["preRun"] || [], [mountPersist]);

  // One sync at a time; a request while one runs queues exactly one more, which covers every write
  // made before it started. The promise tells whether the store reached the browser's storage.
  var syncing = false, queued = [];
  var again = false;
  // A file the program removes while a sync is under way (the store's journal at a commit or close)
  // fails that sync with an FS error although nothing is lost: such a sync is run once more before it
  // counts as a failure.
  function isVanishedFile(err) {
    return !!err && typeof FS === "object" && FS.ErrnoError && err instanceof FS.ErrnoError;
  }
  function runSync(waiting, retried) {
    syncing = true;
    var ended = false;
    var timer = setTimeout(function () { end(new Error("the browser's storage did not answer")); }, SAVE_WAIT_MS);
    function end(err) {
      if (ended) return;
      ended = true;
      clearTimeout(timer);
      syncing = false;
      if (err && !retried && isVanishedFile(err)) {
        var all = waiting.concat(queued);
        queued = [];
        again = false;
        runSync(all, true);
        return;
      }
      if (err) persistProblem(saveReason(err), err);
      waiting.forEach(function (resolve) { resolve(!err); });
      if (again) {
        again = false;
        var next = queued;
        queued = [];
        runSync(next);
      }
    }
    try {
      FS.syncfs(false, end);
    } catch (e) {
      end(e);
    }
  }
  Module["vornelPersist"] = function () {
    return new Promise(function (resolve) {
      if (!persistOn) {
        resolve(false);
      } else if (syncing) {
        again = true;
        queued.push(resolve);
      } else {
        runSync([resolve]);
      }
    });
  };
  if (typeof document === "object") {
    document.addEventListener("visibilitychange", function () {
      if (document.visibilityState === "hidden") Module["vornelPersist"]();
    });
    window.addEventListener("pagehide", function () { Module["vornelPersist"](); });
  }

  // ---- The system's request for reduced motion, followed while the page is open ----------------------
  if (typeof matchMedia === "function") {
    var motionQuery = matchMedia("(prefers-reduced-motion: reduce)");
    Module["vornelReducedMotion"] = !!motionQuery.matches;
    var onMotionChange = function (e) { Module["vornelReducedMotion"] = !!e.matches; };
    if (motionQuery.addEventListener) motionQuery.addEventListener("change", onMotionChange);
    else if (motionQuery.addListener) motionQuery.addListener(onMotionChange);
  }

  // ---- Sound: resume the program's audio contexts on a gesture the browser counts -------------------
  // (the runtime's own resume listens for touchstart, which is not one).
  function audioContexts() {
    var list = [];
    if (typeof AL === "object" && AL) {
      if (AL.contexts) {
        for (var id in AL.contexts) {
          if (AL.contexts[id] && AL.contexts[id].audioCtx) list.push(AL.contexts[id].audioCtx);
        }
      }
      if (AL.sharedCaptureAudioCtx) list.push(AL.sharedCaptureAudioCtx);
    }
    if (Module["SDL2"] && Module["SDL2"].audioContext) list.push(Module["SDL2"].audioContext);
    return list;
  }
  function unlockAudio() {
    audioContexts().forEach(function (ctx) {
      if (ctx.state === "suspended" && typeof ctx.resume === "function") {
        var p = ctx.resume();
        if (p && p.catch) p.catch(function () { /* the next gesture tries again */ });
      }
    });
  }

  // ---- The browser's Back is the game's back key -------------------------------------------------------
  // One extra history entry keeps Back on the page. A second Back within BACK_LEAVES_MS, or a Back
  // while the game is not running, leaves the page as Back normally does.
  var BACK_LEAVES_MS = 800;
  var GUARD = { vornel: "back" };
  var armed = false, running = false, lastBack = -Infinity;
  function arm() {
    try {
      history.pushState(GUARD, "");
      armed = true;
    } catch (e) {
      // a sandboxed frame: Back simply leaves
    }
  }
  Module["postRun"] = [].concat(Module["postRun"] || [], [function () { running = true; }]);
  if (typeof window === "object" && typeof history === "object") {
    arm();
    window.addEventListener("popstate", function (e) {
      if (e.state && e.state.vornel) {
        armed = true;  // Forward into the guard entry
        return;
      }
      armed = false;
      var now = performance.now();
      var back = Module["_vornel_web_back"];
      var playing = running && typeof back === "function" && Module["vornelExitCode"] === undefined;
      if (!playing || now - lastBack < BACK_LEAVES_MS) {
        history.back();
        return;
      }
      lastBack = now;
      try {
        back();
      } finally {
        arm();
      }
    });
  }

  function gesture() {
    unlockAudio();
    if (!armed && running) arm();  // Back left nowhere (no earlier page): guard again
  }

  // ---- Keys and gestures ---------------------------------------------------------------------------
  if (typeof window === "object") {
    ["touchend", "pointerup", "mousedown", "keydown"].forEach(function (type) {
      window.addEventListener(type, gesture, { capture: true, passive: true });
    });
    var SCROLL_KEYS = { ArrowUp: 1, ArrowDown: 1, ArrowLeft: 1, ArrowRight: 1, PageUp: 1, PageDown: 1, Home: 1, End: 1 };
    window.addEventListener("keydown", function (e) {
      if (SCROLL_KEYS[e.key]) e.preventDefault();
    });
    // Space scrolls from keypress's default; cancelling keydown would cost the typed text its spaces.
    window.addEventListener("keypress", function (e) {
      if (e.key === " ") e.preventDefault();
    });
    document.addEventListener("contextmenu", function (e) { e.preventDefault(); });
    document.addEventListener("selectstart", function (e) { e.preventDefault(); });
    // Safari ignores user-scalable=no for pinches.
    document.addEventListener("gesturestart", function (e) { e.preventDefault(); });
    document.addEventListener("dblclick", function (e) { e.preventDefault(); });
  }
})();
