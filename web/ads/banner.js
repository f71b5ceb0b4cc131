// The banner: a display ad tag in a sandboxed frame at the bottom of the safe area, as wide as
// the screen allows and 50 CSS pixels tall (the standard phone banner). It comes on screen only
// once it has loaded, so a tag that fails leaves no gap and no error page on screen.
//
// The sandbox lets the ad run its script and open its landing page in a new tab, never reach
// the game's storage, cookies or page, nor move the game's tab elsewhere.

const HEIGHT = 50;

export class BannerSlot {
    constructor(parent, log) {
        this.parent = parent;
        this.log = log;
        this.frame = null;
        this.ticket = 0;
    }

    /// Loads `address`; calls loaded(true) once it is on screen, loaded(false) when it fails.
    async load(ticket, address, timeoutMs, loaded) {
        this.drop();
        this.ticket = ticket;
        // A cross-origin frame reports "loaded" for an error page too: ask the server first.
        // An opaque answer (a server that gives no CORS headers) cannot say its status.
        try {
            const probe = await fetchWithin(address, timeoutMs, 'cors').catch(() => fetchWithin(address, timeoutMs, 'no-cors'));
            if (probe.type !== 'opaque' && !probe.ok) throw new Error(`HTTP ${probe.status}`);
        } catch (err) {
            if (this.ticket === ticket) this.log(`banner: the display tag did not load (${err.message})`);
            if (this.ticket === ticket) loaded(false);
            return;
        }
        if (this.ticket !== ticket) return;
        const frame = document.createElement('iframe');
        frame.id = 'weave-banner';
        frame.title = 'Advertisement';
        frame.setAttribute('sandbox', 'allow-scripts allow-popups allow-popups-to-escape-sandbox');
        frame.setAttribute('scrolling', 'no');
        frame.referrerPolicy = 'strict-origin-when-cross-origin';
        Object.assign(frame.style, {
            position: 'fixed', left: '50%', transform: 'translateX(-50%)', zIndex: '10', border: '0',
            bottom: 'env(safe-area-inset-bottom, 0px)', width: 'min(100vw, 728px)', height: `${HEIGHT}px`,
            visibility: 'hidden', background: 'transparent',
        });
        const timer = setTimeout(() => {
            if (this.frame !== frame) return;
            this.log('banner: the display tag timed out');
            this.drop();
            loaded(false);
        }, timeoutMs);
        frame.addEventListener('load', () => {
            clearTimeout(timer);
            if (this.frame !== frame) return;
            if (!this.hidden) frame.style.visibility = 'visible';
            loaded(true);
        });
        this.frame = frame;
        this.hidden = false;
        frame.src = address;
        this.parent.appendChild(frame);
    }

    hide(ticket) {
        if (ticket !== this.ticket) return;
        this.hidden = true;
        if (this.frame) this.frame.style.visibility = 'hidden';
    }

    drop(ticket = this.ticket) {
        if (ticket !== this.ticket) return;
        this.ticket = 0;
        this.frame?.remove();
        this.frame = null;
    }
}

function fetchWithin(address, timeoutMs, mode) {
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), timeoutMs);
    return fetch(address, { mode, credentials: 'omit', cache: 'no-store', signal: controller.signal })
        .finally(() => clearTimeout(timer));
}
