#!/usr/bin/env node
// The page's start task by task, web builds side by side in one headless Chromium
// (SwiftShader) session, the builds alternating round by round: the first paint, the first
// frame, every task of 50 ms or more on the page's thread (the browser's long tasks) and how
// long the WebGL context took to make, in a fresh browser at a phone's size. With `--throttle
// N` the page's thread runs N times slower (Lighthouse mobile's 4×), as Lighthouse simulates.
//
//   node tools/web-start-tasks.mjs --site /work/wt/base/build-web/site --label before \
//       --site build-web/site --label after [--runs 5] [--throttle 4]
//
// Prints one JSON line per start and a summary line per build (medians): the longest task
// after the first paint is what Lighthouse reports as the maximum potential first input delay.

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, chromiumPath } from './chromium.mjs';
import { median, parseBuildArgs, serveBuilds } from './measure-builds.mjs';

function parseArgs(argv) {
    return parseBuildArgs(argv, { runs: 5, throttle: 1 }, {
        '--throttle': (o, v) => { o.throttle = Number(v()); },
    });
}

// Before the page's own scripts: long tasks as they end, and the time of every getContext that
// made a WebGL context.
function observe() {
    window.__start = { tasks: [], contexts: [] };
    new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.__start.tasks.push([e.startTime, e.duration]);
    }).observe({ type: 'longtask', buffered: true });
    const get = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        const t = performance.now();
        const had = this.__made;
        const c = get.call(this, kind, ...rest);
        if (c && !had && String(kind).startsWith('webgl')) {
            this.__made = true;
            window.__start.contexts.push([t, performance.now() - t]);
        }
        return c;
    };
}

async function oneStart(b, path, throttle) {
    const browser = await chromium.launch({ executablePath: path, headless: true, args: CHROMIUM_ARGS });
    try {
        const context = await browser.newContext({ viewport: { width: 412, height: 823 }, deviceScaleFactor: 1.75,
            isMobile: true, hasTouch: true });
        await context.addInitScript(observe);
        const page = await context.newPage();
        if (throttle > 1) {
            const cdp = await context.newCDPSession(page);
            await cdp.send('Emulation.setCPUThrottlingRate', { rate: throttle });
        }
        await page.goto(b.url + b.query, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.weave && (window.weave.firstFrameMs != null || window.weave.error),
            null, { timeout: 120_000, polling: 50 });
        // The tasks right after the first frame count too (the ad client, the service worker).
        await page.waitForTimeout(1500 * throttle);
        return await page.evaluate(() => {
            const paint = performance.getEntriesByName('first-contentful-paint')[0];
            const fcp = paint ? paint.startTime : null;
            const tasks = window.__start.tasks.map(([s, d]) => [Math.round(s), Math.round(d)]);
            const after = tasks.filter(([s]) => fcp == null || s >= fcp);
            return {
                fcpMs: fcp == null ? null : Math.round(fcp),
                firstFrameMs: Math.round(window.weave.firstFrameMs),
                longestAfterPaintMs: after.reduce((m, [, d]) => Math.max(m, d), 0),
                blockingAfterPaintMs: after.reduce((sum, [, d]) => sum + Math.max(0, d - 50), 0),
                contextMs: window.__start.contexts.map(([s, d]) => [Math.round(s), Math.round(d)]),
                tasks,
                error: window.weave.error,
            };
        });
    } finally {
        await browser.close();
    }
}

const o = parseArgs(process.argv.slice(2));
const path = chromiumPath();
const servers = [];
try {
    servers.push(...await serveBuilds(o.builds, () => ({ starts: [] })));
    for (let run = 0; run < o.runs; ++run)
        for (const b of o.builds) {
            const r = await oneStart(b, path, o.throttle);
            b.starts.push(r);
            console.log(JSON.stringify({ build: b.label, run, ...r }));
        }
    for (const b of o.builds) {
        const summary = { build: b.label, throttle: o.throttle };
        for (const k of ['fcpMs', 'firstFrameMs', 'longestAfterPaintMs', 'blockingAfterPaintMs'])
            summary[k] = median(b.starts.map((r) => r[k]));
        summary.contextMs = median(b.starts.map((r) => (r.contextMs[0] || [0, 0])[1]));
        console.log('summary ' + JSON.stringify(summary));
    }
} finally {
    for (const s of servers) s.close();
}
