// The Web Audio side of WebAudioBackend: decoded buffers by file, voices by
// the engine's sound ids, finished ids handed back once each frame.
mergeInto(LibraryManager.library, {
  $VellmoorAudio: {
    context: null,
    buffers: {},   // path -> {buffer, failed, waiters}
    voices: {},    // id -> voice
    finished: [],
    suspended: false,
    contextFor: function () {
      if (!VellmoorAudio.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        try { VellmoorAudio.context = new Context(); } catch (e) { return null; }
        // The page resumes the context at the first touch (unlockAudio below).
        Module.vellmoorUnlockAudio = function () {
          if (VellmoorAudio.context && !VellmoorAudio.suspended) VellmoorAudio.context.resume();
        };
      }
      return VellmoorAudio.context;
    },
    load: function (path) {
      var entry = VellmoorAudio.buffers[path];
      if (entry) return entry;
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { return null; }
      entry = { buffer: null, failed: false, waiters: [] };
      VellmoorAudio.buffers[path] = entry;
      var context = VellmoorAudio.contextFor();
      var done = function () { var w = entry.waiters; entry.waiters = []; w.forEach(function (f) { f(); }); };
      if (!context) { entry.failed = true; return entry; }
      context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
        function (buffer) { entry.buffer = buffer; done(); },
        function () { entry.failed = true; done(); });
      return entry;
    },
    start: function (id) {
      var voice = VellmoorAudio.voices[id];
      var context = VellmoorAudio.context;
      if (!voice || voice.paused || voice.source || !voice.entry.buffer || !context) return;
      var source = context.createBufferSource();
      source.buffer = voice.entry.buffer;
      source.loop = voice.loop;
      source.connect(voice.gain);
      var offset = voice.offset % voice.entry.buffer.duration;
      source.onended = function () {
        if (voice.source !== source) return;
        voice.source = null;
        if (!voice.loop) VellmoorAudio.end(id);
      };
      voice.source = source;
      voice.startedAt = context.currentTime - offset;
      source.start(0, offset);
    },
    halt: function (voice) {
      if (!voice.source) return;
      var source = voice.source;
      voice.source = null;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },
    end: function (id) {
      var voice = VellmoorAudio.voices[id];
      if (!voice) return;
      VellmoorAudio.halt(voice);
      voice.gain.disconnect();
      delete VellmoorAudio.voices[id];
      VellmoorAudio.finished.push(id);
    }
  },

  vellmoorAudioPlay__deps: ['$VellmoorAudio'],
  vellmoorAudioPlay: function (id, pathPtr, loop, volume) {
    var entry = VellmoorAudio.load(UTF8ToString(pathPtr));
    if (!entry) return 0;
    var context = VellmoorAudio.contextFor();
    if (!context || entry.failed) {
      // No sound on this page: the sound ends at once.
      VellmoorAudio.finished.push(id);
      return 1;
    }
    var gain = context.createGain();
    gain.gain.value = volume;
    gain.connect(context.destination);
    VellmoorAudio.voices[id] = { entry: entry, loop: !!loop, gain: gain, source: null, paused: false,
                                 offset: 0, startedAt: 0 };
    if (entry.buffer) {
      VellmoorAudio.start(id);
    } else {
      entry.waiters.push(function () {
        if (entry.failed) { VellmoorAudio.end(id); } else { VellmoorAudio.start(id); }
      });
    }
    return 1;
  },
  vellmoorAudioStop__deps: ['$VellmoorAudio'],
  vellmoorAudioStop: function (id) {
    var voice = VellmoorAudio.voices[id];
    if (!voice) return;
    VellmoorAudio.halt(voice);
    voice.gain.disconnect();
    delete VellmoorAudio.voices[id];
  },
  vellmoorAudioPause__deps: ['$VellmoorAudio'],
  vellmoorAudioPause: function (id) {
    var voice = VellmoorAudio.voices[id];
    if (!voice || voice.paused) return;
    if (voice.source) voice.offset = VellmoorAudio.context.currentTime - voice.startedAt;
    voice.paused = true;
    VellmoorAudio.halt(voice);
  },
  vellmoorAudioResume__deps: ['$VellmoorAudio'],
  vellmoorAudioResume: function (id) {
    var voice = VellmoorAudio.voices[id];
    if (!voice || !voice.paused) return;
    voice.paused = false;
    VellmoorAudio.start(id);
  },
  vellmoorAudioSetVolume__deps: ['$VellmoorAudio'],
  vellmoorAudioSetVolume: function (id, volume) {
    var voice = VellmoorAudio.voices[id];
    if (voice) voice.gain.gain.value = volume;
  },
  vellmoorAudioSetLoop__deps: ['$VellmoorAudio'],
  vellmoorAudioSetLoop: function (id, loop) {
    var voice = VellmoorAudio.voices[id];
    if (!voice) return;
    voice.loop = !!loop;
    if (voice.source) voice.source.loop = voice.loop;
  },
  vellmoorAudioDuration__deps: ['$VellmoorAudio'],
  vellmoorAudioDuration: function (id) {
    var voice = VellmoorAudio.voices[id];
    return voice && voice.entry.buffer ? voice.entry.buffer.duration : -1;
  },
  vellmoorAudioTime__deps: ['$VellmoorAudio'],
  vellmoorAudioTime: function (id) {
    var voice = VellmoorAudio.voices[id];
    if (!voice || !voice.entry.buffer) return -1;
    if (!voice.source) return voice.offset;
    var t = VellmoorAudio.context.currentTime - voice.startedAt;
    return voice.loop ? t % voice.entry.buffer.duration : Math.min(t, voice.entry.buffer.duration);
  },
  vellmoorAudioPreload__deps: ['$VellmoorAudio'],
  vellmoorAudioPreload: function (pathPtr) {
    return VellmoorAudio.load(UTF8ToString(pathPtr)) ? 1 : 0;
  },
  vellmoorAudioUncache__deps: ['$VellmoorAudio'],
  vellmoorAudioUncache: function (pathPtr) {
    delete VellmoorAudio.buffers[UTF8ToString(pathPtr)];
  },
  vellmoorAudioUncacheAll__deps: ['$VellmoorAudio'],
  vellmoorAudioUncacheAll: function () {
    VellmoorAudio.buffers = {};
  },
  vellmoorAudioTakeFinished__deps: ['$VellmoorAudio'],
  vellmoorAudioTakeFinished: function (idsPtr, capacity) {
    var n = Math.min(capacity, VellmoorAudio.finished.length);
    for (var i = 0; i < n; i++) HEAP32[(idsPtr >> 2) + i] = VellmoorAudio.finished[i];
    VellmoorAudio.finished.splice(0, n);
    return n;
  },
  vellmoorAudioSuspend__deps: ['$VellmoorAudio'],
  vellmoorAudioSuspend: function (suspended) {
    VellmoorAudio.suspended = !!suspended;
    var context = VellmoorAudio.context;
    if (!context) return;
    if (suspended) { context.suspend(); } else { context.resume(); }
  }
});
