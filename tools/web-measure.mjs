#!/usr/bin/env node
// Measures web builds side by side in one headless Chromium (SwiftShader) session: the time
// from navigation to the first frame (first visit in a fresh browser, reload), the bytes on
// the wire before and after the first frame, and frames per second while playing at phone
// sizes. Each build is given as a site folder with a label; a label may add a query string
// to the page address (`new?render=full`), so that a setting that restores older behaviour is
// measured in the same run.
//
//   node tools/web-measure.mjs --site build-web/site --label new --site /tmp/base/site --label today \
//       [--runs 3] [--seconds 8] [--fps-only | --load-only]
//
// Prints one JSON line per measurement and a summary line per build.

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, chromiumPath } from './chromium.mjs';
import { median, parseBuildArgs, serveBuilds } from './measure-builds.mjs';

const PHONES = [{ width: 360, height: 640, ratio: 2 }, { width: 390, height: 844, ratio: 3 }];

function parseArgs(argv) {
    return parseBuildArgs(argv, { seconds: 8, fps: true, load: true }, {
        '--seconds': (o, v) => { o.seconds = Number(v()); },
        '--fps-only': (o) => { o.load = false; },
        '--load-only': (o) => { o.fps = false; },
    });
}

async function firstFrame(page) {
    await page.waitForFunction(() => window.weave && (window.weave.firstFrameMs != null || window.weave.error),
        null, { timeout: 60_000, polling: 20 });
    return page.evaluate(() => {
        const at = window.weave.firstFrameMs;
        // Body bytes of what arrived before the first frame: the page and what it fetched.
        const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
        const before = entries.filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.encodedBodySize || 0), 0);
        return { at, before };
    });
}

async function loadRun(b, url, path) {
    const browser = await chromium.launch({ executablePath: path, headless: true, args: CHROMIUM_ARGS });
    try {
        const context = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
            isMobile: true, hasTouch: true });
        const page = await context.newPage();
        await page.goto(url + b.query, { waitUntil: 'commit' });
        const first = await firstFrame(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForTimeout(1500);
        const visit = { ...b.stats };
        await page.reload({ waitUntil: 'commit' });
        const again = await firstFrame(page);
        await context.close();
        // A first visit again, from a new profile in the browser that is running already.
        const other = await browser.newContext({ viewport: { width: 360, height: 640 }, deviceScaleFactor: 2,
            isMobile: true, hasTouch: true });
        const fresh = await other.newPage();
        await fresh.goto(url + b.query, { waitUntil: 'commit' });
        const warm = await firstFrame(fresh);
        return { freshBrowserMs: first.at, firstVisitMs: warm.at, reloadMs: again.at,
            beforeFirstFrame: first.before, firstVisitBytes: visit.bytes, requests: visit.requests };
    } finally {
        await browser.close();
    }
}

async function fpsRun(b, url, path, phone, seconds) {
    const browser = await chromium.launch({ executablePath: path, headless: true, args: CHROMIUM_ARGS });
    try {
        const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
            deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
        const page = await context.newPage();
        await page.goto(url + b.query, { waitUntil: 'commit' });
        await firstFrame(page);
        const rect = await page.evaluate(() => window.weave.buttonRect('playBtn'));
        await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
        await page.waitForFunction(() => window.weave.state === 'Playing', null, { timeout: 30_000 });
        await page.waitForTimeout(3000);  // warm-up: the adaptive scale settles
        const start = await page.evaluate(() => [window.weave.frames, performance.now()]);
        await page.waitForTimeout(seconds * 1000);
        const end = await page.evaluate(() => [window.weave.frames, performance.now()]);
        return (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
    } finally {
        await browser.close();
    }
}

const o = parseArgs(process.argv.slice(2));
const path = chromiumPath();
const servers = [];
try {
    servers.push(...await serveBuilds(o.builds, () => ({ loads: [], fps: {} })));
    // Rounds alternate the builds, so that the machine's load falls on all of them alike.
    for (let run = 0; run < o.runs; ++run) {
        for (const b of o.builds) {
            if (o.load) {
                b.stats.bytes = 0;
                b.stats.requests = 0;
                const r = await loadRun(b, b.url, path);
                b.loads.push(r);
                console.log(JSON.stringify({ build: b.label, run, ...r }));
            }
            if (o.fps) {
                for (const phone of PHONES) {
                    const key = `${phone.width}x${phone.height}@${phone.ratio}`;
                    const fps = await fpsRun(b, b.url, path, phone, o.seconds);
                    (b.fps[key] ??= []).push(fps);
                    console.log(JSON.stringify({ build: b.label, run, phone: key, fps: Number(fps.toFixed(2)) }));
                }
            }
        }
    }
    for (const b of o.builds) {
        const summary = { build: b.label };
        if (b.loads.length) {
            for (const k of ['freshBrowserMs', 'firstVisitMs', 'reloadMs', 'beforeFirstFrame', 'firstVisitBytes']) {
                const xs = b.loads.map((r) => r[k]);
                summary[k] = { min: Math.min(...xs), median: median(xs), max: Math.max(...xs) };
            }
        }
        for (const [k, xs] of Object.entries(b.fps)) summary[`fps ${k}`] = { min: Math.min(...xs), median: median(xs), max: Math.max(...xs) };
        console.log('summary ' + JSON.stringify(summary));
    }
} finally {
    for (const s of servers) s.close();
}
