#!/usr/bin/env node
// Lighthouse's mobile report (its default: a phone's screen, 4× CPU throttling) for web builds
// side by side, run from npm's Lighthouse against Debian's Chromium with SwiftShader, the
// builds alternating round by round. Lighthouse lives in tools/lighthouse/ with a lock file of
// its own, installed on first use: neither the page nor ./test ever loads it.
//
//   node tools/lighthouse-measure.mjs --site /work/wt/perf-base/build-web/site --label before \
//       --site build-web/site --label after [--runs 3]
//
// Prints one JSON line per report (maximum potential first input delay, total blocking time,
// the four category scores, and the failed audits of accessibility, best practices and SEO)
// and a summary line per build (medians).

import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromiumPath } from './chromium.mjs';
import { median, parseBuildArgs, serveBuilds } from './measure-builds.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const lighthouseDir = join(here, 'lighthouse');
if (!existsSync(join(lighthouseDir, 'node_modules', 'lighthouse')))
    execFileSync('npm', ['ci', '--no-audit', '--no-fund'], { cwd: lighthouseDir, stdio: 'inherit' });
const { default: lighthouse } = await import(join(lighthouseDir, 'node_modules', 'lighthouse', 'core', 'index.js'));
const chromeLauncher = await import(join(lighthouseDir, 'node_modules', 'chrome-launcher', 'dist', 'index.js'));

function parseArgs(argv) {
    return parseBuildArgs(argv);
}

const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];

async function report(url) {
    const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-sandbox',
        '--no-first-run', '--disable-background-networking', '--disable-component-update'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: flags });
    try {
        const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error',
            onlyCategories: CATEGORIES });
        const lhr = result.lhr;
        const failed = [];
        for (const c of ['accessibility', 'best-practices', 'seo'])
            for (const ref of lhr.categories[c].auditRefs)
                if (ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1) failed.push(ref.id);
        return {
            maxPotentialFidMs: Math.round(lhr.audits['max-potential-fid'].numericValue),
            totalBlockingTimeMs: Math.round(lhr.audits['total-blocking-time'].numericValue),
            fcpMs: Math.round(lhr.audits['first-contentful-paint'].numericValue),
            ...Object.fromEntries(CATEGORIES.map((c) => [c, lhr.categories[c].score])),
            failed,
            // The longest tasks after the first paint, as Lighthouse's simulation times them.
            longTasks: (lhr.audits['long-tasks'].details?.items || []).slice(0, 5)
                .map((t) => [Math.round(t.startTime), Math.round(t.duration), t.url]),
        };
    } finally {
        await chrome.kill();
    }
}

const o = parseArgs(process.argv.slice(2));
const servers = [];
try {
    servers.push(...await serveBuilds(o.builds, () => ({ reports: [] })));
    for (let run = 0; run < o.runs; ++run)
        for (const b of o.builds) {
            const r = await report(b.url);
            b.reports.push(r);
            console.log(JSON.stringify({ build: b.label, run, ...r }));
        }
    for (const b of o.builds) {
        const keys = ['maxPotentialFidMs', 'totalBlockingTimeMs', 'fcpMs', ...CATEGORIES];
        console.log('summary ' + JSON.stringify({ build: b.label,
            ...Object.fromEntries(keys.map((k) => [k, median(b.reports.map((r) => r[k]))])) }));
    }
} finally {
    for (const s of servers) s.close();
}
