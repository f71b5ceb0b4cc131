#!/usr/bin/env node
// A local ad server for the browser tests and for trying the web build's ads by hand: it
// speaks VAST 4 for videos and serves a display-tag page for the banner, and it records every
// request and every tracker hit with its time.
//
//   node tools/ad-server.mjs [--media build-web/ad-media] [--host 127.0.0.1] [--port 0]
//
// VAST answers (all of its own making; trackers point back at this server):
//   /vast/rewarded        an inline linear ad, no skip offset, the quartiles, complete, close
//   /vast/interstitial    the same with a skip offset of 2 s
//   /vast/wrapper?depth=N a chain of N wrappers ending in the rewarded ad
//   /vast/wrap?to=NAME    one wrapper around another answer (its error tracker fires for it)
//   /vast/loop            a wrapper that wraps itself, past any wrapper limit
//   /vast/empty           no ad: <VAST><Error> only
//   /vast/slow            the rewarded ad after 8 s, past a 5 s timeout
//   /vast/malformed       XML that does not parse
//   /vast/badmedia        an ad whose only media file is not a video
//   anything else under /vast/ is a 404
// Other files: /media/ad.webm and /media/ad.mp4 (generated at build time with ffmpeg, see
// web/CMakeLists.txt), /media/broken.webm (not a video), /banner.html (the display tag),
// /track?ev=EVENT&ad=NAME (a 1x1 GIF; each hit recorded).
//
// startAdServer() gives { url, hits, requests, close() }: hits are { ev, ad, code, at, query }
// in arrival order, requests { path, query, at } for every request, with `at` in ms since the
// server started.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

const GIF = Buffer.from('R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7', 'base64');
const SLOW_MS = 8000;
const TRACKED = ['start', 'firstQuartile', 'midpoint', 'thirdQuartile', 'complete', 'skip', 'closeLinear', 'mute', 'unmute'];

function tracker(base, ad, ev) {
    return `${base}/track?ev=${ev}&ad=${ad}&cb=[CACHEBUSTING]`;
}

function inline(base, ad, { skipOffset, media } = {}) {
    const events = TRACKED.map((ev) =>
        `<Tracking event="${ev}"><![CDATA[${tracker(base, ad, ev === 'closeLinear' ? 'close' : ev)}]]></Tracking>`).join('\n');
    const files = media || [
        `<MediaFile delivery="progressive" type="video/webm" width="360" height="640"><![CDATA[${base}/media/ad.webm]]></MediaFile>`,
        `<MediaFile delivery="progressive" type="video/mp4" width="360" height="640"><![CDATA[${base}/media/ad.mp4]]></MediaFile>`,
    ];
    return `<?xml version="1.0" encoding="UTF-8"?>
<VAST version="4.2">
<Ad id="${ad}"><InLine>
<AdSystem version="1">Weave test ads</AdSystem>
<AdServingId>weave-${ad}</AdServingId>
<AdTitle>Weave test ad (${ad})</AdTitle>
<Error><![CDATA[${base}/track?ev=error&ad=${ad}&code=[ERRORCODE]]]></Error>
<Impression id="weave"><![CDATA[${base}/track?ev=impression&ad=${ad}&cb=[CACHEBUSTING]]]></Impression>
<Creatives><Creative id="${ad}-video" sequence="1"><UniversalAdId idRegistry="unknown">weave-${ad}</UniversalAdId>
<Linear${skipOffset ? ` skipoffset="${skipOffset}"` : ''}>
<Duration>00:00:04</Duration>
<TrackingEvents>
${events}
</TrackingEvents>
<VideoClicks>
<ClickThrough id="weave"><![CDATA[https://weave.games/?from=ad]]></ClickThrough>
<ClickTracking id="weave"><![CDATA[${base}/track?ev=click&ad=${ad}]]></ClickTracking>
</VideoClicks>
<MediaFiles>
${files.join('\n')}
</MediaFiles>
</Linear></Creative></Creatives>
</InLine></Ad>
</VAST>
`;
}

function wrapper(base, ad, target) {
    return `<?xml version="1.0" encoding="UTF-8"?>
<VAST version="4.2">
<Ad id="${ad}"><Wrapper>
<AdSystem version="1">Weave test ads</AdSystem>
<Error><![CDATA[${base}/track?ev=error&ad=${ad}&code=[ERRORCODE]]]></Error>
<Impression><![CDATA[${base}/track?ev=wrapper-impression&ad=${ad}]]></Impression>
<VASTAdTagURI><![CDATA[${target}]]></VASTAdTagURI>
</Wrapper></Ad>
</VAST>
`;
}

function bannerPage(base) {
    return `<!doctype html>
<html><head><meta charset="utf-8"><style>
html, body { margin: 0; height: 100%; overflow: hidden; }
a { display: flex; height: 100%; align-items: center; justify-content: center; gap: 10px; text-decoration: none;
    background: linear-gradient(90deg, #f08452, #f0c419); color: #1f3360; font: 700 17px system-ui, sans-serif; }
small { font-weight: 400; opacity: 0.8; }
</style></head><body>
<a href="https://weave.games/?from=banner" target="_blank" rel="noopener">Weave test banner <small>display tag</small></a>
<script>
// A display tag reads the consent through the page's __tcfapiLocator frame, as a real one does.
(function () {
  var base = ${JSON.stringify(base)};
  function hit(query) { new Image().src = base + '/track?ad=banner&' + query; }
  hit('ev=impression');
  var f = window, locator = null;
  while (f) {
    try { if (f.frames['__tcfapiLocator']) { locator = f; break; } } catch (e) {}
    if (f === window.top) break;
    f = f.parent;
  }
  if (!locator) { hit('ev=tcf&found=0'); return; }
  window.addEventListener('message', function (e) {
    var r = e.data && e.data.__tcfapiReturn;
    if (!r) return;
    var d = r.returnValue || {};
    hit('ev=tcf&found=1&gdprApplies=' + d.gdprApplies + '&tcString=' + encodeURIComponent(d.tcString || ''));
  });
  locator.postMessage({ __tcfapiCall: { command: 'getTCData', version: 2, callId: 'weave-banner' } }, '*');
})();
</script>
</body></html>
`;
}

export async function startAdServer({ media = 'build-web/ad-media', host = '127.0.0.1', port = 0 } = {}) {
    const started = Date.now();
    const hits = [];
    const requests = [];
    const timers = new Set();

    const server = createServer(async (req, res) => {
        const url = new URL(req.url, `http://${req.headers.host}`);
        const base = `http://${req.headers.host}`;
        const at = Date.now() - started;
        const query = Object.fromEntries(url.searchParams);
        requests.push({ path: url.pathname, query, at });
        res.setHeader('Access-Control-Allow-Origin', '*');
        res.setHeader('Cache-Control', 'no-store');
        const send = (status, type, body) => {
            res.writeHead(status, { 'Content-Type': type });
            res.end(body);
        };
        const xml = (body) => send(200, 'application/xml; charset=utf-8', body);

        if (url.pathname === '/track') {
            hits.push({ ev: query.ev, ad: query.ad, code: query.code, at, query });
            return send(200, 'image/gif', GIF);
        }
        if (url.pathname === '/banner.html') return send(200, 'text/html; charset=utf-8', bannerPage(base));
        if (url.pathname.startsWith('/media/')) {
            const name = url.pathname.slice('/media/'.length);
            if (name === 'broken.webm') return send(200, 'video/webm', Buffer.from('this is not a video'));
            if (!/^ad\.(webm|mp4)$/.test(name)) return send(404, 'text/plain', 'no such file');
            try {
                return send(200, name.endsWith('webm') ? 'video/webm' : 'video/mp4', await readFile(join(media, name)));
            } catch {
                return send(404, 'text/plain', 'no such file');
            }
        }
        const [, kind, name] = url.pathname.split('/');
        if (kind !== 'vast') return send(404, 'text/plain', 'not found');
        switch (name) {
            case 'rewarded': return xml(inline(base, 'rewarded'));
            case 'interstitial': return xml(inline(base, 'interstitial', { skipOffset: '00:00:02' }));
            case 'wrapper': {
                const depth = Math.max(0, Math.min(10, Number(query.depth) || 0));
                return xml(depth === 0 ? inline(base, 'wrapped')
                    : wrapper(base, `wrapper-${depth}`, `${base}/vast/wrapper?depth=${depth - 1}`));
            }
            case 'wrap': return xml(wrapper(base, `wrap-${query.to}`, `${base}/vast/${encodeURIComponent(query.to || '')}`));
            case 'loop': return xml(wrapper(base, 'loop', `${base}/vast/loop`));
            case 'empty':
                return xml(`<?xml version="1.0" encoding="UTF-8"?>\n<VAST version="4.2"><Error><![CDATA[${base}/track?ev=error&ad=empty&code=[ERRORCODE]]]></Error></VAST>\n`);
            case 'slow': {
                const timer = setTimeout(() => {
                    timers.delete(timer);
                    if (!res.destroyed) xml(inline(base, 'slow'));
                }, SLOW_MS);
                timers.add(timer);
                return;
            }
            case 'malformed': return xml('<VAST version="4.2"><Ad id="broken"><InLine><AdTitle>cut off');
            case 'badmedia':
                return xml(inline(base, 'badmedia', {
                    media: [`<MediaFile delivery="progressive" type="video/webm" width="360" height="640"><![CDATA[${base}/media/broken.webm]]></MediaFile>`],
                }));
            default: return send(404, 'text/plain', 'no such ad');
        }
    });
    await new Promise((resolve) => server.listen(port, host, resolve));
    const { port: bound } = server.address();
    return {
        url: `http://${host}:${bound}`,
        hits,
        requests,
        close: () => new Promise((resolve) => {
            for (const timer of timers) clearTimeout(timer);
            server.closeAllConnections();
            server.close(resolve);
        }),
    };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const options = {};
    const args = process.argv.slice(2);
    for (let i = 0; i < args.length; i += 2) {
        const value = args[i + 1];
        if (args[i] === '--media') options.media = value;
        else if (args[i] === '--host') options.host = value;
        else if (args[i] === '--port') options.port = Number(value);
        else {
            console.error(`unknown option ${args[i]}`);
            process.exit(2);
        }
    }
    const server = await startAdServer(options);
    console.log(`ads at ${server.url} (VAST under /vast/, banner at /banner.html); tracker hits are printed`);
    setInterval(() => {
        while (server.hits.length) {
            const h = server.hits.shift();
            console.log(`${(h.at / 1000).toFixed(2)} s  ${h.ad} ${h.ev}${h.code ? ` ${h.code}` : ''}`);
        }
    }, 250);
}
