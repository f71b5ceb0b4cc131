#!/usr/bin/env node
// Writes FILE.br beside each FILE given: Brotli at its highest quality, which the browser
// takes where it would take gzip and which moves about a sixth fewer bytes than gzip's best.
// tools/serve.mjs hands it out to a browser that accepts Brotli; any static host that serves
// precompressed files can do the same. Every file gets its copy, even one Brotli cannot make
// smaller, so that the build always finds the outputs it expects.
//
//   node tools/precompress.mjs FILE...

import { brotliCompressSync, constants } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';

const files = process.argv.slice(2);
if (!files.length) {
    console.error('usage: node tools/precompress.mjs FILE...');
    process.exit(2);
}
for (const file of files) {
    const data = readFileSync(file);
    const packed = brotliCompressSync(data, {
        params: {
            [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
            [constants.BROTLI_PARAM_LGWIN]: constants.BROTLI_MAX_WINDOW_BITS,
            [constants.BROTLI_PARAM_SIZE_HINT]: data.length,
        },
    });
    writeFileSync(`${file}.br`, packed);
}
