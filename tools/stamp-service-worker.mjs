#!/usr/bin/env node
// Writes the web build's service worker: web/sw.js with the build's version and the list of
// the files it caches filled in.
//
//   node tools/stamp-service-worker.mjs TEMPLATE SITE_DIR
//
// The files are the page, the game, the manifest and every icon in SITE_DIR; the version is the
// first 16 hex digits of a SHA-256 over their names and contents, so it changes exactly when
// one of them does, and each file's own SHA-256 goes in too, for the worker to check what it
// fetches against. Fails when a file the page needs is missing.

import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site] = process.argv.slice(2);
if (!template || !site) {
    console.error('usage: node tools/stamp-service-worker.mjs TEMPLATE SITE_DIR');
    process.exit(2);
}

const required = ['index.html', 'weave.js', 'weave.wasm', 'manifest.webmanifest'];
const icons = existsSync(join(site, 'icons'))
    ? readdirSync(join(site, 'icons')).filter((name) => name.endsWith('.png')).sort().map((name) => `icons/${name}`)
    : [];
const files = [...required, ...icons];
const missing = files.filter((file) => !existsSync(join(site, file)));
if (missing.length || !icons.length) {
    console.error(`stamp-service-worker: ${site} lacks ${missing.length ? missing.join(', ') : 'icons'}`);
    process.exit(1);
}

const hash = createHash('sha256');
const hashes = {};
for (const file of files) {
    const bytes = readFileSync(join(site, file));
    hash.update(file + '\0');
    hash.update(bytes);
    hashes[file] = createHash('sha256').update(bytes).digest('hex');
}
const version = hash.digest('hex').slice(0, 16);

const source = readFileSync(template, 'utf8');
const holes = ['__WEAVE_VERSION__', '__WEAVE_FILES__', '__WEAVE_HASHES__'];
if (holes.some((hole) => !source.includes(hole))) {
    console.error(`stamp-service-worker: ${template} lacks one of ${holes.join(', ')} to fill in`);
    process.exit(1);
}
const stamped = source
    .replace('__WEAVE_VERSION__', version)
    .replace('__WEAVE_FILES__', JSON.stringify(files))
    .replace('__WEAVE_HASHES__', JSON.stringify(hashes));
writeFileSync(join(site, 'sw.js'), stamped);
console.log(`sw.js: version ${version}, ${files.length} files`);
