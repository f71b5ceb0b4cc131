// The browser test: the web build in Debian's Chromium, played as a phone would play it.
//
//   node tests/e2e/web.test.mjs --site build-web/site --chromium /usr/bin/chromium
//
// One phone-sized page (360x640 CSS pixels at a device pixel ratio of 2, touch) goes through a
// fresh player's first visits, and every step checks what the player would see (pixels of the
// page's screenshot) and what the game says it did (window.weave, refreshed every frame):
//
//   1. first visit: the loading indicator gives way to a drawn frame on a canvas that fills
//      the screen at the device pixel ratio, and goes on filling it when the phone turns;
//      sound waits for the first touch
//   2. in a desktop browser (another page) the mouse presses Play and holds the screen; on a
//      page whose storage quota is full, a store that does not parse is left as it is (with room,
//      it is set aside); back on
//      the phone, the rate button opens the store in a new tab, and that first touch starts the
//      sound
//   3. on the title screen, a second finger on the right half neither moves nor releases the
//      first one holding the left half, and lifting it keeps the first held; the first tap asked
//      for full screen and portrait; the back gesture takes the character screen back to the title;
//      the browser's install offer brings an install button onto the icon row until it is used
//   4. a tap on Play starts the run and holds the screen awake: the Play button leaves the
//      screen, the tap clicks and the music starts; holding the left half steers left (the car
//      leaves the middle of the screen for the left), the right half back
//   5. the page hidden stops the game's time and pauses the run: shown again, the pause panel
//      waits, and the back gesture resumes the run (the music where it stopped) and pauses it
//      again, like Escape
//   6. at the death, the thumb still down, a second finger taps Revive and opens the video;
//      every hit on the way buzzed the phone; at game over the screen may sleep again; the
//      share button hands the Web Share API the canvas's screenshot as a PNG (and, where there
//      is no Web Share, copies the text and downloads the picture); the gift adds coins
//   7. a reload finds the coins and the best score kept in local storage
//   8. with the network gone and the server stopped, a reload still starts the game, from
//      the service worker
//   9. the back gesture on the title menu leaves the page
//  10. the first visit moved at most 250 KB over the wire, and at most 200 KB of it arrived
//      before the first frame
//
// A second phone, a tall one (390x844 CSS pixels at a device pixel ratio of 3), holds the car
// against each wall in turn and checks that it stays wholly on screen.
//
// It prints the time from navigation to the first frame and what the page downloaded.
// Exit status 0 when every check held, 1 otherwise.

import assert from 'node:assert/strict';
import { accessSync, constants, existsSync, readFileSync } from 'node:fs';
import { delimiter, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { startServer } from '../../tools/serve.mjs';
import { CHROMIUM_ARGS, closeBrowser, closeContext, runSteps } from './web-steps.mjs';
import {
    decodePng, distinctColours, fractionWhere, isCarRed, isNearBlack, isPlayGreen, largestPatch, tallView,
} from './web-pixels.mjs';

const VIEWPORT = { width: 360, height: 640 };
const PIXEL_RATIO = 2;
const PREFS_KEY = 'weave.prefs';
/// Long enough for SwiftShader's slowest frames on a loaded machine; the game keeps its own time.
const WAIT = 30_000;
/// What a first visit may move over the wire, the service worker's copy and the icons included.
const FIRST_VISIT_BYTES = 250 * 1024;
/// What may arrive before the first frame: the page, the script and the wasm.
const BEFORE_FIRST_FRAME_BYTES = 200 * 1024;

// --- arguments ---------------------------------------------------------------------------------
/// The first `chromium` on PATH, or null.
function chromiumOnPath() {
    for (const dir of (process.env.PATH || '').split(delimiter)) {
        try {
            accessSync(join(dir, 'chromium'), constants.X_OK);
            return join(dir, 'chromium');
        } catch {}
    }
    return null;
}

function parseArgs(argv) {
    const options = { site: 'build-web/site', chromium: process.env.WEAVE_CHROMIUM || chromiumOnPath() };
    for (let i = 0; i < argv.length; i += 2) {
        if (argv[i] === '--site') options.site = argv[i + 1];
        else if (argv[i] === '--chromium') options.chromium = argv[i + 1];
        else throw new Error(`unknown option ${argv[i]}`);
    }
    if (!options.chromium) throw new Error('no chromium on PATH: pass --chromium or set WEAVE_CHROMIUM');
    return options;
}

// --- page helpers ------------------------------------------------------------------------------
const state = (page) => page.evaluate(() => ({ ...window.weave }));

async function waitFor(page, what, predicate, arg, timeout = WAIT) {
    try {
        await page.waitForFunction(predicate, arg, { timeout, polling: 50 });
    } catch (err) {
        throw new Error(`timed out waiting for ${what}; the page says ${JSON.stringify(await state(page))}`);
    }
}

async function waitForFirstFrame(page) {
    await waitFor(page, 'the first frame', () => window.weave && (window.weave.firstFrameMs !== null || window.weave.error));
    const s = await state(page);
    assert.equal(s.error, null, `the page reported an error: ${s.error}`);
    return s;
}

async function buttonCentre(page, name) {
    const rect = await page.evaluate((n) => window.weave.buttonRect(n), name);
    assert.ok(rect, `the button ${name} is not on screen`);
    return { x: rect.x + rect.width / 2, y: rect.y + rect.height / 2, rect };
}

async function tap(page, name) {
    const { x, y } = await buttonCentre(page, name);
    await page.touchscreen.tap(x, y);
}

async function frame(page) {
    return decodePng(await page.screenshot());
}

/// Runs `count` more frames of the game.
async function frames(page, count) {
    const start = (await state(page)).frames;
    await waitFor(page, `${count} frames`, ([from, n]) => window.weave.frames >= from + n, [start, count]);
}

/// Emulates the page going into the background or coming back, as the browser reports it.
async function setHidden(page, hidden) {
    await page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
}

// Before any page script: a record of the loading screen's coming and going, a browser that
// keeps sound off until a gesture (headless Chromium lets every context run), and a share
// sheet and clipboard that record what they are given.
function instrumentPage() {
    window.__loading = { shown: null, removed: null };
    new MutationObserver(() => {
        const status = document.getElementById('status');
        if (status && window.__loading.shown === null) window.__loading.shown = performance.now();
        if (!status && window.__loading.shown !== null && window.__loading.removed === null)
            window.__loading.removed = performance.now();
    }).observe(document, { childList: true, subtree: true });

    // Sound may start only inside the events that HTML makes a user activation of a touch
    // (touchend, pointerup, click); a touchstart is too early. Chromium driven over CDP grants
    // it from the first pointerdown, which would hide a page that listens too early.
    let activation = false;
    for (const name of ['touchend', 'pointerup', 'click', 'keydown']) {
        window.addEventListener(name, () => {
            activation = true;
            setTimeout(() => { activation = false; }, 0);
        }, true);
    }
    const NativeContext = window.AudioContext;
    window.__audioContexts = [];
    window.AudioContext = class extends NativeContext {
        constructor(...args) {
            super(...args);
            super.suspend();
            window.__audioContexts.push(this);
        }
        resume() {
            return activation ? super.resume() : Promise.resolve();
        }
    };
    // What the sound plays: every buffer source started, in order.
    window.__sounds = [];
    const startSource = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function (when, offset) {
        window.__sounds.push({ loop: this.loop, offset: offset || 0, seconds: this.buffer ? this.buffer.duration : 0 });
        return startSource.apply(this, arguments);
    };
    window.__shared = [];
    window.__copied = [];
    navigator.canShare = (data) => !data.files || data.files.every((f) => f.type === 'image/png');
    navigator.share = async (data) => {
        const files = await Promise.all((data.files || []).map(async (f) => ({
            name: f.name, type: f.type, bytes: Array.from(new Uint8Array(await f.arrayBuffer())),
        })));
        window.__shared.push({ title: data.title, text: data.text, url: data.url, files });
    };
    navigator.clipboard.writeText = async (text) => { window.__copied.push(text); };

    // Full screen and the orientation lock, observed rather than done (a headless window has
    // no screen to fill); the screen's wake lock as the Wake Lock API hands it out.
    window.__fullscreen = [];
    Element.prototype.requestFullscreen = function (opts) {
        window.__fullscreen.push({ what: 'fullscreen', navigationUI: opts && opts.navigationUI });
        return Promise.resolve();
    };
    if (screen.orientation) {
        screen.orientation.lock = (kind) => {
            window.__fullscreen.push({ what: 'orientation', kind });
            return Promise.resolve();
        };
    }
    window.__vibrations = [];
    navigator.vibrate = (ms) => { window.__vibrations.push(ms); return true; };
    window.__wake = { requests: 0, releases: 0, held: false };
    Object.defineProperty(navigator, 'wakeLock', {
        configurable: true,
        value: {
            request: async (type) => {
                window.__wake.requests += 1;
                window.__wake.held = type === 'screen';
                const listeners = [];
                return {
                    type,
                    addEventListener: (name, f) => { if (name === 'release') listeners.push(f); },
                    release: async () => {
                        window.__wake.releases += 1;
                        window.__wake.held = false;
                        listeners.forEach((f) => f());
                    },
                };
            },
        },
    });
}

async function assertCanvasFills(page, viewport) {
    // The UI's canvas at the device pixel ratio; the scene's beneath it at the scene's own
    // scale (at most the same), stretched over the same screen. The page makes the UI's
    // after the first frame, and the game takes it on its next.
    await waitFor(page, 'the UI canvas', () => window.weave.uiCanvas === true);
    await frames(page, 1);
    const canvases = await page.evaluate(() => ['ui', 'canvas'].map((id) => {
        const c = document.getElementById(id);
        const r = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: r.width, cssHeight: r.height };
    }));
    const [ui, scene] = canvases;
    assert.deepEqual(ui, {
        width: viewport.width * PIXEL_RATIO, height: viewport.height * PIXEL_RATIO,
        cssWidth: viewport.width, cssHeight: viewport.height,
    }, `the UI's canvas does not fill a ${viewport.width}x${viewport.height} screen at the device pixel ratio`);
    assert.deepEqual([scene.cssWidth, scene.cssHeight], [viewport.width, viewport.height],
        `the scene's canvas does not fill a ${viewport.width}x${viewport.height} screen`);
    assert.ok(scene.width <= ui.width && scene.height <= ui.height && scene.width > 0 &&
        Math.abs(scene.width / scene.height - ui.width / ui.height) < 0.01,
        `the scene's canvas is ${scene.width}x${scene.height} under a UI of ${ui.width}x${ui.height}`);
}

// --- the steps ---------------------------------------------------------------------------------
async function firstVisit(page, url, stats) {
    await page.goto(url, { waitUntil: 'commit' });
    const s = await waitForFirstFrame(page);
    // Body bytes of what arrived before the first frame: the page and what it fetched.
    const beforeFirstFrame = await page.evaluate((at) =>
        [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
            .filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.encodedBodySize || 0), 0), s.firstFrameMs);
    // What the visit cost, the service worker's own copy of the game included.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cost = { ...stats, beforeFirstFrame };

    const loading = await page.evaluate(() => window.__loading);
    const paint = await page.evaluate(() =>
        performance.getEntriesByName('first-contentful-paint').map((e) => e.startTime)[0] ?? null);
    assert.ok(loading.shown !== null && paint !== null && paint < s.firstFrameMs,
        'the loading screen was not painted before the first frame');
    assert.ok(loading.removed !== null && loading.removed >= s.firstFrameMs - 1,
        'the loading screen did not stay until the first frame, or stayed after it');
    assert.equal(s.scene, 'Gameplay');
    assert.equal(s.state, 'Prepare');

    await assertCanvasFills(page, VIEWPORT);
    // Turned sideways and back, it follows.
    const sideways = { width: VIEWPORT.height, height: VIEWPORT.width };
    await page.setViewportSize(sideways);
    await frames(page, 2);
    await assertCanvasFills(page, sideways);
    await page.setViewportSize(VIEWPORT);
    await frames(page, 2);
    await assertCanvasFills(page, VIEWPORT);

    const image = await frame(page);
    assert.ok(distinctColours(image) > 100, 'the first frame is nearly flat: nothing was drawn');
    const audio = await page.evaluate(() => window.__audioContexts.map((c) => c.state));
    assert.ok(audio.length > 0 && audio.every((st) => st === 'suspended'), `sound before any touch: ${audio}`);
    return { firstFrameMs: s.firstFrameMs, cost };
}

async function rateOpensStore(page, context, local) {
    // The store is answered here: the test never reaches outside the machine.
    const outside = (address) => address.host !== local.host;
    await context.route(outside, (route) => route.fulfill({ status: 200, contentType: 'text/plain', body: 'store' }));
    const popup = context.waitForEvent('page', { timeout: WAIT });
    await tap(page, 'rateBtn');
    const tab = await popup;
    await tab.waitForLoadState();
    assert.match(tab.url(), /^https:\/\//, 'the rate button opened no web address');
    assert.equal(await tab.evaluate(() => window.opener), null, 'the new tab can reach back into the game');
    await tab.close();
    await context.unroute(outside);
    await waitFor(page, 'sound after the first touch',
        () => window.__audioContexts.every((c) => c.state === 'running'));
}

async function playStarts(page) {
    const play = await buttonCentre(page, 'playBtn');
    const box = {
        x0: play.rect.x / VIEWPORT.width, x1: (play.rect.x + play.rect.width) / VIEWPORT.width,
        y0: play.rect.y / VIEWPORT.height, y1: (play.rect.y + play.rect.height) / VIEWPORT.height,
    };
    // A round green button with a white arrow: well over a third of its square is its green.
    const before = fractionWhere(await frame(page), box, isPlayGreen);
    assert.ok(before > 0.4, `the Play button is not drawn (${before.toFixed(2)} of its square is its green)`);
    const heard = await page.evaluate(() => window.__sounds.length);
    await page.touchscreen.tap(play.x, play.y);
    await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
    await waitFor(page, 'the screen held awake', () => window.__wake.held);
    // The tap's click, then the run's music from its start, looping.
    await waitFor(page, 'the music', (n) => window.__sounds.slice(n).some((s) => s.loop), heard);
    const sounds = (await page.evaluate(() => window.__sounds)).slice(heard);
    const music = sounds.find((s) => s.loop);
    assert.ok(sounds.some((s) => !s.loop && s.seconds > 0), `no click for the tap: ${JSON.stringify(sounds)}`);
    assert.ok(music.offset === 0 && music.seconds > 5, `the music did not start from its beginning: ${JSON.stringify(music)}`);
    await frames(page, 3);
    const after = fractionWhere(await frame(page), box, isPlayGreen);
    assert.ok(after < 0.05, `the Play button is still on screen after the run started (${after.toFixed(2)})`);
}

// Red pixels of the car's rows, left and right of the middle (the kerbs lie outside).
// Where the car stands on an upright phone, the camera placed high and steep behind it.
const CAR_ROWS = { y0: 0.72, y1: 0.97 };
const redLeft = (image) => fractionWhere(image, { x0: 0.25, x1: 0.5, ...CAR_ROWS }, isCarRed);
const redRight = (image) => fractionWhere(image, { x0: 0.5, x1: 0.75, ...CAR_ROWS }, isCarRed);

const LEFT_FINGER = { x: VIEWPORT.width * 0.25, y: VIEWPORT.height * 0.6, id: 1 };
const RIGHT_FINGER = { x: VIEWPORT.width * 0.75, y: VIEWPORT.height * 0.6, id: 2 };
const touch = (cdp, type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });

// On the title screen, where holding the screen moves nothing, the pointer alone is watched.
async function secondFingerIgnored(page, cdp) {
    await touch(cdp, 'touchStart', [LEFT_FINGER]);
    await waitFor(page, 'the finger to hold the left half', () => window.weave.held && window.weave.pointerX < 0.5);
    await touch(cdp, 'touchStart', [LEFT_FINGER, RIGHT_FINGER]);
    await frames(page, 3);
    let s = await state(page);
    assert.ok(s.held && s.pointerX < 0.5, `a second finger moved the pointer: held ${s.held}, x ${s.pointerX}`);
    await touch(cdp, 'touchEnd', [RIGHT_FINGER]);
    await frames(page, 3);
    s = await state(page);
    assert.ok(s.held && s.pointerX < 0.5, `lifting the second finger let go of the first: held ${s.held}`);
    await touch(cdp, 'touchEnd', [LEFT_FINGER]);
    await frames(page, 2);
    s = await state(page);
    assert.equal(s.held, false, 'lifting the last finger did not let go');
    assert.equal(s.state, 'Prepare');
}

async function steeringByTouch(page, cdp) {
    const centred = await frame(page);
    const [l0, r0] = [redLeft(centred), redRight(centred)];
    assert.ok(l0 > 0.01 && r0 > 0.01 && Math.abs(l0 - r0) < 0.5 * Math.max(l0, r0),
        `the car is not in the middle before steering (red ${l0.toFixed(3)} left, ${r0.toFixed(3)} right)`);

    // Held left, the car turns and drifts left. The page is hidden for the screenshot, so that
    // the frame it shows is the one the state describes (a screenshot takes several frames).
    await touch(cdp, 'touchStart', [LEFT_FINGER]);
    await waitFor(page, 'the car to turn and move left', () => window.weave.yaw < -3 && window.weave.x < -1);
    await setHidden(page, true);
    const steered = await frame(page);
    await setHidden(page, false);
    const [l1, r1] = [redLeft(steered), redRight(steered)];
    assert.ok(l1 > 0.01 && r1 < 0.2 * l1,
        `the car did not move left on screen (red ${l1.toFixed(3)} left, ${r1.toFixed(3)} right)`);
    // Hiding let go of the finger (the browser still has it down) and paused the run.
    await touch(cdp, 'touchEnd', [LEFT_FINGER]);
    await resume(page);

    // Held right, it turns back, and is let go still a little to the left: it meets the wall
    // slowly, if at all, and goes on down the road into the traffic.
    await touch(cdp, 'touchStart', [RIGHT_FINGER]);
    await waitFor(page, 'the car to turn right', () => window.weave.yaw > -4);
    await touch(cdp, 'touchEnd', [RIGHT_FINGER]);
}

async function resume(page) {
    await waitFor(page, 'the pause panel', () => window.weave.paused && window.weave.buttonRect('resumeBtn') !== null);
    await tap(page, 'resumeBtn');
    await waitFor(page, 'the run to resume', () => !window.weave.paused);
}

async function hiddenPageStopsTime(page) {
    await waitFor(page, 'the screen held awake during the run', () => window.__wake.held);
    const heard = await page.evaluate(() => window.__sounds.length);
    await setHidden(page, true);
    const before = await state(page);
    await page.waitForTimeout(700);
    const during = await state(page);
    assert.equal(during.time, before.time, 'the game time went on while the page was hidden');
    assert.equal(during.frames, before.frames, 'frames ran while the page was hidden');
    assert.equal((await page.evaluate(() => window.__wake)).held, false, 'the wake lock was kept while hidden');
    await setHidden(page, false);
    await frames(page, 3);
    let after = await state(page);
    assert.ok(after.paused && after.state === 'Playing', 'coming back, the run is not paused');
    assert.equal(after.time, during.time, 'the game time went on under the pause panel');
    assert.ok(await page.evaluate(() => window.weave.buttonRect('resumeBtn') !== null), 'no resume button');
    assert.equal(await page.evaluate(() => window.weave.buttonRect('pauseBtn')), null, 'the pause button shows while paused');

    // The back gesture does what Escape does: resumes the paused run, and pauses it again.
    await page.evaluate(() => history.back());
    await waitFor(page, 'back to resume the run', () => !window.weave.paused);
    // The music goes on from where the pause left it, not from its start.
    await waitFor(page, 'the music again', (n) => window.__sounds.slice(n).some((s) => s.loop), heard);
    const music = (await page.evaluate(() => window.__sounds)).slice(heard).find((s) => s.loop);
    assert.ok(music.offset > 0 && music.offset < music.seconds, `the music started over: ${JSON.stringify(music)}`);
    await frames(page, 3);
    after = await state(page);
    // None of the hidden time reached the game: it stood still under the panel (above).
    assert.ok(after.time > during.time, 'the game time did not go on once resumed');
    await waitFor(page, 'the wake lock again', () => window.__wake.held);
    await page.evaluate(() => history.back());
    await waitFor(page, 'back to pause the run', () => window.weave.paused);
    assert.equal(page.url().startsWith('about:'), false, 'the back gesture left the page during a run');
    await waitFor(page, 'the wake lock to go with the pause', () => !window.__wake.held);
    await resume(page);
}

async function fullScreenOnFirstTap(page) {
    const asked = await page.evaluate(() => window.__fullscreen);
    assert.deepEqual(asked, [{ what: 'fullscreen', navigationUI: 'hide' }, { what: 'orientation', kind: 'portrait' }],
        `the first tap asked for ${JSON.stringify(asked)}`);
}

async function backFromCharacterScreen(page) {
    await tap(page, 'characterBtn');
    await waitFor(page, 'the character screen', () => window.weave.scene === 'Character');
    await frames(page, 3);
    await page.evaluate(() => history.back());
    await waitFor(page, 'back to the title', () => window.weave.scene === 'Gameplay' && window.weave.state === 'Prepare');
    assert.equal(page.url().startsWith('about:'), false, 'the back gesture left the page from the character screen');
    await waitFor(page, 'the Play button', () => window.weave.buttonRect('playBtn') !== null);
    const asked = await page.evaluate(() => window.__fullscreen.length);
    assert.equal(asked, 2, 'full screen was asked for again after the first tap');
}

async function installOffer(page) {
    assert.equal(await page.evaluate(() => window.weave.buttonRect('installBtn')), null, 'an install button with no offer');
    // The browser's offer, as Chromium makes it when the page may be installed.
    await page.evaluate(() => {
        window.__prompted = 0;
        const offer = new Event('beforeinstallprompt', { cancelable: true });
        offer.prompt = () => { window.__prompted += 1; return Promise.resolve(); };
        offer.userChoice = Promise.resolve({ outcome: 'dismissed' });
        window.dispatchEvent(offer);
        window.__offerKept = offer.defaultPrevented;
    });
    assert.equal(await page.evaluate(() => window.__offerKept), true, 'the page let the browser show its own banner');
    await waitFor(page, 'the install button', () => window.weave.buttonRect('installBtn') !== null);
    const install = await buttonCentre(page, 'installBtn');
    const character = await buttonCentre(page, 'characterBtn');
    assert.ok(install.rect.x >= 0 && install.rect.x + install.rect.width <= character.rect.x,
        'the install button is not on the row, left of the others');
    await tap(page, 'installBtn');
    await waitFor(page, 'the install prompt', () => window.__prompted === 1);
    await waitFor(page, 'the install button to go once declined', () => window.weave.buttonRect('installBtn') === null);
}

async function backFromTitleLeaves(context, url) {
    // A tab of its own, opened on the game as a player would open it.
    const page = await context.newPage();
    await page.goto(url, { waitUntil: 'commit' });
    // The game is open in the first tab: this one takes it over.
    await page.click('#status button', { timeout: WAIT });
    await waitForFirstFrame(page);
    // A tap on the road first, as a player's would be, so the page may keep a history entry.
    await page.touchscreen.tap(VIEWPORT.width * 0.2, VIEWPORT.height * 0.42);
    await frames(page, 3);
    assert.equal((await state(page)).state, 'Prepare');
    await Promise.all([page.waitForURL((u) => u.href === 'about:blank', { timeout: WAIT }),
        page.evaluate(() => history.back())]);
}

async function gameOverShareAndGift(page) {
    // Driving on into the traffic ends the run within a minute or so. The wreck burns where it
    // lands: a shaded car under its fire, never a flat dark slab.
    await waitFor(page, 'the car to die', () => window.weave.state === 'Revive' || window.weave.state === 'GameOver',
        undefined, 180_000);
    await setHidden(page, true);
    const wreck = await frame(page);
    await setHidden(page, false);
    const dark = largestPatch(wreck, { y0: 0.1, y1: 0.9 }, isNearBlack);
    assert.ok(dark.size < 0.001 * wreck.width * wreck.height,
        `a solid dark quad where the car burns: ${dark.size} near-black pixels at x ${dark.left}..${dark.right}, ` +
        `rows ${dark.top}..${dark.bottom}`);
    await waitFor(page, 'game over', () => window.weave.state === 'GameOver', undefined, 180_000);
    await waitFor(page, 'the wake lock to go at game over', () => !window.__wake.held);
    // The traffic wore the health down hit by hit, and each hit buzzed the phone briefly.
    const buzzes = await page.evaluate(() => window.__vibrations);
    assert.ok(buzzes.length > 0 && buzzes.every((ms) => ms > 0 && ms <= 100), `the hits buzzed ${JSON.stringify(buzzes)}`);
    // The panel comes in after a short delay.
    await waitFor(page, 'the share button', () => window.weave.buttonRect('shareBtn') !== null);
    await frames(page, 2);

    await tap(page, 'shareBtn');
    await waitFor(page, 'the share sheet', () => window.__shared.length > 0);
    const shared = (await page.evaluate(() => window.__shared))[0];
    assert.equal(shared.files.length, 1, 'the screenshot was not shared as a file');
    assert.equal(shared.files[0].type, 'image/png');
    const picture = decodePng(Buffer.from(shared.files[0].bytes));
    assert.deepEqual([picture.width, picture.height], [VIEWPORT.width * PIXEL_RATIO, VIEWPORT.height * PIXEL_RATIO],
        'the shared screenshot is not the canvas at full size');
    assert.ok(distinctColours(picture) > 100, 'the shared screenshot is nearly flat');
    assert.ok(shared.text && shared.text.length > 0, 'the share carried no text');

    // Without the Web Share API: the text goes to the clipboard and the picture downloads.
    await page.evaluate(() => { navigator.share = undefined; });
    const download = page.waitForEvent('download', { timeout: WAIT });
    await tap(page, 'shareBtn');
    const file = await download;
    assert.match(file.suggestedFilename(), /\.png$/);
    const copied = await page.evaluate(() => window.__copied);
    assert.ok(copied.length === 1 && copied[0].includes(shared.text), `the clipboard got ${JSON.stringify(copied)}`);

    const coins = (await state(page)).coins;
    await tap(page, 'dailyRewardBtn');
    await waitFor(page, 'the gift to add coins', (c) => window.weave.coins >= c + 5, coins);
}

// The game-over screen's Replay plays the run again in the page: its strip shows while a
// finger on the road changes nothing stored, and the close button brings the game-over
// screen back with the store as it was.
// The steering thumb still down at the death: another finger taps Revive, which opens the
// video, and the thumb still holds the pointer where it was. The video is cut short, so the
// run ends as it would have.
async function secondFingerTapsRevive(page, cdp) {
    await waitFor(page, 'the car to die', () => window.weave.state === 'Revive' || window.weave.state === 'GameOver',
        undefined, 180_000);
    if ((await state(page)).state !== 'Revive') {
        console.log('note: no video was ready at the death, so no revive offer to tap');
        return;
    }
    await waitFor(page, 'the Revive button', () => window.weave.buttonRect('reviveBtn') !== null);
    const { x, y } = await buttonCentre(page, 'reviveBtn');
    const reviveFinger = { x, y, id: 3 };
    await touch(cdp, 'touchStart', [LEFT_FINGER]);
    await waitFor(page, 'the thumb to hold the screen', () => window.weave.held && window.weave.pointerX < 0.5);
    await touch(cdp, 'touchStart', [LEFT_FINGER, reviveFinger]);
    await touch(cdp, 'touchEnd', [reviveFinger]);
    await waitFor(page, 'the video the second finger asked for', () => window.weave.buttonRect('adCloseBtn') !== null);
    const s = await state(page);
    assert.ok(s.held && s.pointerX < 0.5, `the tap moved or let go of the thumb: held ${s.held}, x ${s.pointerX}`);
    await touch(cdp, 'touchEnd', [LEFT_FINGER]);
    await tap(page, 'adCloseBtn');
    await waitFor(page, 'the video to close', () => window.weave.buttonRect('adCloseBtn') === null);
}

async function replayTheRun(page) {
    // Driving on into the traffic ends the run within a minute or so.
    await waitFor(page, 'game over', () => window.weave.state === 'GameOver', undefined, 180_000);
    await waitFor(page, 'the Replay button', () => window.weave.buttonRect('replayBtn') !== null);
    // Coins may still be counting in (a video's reward that came after its revive offer) or
    // waiting in the store's gathered writes: the store is read once it has held still for
    // longer than it gathers them.
    await waitFor(page, 'the store to hold still', (key) => {
        const text = localStorage.getItem(key);
        const still = (window.__storeStill ??= { text, since: performance.now() });
        if (still.text !== text) Object.assign(still, { text, since: performance.now() });
        return performance.now() - still.since > 2500;
    }, PREFS_KEY);
    const stored = await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY);
    await tap(page, 'replayBtn');
    await waitFor(page, 'the replay strip', () => window.weave.buttonRect('replayCloseBtn') !== null);
    await waitFor(page, 'the replayed run', () => window.weave.state === 'Playing');
    await page.touchscreen.tap(VIEWPORT.width * 0.2, VIEWPORT.height * 0.5);
    await frames(page, 30);
    await waitFor(page, 'the strip, the replay still playing', () => window.weave.buttonRect('replayCloseBtn') !== null);
    await tap(page, 'replayCloseBtn');
    await waitFor(page, 'the game-over screen again',
        () => window.weave.state === 'GameOver' && window.weave.buttonRect('replayCloseBtn') === null);
    await frames(page, 3);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY), stored, 'the replay stored something');
}

async function reloadKeepsRecords(page) {
    // Hidden, the game runs no frame: what it shows now is what it stored.
    await setHidden(page, true);
    await page.waitForTimeout(200);
    const kept = await state(page);
    assert.ok(kept.best > 0, 'the run set no best score');
    const stored = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY));
    assert.equal(stored.QUILLON_COINS, kept.coins, 'local storage holds other coins than the game');
    assert.equal(stored.BESTSCORE, kept.best, 'local storage holds another best score than the game');

    // The gift was still counting in: what it had still to count is stored beside the balance
    // and credited when the game comes back.
    const pending = stored.WEAVE_REWARD_PENDING ?? 0;
    assert.ok(pending > 0, 'the gift had finished counting before the reload: nothing left to credit');

    await page.reload();
    const s = await waitForFirstFrame(page);
    assert.equal(s.coins, kept.coins + pending, 'the coins were not kept across a reload, the whole gift with them');
    assert.equal(s.best, kept.best, 'the best score was not kept across a reload');
    const after = JSON.parse(await page.evaluate((k) => localStorage.getItem(k), PREFS_KEY));
    assert.equal(after.WEAVE_REWARD_PENDING, undefined, 'the gift was left to be credited twice');
    return { kept: { ...kept, coins: s.coins }, firstFrameMs: s.firstFrameMs };
}

async function offlineStart(page, context, server, kept) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, 'the service worker to control the page', () => navigator.serviceWorker.controller !== null);
    server.closeAllConnections();
    await new Promise((done) => server.close(done));
    await context.setOffline(true);

    await page.reload();
    const s = await waitForFirstFrame(page);
    assert.equal(s.state, 'Prepare', 'the offline start did not reach the title menu');
    assert.equal(s.coins, kept.coins, 'the coins are gone offline');
    await frames(page, 5);
}

// A store that does not parse is set aside under a new key and play starts from defaults; on
// a page whose storage quota is full nothing can be set aside, so the game leaves the store as
// it is, plays without saving and says so.
async function unparsableStore(browser, url, quotaFull) {
    const context = await browser.newContext({ viewport: VIEWPORT, isMobile: true, hasTouch: true });
    try {
        // Longer than what the game writes, so that a write over it would fit.
        const broken = '{"QUILLON_COINS": 500, "note": "' + 'x'.repeat(4000);
        await context.addInitScript(([key, text, fill]) => {
            if (sessionStorage.getItem('planted')) return;
            sessionStorage.setItem('planted', '1');
            localStorage.setItem(key, text);
            // Fill the origin's real quota, in ever smaller pieces, until not one more character fits.
            for (let size = 1 << 20, i = 0; fill && size >= 1; ) {
                try {
                    localStorage.setItem(`fill${i++}`, 'x'.repeat(size));
                } catch {
                    size >>= 1;
                }
            }
        }, [PREFS_KEY, broken, quotaFull]);
        const page = await context.newPage();
        const lines = [];
        page.on('console', (m) => lines.push(m.text()));
        await page.goto(url, { waitUntil: 'commit' });
        await waitForFirstFrame(page);
        await tap(page, 'playBtn');
        await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
        await frames(page, 30);
        const stored = await page.evaluate(() =>
            Object.fromEntries(Object.keys(localStorage).filter((k) => !k.startsWith('fill')).map((k) => [k, localStorage.getItem(k)])));
        if (quotaFull) {
            assert.deepEqual(Object.keys(stored), [PREFS_KEY], 'a partial copy was left in storage');
            assert.equal(stored[PREFS_KEY], broken, 'the unparsable store was replaced');
            assert.ok(lines.some((l) => l.includes('quota is full') && l.includes('playing without saving')),
                `the game did not say it plays without saving for the quota: ${lines.join(' | ')}`);
        } else {
            assert.equal(stored[`${PREFS_KEY}.corrupt`], broken, 'the unparsable store was not set aside');
            assert.ok(JSON.parse(stored[PREFS_KEY]).HEALTH_LEVEL_KEY === 1, 'the game does not save after it');
        }
    } finally {
        await closeContext(context);
    }
}

// A desktop browser: no touch, the mouse is the pointer.
async function mousePlays(browser, url) {
    const context = await browser.newContext({ viewport: { width: 540, height: 720 } });
    try {
        await context.addInitScript(() => {
            window.__fullscreen = 0;
            Element.prototype.requestFullscreen = () => { window.__fullscreen += 1; return Promise.resolve(); };
        });
        const page = await context.newPage();
        await page.goto(url, { waitUntil: 'commit' });
        await waitForFirstFrame(page);
        const play = await buttonCentre(page, 'playBtn');
        await page.mouse.click(play.x, play.y);
        assert.equal(await page.evaluate(() => window.__fullscreen), 0, 'a mouse click asked for full screen');
        await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
        await page.mouse.move(100, 500);
        await page.mouse.down();
        await waitFor(page, 'the mouse to hold the left half', () => window.weave.held && window.weave.pointerX < 0.5);
        await page.mouse.up();
        await waitFor(page, 'the mouse to let go', () => !window.weave.held);
    } finally {
        await closeContext(context);
    }
}

// A tall phone: the view widens so that the road's whole width stays on screen. The car, held
// against a wall until it has bounced off it, must be as whole as it was in the middle: its red
// patch, looked for in the rows it covered there (the camera follows it along the road), keeps
// most of its pixels and touches neither side of the screen.
async function wallsInView(browser, url) {
    const viewport = { width: 390, height: 844 };
    const context = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    try {
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await page.goto(url, { waitUntil: 'commit' });
        await waitForFirstFrame(page);
        await tap(page, 'playBtn');
        await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
        const started = (await state(page)).time;
        await waitFor(page, 'the car to reach its speed', (t) => window.weave.time > t + 1.5, started);
        // Hidden, the page runs no frame: the screenshot shows the frame the state describes.
        const still = async () => {
            await setHidden(page, true);
            const image = await frame(page);
            await setHidden(page, false);
            // Coming back, the run waits paused: the player resumes it.
            await resume(page);
            return image;
        };
        const middle = await still();
        // The road, not the sky, fills the tall screen, with the car low and the road ahead long.
        const view = tallView(middle);
        assert.ok(view.sky <= 0.15, `the sky takes ${(view.sky * 100).toFixed(1)} % of the screen, more than 15 %`);
        assert.ok(view.lowest <= 0.3, `the car's lowest pixel is ${(view.lowest * 100).toFixed(1)} % up the screen`);
        assert.ok(view.road.left > 0 && view.road.right < view.road.width - 1 && view.road.left < view.car.left &&
            view.road.right > view.car.right, `a wall beside the car is off screen: ${JSON.stringify(view.road)}`);
        assert.ok(view.reach >= 0.45, `the road ahead reaches ${(view.reach * 100).toFixed(1)} % of the height`);
        const car = largestPatch(middle, { y0: 0.45, y1: 0.9 }, isCarRed);
        assert.ok(car.size > 1000 && Math.abs(car.cx - middle.width / 2) < middle.width / 10,
            `the car is not in the middle of the road: ${JSON.stringify(car)}`);
        const rows = {
            y0: Math.max(0, 2 * car.top - car.bottom) / middle.height,
            y1: Math.min(middle.height, car.bottom + 60) / middle.height,
        };
        for (const [side, finger, against] of [
            ['left', LEFT_FINGER, () => window.weave.x < -3 && Math.abs(window.weave.yaw) < 0.5],
            ['right', RIGHT_FINGER, () => window.weave.x > 3 && Math.abs(window.weave.yaw) < 0.5],
        ]) {
            const at = { ...finger, x: (finger.x / VIEWPORT.width) * viewport.width, y: viewport.height * 0.6 };
            await touch(cdp, 'touchStart', [at]);
            await waitFor(page, `the car to bounce off the ${side} wall`, against);
            const shot = await still();
            await touch(cdp, 'touchEnd', [at]);
            const held = largestPatch(shot, rows, isCarRed);
            const s = await state(page);
            assert.equal(s.state, 'Playing', `the run ended before the car reached the ${side} wall`);
            assert.ok(held.size >= 0.75 * car.size && held.left > 0 && held.right < shot.width - 1,
                `the car against the ${side} wall is not wholly on screen: ${held.size} red pixels ` +
                `(${car.size} in the middle) at x ${held.left}..${held.right} of ${shot.width}`);
        }
    } finally {
        await closeContext(context);
    }
}

// --- measurement -------------------------------------------------------------------------------
function downloadSizes(site) {
    const files = ['index.html', 'weave.js', 'weave.wasm'];
    const sizes = Object.fromEntries(files.map((f) => {
        const bytes = readFileSync(join(site, f));
        const packed = join(site, `${f}.br`);
        return [f, { raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
            brotli: existsSync(packed) ? readFileSync(packed).length : null }];
    }));
    const total = Object.values(sizes).reduce((sum, s) => sum + (s.brotli ?? s.gzip), 0);
    return { sizes, total };
}

// --- main --------------------------------------------------------------------------------------
const options = parseArgs(process.argv.slice(2));
const { server, url, stats } = await startServer({ dir: options.site, port: 0 });
const browser = await chromium.launch({ executablePath: options.chromium, headless: true, args: CHROMIUM_ARGS });
let failed = false;
try {
    const context = await browser.newContext({
        viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true, acceptDownloads: true,
    });
    await context.addInitScript(instrumentPage);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (err) => problems.push(err.message));
    const cdp = await context.newCDPSession(page);
    const timings = {};
    let kept = null;

    const steps = [
        ['first visit', async () => {
            const r = await firstVisit(page, url, stats);
            timings.cold = r.firstFrameMs;
            timings.firstVisit = r.cost;
        }],
        ['the mouse plays in a desktop browser', () => mousePlays(browser, url)],
        ['an unparsable store is set aside', () => unparsableStore(browser, url, false)],
        ['a full quota leaves an unparsable store alone', () => unparsableStore(browser, url, true)],
        ['the rate button opens a tab', () => rateOpensStore(page, context, new URL(url))],
        ['a second finger leaves the first alone', () => secondFingerIgnored(page, cdp)],
        ['the first tap asks for full screen', () => fullScreenOnFirstTap(page)],
        ['back: character screen to the title', () => backFromCharacterScreen(page)],
        ['the install button while the browser offers it', () => installOffer(page)],
        ['Play starts the run', () => playStarts(page)],
        ['touch steers', () => steeringByTouch(page, cdp)],
        ['hidden page stops time and pauses; back resumes and pauses', () => hiddenPageStopsTime(page)],
        ['a second finger taps Revive while the thumb still steers', () => secondFingerTapsRevive(page, cdp)],
        ['game over: the replay', () => replayTheRun(page)],
        ['game over: share and gift', () => gameOverShareAndGift(page)],
        ['reload keeps the records', async () => {
            const r = await reloadKeepsRecords(page);
            timings.warm = r.firstFrameMs;
            kept = r.kept;
        }],
        ['a tall phone keeps the car on screen against the walls', () => wallsInView(browser, url)],
        ['offline start', () => offlineStart(page, context, server, kept)],
        ['back from the title leaves the page', () => backFromTitleLeaves(context, url)],
        // Last, so that an over-budget build still has every other step checked.
        ['the first visit stays within its bytes, before the first frame too', () => {
            const { bytes } = timings.firstVisit;
            assert.ok(bytes <= FIRST_VISIT_BYTES,
                `the first visit moved ${(bytes / 1024).toFixed(1)} KB, more than ${FIRST_VISIT_BYTES / 1024} KB`);
            const { beforeFirstFrame } = timings.firstVisit;
            assert.ok(beforeFirstFrame <= BEFORE_FIRST_FRAME_BYTES,
                `${(beforeFirstFrame / 1024).toFixed(1)} KB arrived before the first frame, more than ` +
                `${BEFORE_FIRST_FRAME_BYTES / 1024} KB`);
        }],
    ];
    if (!(await runSteps(steps))) failed = true;
    if (problems.length) {
        console.log(`FAIL the page threw: ${problems.join('; ')}`);
        failed = true;
    }

    const { sizes, total } = downloadSizes(options.site);
    const kb = (n) => (n / 1024).toFixed(1);
    console.log(`measured: first frame ${timings.cold?.toFixed(0)} ms after navigation (fresh browser), ` +
        `${timings.warm?.toFixed(0)} ms on reload`);
    console.log(`measured: download ${kb(total)} KB: ` + Object.entries(sizes).map(([f, s]) =>
        `${f} ${s.brotli === null ? '' : `${kb(s.brotli)} KB brotli, `}${kb(s.gzip)} KB gzip, ${kb(s.raw)} KB raw`).join('; '));
    if (timings.firstVisit) {
        console.log(`measured: the first visit took ${kb(timings.firstVisit.bytes)} KB over the wire in ` +
            `${timings.firstVisit.requests} requests, the service worker's copy included, ` +
            `${kb(timings.firstVisit.beforeFirstFrame)} KB of it before the first frame`);
    }
} finally {
    await closeBrowser(browser);
    server.close();
}
process.exit(failed ? 1 : 0);
