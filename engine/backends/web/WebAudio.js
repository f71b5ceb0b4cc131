// The page half of the web build's sound device (WebAudioDevice.cpp), linked with
// --js-library: Web Audio itself, with none of an OpenAL layer between (Emscripten's weighed
// some 5 KB of the page's first download, and brought its main-loop runtime along).
//
// One AudioContext. Each voice is a gain node on the speakers: its main clip plays on one
// buffer source into it, its one-shots each on a source of their own through a gain node of
// their scale. A voice's volume and mute are its node's gain, so they reach whatever it still
// sounds. A paused main clip keeps its place in the context's own time, which stands still
// while the context is suspended. At most SHOTS one-shots sound at once: a new one beyond
// them stops the one that started first.

mergeInto(LibraryManager.library, {
  $weaveAudio: {
    SHOTS: 24,
    context: null,
    suspended: false,
    voices: {},
    buffers: {},
    // The one-shots sounding, oldest first: [voice id, source, its gain node].
    shots: [],

    // The main clip from `offset` seconds into it.
    start: function (voice, offset) {
      var source = weaveAudio.context.createBufferSource();
      source.buffer = voice.buffer;
      source.loop = voice.loop;
      source.connect(voice.out);
      source.onended = function () {
        if (voice.main === source) {
          voice.main = null;
          voice.paused = null;
        }
      };
      source.start(0, offset);
      voice.main = source;
      voice.paused = null;
      voice.began = weaveAudio.context.currentTime - offset;
    },

    // Stops a source without its end being taken for the clip's.
    halt: function (source) {
      source.onended = null;
      try {
        source.stop();
      } catch (e) {}
      source.disconnect();
    },

    stopMain: function (voice) {
      if (voice.main) weaveAudio.halt(voice.main);
      voice.main = null;
      voice.paused = null;
    },

    stopShots: function (which) {
      weaveAudio.shots = weaveAudio.shots.filter(function (shot) {
        if (!which(shot)) return true;
        weaveAudio.halt(shot[1]);
        shot[2].disconnect();
        return false;
      });
    },
  },

  weave_audio_open__deps: ['$weaveAudio'],
  weave_audio_open: function () {
    var Context = window['AudioContext'] || window['webkitAudioContext'];
    if (!Context) return 0;
    try {
      weaveAudio.context = new Context();
    } catch (e) {
      return 0;
    }
    // Made while the page is hidden: it waits, as the rest of the sound does.
    if (weaveAudio.suspended) weaveAudio.context.suspend().catch(function () {});
    return 1;
  },

  weave_audio_voice__deps: ['$weaveAudio'],
  weave_audio_voice: function (id) {
    var out = weaveAudio.context.createGain();
    out.connect(weaveAudio.context.destination);
    weaveAudio.voices[id] = { out: out, main: null, buffer: null, loop: false, paused: null, began: 0 };
  },

  weave_audio_close_voice__deps: ['$weaveAudio'],
  weave_audio_close_voice: function (id) {
    var voice = weaveAudio.voices[id];
    if (!voice) return;
    weaveAudio.stopMain(voice);
    weaveAudio.stopShots(function (shot) { return shot[0] === id; });
    voice.out.disconnect();
    delete weaveAudio.voices[id];
  },

  // Interleaved float samples (-1..1) into a buffer of their own; a mono clip (the music's
  // 32 s among them) is copied whole, not sample by sample, in the frame that first plays it.
  weave_audio_buffer__deps: ['$weaveAudio'],
  weave_audio_buffer: function (id, samples, frames, channels, rate) {
    var buffer;
    try {
      buffer = weaveAudio.context.createBuffer(channels, frames, rate);
    } catch (e) {
      return 0;
    }
    if (channels == 1) {
      buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + frames), 0);
    } else {
      for (var c = 0; c < channels; c++) {
        var data = buffer.getChannelData(c);
        for (var i = 0, at = (samples >> 2) + c; i < frames; i++, at += channels) data[i] = HEAPF32[at];
      }
    }
    weaveAudio.buffers[id] = buffer;
    return 1;
  },

  // A source still playing the buffer keeps it until it ends.
  weave_audio_drop_buffer__deps: ['$weaveAudio'],
  weave_audio_drop_buffer: function (id) { delete weaveAudio.buffers[id]; },

  weave_audio_play__deps: ['$weaveAudio'],
  weave_audio_play: function (id, buffer, loop) {
    var voice = weaveAudio.voices[id];
    if (!voice) return;
    weaveAudio.stopMain(voice);
    voice.buffer = weaveAudio.buffers[buffer] || null;
    voice.loop = !!loop;
    if (voice.buffer) weaveAudio.start(voice, 0);
  },

  weave_audio_pause__deps: ['$weaveAudio'],
  weave_audio_pause: function (id) {
    var voice = weaveAudio.voices[id];
    if (!voice || !voice.main) return;
    var length = voice.buffer.duration;
    var at = weaveAudio.context.currentTime - voice.began;
    if (voice.loop) at %= length;
    weaveAudio.stopMain(voice);
    // A clip at its end has stopped rather than paused.
    if (at < length) voice.paused = at;
  },

  weave_audio_resume__deps: ['$weaveAudio'],
  weave_audio_resume: function (id) {
    var voice = weaveAudio.voices[id];
    if (voice && voice.paused !== null) weaveAudio.start(voice, voice.paused);
  },

  weave_audio_stop__deps: ['$weaveAudio'],
  weave_audio_stop: function (id) {
    var voice = weaveAudio.voices[id];
    if (voice) weaveAudio.stopMain(voice);
  },

  weave_audio_loop__deps: ['$weaveAudio'],
  weave_audio_loop: function (id, loop) {
    var voice = weaveAudio.voices[id];
    if (!voice) return;
    // A clip that has gone round plays on from where it is in this round.
    if (voice.main && voice.loop && !loop) {
      var now = weaveAudio.context.currentTime;
      voice.began = now - (now - voice.began) % voice.buffer.duration;
    }
    voice.loop = !!loop;
    if (voice.main) voice.main.loop = voice.loop;
  },

  weave_audio_gain__deps: ['$weaveAudio'],
  weave_audio_gain: function (id, gain) {
    var voice = weaveAudio.voices[id];
    if (voice) voice.out.gain.value = gain;
  },

  weave_audio_one_shot__deps: ['$weaveAudio'],
  weave_audio_one_shot: function (id, buffer, scale) {
    var voice = weaveAudio.voices[id];
    var data = weaveAudio.buffers[buffer];
    if (!voice || !data) return;
    var shots = weaveAudio.shots;
    if (shots.length >= weaveAudio.SHOTS) weaveAudio.stopShots(function (shot) { return shot === shots[0]; });
    var context = weaveAudio.context;
    var source = context.createBufferSource();
    var gain = context.createGain();
    gain.gain.value = scale;
    source.buffer = data;
    source.connect(gain);
    gain.connect(voice.out);
    var shot = [id, source, gain];
    source.onended = function () {
      gain.disconnect();
      weaveAudio.shots = weaveAudio.shots.filter(function (s) { return s !== shot; });
    };
    weaveAudio.shots.push(shot);
    source.start();
  },

  weave_audio_unlock_on_gesture__deps: ['$weaveAudio'],
  weave_audio_unlock_on_gesture: function () {
    // Only these count as a gesture that may start sound (touchstart does not, in Chrome).
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
    function unlock() {
      var context = weaveAudio.context;
      if (weaveAudio.suspended) return;
      // The context comes after the first frame: a gesture before it unlocks nothing yet.
      if (!context || context.state !== 'running') {
        if (context) context.resume().catch(function () {});
        return;
      }
      events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
    }
    events.forEach(function (name) { document.addEventListener(name, unlock, true); });
  },

  weave_audio_suspend__deps: ['$weaveAudio'],
  weave_audio_suspend: function (suspended) {
    var context = weaveAudio.context;
    weaveAudio.suspended = !!suspended;
    // Without a gesture yet, resuming is refused: the first touch does it instead.
    if (context) (suspended ? context.suspend() : context.resume()).catch(function () {});
  },
});
