// The browser test of the web build's ads: the game against the local ad server
// (tools/ad-server.mjs) in Debian's Chromium, on a tall phone (390x844 CSS pixels at a device
// pixel ratio of 3, touch), with the site's ads.json naming the server's tags.
//
//   node tests/e2e/web-ads.test.mjs --site build-web/site --media build-web/ad-media
//        [--chromium /usr/bin/chromium] [--shots DIR]
//
//   1. first launch: the consent panel comes before any ad request; accepted, every request
//      carries its TC string with gdpr=1; the first visit stays within its bytes with the ad
//      client loaded
//   2. the banner sits at the bottom of the screen and reads the consent through __tcfapi
//   3. a rewarded video watched to its end continues the run, with the game's sound paused
//      while it plays and the trackers in order: impression, start, the quartiles, complete,
//      close
//   4. the free-coins video closed early pays nothing and fires skip and close, no complete
//   5. the third game over shows the interstitial, whose skip comes after its offset
//   6. "Privacy" in the settings opens the panel again; rejected, the requests ask for
//      non-personalised ads; sideways the purposes scroll in two columns between the title and
//      Save, fading at the edge where more of them lies
//   7. every bad answer (no ad, 404, timeout, broken XML, a wrapper loop, an unplayable video,
//      no ad server) leaves the game playable, with one log line and the error tracker fired
//      where VAST has one; offline, the game starts and plays with the house ads
//
// --shots DIR keeps a screenshot of the rewarded video over the game there.
// Exit status 0 when every check held, 1 otherwise.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { startAdServer } from '../../tools/ad-server.mjs';
import { startServer } from '../../tools/serve.mjs';
import { CHROMIUM_ARGS, closeBrowser, closeContext, runSteps } from './web-steps.mjs';

const VIEWPORT = { width: 390, height: 844 };
const PIXEL_RATIO = 3;
const WAIT = 30_000;
/// Driving on into the traffic ends a run within a minute or so; SwiftShader may be slow.
const RUN_WAIT = 240_000;
const FIRST_VISIT_BYTES = 250 * 1024;
const BEFORE_FIRST_FRAME_BYTES = 200 * 1024;
const CONSENT_KEY = 'weave.consent';
const APP = 'ca-app-pub-3940256099942544~3347511713';
const UNITS = {
    banner: 'ca-app-pub-3940256099942544/6300978111',
    interstitial: 'ca-app-pub-3940256099942544/1033173712',
    rewarded: 'ca-app-pub-3940256099942544/5224354917',
};
const MACROS = 'gdpr=[GDPR]&gdpr_consent=[GDPRCONSENT]&npa=[NPA]&cb=[CACHEBUSTING]&page=[PAGEURL]';
const VIDEO_ORDER = ['impression', 'start', 'firstQuartile', 'midpoint', 'thirdQuartile', 'complete', 'skip', 'close'];

function parseArgs(argv) {
    const options = { site: 'build-web/site', media: 'build-web/ad-media', chromium: process.env.WEAVE_CHROMIUM || '/usr/bin/chromium' };
    for (let i = 0; i < argv.length; i += 2) {
        const key = argv[i].replace(/^--/, '');
        if (!['site', 'media', 'chromium', 'shots'].includes(key)) throw new Error(`unknown option ${argv[i]}`);
        options[key] = argv[i + 1];
    }
    return options;
}

/// ads.json for the tags `tags` ({ rewarded, interstitial, banner }: paths on `base`, or full addresses).
/// Every address carries `mark=MARK`, which the wrappers it leads to do not.
function adsConfig(base, tags, mark = 'main') {
    const address = (tag) => `${/^https?:/.test(tag) ? tag : `${base}${tag}`}${tag.includes('?') ? '&' : '?'}${MACROS}&mark=${mark}`;
    return { app: APP, units: Object.fromEntries(Object.entries(tags).map(([kind, tag]) => [UNITS[kind], address(tag)])) };
}

// --- page helpers ------------------------------------------------------------------------------
const state = (page) => page.evaluate(() => ({ ...window.weave }));

async function waitFor(page, what, predicate, arg, timeout = WAIT) {
    try {
        await page.waitForFunction(predicate, arg, { timeout, polling: 100 });
    } catch {
        throw new Error(`timed out waiting for ${what}; the page says ${JSON.stringify(await state(page).catch(() => null))}`);
    }
}

async function tap(page, name) {
    const rect = await page.evaluate((n) => window.weave.buttonRect(n), name);
    assert.ok(rect, `the button ${name} is not on screen`);
    await page.touchscreen.tap(rect.x + rect.width / 2, rect.y + rect.height / 2);
}

/// Taps `name` once it has come on screen (a screen's buttons come in with its animation).
async function tapWhenShown(page, name) {
    await waitFor(page, `the button ${name}`, (n) => window.weave.buttonRect(n) !== null, name);
    // Where it stays: the same place two frames apart, once any animation brought it in. Counted
    // in the game's frames, not in polls: on a slow machine two polls can fall in one frame
    // and take a group still popping in for one at rest, and the tap then misses it.
    await page.evaluate(() => { window.__settle = null; });
    await waitFor(page, `the button ${name} to settle`, (n) => {
        const r = window.weave.buttonRect(n);
        const key = r && r.width > 20 ? `${r.x},${r.y},${r.width},${r.height}` : null;
        const seen = window.__settle;
        if (!seen || seen.key !== key) {
            window.__settle = { key, frame: window.weave.frames };
            return false;
        }
        return key !== null && window.weave.frames >= seen.frame + 2;
    }, name);
    await tap(page, name);
}

const onScreen = (page, name) => page.evaluate((n) => window.weave.buttonRect(n) !== null, name);

async function firstFrame(page) {
    await waitFor(page, 'the first frame', () => window.weave && (window.weave.firstFrameMs !== null || window.weave.error));
    assert.equal((await state(page)).error, null);
}

/// Sound contexts the page makes, for checking that a video pauses the game's sound.
function instrumentPage() {
    // Every game state in turn, as the frames go (a state may last a frame only).
    window.__states = [];
    const watch = () => {
        const now = window.weave && window.weave.state;
        if (now && window.__states[window.__states.length - 1] !== now) window.__states.push(now);
        requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
    const Native = window.AudioContext;
    window.__audioContexts = [];
    window.AudioContext = class extends Native {
        constructor(...args) {
            super(...args);
            window.__audioContexts.push(this);
        }
    };
}

/// Runs into the traffic until the state is `wanted` (Revive or GameOver).
async function driveUntil(page, wanted) {
    await waitFor(page, `the run to end in ${wanted.join(' or ')}`, (w) => w.includes(window.weave.state), wanted, RUN_WAIT);
    return (await state(page)).state;
}

/// The video trackers of `ad` after hit number `mark`, once `last` among them has come in
/// (the pixels travel on their own connections).
async function hitsUntil(server, ad, mark, last) {
    const deadline = Date.now() + 10_000;
    const hits = () => server.hits.slice(mark).filter((h) => h.ad === ad && VIDEO_ORDER.includes(h.ev)).map((h) => h.ev);
    while (!hits().includes(last) && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 50));
    await new Promise((resolve) => setTimeout(resolve, 300));  // and whatever came after it
    return hits();
}

function vastRequests(server, mark = 'main', from = 0) {
    return server.requests.slice(from).filter((r) => r.path.startsWith('/vast/') && r.query.mark === mark);
}

// --- the steps ---------------------------------------------------------------------------------
async function consentFirst(page, ads, url, stats) {
    await page.goto(url, { waitUntil: 'commit' });
    await firstFrame(page);
    const firstFrameMs = (await state(page)).firstFrameMs;
    const beforeFirstFrame = await page.evaluate((at) =>
        [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
            .filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.encodedBodySize || 0), 0), firstFrameMs);
    const clientAt = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => e.name.endsWith('/ads-client.js')).map((e) => e.startTime)[0] ?? null);
    assert.ok(clientAt === null || clientAt >= firstFrameMs, 'the ad client was fetched before the first frame');

    await page.waitForSelector('#weave-consent', { state: 'visible', timeout: WAIT });
    await page.waitForTimeout(500);
    assert.equal(ads.requests.filter((r) => r.path.startsWith('/vast/')).length, 0, 'an ad was requested before the consent was given');
    assert.equal(ads.requests.filter((r) => r.path === '/banner.html').length, 0, 'the banner was requested before the consent');
    await page.tap('#weave-consent button.accept');
    await page.waitForSelector('#weave-consent', { state: 'detached', timeout: WAIT });

    const tcString = await page.evaluate((key) => localStorage.getItem(key), CONSENT_KEY);
    assert.ok(tcString && tcString.length > 20, `no consent string stored under ${CONSENT_KEY}`);
    const deadline = Date.now() + WAIT;
    while (vastRequests(ads).length < 2 && Date.now() < deadline) await page.waitForTimeout(100);
    const requests = vastRequests(ads);
    assert.ok(requests.length >= 2, 'the rewarded video and the interstitial were not requested');
    for (const r of requests) {
        assert.equal(r.query.gdpr_consent, tcString, `${r.path} did not carry the stored consent`);
        assert.equal(r.query.gdpr, '1');
        assert.equal(r.query.npa, '0', 'an accepted consent asked for non-personalised ads');
        assert.equal(r.query.page, url);
        assert.match(r.query.cb, /^\d{8}$/);
    }
    // The budgets, with the ad client and its configuration in: the site's own bytes (the ad
    // server's videos and tags are the ad's, not the game's).
    await page.evaluate(() => navigator.serviceWorker.ready);
    await waitFor(page, 'the ad client', () => !!window.weaveAdClient);
    await page.waitForTimeout(500);
    return { bytes: stats.bytes, beforeFirstFrame };
}

async function bannerInPlace(page, ads, tcString) {
    await page.waitForSelector('#weave-banner', { state: 'visible', timeout: WAIT });
    const box = await page.locator('#weave-banner').boundingBox();
    assert.ok(box, 'no banner frame');
    assert.ok(Math.abs(box.y + box.height - VIEWPORT.height) < 1 && Math.abs(box.width - VIEWPORT.width) < 1 && box.height === 50,
        `the banner is not a 390x50 strip at the bottom: ${JSON.stringify(box)}`);
    assert.equal(await page.locator('#weave-banner').getAttribute('sandbox'), 'allow-scripts allow-popups allow-popups-to-escape-sandbox');
    const deadline = Date.now() + WAIT;
    let tcf;
    while (!(tcf = ads.hits.find((h) => h.ad === 'banner' && h.ev === 'tcf')) && Date.now() < deadline) await page.waitForTimeout(100);
    assert.ok(tcf, 'the banner never asked __tcfapi');
    assert.equal(tcf.query.found, '1', 'the banner found no __tcfapiLocator frame');
    assert.equal(tcf.query.tcString, tcString, 'the banner read another consent than the stored one');
    // Below the icon row: the game's buttons stay clear of it.
    const settings = await page.evaluate(() => window.weave.buttonRect('settingBtn'));
    assert.ok(settings.y + settings.height <= box.y, 'the banner covers the icon row');
}

async function rewardedContinuesTheRun(page, ads, shots) {
    await tap(page, 'playBtn');
    await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
    assert.equal(await driveUntil(page, ['Revive', 'GameOver']), 'Revive', 'no revive offered with a video loaded');
    const from = Date.now();
    const mark = ads.hits.length;
    await tapWhenShown(page, 'reviveBtn');
    await page.waitForSelector('#weave-video[data-kind="rewarded"] video', { timeout: WAIT });
    await page.waitForFunction(() => document.querySelector('#weave-video video').currentTime > 1.2, null, { timeout: WAIT });
    const sound = await page.evaluate(() => window.__audioContexts.map((c) => c.state));
    assert.ok(sound.every((s) => s !== 'running'), `the game's sound went on under the video: ${sound}`);
    const inSafeArea = await page.locator('#weave-video .frame').boundingBox();
    assert.ok(inSafeArea.width === VIEWPORT.width && inSafeArea.height === VIEWPORT.height, 'the video does not fill the safe area');
    assert.ok(!(await page.locator('#weave-video .skip').isVisible()), 'a rewarded video offers a skip');
    if (shots) await page.screenshot({ path: join(shots, 'vast-rewarded-390x844.png') });
    assert.equal((await state(page)).state, 'Revive', 'the run went on before the video ended');

    await page.waitForFunction(() => document.querySelector('#weave-video .note').textContent === 'Reward earned', null, { timeout: WAIT });
    const seen = await page.evaluate(() => window.__states.length);
    await page.tap('#weave-video .close');
    await waitFor(page, 'the run to continue', (n) => window.__states.slice(n).includes('Playing'), seen);
    const hits = await hitsUntil(ads, 'wrapped', mark, 'close');
    assert.deepEqual(hits, ['impression', 'start', 'firstQuartile', 'midpoint', 'thirdQuartile', 'complete', 'close']);
    await page.waitForTimeout(300);
    const after = await page.evaluate(() => window.__audioContexts.map((c) => c.state));
    assert.ok(after.some((s) => s === 'running'), `the game's sound did not come back after the video: ${after}`);
    return Date.now() - from;
}

/// The balance once no coins popup counts into it any more (it holds for a second): a popup
/// credits its coins one by one as it counts them.
async function settledCoins(page) {
    let last = (await state(page)).coins;
    for (const deadline = Date.now() + WAIT; Date.now() < deadline;) {
        await page.waitForTimeout(1000);
        const now = (await state(page)).coins;
        if (now === last) return now;
        last = now;
    }
    throw new Error('the coins kept changing');
}

async function closedEarlyPaysNothing(page, ads) {
    assert.equal(await driveUntil(page, ['GameOver', 'Revive']), 'GameOver', 'a second revive was offered in one run');
    await waitFor(page, 'the free-coins button', () => window.weave.buttonRect('freeCoinsBtn') !== null);
    // What an earlier reward still counts in is not this video's.
    const coins = await settledCoins(page);
    const mark = ads.hits.length;
    await tapWhenShown(page, 'freeCoinsBtn');
    await page.waitForSelector('#weave-video[data-kind="rewarded"] video', { timeout: WAIT });
    await page.waitForFunction(() => document.querySelector('#weave-video video').currentTime > 1, null, { timeout: WAIT });
    await page.tap('#weave-video .close');
    await page.waitForSelector('#weave-video', { state: 'detached', timeout: WAIT });
    await page.waitForTimeout(1500);
    assert.equal((await state(page)).coins, coins, 'a video closed early paid coins');
    const hits = await hitsUntil(ads, 'wrapped', mark, 'close');
    assert.deepEqual(hits.filter((h) => !['impression', 'start', 'firstQuartile'].includes(h)), ['skip', 'close'],
        `a video closed early fired ${hits}`);
}

async function interstitialOnTheThirdGameOver(page, ads) {
    // The first game over was the free-coins one; two more runs, each revive declined.
    let mark = 0;
    for (const gameOver of [2, 3]) {
        // The trackers are counted from before the run: the interstitial comes with the game
        // over, and its first pixels may arrive before the wait below has seen that.
        mark = ads.hits.length;
        await tapWhenShown(page, 'restartBtn');
        await waitFor(page, 'the run to restart', () => window.weave.state === 'Playing');
        if ((await driveUntil(page, ['Revive', 'GameOver'])) === 'Revive') await tapWhenShown(page, 'skipBtn');
        await waitFor(page, 'game over', () => window.weave.state === 'GameOver');
        if (gameOver === 2) {
            await page.waitForTimeout(1500);
            assert.equal(await page.locator('#weave-video').count(), 0, 'an interstitial on the second game over');
        }
    }
    await page.waitForSelector('#weave-video[data-kind="interstitial"] video', { timeout: WAIT });
    await page.waitForSelector('#weave-video .skip', { state: 'visible', timeout: WAIT });
    const skipAt = await page.evaluate(() => document.querySelector('#weave-video video').currentTime);
    assert.ok(skipAt >= 1.9, `the skip came ${skipAt.toFixed(2)} s into the video, before its 2 s offset`);
    await page.tap('#weave-video .skip');
    await page.waitForSelector('#weave-video', { state: 'detached', timeout: WAIT });
    const hits = await hitsUntil(ads, 'interstitial', mark, 'close');
    assert.deepEqual(hits.filter((h) => h !== 'firstQuartile' && h !== 'midpoint'), ['impression', 'start', 'skip', 'close']);
    assert.equal((await state(page)).state, 'GameOver');
    assert.ok(await onScreen(page, 'restartBtn'), 'the game-over screen did not come back after the interstitial');
}

async function privacyAgainAndReject(page, ads) {
    const before = await page.evaluate((key) => localStorage.getItem(key), CONSENT_KEY);
    await tapWhenShown(page, 'settingBtn');
    await waitFor(page, 'the Privacy button', () => window.weave.buttonRect('privacyBtn') !== null);
    await tapWhenShown(page, 'privacyBtn');
    await page.waitForSelector('#weave-consent', { state: 'visible', timeout: WAIT });
    await page.tap('#weave-consent button.reject');
    await page.waitForSelector('#weave-consent', { state: 'detached', timeout: WAIT });
    const after = await page.evaluate((key) => localStorage.getItem(key), CONSENT_KEY);
    assert.notEqual(after, before, 'rejecting kept the accepted consent');
    const data = await page.evaluate(() => new Promise((resolve) => window.__tcfapi('getTCData', 2, (d) => resolve(d))));
    assert.equal(data.tcString, after);
    assert.ok(Object.values(data.purpose.consents).every((c) => !c), 'a rejected consent still consents to a purpose');

    // The next request asks for non-personalised ads (the video loaded before keeps what it
    // was asked with): watching the free-coins video a moment spends it.
    const from = ads.requests.length;
    await tapWhenShown(page, 'freeCoinsBtn');
    await page.waitForSelector('#weave-video[data-kind="rewarded"] video', { timeout: WAIT });
    await page.tap('#weave-video .close');
    await page.waitForSelector('#weave-video', { state: 'detached', timeout: WAIT });
    const deadline = Date.now() + WAIT;
    let later;
    while (!(later = vastRequests(ads, 'main', from)).length && Date.now() < deadline)
        await page.waitForTimeout(100);
    assert.ok(later.length, 'no ad was requested after the consent changed');
    for (const r of later) {
        assert.equal(r.query.npa, '1', `${r.path} asked for personalised ads after a rejection`);
        assert.equal(r.query.gdpr_consent, after);
    }
}

async function rejectOnFirstLaunch(browser, url, ads) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    try {
        await context.route('**/ads.json', (route) => route.fulfill({
            json: adsConfig(ads.url, { rewarded: '/vast/rewarded', interstitial: '/vast/interstitial' }, 'reject'),
        }));
        const page = await context.newPage();
        await page.goto(url);
        await firstFrame(page);
        await page.waitForSelector('#weave-consent', { state: 'visible', timeout: WAIT });
        await page.tap('#weave-consent button.choose');
        await page.waitForSelector('#weave-consent input[data-purpose="1"]', { timeout: WAIT });
        await page.tap('#weave-consent input[data-purpose="1"]');  // storage alone is not personalisation
        await page.tap('#weave-consent button.save');
        const deadline = Date.now() + WAIT;
        while (vastRequests(ads, 'reject').length < 2 && Date.now() < deadline) await page.waitForTimeout(100);
        const requests = vastRequests(ads, 'reject');
        assert.ok(requests.length >= 2, 'no ad was requested after the choice');
        const stored = await page.evaluate((key) => localStorage.getItem(key), CONSENT_KEY);
        for (const r of requests) {
            assert.equal(r.query.npa, '1', 'a consent without personalisation asked for personalised ads');
            assert.equal(r.query.gdpr_consent, stored);
        }
    } finally {
        await closeContext(context);
    }
}

/// The consent panel waits in one tab while the player opens the game in another and plays it
/// there: the first tab's notice that the game moved, and its Play here, stand over the panel.
async function movedNoticeOverConsent(browser, url, ads) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    try {
        await context.route('**/ads.json', (route) => route.fulfill({
            json: adsConfig(ads.url, { rewarded: '/vast/rewarded' }, 'moved'),
        }));
        const first = await context.newPage();
        await first.goto(url);
        await firstFrame(first);
        await first.waitForSelector('#weave-consent', { state: 'visible', timeout: WAIT });
        const second = await context.newPage();
        await second.goto(url, { waitUntil: 'commit' });
        await second.click('#status button', { timeout: WAIT });
        await firstFrame(second);
        await first.waitForSelector('#status.failed button', { state: 'visible', timeout: WAIT });
        const onTop = await first.evaluate(() => {
            const box = document.querySelector('#status button').getBoundingClientRect();
            const at = document.elementFromPoint(box.x + box.width / 2, box.y + box.height / 2);
            return at !== null && at.closest('#status') !== null;
        });
        assert.ok(onTop, 'the consent panel covers the notice that the game moved to another tab');
    } finally {
        await closeContext(context);
    }
}

/// Sideways the card is short: the purposes stand in two columns and scroll between the title
/// and Save, which stay in sight, the list fading at the edge where more of it lies and at no
/// other.
async function choicesScrollSideways(browser, url, ads) {
    const context = await browser.newContext({ viewport: { width: VIEWPORT.height, height: VIEWPORT.width },
        deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    try {
        await context.route('**/ads.json', (route) => route.fulfill({
            json: adsConfig(ads.url, { rewarded: '/vast/rewarded' }, 'sideways'),
        }));
        const page = await context.newPage();
        await page.goto(url);
        await firstFrame(page);
        await page.waitForSelector('#weave-consent', { state: 'visible', timeout: WAIT });
        await page.tap('#weave-consent button.choose');
        await page.waitForSelector('#weave-consent input[data-purpose="2"]', { timeout: WAIT });
        const look = () => page.evaluate(() => {
            const list = document.querySelector('#weave-consent .list');
            const inView = (e) => {
                const r = e.getBoundingClientRect();
                return r.top >= 0 && r.bottom <= innerHeight && r.height > 0;
            };
            const style = getComputedStyle(list);
            const stops = (style.maskImage || style.webkitMaskImage || '').match(/rgba?\([^)]*\)|transparent/g) || [];
            const clear = (stop) => stop === 'transparent' || /rgba\(.*,\s*0\)$/.test(stop);
            const [first, second] = [1, 2].map((id) => document.querySelector(`#weave-consent input[data-purpose="${id}"]`)
                .getBoundingClientRect());
            return {
                scrolls: list.scrollHeight > list.clientHeight + 1,
                title: inView(document.querySelector('#weave-consent h2')),
                save: inView(document.querySelector('#weave-consent button.save')),
                sideBySide: Math.abs(first.top - second.top) < 1 && second.left > first.right,
                fadesTop: stops.length > 0 && clear(stops[0]),
                fadesBottom: stops.length > 0 && clear(stops[stops.length - 1]),
            };
        });
        // The cue follows the list's first layout (a resize observer), in the next frame.
        const twoFrames = () => page.waitForFunction(
            () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(() => done(true)))),
            null, { timeout: WAIT });
        await twoFrames();
        const top = await look();
        assert.deepEqual(top, { scrolls: true, title: true, save: true, sideBySide: true, fadesTop: false, fadesBottom: true },
            'sideways at the top of the purposes');
        await page.evaluate(() => {
            const list = document.querySelector('#weave-consent .list');
            list.scrollTop = list.scrollHeight;
        });
        await waitFor(page, 'the list at its end', () => {
            const list = document.querySelector('#weave-consent .list');
            return list.scrollHeight - list.clientHeight - list.scrollTop <= 1;
        });
        // The scroll event, and with it the fade, comes with the next frame, which a loaded
        // machine may draw long after any fixed wait: two frames, then the look.
        await twoFrames();
        const end = await look();
        assert.deepEqual({ ...end, scrolls: undefined }, { ...top, scrolls: undefined, fadesTop: true, fadesBottom: false },
            'sideways at the end of the purposes');
    } finally {
        await closeContext(context);
    }
}

/// Each bad answer, on a page of its own that has the consent already: the ads fail, the game plays.
const BAD_ANSWERS = [
    { name: 'no ad', tag: '/vast/empty', error: { ad: 'empty', code: '303' } },
    { name: 'a 404', tag: '/vast/missing' },
    { name: 'a 404 behind a wrapper', tag: '/vast/wrap?to=missing', error: { ad: 'wrap-missing', code: '301' } },
    { name: 'a timeout', tag: '/vast/slow' },
    { name: 'a timeout behind a wrapper', tag: '/vast/wrap?to=slow', error: { ad: 'wrap-slow', code: '301' } },
    { name: 'broken XML', tag: '/vast/malformed' },
    { name: 'broken XML behind a wrapper', tag: '/vast/wrap?to=malformed', error: { ad: 'wrap-malformed' } },
    { name: 'a wrapper loop', tag: '/vast/loop', error: { ad: 'loop', code: '302' } },
    { name: 'an unplayable video', tag: '/vast/badmedia', error: { ad: 'badmedia', code: '405' } },
    { name: 'no ad server', tag: 'http://127.0.0.1:9/vast/rewarded' },
];

async function badAnswer(browser, url, ads, tcString, bad, index) {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    const mark = `bad${index}`;
    try {
        await context.addInitScript(([key, value]) => localStorage.setItem(key, value), [CONSENT_KEY, tcString]);
        await context.route('**/ads.json', (route) => route.fulfill({
            json: adsConfig(ads.url, { rewarded: bad.tag, interstitial: bad.tag }, mark),
        }));
        const page = await context.newPage();
        const lines = [];
        page.on('console', (m) => { if (m.text().startsWith('ads: ')) lines.push(m.text()); });
        const problems = [];
        page.on('pageerror', (e) => problems.push(e.message));
        await page.goto(url);
        await firstFrame(page);
        const deadline = Date.now() + 20_000;
        while (lines.length < 2 && Date.now() < deadline) await page.waitForTimeout(100);
        assert.ok(lines.length >= 2, `${bad.name}: the failed loads were not logged (${lines})`);
        assert.ok(lines.every((l) => /^ads: (rewarded|interstitial): /.test(l)), `${bad.name}: ${lines}`);
        if (bad.error) {
            // The error pixel travels on a connection of its own, maybe after the log line.
            const errors = () => ads.hits.filter((h) => h.ev === 'error' && h.ad === bad.error.ad);
            const pixelDeadline = Date.now() + 10_000;
            while (errors().length === 0 && Date.now() < pixelDeadline) await page.waitForTimeout(50);
            const fired = errors();
            assert.ok(fired.length > 0, `${bad.name}: the error tracker did not fire`);
            if (bad.error.code) assert.ok(fired.every((h) => h.code === bad.error.code), `${bad.name}: error codes ${fired.map((h) => h.code)}`);
        }
        assert.equal(await page.locator('#weave-video').count(), 0, `${bad.name}: something of the video is on screen`);
        await tap(page, 'playBtn');
        await waitFor(page, 'the run to start', () => window.weave.state === 'Playing');
        assert.deepEqual(problems, []);
        return lines.length;
    } finally {
        await closeContext(context);
    }
}

/// The same first visit on a copy of the site without ads.json, for the figures side by side.
/// (Its own server: a page whose requests are routed gets no HTTP cache.)
async function visitWithoutAds(browser, siteWithAds) {
    const plain = mkdtempSync(join(tmpdir(), 'weave-plain-site-'));
    cpSync(siteWithAds, plain, { recursive: true, preserveTimestamps: true });
    rmSync(join(plain, 'ads.json'));
    const { server, url, stats } = await startServer({ dir: plain, port: 0 });
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    try {
        const page = await context.newPage();
        await page.goto(url, { waitUntil: 'commit' });
        await firstFrame(page);
        const beforeFirstFrame = await page.evaluate((at) =>
            [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')]
                .filter((e) => e.responseEnd <= at).reduce((sum, e) => sum + (e.encodedBodySize || 0), 0),
            (await state(page)).firstFrameMs);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await page.waitForTimeout(1500);
        assert.equal(await page.evaluate(() => !!window.weaveAdClient), false, 'the ad client loaded without ads.json');
        assert.equal(await page.locator('#weave-consent').count(), 0, 'a consent panel without ads to consent to');
        return { bytes: stats.bytes, beforeFirstFrame };
    } finally {
        await closeContext(context);
        server.close();
        rmSync(plain, { recursive: true, force: true });
    }
}

async function offlineStart(page, context, server) {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const lines = [];
    const listen = (m) => { if (m.text().startsWith('ads: ')) lines.push(m.text()); };
    page.on('console', listen);
    // What the page said before the reload (a late answer to its last ad request) is not the
    // offline start's.
    page.once('framenavigated', () => { lines.length = 0; });
    server.close();
    await context.setOffline(true);
    try {
        await page.reload();
        await firstFrame(page);
        await waitFor(page, 'the title screen', () => window.weave.buttonRect('playBtn') !== null);
        await tap(page, 'playBtn');
        await waitFor(page, 'the run to start offline', () => window.weave.state === 'Playing');
        const deadline = Date.now() + 5000;
        while (!lines.length && Date.now() < deadline) await page.waitForTimeout(100);
        assert.deepEqual(lines.map((l) => l.replace(/\(.*\)/, '(…)')), ['ads: ads.json could not be read (…): house ads only']);
    } finally {
        page.off('console', listen);
        await context.setOffline(false);
    }
}

// --- main --------------------------------------------------------------------------------------
const options = parseArgs(process.argv.slice(2));
const site = mkdtempSync(join(tmpdir(), 'weave-ads-site-'));
cpSync(options.site, site, { recursive: true, preserveTimestamps: true });
const ads = await startAdServer({ media: options.media });
writeFileSync(join(site, 'ads.json'), JSON.stringify(adsConfig(ads.url, {
    rewarded: '/vast/wrapper?depth=3', interstitial: '/vast/interstitial', banner: '/banner.html',
}), null, 2));
const { server, url, stats } = await startServer({ dir: site, port: 0 });
const browser = await chromium.launch({ executablePath: options.chromium, headless: true, args: CHROMIUM_ARGS });
let ok = false;
try {
    const context = await browser.newContext({ viewport: VIEWPORT, deviceScaleFactor: PIXEL_RATIO, isMobile: true, hasTouch: true });
    await context.addInitScript(instrumentPage);
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (e) => problems.push(e.message));
    page.on('console', (m) => { if (process.env.WEAVE_ADS_DEBUG) console.log(`console: ${m.text()}`); });
    let visit = null;
    let tcString = null;
    const figures = {};
    ok = await runSteps([
        ['first launch: consent before any ad request', async () => {
            visit = await consentFirst(page, ads, url, stats);
            tcString = await page.evaluate((key) => localStorage.getItem(key), CONSENT_KEY);
        }],
        ['the banner in its place, reading the consent', () => bannerInPlace(page, ads, tcString)],
        ['a choice without personalisation on first launch', () => rejectOnFirstLaunch(browser, url, ads)],
        ['sideways, the purposes scroll between the title and Save, faded where more lies',
            () => choicesScrollSideways(browser, url, ads)],
        ['a tab the game moved from says so over the consent panel', () => movedNoticeOverConsent(browser, url, ads)],
        ...BAD_ANSWERS.map((bad, i) => [`${bad.name}: the game plays on`, () => badAnswer(browser, url, ads, tcString, bad, i)]),
        ['without ads.json: house ads, no ad client', async () => {
            figures.noAds = await visitWithoutAds(browser, site);
        }],
        ['a rewarded video to its end continues the run', async () => {
            figures.video = await rewardedContinuesTheRun(page, ads, options.shots);
        }],
        ['the free-coins video closed early pays nothing', () => closedEarlyPaysNothing(page, ads)],
        ['the third game over shows the interstitial, skippable after its offset', () => interstitialOnTheThirdGameOver(page, ads)],
        ['Privacy opens the panel again; rejected, the ads are non-personalised', () => privacyAgainAndReject(page, ads)],
        ['offline: the game starts and plays with the house ads', () => offlineStart(page, context, server)],
        ['no page errors', () => assert.deepEqual(problems, [])],
        ['the first visit stays within its bytes with the ad client', () => {
            assert.ok(visit.bytes <= FIRST_VISIT_BYTES, `the first visit moved ${(visit.bytes / 1024).toFixed(1)} KB`);
            assert.ok(visit.beforeFirstFrame <= BEFORE_FIRST_FRAME_BYTES,
                `${(visit.beforeFirstFrame / 1024).toFixed(1)} KB arrived before the first frame`);
        }],
    ]);
    const kb = (n) => (n / 1024).toFixed(1);
    for (const [what, v] of [['with ads.json', visit], ['without ads.json', figures.noAds]]) {
        if (v) console.log(`measured: ${what} the first visit took ${kb(v.bytes)} KB over the wire, ${kb(v.beforeFirstFrame)} KB of it before the first frame`);
    }
} finally {
    await closeBrowser(browser);
    await ads.close();
    server.close();
    rmSync(site, { recursive: true, force: true });
}
process.exit(ok ? 0 : 1);
