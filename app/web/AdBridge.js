// The page half of the web build's ad network (app/web/WebAdPage.cpp), linked with
// --js-library. After the game's first frame it reads the site's ads.json; only when that names
// an ad tag does it load the ad client (ads-client.js, built from web/ads/), so a site without
// one downloads nothing more. Answers go back to the game through the exported
// weave_ads_event and weave_ads_configured.
//
// ads.json: { "app": APP_ID, "units": { UNIT_ID: TAG_ADDRESS, ... }, "consent": {...} }
// A missing, empty or unreadable file, or one made for another app, leaves every unit to the
// game's house ads.

mergeInto(LibraryManager.library, {
  $weaveAds__deps: ['weave_audio_suspend'],
  $weaveAds: {
    appId: '',
    units: null,     // unit id -> tag address; null until ads.json has been read
    client: null,    // a promise of the started ad client
    kinds: ['banner', 'interstitial', 'rewarded'],
    // By position, as VastAdNetwork::PageEvent counts them. (An object's keys here would be
    // renamed by the minifier: this library's data is not kept as written.)
    events: ['loaded', 'failed', 'rewarded', 'closed'],

    log: function (line) { console.warn('ads: ' + line); },

    readConfig: function (config) {
      var units = {};
      var tags = 0;
      if (config && typeof config === 'object' && config['units'] && typeof config['units'] === 'object') {
        var app = config['app'];
        if (app && app !== weaveAds.appId) {
          weaveAds.log('ads.json is for the app ' + app + ', not ' + weaveAds.appId + ': house ads only');
        } else {
          for (var unit in config['units']) {
            var address = config['units'][unit];
            if (typeof address !== 'string' || !address) continue;
            if (!/^https?:\/\//i.test(address)) {
              weaveAds.log('the tag of ' + unit + ' is not an http(s) address: house ads for it');
              continue;
            }
            units[unit] = address;
            tags++;
          }
        }
      }
      weaveAds.units = units;
      if (tags) weaveAds.client = weaveAds.loadClient(config);
      _weave_ads_configured();
    },

    loadClient: function (config) {
      return new Promise(function (resolve, reject) {
        var script = document.createElement('script');
        script.src = 'ads-client.js';
        script.async = true;
        script.onload = function () {
          var factory = window['weaveAdClient'];
          if (!factory) return reject(new Error('the ad client did not start'));
          var client = factory['start']({ 'units': weaveAds.units, 'consent': config['consent'] }, weaveAds.appId, {
            'event': function (ticket, what) {
              var code = weaveAds.events.indexOf(what);
              if (code >= 0) _weave_ads_event(ticket, code);
            },
            'log': weaveAds.log,
            // A page that went into the background meanwhile keeps its sound off.
            'pauseGame': function (paused) { _weave_audio_suspend(paused || document.hidden ? 1 : 0); },
          });
          resolve(client);
        };
        script.onerror = function () { reject(new Error('the ad client could not be loaded')); };
        document.body.appendChild(script);
      });
    },

    // Runs `action` with the client; a client that never came fails the load of `ticket`.
    withClient: function (ticket, action) {
      if (!weaveAds.client) return;
      weaveAds.client.then(action, function (err) {
        weaveAds.log(err.message);
        if (ticket) _weave_ads_event(ticket, weaveAds.events.indexOf('failed'));
      });
    },
  },

  weave_ads_attach__deps: ['$weaveAds'],
  weave_ads_attach: function () {
    function afterFirstFrame() {
      var probe = window['weave'];
      if (!probe || probe['firstFrameMs'] === null || probe['firstFrameMs'] === undefined) {
        requestAnimationFrame(afterFirstFrame);
        return;
      }
      fetch('ads.json', { cache: 'no-cache', credentials: 'same-origin' }).then(function (response) {
        if (response.status === 404) return null;
        if (!response.ok) throw new Error('HTTP ' + response.status);
        return response.text().then(function (text) { return text.trim() ? JSON.parse(text) : null; });
      }).then(weaveAds.readConfig, function (err) {
        weaveAds.log('ads.json could not be read (' + err.message + '): house ads only');
        weaveAds.readConfig(null);
      });
    }
    requestAnimationFrame(afterFirstFrame);
  },

  weave_ads_init__deps: ['$weaveAds'],
  weave_ads_init: function (appId) { weaveAds.appId = UTF8ToString(appId); },

  weave_ads_serves__deps: ['$weaveAds'],
  weave_ads_serves: function (unit) {
    if (!weaveAds.units) return 0;
    return UTF8ToString(unit) in weaveAds.units ? 2 : 1;
  },

  weave_ads_load__deps: ['$weaveAds'],
  weave_ads_load: function (ticket, kind, unit) {
    var name = weaveAds.kinds[kind];
    var id = UTF8ToString(unit);
    weaveAds.withClient(ticket, function (client) { client['load'](ticket, name, id); });
  },

  weave_ads_show__deps: ['$weaveAds'],
  weave_ads_show: function (ticket) {
    weaveAds.withClient(0, function (client) { client['show'](ticket); });
  },

  weave_ads_hide__deps: ['$weaveAds'],
  weave_ads_hide: function (ticket) {
    weaveAds.withClient(0, function (client) { client['hide'](ticket); });
  },

  weave_ads_drop__deps: ['$weaveAds'],
  weave_ads_drop: function (ticket) {
    weaveAds.withClient(0, function (client) { client['drop'](ticket); });
  },
});
