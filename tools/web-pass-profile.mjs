#!/usr/bin/env node
// Where a web build's frame goes, pass by pass, during a run in headless Chromium
// (SwiftShader): for each build, frames drawn per second and the GPU process's CPU per drawn
// frame, first with everything drawn, then with one pass's draw calls skipped at a time. The
// difference a skipped pass makes is what it costs. Draw calls and the pixels they cover are
// counted per pass too (a call's pixels are the viewport's, so a full-screen pass counts
// whole; a mesh batch counts its viewport once: the figure is an upper bound of its fill).
//
// The page is wrapped before it loads, so every build is taken apart the same way: each
// program is told by its shaders' text, never by anything the build reports. A label may add
// a query string (`after?scale=1&samples=0`) to pin the scene's resolution, which keeps the
// governor from answering a skipped pass by drawing more pixels.
//
//   node tools/web-pass-profile.mjs --site /work/wt/gpu-base/build-web/site --label 'before?scale=1' \
//       --site build-web/site --label 'after?scale=1' [--size 390x844@3] [--runs 3] [--seconds 5] \
//       [--skip sky,mesh,flat-mesh,effect,ui,present,present-full,clear]
//
// Prints one JSON line per measurement and a summary line per build and skip (medians).

import { chromium } from 'playwright-core';

import { CHROMIUM_ARGS, chromiumPath } from './chromium.mjs';
import { median, parseBuildArgs, serveBuilds } from './measure-builds.mjs';

function parseArgs(argv) {
    const o = parseBuildArgs(argv, { seconds: 5, size: '390x844@3', skips: ['sky', 'mesh', 'flat-mesh', 'effect', 'ui', 'present', 'present-full'] }, {
        '--seconds': (o, v) => { o.seconds = Number(v()); },
        '--size': (o, v) => { o.size = v(); },
        '--skip': (o, v) => { o.skips = v().split(',').filter(Boolean); },
    });
    const m = /^(\d+)x(\d+)@([\d.]+)$/.exec(o.size);
    if (!m) throw new Error(`--size WxH@R, not ${o.size}`);
    o.phone = { width: Number(m[1]), height: Number(m[2]), ratio: Number(m[3]) };
    return o;
}

/// Runs in the page before its scripts: names each program by its shaders and counts (or
/// skips) the draw calls made with it.
function wrapWebGL(skip) {
    // The meshes lit per vertex (flat triangles) are told apart from those lit per pixel.
    const kinds = [['present', 'uScene'], ['sky', 'uSpan'], ['mesh', 'aModel0'], ['flat-mesh', '#define FLAT'],
        ['effect', 'uKind'], ['ui', 'uScreen']];
    const shaderKind = new WeakMap();
    const programKind = new WeakMap();
    const stats = { frames: 0, calls: {}, pixels: {}, vertices: {}, drawing: false };
    window.__passStats = stats;
    let current = 'other';
    const proto = WebGL2RenderingContext.prototype;
    const shaderSource = proto.shaderSource;
    proto.shaderSource = function (shader, text) {
        for (const [kind, mark] of kinds) if (text.includes(mark)) shaderKind.set(shader, kind);
        return shaderSource.call(this, shader, text);
    };
    const attachShader = proto.attachShader;
    proto.attachShader = function (program, shader) {
        if (shaderKind.has(shader)) programKind.set(program, shaderKind.get(shader));
        return attachShader.call(this, program, shader);
    };
    const useProgram = proto.useProgram;
    proto.useProgram = function (program) {
        current = (program && programKind.get(program)) || 'other';
        return useProgram.call(this, program);
    };
    const clear = proto.clear;
    const count = (gl, kind, vertices) => {
        if (!stats.drawing) {
            stats.drawing = true;
            stats.frames++;
            setTimeout(() => { stats.drawing = false; }, 0);
            // Only the canvas changes: what showing a frame costs, without drawing one.
            if (skip === 'blank') {
                const fb = gl.getParameter(gl.DRAW_FRAMEBUFFER_BINDING);
                gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, null);
                clear.call(gl, gl.COLOR_BUFFER_BIT);
                gl.bindFramebuffer(gl.DRAW_FRAMEBUFFER, fb);
            }
        }
        const v = gl.getParameter(gl.VIEWPORT);
        // The window's own passes are told apart from the scene's by their size.
        if (kind === 'present' && v[2] === gl.drawingBufferWidth && v[3] === gl.drawingBufferHeight) kind = 'present-full';
        stats.calls[kind] = (stats.calls[kind] || 0) + 1;
        stats.pixels[kind] = (stats.pixels[kind] || 0) + v[2] * v[3];
        stats.vertices[kind] = (stats.vertices[kind] || 0) + vertices;
        return kind;
    };
    const skipped = (kind) => skip === kind || skip === 'all' || skip === 'blank';
    for (const [name, at] of [['drawArrays', 2], ['drawElements', 1], ['drawArraysInstanced', 2], ['drawElementsInstanced', 1]]) {
        const original = proto[name];
        const instanced = name.endsWith('Instanced');
        proto[name] = function (...args) {
            const kind = count(this, current, args[at] * (instanced ? args[at === 1 ? 4 : 3] : 1));
            if (skipped(kind)) return undefined;
            return original.apply(this, args);
        };
    }
    for (const name of ['clear', 'blitFramebuffer']) {
        const original = proto[name];
        proto[name] = function (...args) {
            count(this, name, 0);
            if (skipped(name)) return undefined;
            return original.apply(this, args);
        };
    }
}

async function cpuSeconds(cdp) {
    const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
    return processInfo.filter((p) => p.type === 'GPU').reduce((s, p) => s + p.cpuTime, 0);
}

async function tap(page, name) {
    await page.waitForFunction((n) => window.weave.buttonRect(n) !== null, name, { timeout: 30_000 });
    const r = await page.evaluate((n) => window.weave.buttonRect(n), name);
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

const snapshot = (page) => page.evaluate(() => {
    const s = window.__passStats;
    return { frames: s.frames, calls: { ...s.calls }, pixels: { ...s.pixels }, vertices: { ...s.vertices }, at: performance.now(),
        ratio: window.weave.sceneRatio, samples: window.weave.sceneSamples };
});

async function profileRun(browser, cdp, b, phone, skip, seconds) {
    const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
        deviceScaleFactor: phone.ratio, isMobile: true, hasTouch: true });
    await context.addInitScript(wrapWebGL, skip);
    const page = await context.newPage();
    try {
        await page.goto(b.url + b.query, { waitUntil: 'commit' });
        await page.waitForFunction(() => window.weave && (window.weave.firstFrameMs != null || window.weave.error),
            null, { timeout: 60_000, polling: 50 });
        await tap(page, 'playBtn');
        await page.waitForFunction(() => window.weave.state === 'Playing', null, { timeout: 30_000 });
        await page.waitForTimeout(3000);
        const a = await snapshot(page);
        const cpuA = await cpuSeconds(cdp);
        await page.waitForTimeout(seconds * 1000);
        const z = await snapshot(page);
        const cpuZ = await cpuSeconds(cdp);
        const frames = Math.max(1, z.frames - a.frames);
        const perFrame = (key, scale, digits) => Object.fromEntries(Object.keys(z[key]).map((k) =>
            [k, Number((((z[key][k] || 0) - (a[key][k] || 0)) / frames / scale).toFixed(digits))]));
        return {
            fps: Number((frames / ((z.at - a.at) / 1000)).toFixed(2)),
            gpuMsPerFrame: Number((((cpuZ - cpuA) * 1000) / frames).toFixed(1)),
            ratio: z.ratio, samples: z.samples,
            calls: perFrame('calls', 1, 1),
            megapixels: perFrame('pixels', 1e6, 2),
            kVertices: perFrame('vertices', 1e3, 1),
        };
    } finally {
        await context.close();
    }
}

const o = parseArgs(process.argv.slice(2));
const servers = [];
const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: CHROMIUM_ARGS });
try {
    const cdp = await browser.newBrowserCDPSession();
    servers.push(...await serveBuilds(o.builds, () => ({ results: {} })));
    const skips = ['none', ...o.skips];
    for (let run = 0; run < o.runs; ++run)
        for (const skip of skips)
            for (const b of o.builds) {
                const r = await profileRun(browser, cdp, b, o.phone, skip, o.seconds);
                (b.results[skip] ??= []).push(r);
                console.log(JSON.stringify({ build: b.label, run, size: o.size, skip, ...r }));
            }
    for (const b of o.builds)
        for (const skip of skips) {
            const rs = b.results[skip];
            const fps = median(rs.map((r) => r.fps));
            const gpu = median(rs.map((r) => r.gpuMsPerFrame));
            console.log('summary ' + JSON.stringify({ build: b.label, size: o.size, skip, fps, gpuMsPerFrame: gpu,
                calls: rs[0].calls, megapixels: rs[0].megapixels, kVertices: rs[0].kVertices }));
        }
} finally {
    await browser.close();
    for (const s of servers) s.close();
}
