// Consent before any ad request: the game's own consent panel over the IAB Transparency and
// Consent Framework (TCF v2). The answer is a TC string, kept in local storage under the
// game's own key and handed to every ad request; `__tcfapi` answers the page and, through the
// standard `__tcfapiLocator` frame and postMessage, the ad frames.
//
// Guarantees: no ad request waits on anything but the first answer (ready); a stored answer is
// used without asking again; "Reject" gives a string with no consent at all, which the ad
// requests mark non-personalised; the panel can be opened again at any time (open()).

import { CmpApi } from '@iabtechlabtcf/cmpapi';
import { GVL, TCModel, TCString } from '@iabtechlabtcf/core';

export const CONSENT_KEY = 'weave.consent';

/// The TCF purposes, for a site that names no vendor list of its own.
const PURPOSES = [
    'Store and/or access information on a device',
    'Use limited data to select advertising',
    'Create profiles for personalised advertising',
    'Use profiles to select personalised advertising',
    'Create profiles to personalise content',
    'Use profiles to select personalised content',
    'Measure advertising performance',
    'Measure content performance',
    'Understand audiences through statistics or combinations of data from different sources',
    'Develop and improve services',
    'Use limited data to select content',
];
/// The IAB registers every CMP under a number of 2 or more; a publisher sets its own in
/// ads.json ("consent": {"cmpId": N}). This stands in until then.
const DEFAULT_CMP_ID = 2;

/// What personalised ads need: storage on the device, a profile, and its use.
const PERSONALISED = [1, 3, 4];

function builtInVendorList() {
    const purposes = {};
    PURPOSES.forEach((name, i) => {
        purposes[i + 1] = { id: i + 1, name, description: name, illustrations: [] };
    });
    return {
        gvlSpecificationVersion: 3, vendorListVersion: 1, tcfPolicyVersion: 5,
        lastUpdated: '2026-01-01T00:00:00Z', purposes, specialPurposes: {}, features: {},
        specialFeatures: {}, vendors: {}, stacks: {}, dataCategories: {},
    };
}

async function loadVendorList(address, log) {
    if (!address) return builtInVendorList();
    try {
        const response = await fetch(address, { credentials: 'omit' });
        if (!response.ok) throw new Error(`HTTP ${response.status}`);
        return await response.json();
    } catch (err) {
        log(`consent: the vendor list ${address} could not be read (${err.message}); using the purposes alone`);
        return builtInVendorList();
    }
}

function personalisedBy(model) {
    return PERSONALISED.every((id) => model.purposeConsents.has(id));
}

/// Answers `__tcfapi` calls from frames (they post to the frame named __tcfapiLocator).
function relayFrames() {
    if (!document.querySelector('iframe[name="__tcfapiLocator"]')) {
        const locator = document.createElement('iframe');
        locator.name = '__tcfapiLocator';
        locator.style.display = 'none';
        locator.setAttribute('aria-hidden', 'true');
        document.body.appendChild(locator);
    }
    window.addEventListener('message', (event) => {
        let data = event.data;
        if (typeof data === 'string') {
            try { data = JSON.parse(data); } catch { return; }
        }
        const call = data && data.__tcfapiCall;
        if (!call || !event.source) return;
        window.__tcfapi(call.command, call.version, (returnValue, success) => {
            const reply = { __tcfapiReturn: { returnValue, success, callId: call.callId } };
            event.source.postMessage(typeof event.data === 'string' ? JSON.stringify(reply) : reply, '*');
        }, call.parameter);
    });
}

/// options: { cmpId, cmpVersion, gdprApplies, vendorList }. Returns { ready, open, current }.
export function startConsent(options, panelParent, log) {
    const gdprApplies = options.gdprApplies !== false;
    const cmp = new CmpApi(Number(options.cmpId) || DEFAULT_CMP_ID, Number(options.cmpVersion) || 1, true);
    relayFrames();
    let answer = { tcString: '', personalised: false, gdprApplies };
    let settle;
    const ready = new Promise((resolve) => { settle = resolve; });

    if (!gdprApplies) {
        cmp.update(null);
        answer.personalised = true;
        settle(answer);
        return { ready, open() {}, current: () => answer, gdprApplies };
    }

    const modelReady = loadVendorList(options.vendorList, log).then((list) => {
        const model = new TCModel(new GVL(list));
        model.cmpId = Number(options.cmpId) || DEFAULT_CMP_ID;
        model.cmpVersion = Number(options.cmpVersion) || 1;
        model.isServiceSpecific = true;
        return model.gvl.readyPromise.then(() => model);
    });

    function keep(model, showing) {
        const tcString = TCString.encode(model);
        answer = { tcString, personalised: personalisedBy(model), gdprApplies };
        try {
            window.localStorage.setItem(CONSENT_KEY, tcString);
        } catch (err) {
            log(`consent: the answer could not be stored (${err.message})`);
        }
        cmp.update(tcString, showing);
        settle(answer);
    }

    function stored() {
        let text = null;
        try { text = window.localStorage.getItem(CONSENT_KEY); } catch {}
        if (!text) return null;
        try {
            return { text, model: TCString.decode(text) };
        } catch {
            return null;
        }
    }

    async function open() {
        const model = await modelReady;
        const previous = stored();
        if (previous) {
            model.purposeConsents.unset(PURPOSES.map((_, i) => i + 1));
            previous.model.purposeConsents.forEach((has, id) => { if (has) model.purposeConsents.set(id); });
        }
        cmp.update(previous ? previous.text : '', true);
        showPanel(panelParent, model, PURPOSES.length, (choice) => {
            if (choice === 'accept') {
                model.setAllPurposeConsents();
                model.setAllVendorConsents();
            } else if (choice === 'reject') {
                model.unsetAllPurposeConsents();
                model.unsetAllVendorConsents();
                model.unsetAllVendorLegitimateInterests();
            } else {
                model.unsetAllVendorConsents();
                if (personalisedBy(model)) model.setAllVendorConsents();
            }
            keep(model, false);
        });
    }

    const kept = stored();
    if (kept) {
        answer = { tcString: kept.text, personalised: personalisedBy(kept.model), gdprApplies };
        cmp.update(kept.text, false);
        settle(answer);
    } else {
        open().catch((err) => {
            // Without a panel no consent can be had: ask for non-personalised ads only.
            log(`consent: the panel could not be shown (${err.message})`);
            settle(answer);
        });
    }
    return { ready, open: () => open().catch((err) => log(`consent: ${err.message}`)), current: () => answer, gdprApplies };
}

// --- the panel --------------------------------------------------------------------------------

const PANEL_STYLE = `
#weave-consent { position: fixed; inset: 0; z-index: 30; display: flex; align-items: flex-end; justify-content: center;
  background: rgba(10, 16, 34, 0.55); font: 600 16px/1.35 'DejaVu Sans', system-ui, sans-serif; color: #f4f1e6;
  padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px); }
#weave-consent .card { box-sizing: border-box; width: min(100%, 480px); max-height: 88%; overflow-y: auto; margin: 12px;
  padding: 20px; border-radius: 18px; background: #1f3360; box-shadow: 0 8px 28px rgba(0,0,0,0.45); }
#weave-consent h2 { margin: 0 0 8px; font-size: 22px; }
#weave-consent p { margin: 0 0 14px; font-weight: 400; }
#weave-consent .row { display: flex; gap: 10px; }
#weave-consent button { flex: 1; min-height: 48px; border: 0; border-radius: 24px; font: inherit; color: #fff; background: #3d5a99; }
#weave-consent button.accept { background: #35b35a; }
#weave-consent button:active { filter: brightness(0.85); transform: scale(0.95); }
#weave-consent label { display: flex; gap: 10px; align-items: flex-start; margin: 0 0 10px; font-weight: 400; }
#weave-consent input { width: 22px; height: 22px; flex: none; margin: 0; accent-color: #35b35a; }
#weave-consent .card.choosing { display: flex; flex-direction: column; overflow: hidden; }
#weave-consent .list { flex: 1 1 auto; min-height: 0; overflow-y: auto; margin: 0 0 12px;
  --a: #000; --b: #000; mask-image: linear-gradient(var(--a), #000 44px, #000 calc(100% - 44px), var(--b)); }
#weave-consent .up { --a: transparent; }
#weave-consent .down { --b: transparent; }
@media (orientation: landscape) and (min-width: 600px) {
  #weave-consent .card.choosing { width: min(100%, 760px); }
  #weave-consent .list { display: grid; grid-template-columns: 1fr 1fr; column-gap: 18px; align-content: start; }
}
`;

/// Marks a scrolling list with "up" / "down" while more of it lies above / below, so that its
/// edges fade there instead of cutting a line off with no cue.
function showWhereMoreIs(list) {
    const update = () => {
        list.classList.toggle('up', list.scrollTop > 1);
        list.classList.toggle('down', list.scrollHeight - list.clientHeight - list.scrollTop > 1);
    };
    list.addEventListener('scroll', update);
    new ResizeObserver(update).observe(list);
}

function element(tag, attributes, text) {
    const e = document.createElement(tag);
    Object.entries(attributes || {}).forEach(([k, v]) => e.setAttribute(k, v));
    if (text) e.textContent = text;
    return e;
}

function showPanel(parent, model, purposeCount, done) {
    document.getElementById('weave-consent')?.remove();
    if (!document.getElementById('weave-consent-style')) {
        const style = element('style', { id: 'weave-consent-style' });
        style.textContent = PANEL_STYLE;
        document.head.appendChild(style);
    }
    const panel = element('div', { id: 'weave-consent', role: 'dialog', 'aria-modal': 'true', 'aria-labelledby': 'weave-consent-title' });
    const card = element('div', { class: 'card' });
    card.append(element('h2', { id: 'weave-consent-title' }, 'Your privacy'),
        element('p', {}, 'Weave is free because it shows ads. With your consent, we and our ad partners store ' +
            'and read data on this device to show ads that suit you and to measure them. Without it you still ' +
            'get ads, just not personalised ones. You can change this at any time under Privacy in the settings.'));
    const buttons = element('div', { class: 'row' });
    const close = (choice) => {
        panel.remove();
        done(choice);
    };
    const button = (name, text, onClick) => {
        const b = element('button', { type: 'button', class: name, 'data-choice': name }, text);
        b.addEventListener('click', onClick);
        return b;
    };
    buttons.append(button('reject', 'Reject', () => close('reject')),
        button('choose', 'Choose', () => choose()),
        button('accept', 'Accept', () => close('accept')));
    card.append(buttons);

    function choose() {
        card.replaceChildren(element('h2', { id: 'weave-consent-title' }, 'Choose what you allow'));
        card.classList.add('choosing');
        // The purposes scroll between the title and the button, which both stay in sight.
        const list = element('div', { class: 'list' });
        for (let id = 1; id <= purposeCount; id++) {
            const label = element('label');
            const box = element('input', { type: 'checkbox', 'data-purpose': String(id) });
            box.checked = model.purposeConsents.has(id);
            box.addEventListener('change', () => (box.checked ? model.purposeConsents.set(id) : model.purposeConsents.unset(id)));
            label.append(box, document.createTextNode(model.gvl.purposes[id]?.name || `Purpose ${id}`));
            list.append(label);
        }
        const row = element('div', { class: 'row' });
        row.append(button('save', 'Save my choice', () => close('choose')));
        card.append(list, row);
        showWhereMoreIs(list);
    }

    panel.append(card);
    // Taps on the panel stay with the panel, never reaching the game under it.
    ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'mouseup'].forEach((name) =>
        panel.addEventListener(name, (e) => e.stopPropagation()));
    parent.appendChild(panel);
}
