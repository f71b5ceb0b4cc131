// The ad client of the web build, loaded only after the game's first frame and only on a site
// whose ads.json names ad tags: consent first, then VAST videos and a display-tag banner for
// the game's ad units. The game reaches it through app/web/AdBridge.js, which hands it `hooks`:
//
//   hooks.event(ticket, what)   'loaded' | 'failed' | 'rewarded' | 'closed' for a load's ticket
//   hooks.log(line)             one line about what went wrong
//   hooks.pauseGame(paused)     the game's sound off while a video plays
//
// Every failure is one log line and a 'failed' for its ticket: the game goes on as when no ad
// has loaded. A unit whose tag failed is asked again only after a pause that doubles with each
// failure (10 s up to 5 min), so a game that asks every frame never floods the ad server.

import { BannerSlot } from './banner.js';
import { startConsent } from './consent.js';
import { fillMacros, requestMacros } from './macros.js';
import { VastPlayer } from './player.js';

const TIMEOUT_MS = 5000;
const RETRY_FIRST_MS = 10_000;
const RETRY_LONGEST_MS = 300_000;

function start(config, appId, hooks) {
    const parent = document.body;
    const consent = startConsent(config.consent || {}, parent, hooks.log);
    const player = new VastPlayer(parent, hooks);
    const banner = new BannerSlot(parent, hooks.log);
    const retry = new Map();  // unit -> { at, pause }
    const live = new Set();   // tickets not yet answered or dropped

    function answer(ticket, what) {
        if (what === 'loaded' || what === 'failed') {
            if (!live.has(ticket)) return;
            if (what === 'failed') live.delete(ticket);
        }
        hooks.event(ticket, what);
    }

    function noteResult(unit, ok) {
        if (ok) {
            retry.delete(unit);
            return;
        }
        const last = retry.get(unit);
        const pause = last ? Math.min(last.pause * 2, RETRY_LONGEST_MS) : RETRY_FIRST_MS;
        retry.set(unit, { at: Date.now() + pause, pause });
    }

    async function load(ticket, kind, unit) {
        live.add(ticket);
        const wait = (retry.get(unit)?.at || 0) - Date.now();
        if (wait > 0) await new Promise((resolve) => setTimeout(resolve, wait));
        // The first answer lets requests start; each asks with the answer in force now.
        await consent.ready;
        if (!live.has(ticket)) return;
        const address = fillMacros(config.units[unit], requestMacros(consent.current(), {
            width: window.innerWidth, height: window.innerHeight, appId,
        }));
        let ok = false;
        try {
            if (kind === 'banner') {
                ok = await new Promise((resolve) => banner.load(ticket, address, TIMEOUT_MS, resolve));
            } else {
                ok = await player.load(ticket, kind, address, TIMEOUT_MS);
            }
        } catch (err) {
            hooks.log(`${kind}: ${err.message}`);
        }
        noteResult(unit, ok);
        if (!ok) player.drop(ticket);
        answer(ticket, ok ? 'loaded' : 'failed');
    }

    // The settings row's "Privacy" reaches the panel here (engine/backends/web/WebBridge.js).
    if (consent.gdprApplies) window.weavePrivacy = { open: () => consent.open() };

    return {
        load(ticket, kind, unit) {
            load(ticket, kind, unit).catch((err) => {
                hooks.log(`${kind}: ${err.message}`);
                answer(ticket, 'failed');
            });
        },
        show(ticket) {
            live.delete(ticket);
            player.show(ticket, (what) => hooks.event(ticket, what));
        },
        hide(ticket) { banner.hide(ticket); },
        drop(ticket) {
            live.delete(ticket);
            banner.drop(ticket);
            player.drop(ticket);
        },
    };
}

window.weaveAdClient = { start };
