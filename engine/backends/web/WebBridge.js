// The JavaScript half of the web backend, linked with --js-library (declared in WebBridge.h).
// Browser APIs that the Closure Compiler of this Emscripten may not know are reached with
// quoted names, so minification never renames them.

mergeInto(LibraryManager.library, {
  // --- local storage ----------------------------------------------------------------------
  $weaveStorage: {
    // A full quota throws QuotaExceededError (code 22; Firefox names it differently).
    status: function (e) {
      return e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22) ? 1 : 2;
    },
  },

  weave_storage_read: function (key, maxBytes, status) {
    HEAP32[status >> 2] = 0;
    try {
      var text = window.localStorage.getItem(UTF8ToString(key));
      if (text === null) return 0;
      // size_t arrives as a signed 32-bit number. A JavaScript character takes at most 3 bytes
      // of UTF-8: measure only when the text may not fit.
      var limit = maxBytes >>> 0;
      if (text.length * 3 > limit && lengthBytesUTF8(text) > limit) {
        HEAP32[status >> 2] = 1;
        return 0;
      }
      return allocateUTF8(text);
    } catch (e) {
      return 0;
    }
  },

  weave_storage_write__deps: ['$weaveStorage'],
  weave_storage_write: function (key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 0;
    } catch (e) {
      return weaveStorage.status(e);
    }
  },

  weave_storage_remove: function (key) {
    try {
      window.localStorage.removeItem(UTF8ToString(key));
    } catch (e) {}
  },

  weave_storage_put_aside__deps: ['$weaveStorage'],
  weave_storage_put_aside: function (base, text, status) {
    HEAP32[status >> 2] = 0;
    try {
      var storage = window.localStorage;
      var name = UTF8ToString(base);
      for (var i = 0; i < 1000; i++) {
        var key = i === 0 ? name : name + '.' + i;
        if (storage.getItem(key) !== null) continue;
        storage.setItem(key, UTF8ToString(text));
        return allocateUTF8(key);
      }
      HEAP32[status >> 2] = 2;
    } catch (e) {
      HEAP32[status >> 2] = weaveStorage.status(e);
    }
    return 0;
  },

  // --- platform services ------------------------------------------------------------------
  weave_clock: function (utcMilliseconds, offsetMinutes) {
    var now = new Date();
    HEAPF64[utcMilliseconds >> 3] = now.getTime();
    HEAPF64[offsetMinutes >> 3] = -now.getTimezoneOffset();
  },

  weave_open_url: function (url) {
    // noopener: the new tab gets no handle on the game's window.
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // Screenshots stay in the page, as PNG blobs by path: the browser's own encoder makes them,
  // so the game carries neither a PNG writer nor a file system.
  $weaveShots: {},

  weave_keep_screenshot__deps: ['$weaveShots'],
  weave_keep_screenshot: function (path, width, height, rgba) {
    try {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
      canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
      var name = UTF8ToString(path);
      var shot = new Promise(function (done) {
        canvas.toBlob(function (blob) {
          // Not encoded: the page keeps no screenshot under that name after all.
          if (!blob && weaveShots[name] === shot) delete weaveShots[name];
          done(blob);
        }, 'image/png');
      });
      weaveShots[name] = shot;
      return 1;
    } catch (e) {
      console.warn('screenshot: ' + e);
      return 0;
    }
  },

  weave_has_screenshot__deps: ['$weaveShots'],
  weave_has_screenshot: function (path) {
    return UTF8ToString(path) in weaveShots ? 1 : 0;
  },

  weave_share__deps: ['$weaveShots', '$weaveShareNow'],
  weave_share: function (title, text, url, filePath) {
    var data = { 'title': UTF8ToString(title), 'text': UTF8ToString(text) };
    var address = UTF8ToString(url);
    if (address) data['url'] = address;
    var path = UTF8ToString(filePath);
    var shot = path && weaveShots[path];
    if (!shot) {
      weaveShareNow(data, address, null);
      return;
    }
    shot.then(function (blob) {
      if (!blob) console.warn('share: the screenshot could not be encoded');
      weaveShareNow(data, address, blob ? new File([blob], path.split('/').pop() || 'weave.png', { 'type': 'image/png' }) : null);
    });
  },

  $weaveShareNow: function (data, address, file) {
    var nav = window.navigator;
    var canShare = typeof nav['share'] === 'function';
    if (canShare && file) {
      canShare = typeof nav['canShare'] === 'function' && nav['canShare']({ 'files': [file] });
      if (canShare) data['files'] = [file];
    }

    function copyAndDownload() {
      var line = [data['text'], address].filter(function (s) { return s; }).join(' ');
      if (nav['clipboard'] && line) {
        nav['clipboard']['writeText'](line).catch(function (e) { console.warn('share: clipboard refused: ' + e); });
      }
      if (file) {
        var link = document.createElement('a');
        link.href = URL.createObjectURL(file);
        link.download = file.name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
      }
    }

    if (!canShare) {
      copyAndDownload();
      return;
    }
    nav['share'](data).catch(function (e) {
      // The player closing the sheet is an answer, not a failure.
      if (e && e.name === 'AbortError') return;
      console.warn('share: ' + e + '; copying instead');
      copyAndDownload();
    });
  },

  // --- page -------------------------------------------------------------------------------
  $weaveAudio__deps: ['$AL'],
  $weaveAudio: {
    suspended: false,
    each: function (action) {
      if (typeof AL === 'undefined' || !AL.contexts) return;
      for (var id in AL.contexts) {
        var context = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (context) action(context);
      }
    },
  },

  weave_audio_unlock_on_gesture__deps: ['$weaveAudio'],
  weave_audio_unlock_on_gesture: function () {
    // Only these count as a gesture that may start sound (touchstart does not, in Chrome).
    var events = ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'];
    function unlock() {
      if (weaveAudio.suspended) return;
      var waiting = false;
      weaveAudio.each(function (context) {
        if (context.state !== 'running') {
          waiting = true;
          context.resume().catch(function () {});
        }
      });
      if (waiting) return;
      events.forEach(function (name) { document.removeEventListener(name, unlock, true); });
    }
    events.forEach(function (name) { document.addEventListener(name, unlock, true); });
  },

  weave_audio_suspend__deps: ['$weaveAudio'],
  weave_audio_suspend: function (suspended) {
    weaveAudio.suspended = !!suspended;
    weaveAudio.each(function (context) {
      // Without a gesture yet, resuming is refused: the first touch does it instead.
      (suspended ? context.suspend() : context.resume()).catch(function () {});
    });
  },

  weave_safe_area: function (left, top, right, bottom) {
    var insets = [0, 0, 0, 0];
    try {
      if (Module['safeAreaInsets']) insets = Module['safeAreaInsets']();
    } catch (e) {}
    [left, top, right, bottom].forEach(function (at, i) { HEAPF64[at >> 3] = +insets[i] || 0; });
  },

  weave_page_first_frame: function () {
    if (Module['onFirstFrame']) Module['onFirstFrame']();
  },

  weave_page_progress: function (fraction) {
    if (Module['onProgress']) Module['onProgress'](fraction);
  },

  weave_page_fatal: function (message) {
    var text = UTF8ToString(message);
    console.error(text);
    if (Module['onFatal']) Module['onFatal'](text);
  },

  // --- phone features ---------------------------------------------------------------------
  weave_can_vibrate: function () {
    // Desktop browsers have the API too, and nothing to shake.
    var nav = window.navigator;
    return typeof nav['vibrate'] === 'function' && nav['maxTouchPoints'] > 0 ? 1 : 0;
  },

  weave_prefers_reduced_motion: function () {
    var query = window['matchMedia'] && window['matchMedia']('(prefers-reduced-motion: reduce)');
    return query && query['matches'] ? 1 : 0;
  },

  weave_vibrate: function (milliseconds) {
    try {
      window.navigator['vibrate'](milliseconds);
    } catch (e) {}
  },

  // The page catches the browser's offer before the game runs (index.html, window.weavePage).
  weave_install_offered: function () {
    var page = window['weavePage'];
    return page && page['installPrompt'] ? 1 : 0;
  },

  weave_install_prompt: function () {
    var page = window['weavePage'];
    if (page && page['offerInstall']) page['offerInstall']();
  },

  // The ad client (web/ads/) puts its consent panel here where the site's ads ask for consent.
  weave_privacy_offered: function () {
    var privacy = window['weavePrivacy'];
    return privacy && typeof privacy['open'] === 'function' ? 1 : 0;
  },

  weave_privacy_open: function () {
    var privacy = window['weavePrivacy'];
    if (privacy && typeof privacy['open'] === 'function') privacy['open']();
  },

  $weaveWake: {
    wanted: false,
    sentinel: null,
    asking: false,
    listening: false,
    sync: function () {
      var lock = window.navigator['wakeLock'];
      if (!lock) return;
      if (weaveWake.wanted && !document.hidden) {
        if (weaveWake.sentinel || weaveWake.asking) return;
        weaveWake.asking = true;
        lock['request']('screen').then(function (sentinel) {
          weaveWake.asking = false;
          weaveWake.sentinel = sentinel;
          sentinel['addEventListener']('release', function () {
            if (weaveWake.sentinel === sentinel) weaveWake.sentinel = null;
          });
          // Let go meanwhile: give it back at once.
          if (!weaveWake.wanted || document.hidden) weaveWake.sync();
        }, function () { weaveWake.asking = false; });
      } else if (weaveWake.sentinel) {
        var held = weaveWake.sentinel;
        weaveWake.sentinel = null;
        held['release']().catch(function () {});
      }
    },
  },

  weave_wake_lock__deps: ['$weaveWake'],
  weave_wake_lock: function (awake) {
    if (!weaveWake.listening) {
      weaveWake.listening = true;
      document.addEventListener('visibilitychange', function () { weaveWake.sync(); });
    }
    weaveWake.wanted = !!awake;
    weaveWake.sync();
  },

  weave_back_attach: function () {
    // One extra history entry stands between the game and the page before it: the back
    // gesture pops it and the game decides. Browsers skip entries pushed without a user
    // gesture, so the first is pushed on the first tap or key.
    // A reload on that entry finds it there already.
    var state = history.state;
    var armed = !!(state && state['weave'] === 'back');
    function arm() {
      if (armed) return;
      armed = true;
      history.pushState({ 'weave': 'back' }, '');
    }
    var gestures = ['pointerup', 'touchend', 'keydown'];
    function firstGesture() {
      gestures.forEach(function (name) { document.removeEventListener(name, firstGesture, true); });
      arm();
    }
    gestures.forEach(function (name) { document.addEventListener(name, firstGesture, true); });
    window.addEventListener('popstate', function () {
      if (!armed) return;
      armed = false;
      if (_weave_back()) {
        history.back();
        return;
      }
      arm();
    });
  },
});
