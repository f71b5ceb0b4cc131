// The browser test of the safe area: the web build on a 390x844 phone at a device pixel
// ratio of 3 with a notch and a home indicator, emulated through the DevTools protocol
// (Emulation.setSafeAreaInsetsOverride, which feeds the page's env(safe-area-inset-*)).
//
//   node tests/e2e/web-safe-area.test.mjs --site build-web/site --chromium /usr/bin/chromium
//
// During a run, upright and turned sideways, the screenshot's pixels show the road under the
// insets and none of the interface: the HUD's top row (the red health bar, the white score,
// the gold coin) and the blue banner lie inside the safe area, right beside its edges.
// Exit status 0 when every check held, 1 otherwise.

import assert from 'node:assert/strict';
import { chromium } from 'playwright-core';

import { startServer } from '../../tools/serve.mjs';
import { CHROMIUM_ARGS, closeBrowser, parseSiteArgs, runSteps } from './web-steps.mjs';
import { decodePng, fractionWhere } from './web-pixels.mjs';

const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const PIXEL_RATIO = 3;
/// CSS pixels, as a notched phone reports them upright and turned.
const PORTRAIT_INSETS = { top: 47, right: 0, bottom: 34, left: 0 };
const LANDSCAPE_INSETS = { top: 0, right: 47, bottom: 21, left: 47 };
const WAIT = 60_000;

const isBarRed = (r, g, b) => r > 170 && g < 90 && b < 100;
const isScoreWhite = (r, g, b) => r > 235 && g > 235 && b > 235;
const isCoinGold = (r, g, b) => r > 220 && g > 150 && g < 225 && b < 110;
// The banner's dark blue band (the road's asphalt is grey: its blue is close to its red).
const isBannerBlue = (r, g, b) => b > 60 && b < 120 && r < 45 && b - r > 40;

const state = (page) => page.evaluate(() => ({ ...window.weave }));

async function waitFor(page, what, predicate, arg) {
    try {
        await page.waitForFunction(predicate, arg, { timeout: WAIT, polling: 50 });
    } catch {
        throw new Error(`timed out waiting for ${what}; the page says ${JSON.stringify(await state(page))}`);
    }
}

async function frames(page, count) {
    const start = (await state(page)).frames;
    await waitFor(page, `${count} frames`, ([from, n]) => window.weave.frames >= from + n, [start, count]);
}

/// The page's frame, and boxes in CSS pixels turned into the fractions fractionWhere takes.
async function shot(page, viewport) {
    const image = decodePng(await page.screenshot());
    const box = (x0, y0, x1, y1) => ({
        x0: x0 / viewport.width, x1: x1 / viewport.width, y0: y0 / viewport.height, y1: y1 / viewport.height,
    });
    return { share: (b, test) => fractionWhere(image, b, test), box };
}

async function emulate(page, cdp, viewport, insets) {
    await page.setViewportSize(viewport);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
    await frames(page, 4);
}

/// Nothing of `test`'s colour in the band under an inset, some of it in the band beside it.
function clearOfInset(s, what, test, insetBand, besideBand, least) {
    const under = s.share(insetBand, test);
    const beside = s.share(besideBand, test);
    assert.ok(under < 0.002, `${what} reaches under the inset (${under.toFixed(4)} of the band is its colour)`);
    assert.ok(beside > least, `${what} is not beside the inset (${beside.toFixed(4)} of the band is its colour)`);
}

async function portraitRun(page, cdp) {
    const { width: w, height: h } = PORTRAIT;
    const { top, bottom } = PORTRAIT_INSETS;
    const s = await shot(page, PORTRAIT);
    // Health bar on the left, score in the middle; the row sits a little below the top edge.
    clearOfInset(s, 'the health bar', isBarRed, s.box(0, 0, w / 3, top), s.box(0, top, w / 3, top + 45), 0.02);
    clearOfInset(s, 'the score', isScoreWhite, s.box(w / 3, 0, (2 * w) / 3, top),
        s.box(w / 3, top, (2 * w) / 3, top + 45), 0.02);
    clearOfInset(s, 'the banner', isBannerBlue, s.box(0, h - bottom, w, h), s.box(0, h - bottom - 40, w, h - bottom), 0.5);
}

async function landscapeRun(page, cdp) {
    const { width: w, height: h } = LANDSCAPE;
    const { left, right, bottom } = LANDSCAPE_INSETS;
    const s = await shot(page, LANDSCAPE);
    clearOfInset(s, 'the health bar', isBarRed, s.box(0, 0, left, 60), s.box(left, 0, left + 90, 60), 0.02);
    clearOfInset(s, 'the coin', isCoinGold, s.box(w - right, 0, w, 60), s.box(w - right - 120, 0, w - right, 60), 0.01);
    clearOfInset(s, 'the banner', isBannerBlue, s.box(0, h - bottom, w, h), s.box(left, h - bottom - 30, w - right, h - bottom), 0.5);
    // The banner keeps to the safe area's width too.
    const side = s.share(s.box(0, h - bottom - 30, left, h - bottom), isBannerBlue);
    assert.ok(side < 0.002, `the banner reaches under the side inset (${side.toFixed(4)})`);
}

const options = parseSiteArgs(process.argv.slice(2));
const { server, url } = await startServer({ dir: options.site, port: 0 });
const browser = await chromium.launch({ executablePath: options.chromium, headless: true, args: CHROMIUM_ARGS });
let failed = false;
try {
    const context = await browser.newContext({
        viewport: PORTRAIT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: PORTRAIT_INSETS });

    const steps = [
        ['a run keeps its HUD and banner inside the insets, upright', async () => {
            await page.goto(url, { waitUntil: 'commit' });
            await waitFor(page, 'the first frame', () => window.weave && (window.weave.firstFrameMs !== null || window.weave.error));
            assert.equal((await state(page)).error, null);
            const play = await page.evaluate(() => window.weave.buttonRect('playBtn'));
            assert.ok(play, 'no Play button on screen');
            assert.ok(play.y > PORTRAIT_INSETS.top, 'the Play button lies under the notch');
            await page.touchscreen.tap(play.x + play.width / 2, play.y + play.height / 2);
            await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
            // The banner loads a second after the run starts (of time, not of frames: a fast
            // renderer draws twenty frames long before it).
            const started = (await state(page)).time;
            await waitFor(page, 'the banner to load', (t) => window.weave.time > t + 1.5, started);
            await frames(page, 2);
            await portraitRun(page, cdp);
        }],
        ['and turned sideways', async () => {
            await emulate(page, cdp, LANDSCAPE, LANDSCAPE_INSETS);
            await landscapeRun(page, cdp);
        }],
    ];
    if (!(await runSteps(steps))) failed = true;
} finally {
    await closeBrowser(browser);
    server.close();
}
process.exit(failed ? 1 : 0);
