// The browser test of what the page keeps: the store in local storage and the offline copy.
//
//   node tests/e2e/web-store.test.mjs --site build-web/site --chromium /usr/bin/chromium
//
//   1. two tabs, one store: the second tab says the game is open in the first and offers
//      "Play here"; taking it over stops the first (which says so) and reads the store as the
//      first left it; a purchase in each, and both are kept
//   2. a stored text with a NUL character, which does not parse, is set aside whole (read back
//      before the original goes); one with an unpaired surrogate, which parses, is written
//      back with it
//   3. a local storage whose reads throw is never taken for an empty one: the game plays
//      without saving, says so, and the 500 coins stored stay
//   4. a deploy seen half-way (the new service worker, the old page): the offline cache stays
//      the old version, whole; once the deploy is done the next visits cache the new one, whole
//
// Exit status 0 when every check held, 1 otherwise.

import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { startServer } from '../../tools/serve.mjs';
import { CHROMIUM_ARGS, closeBrowser, closeContext, parseSiteArgs, runSteps } from './web-steps.mjs';

const VIEWPORT = { width: 360, height: 640 };
const PREFS_KEY = 'weave.prefs';
const WAIT = 30_000;
const root = fileURLToPath(new URL('../..', import.meta.url));

const probe = (page) => page.evaluate(() => ({ ...window.weave }));

async function waitFor(page, what, predicate, arg) {
    try {
        await page.waitForFunction(predicate, arg, { timeout: WAIT, polling: 50 });
    } catch (err) {
        const why = err.name === 'TimeoutError' ? 'timed out waiting for' : `${err.message.split('\n')[0]}, waiting for`;
        throw new Error(`${why} ${what}; the page says ${JSON.stringify(await probe(page))}`);
    }
}

/// Until the loading screen's notice says `text`. While a game plays the screen is out of the
/// page, and it comes back only once the page has heard that the game moved.
const notice = (page, what, text) => waitFor(page, what, (t) => document.getElementById('message')?.textContent === t, text);

async function firstFrame(page) {
    await waitFor(page, 'the first frame', () => window.weave && (window.weave.firstFrameMs !== null || window.weave.error));
    assert.equal((await probe(page)).error, null);
}

async function tap(page, name) {
    await waitFor(page, `the button ${name}`, (n) => window.weave.buttonRect && window.weave.buttonRect(n), name);
    const r = await page.evaluate((n) => window.weave.buttonRect(n), name);
    await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
}

const stored = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) || '{}'), PREFS_KEY);

/// From the title menu, one level of `card` ("upgradeHealthBtn" or "upgradeHealingBtn"), back.
async function buyLevel(page, card, key) {
    const before = (await stored(page))[key] || 1;
    await tap(page, 'upgradeBtn');
    await waitFor(page, 'the upgrade screen', () => window.weave.scene === 'Upgrade');
    await tap(page, card);
    await waitFor(page, `${key} to be stored`, ([k, n]) => JSON.parse(localStorage.getItem('weave.prefs'))[k] === n, [key, before + 1]);
    await tap(page, 'backBtn');
    await waitFor(page, 'the title menu', () => window.weave.scene === 'Gameplay');
}

async function twoTabs(browser, url) {
    const context = await browser.newContext({ viewport: VIEWPORT, isMobile: true, hasTouch: true });
    try {
        await context.addInitScript((key) => {
            if (localStorage.getItem(key) === null) localStorage.setItem(key, '{"QUILLON_COINS":5000}');
        }, PREFS_KEY);
        const a = await context.newPage();
        await a.goto(url, { waitUntil: 'commit' });
        await firstFrame(a);
        await buyLevel(a, 'upgradeHealthBtn', 'HEALTH_LEVEL_KEY');
        const coinsAfterA = (await stored(a)).QUILLON_COINS;

        const b = await context.newPage();
        await b.goto(url, { waitUntil: 'commit' });
        await notice(b, 'the other-tab notice', 'Weave is open in another tab');
        assert.equal((await probe(b)).frames ?? 0, 0, 'the second tab started a game of its own');
        await b.click('#status button');
        await notice(a, 'the first tab to say it was moved', 'Weave was moved to another tab');
        await firstFrame(b);
        await waitFor(b, 'the coins', (c) => window.weave.coins === c, coinsAfterA);
        await buyLevel(b, 'upgradeHealingBtn', 'HEALING_LEVEL_KEY');

        // The first tab draws nothing more and writes nothing more.
        const aFrames = (await probe(a)).frames;
        await b.waitForTimeout(500);
        assert.equal((await probe(a)).frames, aFrames, 'the moved tab goes on playing');
        const kept = await stored(b);
        assert.equal(kept.HEALTH_LEVEL_KEY, 2, 'the first tab\'s purchase is lost');
        assert.equal(kept.HEALING_LEVEL_KEY, 2, 'the second tab\'s purchase is lost');
        assert.ok(kept.QUILLON_COINS < coinsAfterA, 'the second purchase cost nothing');

        // And back: the first tab reloads (its stopped game cannot start again) and reads both.
        // Until the reload the page is still the old one, whose first frame was long ago: the
        // wait is for the page that comes after it.
        await a.evaluate(() => { window.weaveBeforeTakeBack = true; });
        await a.click('#status button');
        await notice(b, 'the second tab to say it was moved', 'Weave was moved to another tab');
        await waitFor(a, 'the first tab to reload', () => window.weaveBeforeTakeBack === undefined);
        await firstFrame(a);
        await waitFor(a, 'the coins of both purchases', (c) => window.weave.coins === c, kept.QUILLON_COINS);
        assert.deepEqual(await stored(a), { ...(await stored(a)), HEALTH_LEVEL_KEY: 2, HEALING_LEVEL_KEY: 2 });
    } finally {
        await closeContext(context);
    }
}

async function oddTexts(browser, url) {
    const cases = [
        // [what, the stored text, whether it parses]
        ['a NUL character', '{"QUILLON_COINS":700,"note":"a\u0000b"}', false],
        ['an unpaired surrogate', '{"QUILLON_COINS":700,"note":"\ud800\udc00 \udbff x"}', true],
    ];
    for (const [what, text, parses] of cases) {
        const context = await browser.newContext({ viewport: VIEWPORT, isMobile: true, hasTouch: true });
        try {
            await context.addInitScript(([key, t]) => {
                if (sessionStorage.getItem('planted')) return;
                sessionStorage.setItem('planted', '1');
                localStorage.setItem(key, t);
            }, [PREFS_KEY, text]);
            const page = await context.newPage();
            await page.goto(url, { waitUntil: 'commit' });
            await firstFrame(page);
            await tap(page, 'playBtn');
            await waitFor(page, 'the run', () => window.weave.state === 'Playing');
            await page.waitForTimeout(300);
            const all = await page.evaluate(() => Object.fromEntries(Object.keys(localStorage).map((k) => [k, localStorage.getItem(k)])));
            if (parses) {
                assert.equal((await probe(page)).coins, 700, what);
                assert.ok(all[PREFS_KEY].includes('"note":"\ud800\udc00 \udbff x"'), `${what}: written back as ${JSON.stringify(all[PREFS_KEY])}`);
                assert.equal(all[`${PREFS_KEY}.corrupt`], undefined, what);
            } else {
                assert.equal(all[`${PREFS_KEY}.corrupt`], text, `${what}: the copy is not the text as stored`);
                assert.equal(JSON.parse(all[PREFS_KEY]).HEALTH_LEVEL_KEY, 1, `${what}: the game does not save after it`);
            }
        } finally {
            await closeContext(context);
        }
    }
}

async function readsThatThrow(browser, url) {
    const context = await browser.newContext({ viewport: VIEWPORT, isMobile: true, hasTouch: true });
    try {
        const text = '{"QUILLON_COINS":500}';
        await context.addInitScript(([key, t]) => {
            localStorage.setItem(key, t);
            const getItem = Storage.prototype.getItem;
            window.weaveRealGetItem = (k) => getItem.call(localStorage, k);
            Storage.prototype.getItem = function (k) {
                if (k === key) throw new DOMException('the storage is not allowed', 'SecurityError');
                return getItem.call(this, k);
            };
        }, [PREFS_KEY, text]);
        const page = await context.newPage();
        const lines = [];
        page.on('console', (m) => lines.push(m.text()));
        await page.goto(url, { waitUntil: 'commit' });
        await firstFrame(page);
        await tap(page, 'playBtn');
        await waitFor(page, 'the run', () => window.weave.state === 'Playing');
        await page.waitForTimeout(1500); // a score and a write each second, were it saving
        assert.equal(await page.evaluate((k) => window.weaveRealGetItem(k), PREFS_KEY), text, 'the 500 coins were overwritten');
        assert.ok(lines.some((l) => l.includes('cannot be read') && l.includes('without saving')),
            `the game did not say it plays without saving: ${lines.join(' | ')}`);
    } finally {
        await closeContext(context);
    }
}

/// Until the page's answer to `ask` (which may be async) is true.
async function until(page, what, ask, arg) {
    const end = Date.now() + WAIT;
    while (!(await page.evaluate(ask, arg).catch(() => false))) {
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
        await page.waitForTimeout(100);
    }
}

/// A copy of the site whose page differs by a comment: another whole version, its worker stamped.
function nextVersion(site) {
    const dir = mkdtempSync(join(tmpdir(), 'weave-deploy-'));
    cpSync(site, dir, { recursive: true });
    writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8') + '<!-- next -->\n');
    rmSync(join(dir, 'index.html.br'), { force: true });
    execFileSync(process.execPath, [join(root, 'tools/stamp-service-worker.mjs'), join(root, 'web/sw.js'), dir], { stdio: 'ignore' });
    rmSync(join(dir, 'sw.js.br'), { force: true });
    return dir;
}

/// What the page's offline caches hold: cache name -> file -> SHA-256 of the bytes.
async function cachedHashes(page) {
    return page.evaluate(async () => {
        const out = {};
        for (const name of await caches.keys()) {
            const cache = await caches.open(name);
            out[name] = {};
            for (const request of await cache.keys()) {
                const bytes = await (await cache.match(request)).arrayBuffer();
                const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
                out[name][new URL(request.url).pathname.slice(1)] = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
            }
        }
        return out;
    });
}

function siteHashes(dir) {
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    const version = sw.match(/const VERSION = '([0-9a-f]+)'/)[1];
    const files = JSON.parse(sw.match(/const FILES = (\[.*?\]);/)[1]);
    const hashes = Object.fromEntries(files.map((f) => [f, createHash('sha256').update(readFileSync(join(dir, f))).digest('hex')]));
    return { cache: `weave-${version}`, hashes };
}

async function halfDeployed(browser, site) {
    const live = mkdtempSync(join(tmpdir(), 'weave-live-'));
    cpSync(site, live, { recursive: true });
    const next = nextVersion(site);
    const { server, url } = await startServer({ dir: live, port: 0 });
    const context = await browser.newContext({ viewport: VIEWPORT, isMobile: true, hasTouch: true });
    try {
        const old = siteHashes(live), fresh = siteHashes(next);
        assert.notEqual(old.cache, fresh.cache);
        const page = await context.newPage();
        await page.goto(url, { waitUntil: 'commit' });
        await firstFrame(page);
        await page.evaluate(() => navigator.serviceWorker.ready);
        await until(page, 'the old version cached', (c) => caches.has(c), old.cache);
        assert.deepEqual((await cachedHashes(page))[old.cache], old.hashes);

        // Half-way: the new worker is up, the page it lists is still the old one.
        cpSync(join(next, 'sw.js'), join(live, 'sw.js'));
        rmSync(join(live, 'sw.js.br'), { force: true });
        await page.reload({ waitUntil: 'commit' });
        await firstFrame(page);
        // The new worker asks again for about 7 s, then gives up; on a loaded machine its last
        // try can end later, and a reload while it still tries would ride on that install.
        await page.waitForTimeout(9000);
        await until(page, 'the new worker to give up', () => navigator.serviceWorker.getRegistration()
            .then((r) => r !== undefined && r.installing === null && r.waiting === null));
        const during = await cachedHashes(page);
        assert.deepEqual(Object.keys(during), [old.cache], `caches during the deploy: ${Object.keys(during)}`);
        assert.deepEqual(during[old.cache], old.hashes, 'the old version is no longer whole');

        // Done: the next visits take the new version, whole.
        cpSync(join(next, 'index.html'), join(live, 'index.html'));
        rmSync(join(live, 'index.html.br'), { force: true });
        await page.reload({ waitUntil: 'commit' });
        await until(page, 'the new version alone cached', (c) => caches.keys().then((k) => k.length === 1 && k[0] === c), fresh.cache);
        const after = await cachedHashes(page);
        assert.deepEqual(after[fresh.cache], fresh.hashes, `the new version is not whole: ${JSON.stringify(after)}`);
    } finally {
        await closeContext(context);
        server.close();
        rmSync(live, { recursive: true, force: true });
        rmSync(next, { recursive: true, force: true });
    }
}

const options = parseSiteArgs(process.argv.slice(2));
const { server, url } = await startServer({ dir: options.site, port: 0 });
const browser = await chromium.launch({ executablePath: options.chromium, headless: true, args: CHROMIUM_ARGS });
let failed = false;
try {
    const steps = [
        ['two tabs take turns with one store, and neither purchase is lost', () => twoTabs(browser, url)],
        ['NUL and unpaired surrogates survive the store', () => oddTexts(browser, url)],
        ['a store whose reads throw is left alone, and the game says so', () => readsThatThrow(browser, url)],
        ['a deploy seen half-way leaves a whole version cached', () => halfDeployed(browser, options.site)],
    ];
    if (!(await runSteps(steps))) failed = true;
} finally {
    await closeBrowser(browser);
    server.close();
}
process.exit(failed ? 1 : 0);
