#!/usr/bin/env node
// Where a wasm module's bytes go, to find what to cut before the page's byte budgets:
//
//   node tools/wasm-bytes.mjs build-web/site/weave.wasm [--top 40]
//
// Prints each section's raw size and what it takes alone with Brotli (the page's own
// settings) and gzip, and the data segments' count. A module linked with function names kept
// (a second web build with -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs: the same code with its
// names) also gets its largest functions and their sizes by leading name (weave::, art::,
// std::, the C library …). Sizes of functions are raw code bytes; compressed, code shrinks to
// about a third.

import { readFileSync } from 'node:fs';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

import { reader } from './wasm-reader.mjs';

const args = process.argv.slice(2);
const file = args.find((a) => !a.startsWith('--') && args[args.indexOf(a) - 1] !== '--top');
const top = Number(args[args.indexOf('--top') + 1]) || 40;
if (!file) {
    console.error('usage: node tools/wasm-bytes.mjs FILE.wasm [--top N]');
    process.exit(2);
}

const bytes = readFileSync(file);
// Past the magic number and the version.
const r = reader(bytes, 8);
const u32 = r.u32;
const brotli = (b) => brotliCompressSync(b, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 24 },
}).length;
const gzip = (b) => gzipSync(b, { level: 9 }).length;
const NAMES = ['custom', 'type', 'import', 'function', 'table', 'memory', 'global', 'export', 'start', 'element',
    'code', 'data', 'data count'];

const rows = [];
const bodies = [];  // [function index, size]
const names = new Map();
let imported = 0;
while (r.at < bytes.length) {
    const id = bytes[r.at++];
    const size = u32();
    const end = r.at + size;
    let name = NAMES[id] || `section ${id}`;
    if (id === 0) {
        const length = u32();
        name = `custom "${bytes.toString('utf8', r.at, r.at + length)}"`;
        r.at += length;
        if (name === 'custom "name"') {
            while (r.at < end) {
                const kind = bytes[r.at++], length = u32(), next = r.at + length;
                if (kind === 1)
                    for (let n = u32(); n > 0; n--) {
                        const index = u32(), l = u32();
                        names.set(index, bytes.toString('utf8', r.at, r.at + l));
                        r.at += l;
                    }
                r.at = next;
            }
        }
    } else if (id === 2) {
        const skip = () => {
            const length = u32();
            r.at += length;
        };
        for (let n = u32(); n > 0; n--) {
            skip();
            skip();
            const kind = bytes[r.at++];
            if (kind === 0) {
                u32();
                imported++;
            } else if (kind === 1) {
                r.at++;
                if (u32() & 1) u32();
                u32();
            } else if (kind === 2) {
                if (u32() & 1) u32();
                u32();
            } else {
                r.at += 2;
            }
        }
    } else if (id === 10) {
        for (let n = u32(), i = 0; i < n; i++) {
            const length = u32();
            bodies.push([imported + i, length]);
            r.at += length;
        }
    } else if (id === 11) {
        name += ` (${u32()} segments)`;
    }
    const body = bytes.subarray(end - size, end);
    rows.push([name, size, brotli(body), gzip(body)]);
    r.at = end;
}
rows.push(['the whole module', bytes.length, brotli(bytes), gzip(bytes)]);
console.log('section'.padEnd(34), 'raw'.padStart(8), 'brotli'.padStart(8), 'gzip'.padStart(8));
for (const [name, raw, br, gz] of rows)
    console.log(name.padEnd(34), String(raw).padStart(8), String(br).padStart(8), String(gz).padStart(8));

if (names.size) {
    const named = bodies.map(([index, size]) => [size, names.get(index) || `function ${index}`]);
    console.log(`\nthe ${top} largest of ${named.length} functions (raw code bytes)`);
    for (const [size, name] of [...named].sort((a, b) => b[0] - a[0]).slice(0, top))
        console.log(String(size).padStart(8), name.length > 150 ? `${name.slice(0, 150)}…` : name);
    const groups = new Map();
    for (const [size, name] of named) {
        const lead = /^[a-z_][a-z0-9_]*$/.test(name) ? 'the C library and exports' : name.replace(/^(void |bool )/, '')
            .match(/^(std::__2::[A-Za-z_]+|\(anonymous namespace\)::|[A-Za-z_][A-Za-z0-9_]*::|[^:(<]*)/)[1];
        const g = groups.get(lead) || { size: 0, count: 0 };
        g.size += size;
        g.count++;
        groups.set(lead, g);
    }
    console.log('\nby leading name (raw code bytes, functions)');
    for (const [lead, g] of [...groups].sort((a, b) => b[1].size - a[1].size).slice(0, top))
        console.log(String(g.size).padStart(8), String(g.count).padStart(5), lead);
}
