// The JavaScript half of the web backend, linked with --js-library (declared in WebBridge.h).
// Browser APIs that the Closure Compiler of this Emscripten may not know are reached with
// quoted names, so minification never renames them.

mergeInto(LibraryManager.library, {
  // --- local storage ----------------------------------------------------------------------
  // Texts cross between the game's bytes and the page's strings in generalized UTF-8: every
  // UTF-16 string, NUL and unpaired surrogates included, comes back as it went, so a store
  // the game cannot read is copied aside exactly and one it can is written back unchanged.
  // Copies aside are numbered above the newest (`<key>.corrupt`, `.corrupt.1`, …), read back
  // before the original goes, never made again for the same text, and only the newest few
  // are kept: the same rules as the files on desktop.
  $weaveStorage: {
    kept: 5,
    // A full quota throws QuotaExceededError (code 22; Firefox names it differently).
    status: function (e) {
      return e && (e.name === 'QuotaExceededError' || e.name === 'NS_ERROR_DOM_QUOTA_REACHED' || e.code === 22) ? 1 : 2;
    },
    toBytes: function (text) {
      var out = [];
      for (var i = 0; i < text.length; i++) {
        var c = text.charCodeAt(i);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.length) {
          var d = text.charCodeAt(i + 1);
          if (d >= 0xDC00 && d <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (d - 0xDC00);
            i++;
          }
        }
        if (c < 0x80) out.push(c);
        else if (c < 0x800) out.push(0xC0 | (c >> 6), 0x80 | (c & 63));
        else if (c < 0x10000) out.push(0xE0 | (c >> 12), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
        else out.push(0xF0 | (c >> 18), 0x80 | ((c >> 12) & 63), 0x80 | ((c >> 6) & 63), 0x80 | (c & 63));
      }
      return out;
    },
    fromBytes: function (ptr, length) {
      var units = [];
      for (var i = 0; i < length; ) {
        var b = HEAPU8[ptr + i];
        var need = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        var c = need === 0 ? b : need === 1 ? b & 31 : need === 2 ? b & 15 : b & 7;
        var ok = need >= 0 && i + need < length;
        for (var k = 1; ok && k <= need; k++) {
          var next = HEAPU8[ptr + i + k];
          ok = (next & 0xC0) === 0x80;
          c = (c << 6) | (next & 63);
        }
        if (!ok) {
          units.push(0xFFFD);  // no byte the game writes comes here
          i++;
          continue;
        }
        i += need + 1;
        if (c >= 0x10000) {
          c -= 0x10000;
          units.push(0xD800 + (c >> 10), 0xDC00 + (c & 1023));
        } else {
          units.push(c);
        }
      }
      var text = '';
      for (var j = 0; j < units.length; j += 8192) text += String.fromCharCode.apply(null, units.slice(j, j + 8192));
      return text;
    },
    copyOut: function (bytes) {
      var ptr = _malloc(bytes.length + 1);
      HEAPU8.set(bytes, ptr);
      HEAPU8[ptr + bytes.length] = 0;
      return ptr;
    },
    // The numbers of the copies of `base` in storage, lowest first (`base` itself is 0).
    copies: function (storage, base) {
      var numbers = [];
      for (var i = 0; i < storage.length; i++) {
        var key = storage.key(i);
        if (key === base) numbers.push(0);
        else if (key && key.indexOf(base + '.') === 0 && /^[1-9][0-9]{0,8}$/.test(key.slice(base.length + 1)))
          numbers.push(Number(key.slice(base.length + 1)));
      }
      return numbers.sort(function (a, b) { return a - b; });
    },
    name: function (base, n) { return n === 0 ? base : base + '.' + n; },
    // Keeps `text` as the newest copy of `base`; returns its key. Throws what storage throws.
    keep: function (storage, base, text) {
      var numbers = weaveStorage.copies(storage, base);
      var newest = numbers.length ? numbers[numbers.length - 1] : -1;
      if (newest >= 0 && storage.getItem(weaveStorage.name(base, newest)) === text) return weaveStorage.name(base, newest);
      var key = weaveStorage.name(base, newest + 1);
      storage.setItem(key, text);
      if (storage.getItem(key) !== text) {
        storage.removeItem(key);
        throw new Error('the copy did not read back as it was written');
      }
      numbers.push(newest + 1);
      while (numbers.length > weaveStorage.kept) storage.removeItem(weaveStorage.name(base, numbers.shift()));
      return key;
    },
  },

  weave_storage_read__deps: ['$weaveStorage', 'malloc'],
  weave_storage_read: function (key, maxBytes, length, status) {
    HEAP32[status >> 2] = 0;
    var text;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      // Storage that cannot be read holds something or not: it is never taken for empty.
      HEAP32[status >> 2] = 2;
      return 0;
    }
    if (text === null) return 0;
    var bytes = weaveStorage.toBytes(text);
    // size_t arrives as a signed 32-bit number.
    if (bytes.length > maxBytes >>> 0) {
      HEAP32[status >> 2] = 1;
      return 0;
    }
    HEAPU32[length >> 2] = bytes.length;
    return weaveStorage.copyOut(bytes);
  },

  weave_storage_write__deps: ['$weaveStorage'],
  weave_storage_write: function (key, text, length) {
    try {
      window.localStorage.setItem(UTF8ToString(key), weaveStorage.fromBytes(text, length >>> 0));
      return 0;
    } catch (e) {
      return weaveStorage.status(e);
    }
  },

  weave_storage_set_aside__deps: ['$weaveStorage'],
  weave_storage_set_aside: function (key, base, status) {
    HEAP32[status >> 2] = 0;
    try {
      var storage = window.localStorage;
      var name = UTF8ToString(key);
      var text = storage.getItem(name);
      if (text === null) throw new Error('nothing to set aside');
      // The very string stored, so that nothing the game could not decode is lost on the way.
      var where = weaveStorage.keep(storage, UTF8ToString(base), text);
      storage.removeItem(name);
      return allocateUTF8(where);
    } catch (e) {
      HEAP32[status >> 2] = weaveStorage.status(e);
    }
    return 0;
  },

  weave_storage_put_aside__deps: ['$weaveStorage'],
  weave_storage_put_aside: function (base, text, length, status) {
    HEAP32[status >> 2] = 0;
    try {
      var where = weaveStorage.keep(window.localStorage, UTF8ToString(base), weaveStorage.fromBytes(text, length >>> 0));
      return allocateUTF8(where);
    } catch (e) {
      HEAP32[status >> 2] = weaveStorage.status(e);
    }
    return 0;
  },

  // --- one tab at a time ----------------------------------------------------------------------
  // index.html holds the store's Web Lock and keeps window.weaveTab; a tab that loses the lock
  // calls back here. A lock lost before the game started leaves nothing to save.
  weave_tab_attach: function () {
    var tab = window['weaveTab'];
    if (!tab) return;
    if (tab['moved']) {
      _weave_tab_moved(0);
      return;
    }
    tab['onMoved'] = function () { _weave_tab_moved(1); };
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
  // Calls fn(arg) from a task of its own after `ms` milliseconds (0: as soon as the page
  // has answered what waits).
  weave_page_later: function (fn, arg, ms) {
    function run() { {{{ makeDynCall('vi', 'fn') }}}(arg); }
    if (ms > 0) return setTimeout(run, ms);
    // A message comes back in a task of its own at once, where a chain of timers waits 4 ms
    // a link after the fifth.
    var channel = new MessageChannel();
    channel.port1.onmessage = run;
    channel.port2.postMessage(0);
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
