// VAST's macros in an ad tag address, filled the way the standard says: each value
// percent-encoded, unknown macros left for the ad server to see.

/// The values for one request. `consent` is the answer of consent.js.
export function requestMacros(consent, player) {
    const now = new Date();
    return {
        TIMESTAMP: now.toISOString(),
        CACHEBUSTING: String(Math.floor(Math.random() * 1e8)).padStart(8, '0'),
        PAGEURL: window.location.href.split('#')[0],
        DOMAIN: window.location.hostname,
        GDPRCONSENT: consent.tcString,
        GDPR: consent.gdprApplies ? '1' : '0',
        REGULATIONS: consent.gdprApplies ? 'gdpr' : '',
        LIMITADTRACKING: consent.personalised ? '0' : '1',
        NPA: consent.personalised ? '0' : '1',
        PLAYERSIZE: `${Math.round(player.width)},${Math.round(player.height)}`,
        DEVICEUA: navigator.userAgent,
        APPBUNDLE: player.appId || '',
    };
}

export function fillMacros(template, macros) {
    return template.replace(/\[([A-Z_]+)\]/g, (whole, name) =>
        Object.prototype.hasOwnProperty.call(macros, name) ? encodeURIComponent(macros[name]) : whole);
}
