#!/usr/bin/env node
// Measures what the web builds cost a phone while it sits on a screen and while it plays, side
// by side in one headless Chromium (SwiftShader) session, the builds alternating round by
// round so that the machine's load falls on all of them alike:
//
//   - frames drawn per second and the CPU seconds per second of the GPU process and of the
//     page's renderer process, on the title screen, during a run and on the pause panel
//     (390 x 844 at a pixel ratio of 3);
//   - frames drawn per second during a run at 360 x 640 @ 2, 390 x 844 @ 3 and 960 x 540 @ 1,
//     and the scene's pixels per CSS pixel the governor has chosen by the end (median);
//   - with --shots DIR, a screenshot of each build's run at 390 x 844 @ 3.
//
// A frame counts as drawn when the page issued a WebGL draw call in it: the page is wrapped
// before it loads, so every build is counted the same way, whatever it reports of itself. A
// label may add a query string to the page's address (`after?scale=1&samples=0` pins the
// scene's resolution and samples), so that one setting is measured against another.
//
//   node tools/web-rest-measure.mjs --site /work/wt/perf-base/build-web/site --label before \
//       --site build-web/site --label after [--runs 3] [--seconds 5] [--shots DIR] [--fps-only | --rest-only]
//
// Prints one JSON line per measurement and a summary line per build (medians).

import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, chromiumPath } from './chromium.mjs';
import { median, parseBuildArgs, serveBuilds } from './measure-builds.mjs';

const PHONE = { width: 390, height: 844, ratio: 3 };
const SIZES = [{ width: 360, height: 640, ratio: 2 }, PHONE, { width: 960, height: 540, ratio: 1 }];

function parseArgs(argv) {
    return parseBuildArgs(argv, { seconds: 5, shots: null, fps: true, rest: true }, {
        '--seconds': (o, v) => { o.seconds = Number(v()); },
        '--shots': (o, v) => { o.shots = v(); },
        '--fps-only': (o) => { o.rest = false; },
        '--rest-only': (o) => { o.fps = false; },
    });
}

/// Counts animation frames in which the page drew anything with WebGL.
function countDraws() {
    const counter = { frames: 0, drawing: false };
    window.__drawCounter = counter;
    const proto = WebGL2RenderingContext.prototype;
    for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced',
        'drawRangeElements', 'clear', 'blitFramebuffer']) {
        const original = proto[name];
        proto[name] = function (...args) {
            if (!counter.drawing) {
                counter.drawing = true;
                counter.frames++;
                // The frame's calls all run in one task: the next one is a new frame.
                setTimeout(() => { counter.drawing = false; }, 0);
            }
            return original.apply(this, args);
        };
    }
}

async function cpuSeconds(cdp) {
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    const sum = (type) => processInfo.filter((p) => p.type === type).reduce((s, p) => s + p.cpuTime, 0);
    return { gpu: sum('GPU'), renderer: sum('renderer') };
}

/// Frames drawn per second and CPU seconds per second over `seconds`.
async function measure(page, cdp, seconds) {
    const start = { frames: await page.evaluate(() => window.__drawCounter.frames), at: Date.now(),
        cpu: await cpuSeconds(cdp) };
    await page.waitForTimeout(seconds * 1000);
    const end = { frames: await page.evaluate(() => window.__drawCounter.frames), at: Date.now(),
        cpu: await cpuSeconds(cdp) };
    const s = (end.at - start.at) / 1000;
    const round = (x) => Number(x.toFixed(2));
    return { drawnPerSecond: round((end.frames - start.frames) / s), gpuCpu: round((end.cpu.gpu - start.cpu.gpu) / s),
        rendererCpu: round((end.cpu.renderer - start.cpu.renderer) / s) };
}

async function open(browser, b, phone) {
    const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
    await context.addInitScript(countDraws);
    const page = await context.newPage();
    await page.goto(b.url + b.query, { waitUntil: 'commit' });
    await page.waitForFunction(() => window.weave && (window.weave.firstFrameMs != null || window.weave.error),
        null, { timeout: 60_000, polling: 50 });
    return { context, page };
}

async function tap(page, name) {
    await page.waitForFunction((n) => window.weave.buttonRect(n) !== null, name, { timeout: 30_000 });
    const r = await page.evaluate((n) => window.weave.buttonRect(n), name);
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

async function restRun(browser, cdp, b, seconds, shots) {
    const { context, page } = await open(browser, b, PHONE);
    try {
        await page.waitForTimeout(2000);  // the title's entrance has settled
        const title = await measure(page, cdp, seconds);
        await tap(page, 'playBtn');
        await page.waitForFunction(() => window.weave.state === 'Playing', null, { timeout: 30_000 });
        await page.waitForTimeout(3000);  // the render scale settles
        const run = await measure(page, cdp, seconds);
        if (shots) writeFileSync(join(shots, `${b.label.replace(/[^\w.-]+/g, '_')}-run-390x844@3.png`), await page.screenshot());
        await tap(page, 'pauseBtn');
        await page.waitForFunction(() => window.weave.paused, null, { timeout: 30_000 });
        await page.waitForTimeout(1000);
        const pause = await measure(page, cdp, seconds);
        return { title, run, pause };
    } finally {
        await context.close();
    }
}

async function fpsRun(browser, b, phone, seconds) {
    const { context, page } = await open(browser, b, phone);
    try {
        await tap(page, 'playBtn');
        await page.waitForFunction(() => window.weave.state === 'Playing', null, { timeout: 30_000 });
        await page.waitForTimeout(3000);
        const start = await page.evaluate(() => [window.__drawCounter.frames, performance.now()]);
        await page.waitForTimeout(seconds * 1000);
        const end = await page.evaluate(() => [window.__drawCounter.frames, performance.now(),
            window.weave.sceneRatio, window.weave.sceneSamples]);
        const fps = Number(((end[0] - start[0]) / ((end[1] - start[1]) / 1000)).toFixed(2));
        return { fps, sceneRatio: end[2], sceneSamples: end[3] };
    } finally {
        await context.close();
    }
}

const o = parseArgs(process.argv.slice(2));
const servers = [];
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: CHROMIUM_ARGS });
try {
    const cdp = await browser.newBrowserCDPSession();
    servers.push(...await serveBuilds(o.builds, () => ({ rest: [], fps: {}, ratios: {} })));
    for (let run = 0; run < o.runs; ++run) {
        for (const b of o.builds) {
            if (o.rest) {
                const r = await restRun(browser, cdp, b, o.seconds, run === 0 ? o.shots : null);
                b.rest.push(r);
                console.log(JSON.stringify({ build: b.label, run, ...r }));
            }
            if (o.fps) {
                for (const phone of SIZES) {
                    const key = `${phone.width}x${phone.height}@${phone.ratio}`;
                    const r = await fpsRun(browser, b, phone, o.seconds);
                    (b.fps[key] ??= []).push(r.fps);
                    (b.ratios[key] ??= []).push(r.sceneRatio);
                    console.log(JSON.stringify({ build: b.label, run, phone: key, ...r }));
                }
            }
        }
    }
    for (const b of o.builds) {
        const summary = { build: b.label };
        for (const screen of ['title', 'run', 'pause']) {
            if (!b.rest.length) break;
            summary[screen] = Object.fromEntries(['drawnPerSecond', 'gpuCpu', 'rendererCpu'].map(
                (k) => [k, median(b.rest.map((r) => r[screen][k]))]));
        }
        for (const [k, xs] of Object.entries(b.fps))
            summary[`fps ${k}`] = { min: Math.min(...xs), median: median(xs), max: Math.max(...xs),
                sceneRatio: Number(median(b.ratios[k]).toFixed(2)) };
        console.log('summary ' + JSON.stringify(summary));
    }
} finally {
    await browser.close();
    for (const s of servers) s.close();
}
