#!/usr/bin/env node
// Packs the web build's wasm for the wire, in place, once emcc has linked it:
//
//   node tools/pack-wasm.mjs WASM_OPT weave.wasm
//
// 1. One more `wasm-opt -Oz` (with emcc's own assumptions: MVP features, the low memory
//    unused, a memory that starts zeroed). emcc optimizes before it drops the exports nothing
//    calls and not after, so what only they kept alive is still in the module it leaves.
// 2. The data as one segment. Binaryen cuts the static data into a segment for every stretch
//    between runs of zeros (some 1,800, most of them inside the font atlas), which saves the
//    zeros' raw bytes; but each segment carries an offset and a length that no compressor can
//    pack, while Brotli and gzip store a run of zeros in a few bits. The memory is the
//    module's own and all zeros when the segments are written, so writing the zeros between
//    them as well changes no byte of it.
//
// Nothing else changes: imports, exports, functions and the table stay as emcc made them, so
// weave.js goes with the packed module as it went with the linked one.

import { execFileSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { reader } from './wasm-reader.mjs';

const [wasmOpt, file] = process.argv.slice(2);
if (!wasmOpt || !file) {
    console.error('usage: node tools/pack-wasm.mjs WASM_OPT FILE.wasm');
    process.exit(2);
}

// --- LEB128 ------------------------------------------------------------------------------------
function u32(value) {
    const out = [];
    do {
        let b = value & 0x7f;
        value = Math.floor(value / 128);
        if (value) b |= 0x80;
        out.push(b);
    } while (value);
    return out;
}

function i32(value) {
    const out = [];
    for (;;) {
        const b = value & 0x7f;
        value >>= 7;
        if ((value === 0 && !(b & 0x40)) || (value === -1 && b & 0x40)) return [...out, b];
        out.push(b | 0x80);
    }
}

// --- the data section --------------------------------------------------------------------------
const DATA = 11;
const DATA_COUNT = 12;

/// The active segments of memory 0 as [{ offset, bytes }], in the order of their offsets.
function readSegments(body) {
    const r = reader(body);
    const segments = [];
    for (let n = r.u32(); n > 0; n--) {
        const flags = r.u32();
        // Only what emcc writes for one memory of its own: `i32.const OFFSET end` before each.
        if (flags !== 0 || r.byte() !== 0x41) throw new Error('a data segment that is not an active one at a constant offset');
        const offset = r.i32();
        if (r.byte() !== 0x0b) throw new Error('a data segment offset that is not a constant');
        const length = r.u32();
        segments.push({ offset, bytes: body.subarray(r.at, r.at + length) });
        r.at += length;
    }
    segments.sort((a, b) => a.offset - b.offset);
    for (let i = 1; i < segments.length; i++) {
        const before = segments[i - 1];
        if (segments[i].offset < before.offset + before.bytes.length) throw new Error('data segments overlap');
    }
    return segments;
}

function oneSegment(segments) {
    if (!segments.length) return Buffer.from([0]);
    const start = segments[0].offset;
    const last = segments[segments.length - 1];
    const bytes = Buffer.alloc(last.offset + last.bytes.length - start);
    for (const s of segments) s.bytes.copy(bytes, s.offset - start);
    return Buffer.concat([Buffer.from([1, 0, 0x41, ...i32(start), 0x0b, ...u32(bytes.length)]), bytes]);
}

function packData(module) {
    if (module.readUInt32LE(0) !== 0x6d736100) throw new Error(`${file} is not a wasm module`);
    const r = reader(module);
    r.at = 8;
    const parts = [module.subarray(0, 8)];
    let segments = 0;
    while (r.at < module.length) {
        const start = r.at;
        const id = r.byte();
        const size = r.u32();
        const body = module.subarray(r.at, r.at + size);
        r.at += size;
        if (id === DATA_COUNT) throw new Error('a data count section (passive segments): not packed');
        if (id !== DATA) {
            parts.push(module.subarray(start, r.at));
            continue;
        }
        const read = readSegments(body);
        segments = read.length;
        const packed = oneSegment(read);
        parts.push(Buffer.from([DATA, ...u32(packed.length)]), packed);
    }
    return { bytes: Buffer.concat(parts), segments };
}

// --- main --------------------------------------------------------------------------------------
const optimized = `${file}.opt`;
execFileSync(wasmOpt, [file, '-Oz', '--mvp-features', '--low-memory-unused', '--zero-filled-memory', '-o', optimized],
    { stdio: 'inherit' });
const { bytes, segments } = packData(readFileSync(optimized));
writeFileSync(optimized, bytes);
renameSync(optimized, file);
console.log(`pack-wasm: ${file}: optimized again, ${segments} data segments made one (${bytes.length} bytes)`);
