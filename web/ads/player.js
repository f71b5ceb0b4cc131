// The linear creative of a VAST ad, played in an HTML5 video over the game's canvas.
//
// A load resolves the ad tag (wrappers followed, each fetch timed out), picks a media file
// the browser can play and buffers it, so "loaded" means the video can start at once; what
// goes wrong on the way fires the ad's error trackers with the VAST error code and fails the
// load. A show plays it in the safe area: muted only where the browser will not start sound
// without a tap (a tap on the sound button then unmutes it), an interstitial's skip button
// after the ad's own skip offset, a rewarded video without one. Trackers fire at their
// moments: impression and start as it starts, the quartiles, complete at its end, skip and
// close when it is left, click-through on a tap on the video.

import { VASTClient, VASTTracker } from '@dailymotion/vast-client';

/// VAST's error codes that the player itself reports.
export const VAST_ERROR = {
    NO_SUPPORTED_MEDIA: 403,
    MEDIA_TIMEOUT: 402,
    MEDIA_UNPLAYABLE: 405,
    LINEAR_GENERAL: 400,
};

const STYLE = `
#weave-video { position: fixed; inset: 0; z-index: 20; background: #05080f; font: 600 16px/1.2 'DejaVu Sans', system-ui, sans-serif; }
#weave-video .frame { position: absolute; inset: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px)
  env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px); }
#weave-video video { width: 100%; height: 100%; object-fit: contain; display: block; }
#weave-video .bar { position: absolute; top: 12px; left: 12px; right: 12px; display: flex; gap: 10px; justify-content: space-between; align-items: center; }
#weave-video button, #weave-video .note { min-height: 44px; padding: 0 18px; border-radius: 22px; border: 0; font: inherit;
  color: #fff; background: #1f3360; display: inline-flex; align-items: center; }
#weave-video button:active { transform: scale(0.95); filter: brightness(0.85); }
#weave-video button[hidden], #weave-video .note[hidden] { display: none; }
#weave-video .progress { position: absolute; left: 0; bottom: 0; height: 4px; background: #f0c419; width: 0; }
`;

/// Fetches for the VAST client: each answer within the timeout, read whole, parsed by the
/// browser. (The client's own handler throws from its timer, an error no one can catch.)
const urlHandler = {
    async get(url, options) {
        const controller = new AbortController();
        const timer = setTimeout(() => controller.abort(), options.timeout);
        try {
            const response = await fetch(url, { signal: controller.signal, credentials: 'omit' });
            if (!response.ok) return { error: new Error(`HTTP ${response.status}`), statusCode: response.status };
            const text = await response.text();
            return {
                xml: new DOMParser().parseFromString(text, 'text/xml'),
                details: { byteLength: text.length, statusCode: response.status, rawXml: text },
            };
        } catch (err) {
            const timedOut = err.name === 'AbortError';
            return { error: timedOut ? new Error(`timed out after ${options.timeout} ms`) : err, statusCode: timedOut ? 408 : null };
        } finally {
            clearTimeout(timer);
        }
    },
};

function mediaTypeOk(video, file) {
    if (!file.fileURL) return false;
    if (!file.mimeType) return true;
    return video.canPlayType(file.mimeType) !== '';
}

export class VastPlayer {
    /// hooks: { log(line), pauseGame(paused) }
    constructor(parent, hooks) {
        this.parent = parent;
        this.hooks = hooks;
        this.client = new VASTClient();
        this.ads = new Map();  // ticket -> { tracker, creative, media, video }
        this.showing = null;
    }

    /// Resolves with true when the ad of `address` is ready to play; false after logging why not.
    async load(ticket, kind, address, timeoutMs) {
        let response;
        try {
            response = await this.client.get(address, { timeout: timeoutMs, wrapperLimit: 5, resolveAll: false, urlHandler });
        } catch (err) {
            // Nothing parsed, so no error address is known: the tag itself failed.
            this.hooks.log(`${kind}: the ad tag failed (${err.message})`);
            return false;
        }
        const ad = response.ads.find((a) => a.creatives.some((c) => c.type === 'linear'));
        if (!ad) {
            // The client has fired the error trackers (303 no ad, 301 wrapper, 302 too deep).
            this.hooks.log(`${kind}: the ad server had no video ad`);
            return false;
        }
        const creative = ad.creatives.find((c) => c.type === 'linear');
        const tracker = new VASTTracker(this.client, ad, creative);
        const video = document.createElement('video');
        const media = creative.mediaFiles.filter((f) => mediaTypeOk(video, f))
            .sort((a, b) => (a.width || 0) - (b.width || 0))
            .find((f, i, all) => (f.width || 0) >= window.innerWidth * (window.devicePixelRatio || 1) / 2 || i === all.length - 1);
        if (!media) {
            tracker.error({ ERRORCODE: VAST_ERROR.NO_SUPPORTED_MEDIA });
            this.hooks.log(`${kind}: no media file this browser can play`);
            return false;
        }
        const buffered = await buffer(video, media.fileURL, timeoutMs);
        if (buffered !== true) {
            tracker.error({ ERRORCODE: buffered });
            this.hooks.log(`${kind}: the video ${buffered === VAST_ERROR.MEDIA_TIMEOUT ? 'timed out' : 'cannot be played'} (${media.fileURL})`);
            return false;
        }
        this.ads.set(ticket, { tracker, creative, video, kind });
        return true;
    }

    drop(ticket) {
        const ad = this.ads.get(ticket);
        if (!ad || this.showing === ad) return;
        ad.video.removeAttribute('src');
        ad.video.load();
        this.ads.delete(ticket);
    }

    /// Plays the ad; `events` gets 'rewarded' (a rewarded video played to its end) then 'closed'.
    show(ticket, events) {
        const ad = this.ads.get(ticket);
        if (!ad || this.showing) {
            events('closed');
            return;
        }
        this.showing = ad;
        this.ads.delete(ticket);
        const { tracker, video, kind } = ad;
        const rewarded = kind === 'rewarded';
        installStyle();
        this.hooks.pauseGame(true);

        const overlay = document.createElement('div');
        overlay.id = 'weave-video';
        overlay.dataset.kind = kind;
        overlay.innerHTML = '<div class="frame"></div><div class="bar"><button type="button" class="sound" hidden>Tap for sound</button>' +
            '<span class="note" hidden></span><button type="button" class="skip" hidden>Skip ›</button>' +
            '<button type="button" class="close" hidden>Close ✕</button></div><div class="progress"></div>';
        const frame = overlay.querySelector('.frame');
        const sound = overlay.querySelector('.sound');
        const note = overlay.querySelector('.note');
        const skip = overlay.querySelector('.skip');
        const close = overlay.querySelector('.close');
        const progress = overlay.querySelector('.progress');
        video.playsInline = true;
        video.setAttribute('playsinline', '');
        video.controls = false;
        frame.appendChild(video);
        this.parent.appendChild(overlay);

        let done = false;
        let completed = false;
        const finish = (how) => {
            if (done) return;
            done = true;
            clearInterval(ticker);
            video.pause();
            if (how === 'skip') tracker.skip();
            if (how !== 'error') tracker.close();
            overlay.remove();
            video.removeAttribute('src');
            video.load();
            this.showing = null;
            this.hooks.pauseGame(false);
            if (rewarded && completed) events('rewarded');
            events('closed');
        };

        // A rewarded video has no skip: leaving before its end gives no reward, and says so.
        const skipDelay = rewarded ? -1 : (tracker.skipDelay ?? -1);
        tracker.on('clickthrough', (url) => {
            if (/^https?:/i.test(url)) window.open(url, '_blank', 'noopener,noreferrer');
        });
        const refresh = () => {
            const t = video.currentTime;
            if (video.duration > 0) progress.style.width = `${Math.min(100, (t / video.duration) * 100)}%`;
            if (completed) return;
            if (rewarded) {
                note.hidden = false;
                note.textContent = `Reward in ${Math.max(1, Math.ceil((video.duration || 0) - t))}`;
                close.hidden = false;
            } else if (skipDelay >= 0) {
                const left = Math.ceil(skipDelay - t);
                skip.hidden = left > 0;
                note.hidden = left <= 0;
                note.textContent = `Skip in ${left}`;
            }
        };
        const ticker = setInterval(refresh, 250);
        video.addEventListener('timeupdate', () => {
            if (!done && video.currentTime > 0) tracker.setProgress(video.currentTime);
            refresh();
        });
        video.addEventListener('ended', () => {
            if (done || completed) return;
            tracker.setProgress(video.duration);
            tracker.complete();
            completed = true;
            skip.hidden = true;
            note.hidden = !rewarded;
            note.textContent = rewarded ? 'Reward earned' : '';
            close.hidden = false;
        });
        video.addEventListener('error', () => {
            if (done) return;
            tracker.error({ ERRORCODE: VAST_ERROR.MEDIA_UNPLAYABLE });
            this.hooks.log(`${kind}: the video stopped playing (error ${video.error?.code})`);
            finish('error');
        });
        video.addEventListener('click', () => {
            if (!done) tracker.click();
        });
        skip.addEventListener('click', () => finish('skip'));
        close.addEventListener('click', () => finish(completed ? 'close' : 'skip'));
        sound.addEventListener('click', () => {
            video.muted = false;
            tracker.setMuted(false);
            sound.hidden = true;
        });
        // Taps on the ad stay with the ad.
        ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup'].forEach((name) =>
            overlay.addEventListener(name, (e) => e.stopPropagation()));

        tracker.setDuration(video.duration || tracker.assetDuration);
        const started = () => {
            tracker.trackImpression();
            refresh();
        };
        video.muted = false;
        video.play().then(started, () => {
            // The browser wants a tap before sound: play muted, offer the sound.
            video.muted = true;
            tracker.setMuted(true);
            sound.hidden = false;
            return video.play().then(started);
        }).catch((err) => {
            tracker.error({ ERRORCODE: VAST_ERROR.LINEAR_GENERAL });
            this.hooks.log(`${kind}: the video would not start (${err.message})`);
            finish('error');
        });
    }
}

function installStyle() {
    if (document.getElementById('weave-video-style')) return;
    const style = document.createElement('style');
    style.id = 'weave-video-style';
    style.textContent = STYLE;
    document.head.appendChild(style);
}

/// true once `video` can play `address`, else the VAST error code of what went wrong.
function buffer(video, address, timeoutMs) {
    return new Promise((resolve) => {
        const timer = setTimeout(() => settle(VAST_ERROR.MEDIA_TIMEOUT), timeoutMs);
        function settle(result) {
            clearTimeout(timer);
            video.removeEventListener('canplay', ready);
            video.removeEventListener('error', failed);
            resolve(result);
        }
        const ready = () => settle(true);
        const failed = () => settle(VAST_ERROR.MEDIA_UNPLAYABLE);
        video.addEventListener('canplay', ready);
        video.addEventListener('error', failed);
        video.preload = 'auto';
        video.muted = true;  // buffering only: nothing plays until the show
        video.src = address;
        video.load();
    });
}
